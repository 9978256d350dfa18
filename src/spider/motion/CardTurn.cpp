/*
 * Turns one card over on an overlay placed on the UI root where the card lies. TurnCard starts the
 * turn and keeps the callback in _Pending until the turn ends or Finish cuts it short. TurnCard
 * and Reset both raise _Run, and the delayed steps compare it with their own copy, so a step left
 * from an earlier turn does nothing.
 */
#include "spider/motion/CardTurn.h"

#include "core/PoolsMgr.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/motion/Card.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardInfo01.h"

void CardTurn::Build() {
  if (_Card && !_Card->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  _Card = std::dynamic_pointer_cast<Card>(gui::Package::Create("Card", "TurnCard"));
  if (!_Card) {
    _Card = std::make_shared<Card>();
    _Card->SetSize(100, 150);
  }
  _Card->SetPivot(0.5f, 0.5f, true);
  _Card->SetTouchable(false);
  _Card->SetVisible(false);
}

void CardTurn::TurnCard(const CardInfo01& card, bool open, Done cb, double stay) {
  Build();
  const unsigned run = ++_Run;
  _CardId = card._id;
  _Pending = std::move(cb);
  _Card->Stop();
  ThemeCtrl::SetCard(_Card.get(), card._id);
  _Card->SetPosition(TweenMgr::PosOf(card));
  _Card->SetVisible(true);
  _Card->SetScale(PositionMgr::_Scale);
  gui::Root::Get().AddChild(_Card);
  _Card->Turn(open, [this, run, stay] {
    if (run != _Run) return;
    // Taken out and cleared before the call, because the callback may start a new turn on this
    // object, which stores its own _Pending.
    Done ended = std::move(_Pending);
    _Pending = nullptr;
    if (ended) ended();
    if (run != _Run) return;  // the completion reused this turn
    if (stay <= 0) {
      PoolsMgr::Reset(this);
      return;
    }
    gui::Tween::DelayedCall(stay, [this, run] {
      if (run == _Run) PoolsMgr::Reset(this);
    }).SetTarget(_Card.get());
  });
}

void CardTurn::Finish() {
  // Reset clears _Pending, so the callback is taken out first and runs last, once the overlay is
  // gone.
  Done cb = std::move(_Pending);
  _Pending = nullptr;
  PoolsMgr::Reset(this);
  if (cb) cb();
}

void CardTurn::Reset() {
  ++_Run;
  _CardId = -1;
  _Pending = nullptr;
  if (!_Card) return;
  gui::Tween::Kill(_Card.get());
  _Card->Stop();
  _Card->SetVisible(false);
  _Card->RemoveFromParent();
}

void CardTurn::Dispose() {
  if (_Card) _Card->Dispose();
  _Card.reset();
}
