#pragma once
// The particle burst where a collected run lands (pool kind CardStack). One
// effect per colour, "Stack0".."Stack3" of package "Card", created on first
// use and kept on the root; the next burst of a colour moves it.
#include <array>
#include <memory>

#include "core/IPool.h"
#include "core/Vec2.h"

namespace gui {
class Component;
class Object;
class ParticleEmitter;
}  // namespace gui

class CardStack final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::CardStack;
  static constexpr int kBurst = 36;  // particles of one landing

  static CardStack* Get();
  // A burst centred on `point` (root units, a card's centre) in the colour's
  // effect, its particles scaled by `size`; back to the pool after 2 s.
  void SetValue(Vec2 point, int color, float size);

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override {}

  struct Effect {
    std::shared_ptr<gui::Component> root;
    gui::Object* child = nullptr;
    gui::ParticleEmitter* particles = nullptr;
  };
  static std::array<Effect, 4> array;
  // Drop the effects (tests; a new root).
  static void Clear();
};
