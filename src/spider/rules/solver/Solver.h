#pragma once
// A Spider solver: from a layout with every card known, a line of moves that
// collects all eight runs, or the proof that none exists, or "not found
// within the budget". No views, no global state; one call is one search, so
// any thread may run one (each with its own layout).
//
// Every search keeps a position table that compares whole packed positions
// (a hash only picks the bucket). It runs in stages: a narrow, greedy
// best-first search (moves that lose order are left out) wins most one-suit
// deals in a few thousand positions; then a best-first search over every
// legal move, whose exhaustion is the only proof of a loss; then beam
// searches, each layer keeping the best positions met, ever wider until the
// budget is spent.

#include <atomic>
#include <cstdint>
#include <vector>

#include "spider/rules/solver/Position.h"
#include "spider/rules/solver/Score.h"

namespace solver {

enum class Verdict { Win, None, Unknown };

struct Options {
  uint64_t nodeBudget = 3'000'000;  // positions taken from the frontier
  int timeBudgetMs = 10'000;
  size_t memoryBudget = 96u << 20;            // bytes of tables and frontier
  uint64_t seed = 0;                          // breaks ties among equal scores
  const std::atomic<bool>* cancel = nullptr;  // set from another thread to stop
  // The stages' shares: positions of the narrow best-first stage and of the
  // full one (each also stops at an eighth of the time), then beams from
  // this width, doubling.
  uint64_t narrowNodes = 3000;
  uint64_t fullNodes = 3000;
  size_t beamWidth = 256;
  // Beams may leave out moves that trade a parent for an equal one: it helps
  // little with two suits and costs deals with four, so off unless asked.
  bool pruneBeam = false;
  // Deal-by-deal stages before the beams: positions kept per deal and
  // positions searched from each, both doubling each round, within this
  // share of the budgets. No stages when stageKeep is 0.
  size_t stageKeep = 4;
  size_t stageNodes = 500;
  double stageShare = 0.25;
  bool interleave = false;  // rounds of stages and beams taken in turn instead
  Weights weights;
};

struct Outcome {
  Verdict verdict = Verdict::Unknown;
  std::vector<Move> moves;  // the line when verdict is Win
  uint64_t nodes = 0;       // positions expanded
  uint64_t generated = 0;   // positions stored
  double ms = 0;
  size_t peakBytes = 0;
  bool cancelled = false;
};

Outcome Solve(const Layout& layout, const Options& options);

// "win", "none" or "unknown".
const char* VerdictName(Verdict v);

}  // namespace solver
