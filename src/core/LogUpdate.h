#pragma once

#include "engine/Scene.h"

// Counts a return to the game as a launch: when the focus comes back more
// than 20 s after it was lost, `ZephLogLogin` is sent. The focus the game
// gets at start is no return.
class LogUpdate final : public engine::Behaviour {
 public:
  static constexpr double kAway = 20.0;

  void OnApplicationFocus(bool focused) override;
  // The same with the time given (seconds since start).
  void Focus(bool focused, double now);

  double t = 0;

 private:
  bool lost_ = false;
};
