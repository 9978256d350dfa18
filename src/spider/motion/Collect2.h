#pragma once
// Cascade along curves: the ace leaves first, the king last; the card on top
// shows the king once it has arrived.
#include <array>

#include "spider/motion/AniCard.h"
#include "spider/motion/CollectBase.h"

class Collect2 : public CollectBase {
 public:
  Collect2() : CollectBase("CollectAnimation") {}
  void Set(Vec2 start, int color, Done cb) override;
  void Stop() override;

  std::array<AniCard, 13> _Array;
  Vec2 _EndPos;

 protected:
  // Give every card its path and start the cascade after `delay` seconds.
  void Cascade(double delay, bool rotate);
  void Arrived(unsigned run, int index);
};
