/*
 * Flies a single card from start to end, waits if asked, calls back and returns itself through
 * PoolsMgr. SetValue and Reset raise _Run, which makes the callbacks of earlier flights do
 * nothing.
 */
#include "spider/SingleCardCom.h"

#include "core/PoolsMgr.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/PositionMgr.h"
#include "spider/ThemeCtrl.h"
#include "spider/TweenMgr.h"

void SingleCardCom::Build() {
  // A disposed component counts as none and is built anew.
  if (_Card && !_Card->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  _Card = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "SingleCard"));
  if (!_Card) {
    // Without the art the flight still runs and calls back.
    _Card = std::make_shared<gui::Button>();
    _Card->SetSize(100, 150);
  }
  _Card->SetPivot(0.5f, 0.5f, true);
  _Card->SetTouchable(false);
  _Card->SetVisible(false);
  // May be null, as when the layout has no "status" controller, so SetValue tests it.
  _Controller = _Card->GetController("status");
}

void SingleCardCom::SetValue(Vec2 start, Vec2 end, int id, double duration, double stay, Done cb) {
  Build();
  const unsigned run = ++_Run;
  _Id = id;
  ThemeCtrl::SetCard(_Card.get(), id);
  if (_Controller) _Controller->SetSelectedIndex(id >= 0 ? 1 : 0);
  _Card->SetVisible(true);
  // The component is reused between flights, so its look is set afresh for each one.
  _Card->SetAlpha(1);
  _Card->SetRotation(0);
  _Card->SetScale(PositionMgr::_Scale);
  _Card->SetPosition(start);
  gui::Root::Get().AddChild(_Card);
  _Card->TweenMove(end, duration).OnComplete([this, run, stay, cb = std::move(cb)]() mutable {
    if (run != _Run) return;
    auto finish = [this, run, cb = std::move(cb)] {
      if (run != _Run) return;
      // The callback runs before the reset, while the card still lies at its end point.
      if (cb) cb();
      PoolsMgr::Reset(this);
    };
    if (stay <= 0) finish();
    else gui::Tween::DelayedCall(stay, std::move(finish)).SetTarget(_Card.get());
  });
}

void SingleCardCom::Reset() {
  ++_Run;
  _Id = -1;
  if (!_Card) return;
  gui::Tween::Kill(_Card.get());
  _Card->SetVisible(false);
  _Card->RemoveFromParent();
}

void SingleCardCom::Dispose() {
  if (_Card) _Card->Dispose();
  _Card.reset();
}
