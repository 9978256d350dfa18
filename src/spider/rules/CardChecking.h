#pragma once
// The debounced end-state check: any number of requests within one 200 ms
// tick produce one check.

#include "core/TimeMgr.h"

class CardChecking {
 public:
  static inline bool _Checking = false;
  static inline TimeEventRef _Timer;

  // Request a check (creates the 200 ms timer on first use).
  static void Checking();
  // The timer's tick: runs the check once when one was requested.
  static void OnTick();
  // The check itself: sets _Success / _CanCollect and reports CARD01_SUCCESS
  // (1 won; else 0 auto-finish available, -1 not). Answers the value sent.
  static int Check();
  static void Reset();
};
