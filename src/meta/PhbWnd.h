#pragma once

#include <string>
#include <vector>

#include "core/UIBase.h"
#include "sdk/services/GameServices.h"

// The game services' leaderboard screen, drawn by our toolkit the way the
// platform draws its own: one row per board (one, two and four suits) with
// the player's best reported total.
class PhbWnd final : public UIBase {
 public:
  explicit PhbWnd(std::vector<std::string> boards) : _Boards(std::move(boards)) {}
  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;
  void SetScores(std::vector<sdk::BoardScore> scores);

 private:
  std::vector<std::string> _Boards;
  std::vector<sdk::BoardScore> _Scores;
};
