#pragma once
// A card button of a celebration's own layout, with the place and rotation
// the layout gave it: the celebration flies it in from elsewhere and home.
#include <memory>

#include "core/IPool.h"
#include "core/Vec2.h"

namespace gui {
class Component;
}

class AnimationCard final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::AnimationCard;

  // A wrapper from the pool remembering the button's place as its target.
  static AnimationCard* Get(gui::Component* card);

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;

  gui::Component* _Card = nullptr;  // belongs to the window's layout
  Vec2 _Target;
  float _Rotation = 0;
};
