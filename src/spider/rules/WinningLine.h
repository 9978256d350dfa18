#pragma once
// The winning-line hint. After every recorded move (and undo, deal or
// collection) the solver's thread looks for a line that wins the position on
// the table, within a short budget, once the board is still. The desktop key
// W (and the automation command `solve`) shows the next move of that line
// with the hint flight, or says why there is none: still looking, no line
// found within the budget, or (only after an exhaustive search proved it)
// that the game can no longer be won.
//
// A certified deal needs no search while the player keeps to its line: every
// position along the certificate is known, so its rest is the answer.

#include <string>
#include <vector>

#include "spider/rules/solver/Position.h"

class WinningLine {
 public:
  enum class State {
    Unknown,    // not looked at yet (the board is still moving)
    Searching,  // the search for this position is under way
    Win,        // `moves` wins from here (checked)
    Lost,       // proved: no line wins from here
    NotFound,   // no line found within the budget
  };
  struct Answer {
    State state = State::Unknown;
    std::vector<solver::Move> moves;
    bool fromCertificate = false;
  };

  // The position changed: look again once the board is still.
  static void Changed();
  // Per frame (the solver manager): start the search when due.
  static void OnUpdate();
  // The answer for the position on the table now.
  static Answer For();
  // Start the search now if needed and wait for it up to `seconds` of real
  // time (automation).
  static Answer Wait(double seconds);
  // The W key: the next move's hint flight, or the toast that says why not.
  static void Show();

  static const char* StateName(State state);
  static void Reset();

  static constexpr int kBudgetMs = 1000;

  // The toasts.
  static constexpr const char* kTextMove = "必胜走法";
  static constexpr const char* kTextDeal = "必胜走法：发牌";
  static constexpr const char* kTextSearching = "正在寻找必胜走法…";
  static constexpr const char* kTextNotFound = "未找到必胜走法";
  static constexpr const char* kTextLost = "此局已无法获胜";
};
