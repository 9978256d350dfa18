#pragma once
// The on-screen view of one card: a "SingleCard" button of package "Card"
// attached to "_DeskTop", pooled (kind GameCard) and registered by card id in
// CardPools. Taps and drag starts go to the player input (StaticInput).
#include <memory>

#include "core/IPool.h"
#include "core/Vec2.h"
#include "spider/rules/CardPools.h"

namespace gui {
class Button;
class Controller;
class Object;
class Transition;
}  // namespace gui
class CardInfo01;

class GameCard final : public ICardView, public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::GameCard;

  GameCard();
  ~GameCard() override;

  // A view from the pool showing `record`.
  static GameCard* Get(CardInfo01* record);
  // The registry's factory (installed by the game window).
  static ICardView* Factory(CardInfo01* record) { return Get(record); }

  // Render the record: visible, attached to "_DeskTop", face or back and
  // controller "status" by its run status; draggable only when movable.
  void SetValue();
  // The laid-out place in "_DeskTop" units (a card's centre). A visible view
  // already in that column glides there in 0.2 s; otherwise it jumps.
  void SetPosition(float x, float y);
  // The hint glow, and the arrow under it (bottom card of a column).
  void SetEffect(bool glow, bool arrow);
  bool EffectVisible() const;

  // ICardView
  void SetCard(CardInfo01* record) override { _CardInfo = record; }
  CardInfo01* Card() const override { return _CardInfo; }
  void Hide() override;
  void Render() override { SetValue(); }
  void Release() override;

  // IPool
  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;
  void Dispose() override;

  std::shared_ptr<gui::Button> _Com;
  gui::Transition* _Tran = nullptr;        // "rotate", a shake
  gui::Controller* _Controller = nullptr;  // "status": 0 back, 1 face, 2 masked
  CardInfo01* _CardInfo = nullptr;
  gui::Object* _Effect = nullptr;   // "effect"
  gui::Object* _Jiantou = nullptr;  // "effect/jiantou"
  Vec2 _Pos;
  bool _HasPos = false;

 private:
  void Build();
};
