/*
 * Declares the pooled object that turns one card, with a callback and a stay time.
 */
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

  PoolType _PoolType() const override { return kPoolType; }
  void Reset() override;
  void Dispose() override;

  // A shared_ptr member works with Card only declared, so this header needs no include for it.
  std::shared_ptr<Card> _Card;

 private:
  void Build();
  unsigned _Run = 0;
};
