#pragma once
// A card turning over at its place (pool kind CardTurn).
#include <functional>
#include <memory>

#include "core/IPool.h"

class Card;
class CardInfo01;

class CardTurn final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::CardTurn;
  using Done = std::function<void()>;

  void TurnCard(const CardInfo01& card, bool open, Done cb, double stay);
  // Ends the turn now: its completion runs and the overlay goes. A card
  // turned again before its turn ended (an undo right after the move that
  // exposed it) must not show two overlays fighting over one place.
  void Finish();
  int CardId() const { return _CardId; }

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;
  void Dispose() override;

  std::shared_ptr<Card> _Card;

 private:
  void Build();
  unsigned _Run = 0;
  int _CardId = -1;
  Done _Pending;  // until the turn ends
};
