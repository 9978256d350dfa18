#pragma once
// The statistics: nine figures for each of one, two and four suits.
#include <array>
#include <string>

#include "core/UIBase.h"
#include "spider/rules/GameData.h"

class CardScoreWnd final : public UIBase {
 public:
  // The labels of a panel, in order, and their heading texts.
  static constexpr std::array<const char*, 9> kLabels{"win",     "fail",    "mintime", "maxtime",  "sharetime",
                                                      "minstep", "maxstep", "backwin", "highscore"};
  static constexpr std::array<const char*, 9> kHeads{"获胜",           "输",
                                                     "获胜局最短用时", "获胜局最长用时",
                                                     "获胜局平均用时", "获胜局最少步数",
                                                     "获胜局最多步数", "未撤销获胜局数",
                                                     "最高分"};

  // The nine values of one record, as the panel shows them.
  static std::array<std::string, 9> Figures(const GameData& d);

  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;
};
