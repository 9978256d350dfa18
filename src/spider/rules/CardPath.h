#pragma once
// Move history: a deep copy of the store is pushed before every recorded
// move; undo animates the last move backwards and swaps its copy in.

#include <vector>

#include "spider/rules/Cards01.h"

class CardPath {
 public:
  static inline std::vector<Cards01::Ptr> _Stack;  // newest last
  static inline bool _Backing = false;             // an undo is running
  static inline std::vector<int> _CoB, _CoC;       // ids flown out of a collect pile

  // Record a snapshot before a move of kind `operate`.
  static void Step(OPERATE operate);
  static bool _CanBack() { return !_Stack.empty(); }
  static int Depth() { return static_cast<int>(_Stack.size()); }
  // Undo the last recorded move.
  static void BackUp();
  // Empty the history and clear the saved game.
  static void Clear();
  // Empty the history only.
  static void ClearStack();

  // Which reverse animation an undo plays (for tests and automation).
  enum class Reverse { None, Deal, UnCollect, Move, MoveWithTurn };
  static Reverse Plan();

 private:
  static void Restore();
  static void ReverseDeal(const Cards01& snapshot);
  static void ReverseMove(const Cards01& snapshot);
  static bool PilesGrew(const Cards01& snapshot);
};
