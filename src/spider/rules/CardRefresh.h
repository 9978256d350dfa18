#pragma once
// The rules' half of the board's refreshes and of starting a game: what the
// game window and its columns do to the store, without drawing. The board
// calls these from its handlers and draws around them; the headless engine
// and the tests use them directly.

#include "spider/rules/CardTypes.h"

struct CardRefresh {
  // A column's refresh: when its bottom card is face down it is turned up
  // (turn animation, _IsTween held meanwhile) and then the run-status pass
  // runs and an end-state check is requested; otherwise the pass runs at once.
  static void Column(int column);
  // The pass only, without turning (undo's re-layout).
  static void ColumnStatusOnly(int column);
  // Every column (what a full refresh does to the store); clears _IsTween.
  static void All();
  // The pass on every column with no turning (a new deal's deal-in).
  static void StatusAll();

  // Starting a game of deal kind `kind`: flags, suit count (one suit for the
  // challenge, the chosen one otherwise, the previous one for a replay), the
  // deal kind, the new deal and the statistics' game start.
  static void StartGame(START_STATUS kind);
};
