#pragma once
// Gather: the component's own transition "tween" plays, then every card
// moves to the collect place in 0.2 s.
#include "spider/motion/CollectBase.h"

class Collect4 final : public CollectBase {
 public:
  Collect4() : CollectBase("CollectAnimation1") {}
  void Set(Vec2 start, int color, Done cb) override;
};
