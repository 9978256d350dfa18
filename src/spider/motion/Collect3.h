#pragma once
// Pulse, then cascade: the cards pulse one after another from the ace up,
// then leave along their curves spinning.
#include "spider/motion/Collect2.h"

class Collect3 final : public Collect2 {
 public:
  void Set(Vec2 start, int color, Done cb) override;
};
