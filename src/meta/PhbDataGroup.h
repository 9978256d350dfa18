#pragma once

#include <cstdint>
#include <string>

// One leaderboard: it forwards every score reported for its identifier to the
// player services unchanged.
class PhbDataGroup {
 public:
  explicit PhbDataGroup(std::string id) : _Id(std::move(id)) {}
  const std::string& Id() const { return _Id; }
  void ReportScore(std::int64_t score) const;

 private:
  std::string _Id;
};
