/*
 * Sets up and takes down the state a board shares through static classes. Positions and the card
 * factory are ready before the columns are bound; on the way down the tweens stop before the cards
 * and pools are cleared.
 */
#include "spider/BoardLifetime.h"

#include "spider/CardPools.h"
#include "spider/CardStack.h"
#include "spider/CollectBase.h"
#include "spider/GameCard.h"
#include "spider/PositionMgr.h"
#include "spider/RealCardAnimator.h"
#include "spider/StaticInput.h"
#include "spider/TweenMgr.h"

// The caller owns the returned columns; TearDownBoard does not destroy them.
std::unique_ptr<CardArray> SetUpBoard(gui::Component* wnd) {
  PositionMgr::ResetSize();
  PositionMgr::ResetUI(wnd);
  CardPools::SetFactory(GameCard::Factory);
  auto columns = std::make_unique<CardArray>();
  columns->Bind(wnd);
  RealCardAnimator::Install();
  return columns;
}

void TearDownBoard() {
  TweenMgr::KillAll();
  StaticInput::Reset();
  for (int kind = 0; kind < 4; ++kind) RealCardAnimator::Inst().CollectKind(kind).Stop();
  CardStack::Clear();
  CardPools::Clear();
  CardPools::SetFactory(nullptr);
  PositionMgr::Reset();
}
