#pragma once
#include <functional>

// Red markers of one game window: the task button's "red" child, the
// new-game button's "red" child and the wand button's count and controller
// "type". The window installs the sinks; this class decides what they show.
class RedSys {
 public:
  std::function<void(bool visible)> _OnTaskRed;
  std::function<void(bool visible)> _OnChallengeRed;
  // Wand button: title = count shown, controller "type" = 1 while wands are
  // unlimited, else 0.
  std::function<void(int count, int type)> _OnMobang;

  // Every marker (the window's refresh).
  void Refresh();
  // RED_SYS with a REDSYS value (0 task, 1 challenge).
  void OnRedSys(int which);
  // CARD01_MOBANG_NUMBER.
  void OnMobangNumber();

  // What the markers show, for the window and for tests.
  static bool TaskRedVisible();       // task rewards waiting to be claimed
  static bool ChallengeRedVisible();  // today's challenge not yet won
};
