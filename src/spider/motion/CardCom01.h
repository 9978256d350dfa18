#pragma once
// A run of cards flying (pool kind CardCom01): the component "Drag" of
// package "Card", whose children are card buttons one face-up step apart.
#include <functional>
#include <memory>
#include <vector>

#include "core/IPool.h"
#include "core/Vec2.h"

namespace gui {
class Component;
}

class CardCom01 final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::CardCom01;
  using Done = std::function<void()>;

  // Show `ids` (top first) in the children of a "Drag" component: child i
  // visible for i below the count, one face-up step apart, faces painted;
  // the others hidden. Shared with the drag agent.
  static void ShowRun(gui::Component& drag, const std::vector<gui::Component*>& buttons, const std::vector<int>& ids);
  // The card buttons of a "Drag" component, in child order.
  static std::vector<gui::Component*> Buttons(gui::Component& drag);

  void SetValue(Vec2 start, Vec2 end, const std::vector<int>& ids, double duration, double stay, Done cb);
  // The flight goes on invisibly (a cancelled hint).
  void HideFlight();

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;
  void Dispose() override;

  std::shared_ptr<gui::Component> _Com;
  std::vector<gui::Component*> _ButtonArray;
  std::vector<int> _Data;  // ids shown, top first

 private:
  void Build();
  unsigned _Run = 0;
};
