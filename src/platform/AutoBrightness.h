#pragma once

#include "engine/Scene.h"

// The screen never sleeps while the game runs, so after four minutes without
// a finger on it the game dims its own window almost to black; the next
// touch gives the system's brightness back.
class AutoBrightness final : public engine::Behaviour {
 public:
  static constexpr float kDimmed = 0.01f;
  static constexpr float kSystem = -1.0f;

  // Seconds. Kept in double: a float sum of 1/60 s frames drifts by a frame
  // long before four minutes.
  double _MaxTime = 240.0;
  double _Current = 0.0;
  bool isAuto = false;

  ~AutoBrightness() override;
  void Awake() override;
  void Update() override;
  // One frame of `seconds` with `fingers` touching the screen.
  void Step(double seconds, int fingers);

 private:
  // A tap can go down and up between two frames; it still wakes the
  // screen, so touches are counted as they arrive, not only sampled.
  int subscription_ = -1;
  bool touchedSinceFrame_ = false;
};
