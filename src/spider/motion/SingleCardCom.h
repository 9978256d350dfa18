#pragma once
// One card flying (pool kind SingleCardCom): a "SingleCard" of package "Card".
#include <functional>
#include <memory>

#include "core/IPool.h"
#include "core/Vec2.h"

namespace gui {
class Component;
class Controller;
}  // namespace gui

class SingleCardCom final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::SingleCardCom;
  using Done = std::function<void()>;

  // Face of `id` (face down for a negative id), from start to end over
  // `duration`, kept `stay` seconds after arriving, then the callback and
  // back to the pool.
  void SetValue(Vec2 start, Vec2 end, int id, double duration, double stay, Done cb);

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;
  void Dispose() override;

  std::shared_ptr<gui::Component> _Card;
  gui::Controller* _Controller = nullptr;
  int _Id = -1;  // shown (tests, automation)

 private:
  void Build();
  unsigned _Run = 0;  // drops the completion of a flight that was reset
};
