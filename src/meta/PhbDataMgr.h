#pragma once

#include <map>
#include <string>
#include <vector>

#include "meta/PhbDataGroup.h"

// The leaderboards by identifier, one group each.
class PhbDataMgr {
 public:
  explicit PhbDataMgr(const std::vector<std::string>& ids);
  // nullptr for an identifier that is not one of the boards.
  const PhbDataGroup* Find(const std::string& id) const;
  const std::vector<std::string>& Ids() const { return ids_; }

 private:
  std::vector<std::string> ids_;
  std::map<std::string, PhbDataGroup> groups_;
};
