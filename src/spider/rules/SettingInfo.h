#pragma once
#include "spider/rules/StatsEnums.h"

// The player's spider settings, read and written through PlayerPrefsMgr.
// Boolean settings read true only when the stored int is exactly 1 and are
// written as 1 or 0. Each setting has a getter and a same-named setter.
class SettingInfo {
 public:
  // "_CardColor" (default 0): suit count for the next new game.
  static COLOR_TYPE _CardColor();
  static void _CardColor(COLOR_TYPE value);
  // "_UnLimit" (default 1): a row may be dealt while a column is empty.
  static bool _UnLimit();
  static void _UnLimit(bool value);
  // "_ShowTime" (default 1): show the clock and the move count.
  static bool _ShowTime();
  static void _ShowTime(bool value);
  // "_LockScreen" (default 1): lock the screen orientation.
  static bool _LockScreen();
  static void _LockScreen(bool value);
  // "_ClickMove" (default 1): a tap on a run moves it.
  static bool _ClickMove();
  static void _ClickMove(bool value);
  // "_SucAnimation" (default 1): play a win celebration before the results.
  static bool _ShowAnimation();
  static void _ShowAnimation(bool value);
  // "_AutoTips" (default 1): idle hint after 15 s.
  static bool _AutoTips();
  static void _AutoTips(bool value);
  // "_LeftHand" (default 0): left-handed layout.
  static bool _LeftHand();
  static void _LeftHand(bool value);
};
