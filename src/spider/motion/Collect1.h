#pragma once
// Fan and gather: the run spreads sideways twice, gathers, then spins to
// the collect place.
#include "spider/motion/CollectBase.h"

class Collect1 final : public CollectBase {
 public:
  Collect1() : CollectBase("CollectAnimation") {}
  void Set(Vec2 start, int color, Done cb) override;
};
