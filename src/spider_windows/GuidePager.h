#pragma once

// The page logic of the rules guide, apart from the toolkit: seven pages,
// the arrows that stop at both ends, and the swipe that needs more than
// kSwipe units sideways. A change of the page controller during a touch
// (the list moved on its own) marks that touch as handled, so one swipe
// never turns two pages.
struct GuidePager {
  static constexpr int kPages = 7;
  static constexpr float kSwipe = 10.0f;

  int page = 0;
  float startX = 0;
  bool handled = false;

  // The arrows: false at the end they point past.
  bool Left() {
    if (page <= 0) return false;
    --page;
    return true;
  }
  bool Right() {
    if (page > kPages - 2) return false;
    ++page;
    return true;
  }
  void TouchBegin(float x) {
    startX = x;
    handled = false;
  }
  void ControllerChanged() { handled = true; }
  // Answers whether the page changed.
  bool TouchEnd(float x) {
    bool changed = false;
    if (!handled) {
      const float dx = x - startX;
      if (dx > kSwipe)
        changed = Left();
      else if (dx < -kSwipe)
        changed = Right();
    }
    handled = false;
    return changed;
  }
};
