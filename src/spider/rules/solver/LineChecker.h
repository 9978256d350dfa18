#pragma once
// The independent check of a solver's line: it is replayed on a copy of the
// game's own store with the engine's own rules (the run-status pass for what
// may be picked up and what is complete, the drop test for where it may go,
// the initial deal), not with the solver's position type. A line is believed
// only when this replay collects all eight runs.
//
// Uses the store's record pools, so it runs on the thread that owns them
// (the game's main thread; a tool's only thread).

#include <string>
#include <vector>

#include "spider/rules/Cards01.h"
#include "spider/rules/solver/Position.h"

namespace solver {

struct CheckResult {
  bool won = false;
  int failedAt = -1;  // index of the first refused move, -1 when none was
  std::string why;    // what was wrong with it
};

// Replays `moves` from `start` under `colors`. A store holding all 104 cards
// in the stock is dealt first, as a new game is. Deals follow the strict
// rule: never while a column is empty.
CheckResult CheckLine(const Cards01& start, COLOR_TYPE colors, const std::vector<Move>& moves);

// The solver's layout of a store, or nullopt (with `why`) when the store is
// not a game the rules can reach. A face-down bottom card counts as turned,
// as the next refresh turns it; a store with all 104 cards in the stock is
// the deal before the initial deal.
std::optional<Layout> LayoutOf(const Cards01& cards, int suits, std::string* why = nullptr);

// A store holding a layout (records from the pool, statuses by the pass).
Cards01::Ptr StoreOf(const Layout& layout);

int SuitsOf(COLOR_TYPE colors);
COLOR_TYPE ColorsOf(int suits);

}  // namespace solver
