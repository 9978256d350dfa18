/*
 * Flies a single card from one point to another and calls back, using an overlay that is built
 * once and reused from the pool. SetValue chooses the face and hands the movement to CardFlight;
 * Reset grounds the card.
 */
#include "spider/motion/SingleCardCom.h"

#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/motion/CardFlight.h"
#include "spider/motion/TweenMgr.h"

void SingleCardCom::Build() {
  if (_Card && !_Card->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  _Card = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "SingleCard"));
  if (!_Card) {
    // Without the art the flight still runs and calls back.
    _Card = std::make_shared<gui::Button>();
    _Card->SetSize(100, 150);
  }
  CardFlight::Prepare(*_Card);
  _Controller = _Card->GetController("status");
}

void SingleCardCom::SetValue(Vec2 start, Vec2 end, int id, double duration, double stay, Done cb) {
  Build();
  const unsigned run = ++_Run;
  _Id = id;
  ThemeCtrl::SetCard(_Card.get(), id);
  if (_Controller) _Controller->SetSelectedIndex(id >= 0 ? 1 : 0);
  _Card->SetRotation(0);
  CardFlight::Fly(_Card, this, _Run, run, start, end, duration, stay, std::move(cb));
}

void SingleCardCom::Reset() {
  // The flight was given the old number, so after this step it no longer matches _Run and its
  // completion is dropped.
  ++_Run;
  _Id = -1;
  if (_Card) CardFlight::Ground(*_Card);
}

void SingleCardCom::Dispose() {
  if (_Card) _Card->Dispose();
  _Card.reset();
}
