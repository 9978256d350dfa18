/*
 * Puts up and takes down the shared managers behind a board's views; their state is common to the
 * whole program, so one board is closed before the next is set up.
 */
#include "spider/window/BoardLifetime.h"

#include "spider/board/GameCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/input/StaticInput.h"
#include "spider/motion/CardStack.h"
#include "spider/motion/CollectBase.h"
#include "spider/motion/RealCardAnimator.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardPools.h"

std::unique_ptr<CardArray> SetUpBoard(gui::Component* wnd) {
  PositionMgr::ResetSize();
  PositionMgr::ResetUI(wnd);
  CardPools::SetFactory(GameCard::Factory);
  auto columns = std::make_unique<CardArray>();
  columns->Bind(wnd);
  RealCardAnimator::Install();
  StaticInput::Install();
  return columns;
}

void TearDownBoard() {
  // Tweens end first, before the cards they may be moving are cleared from the pools.
  TweenMgr::KillAll();
  StaticInput::Reset();
  for (int kind = 0; kind < 4; ++kind) RealCardAnimator::Inst().CollectKind(kind).Stop();
  CardStack::Clear();
  CardPools::Clear();
  CardPools::SetFactory(nullptr);
  PositionMgr::Reset();
}
