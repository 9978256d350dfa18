/*
 * Flies a run of cards as one component, waits for the stay time, calls back and then returns
 * itself through PoolsMgr. _Run numbers the flights: SetValue and Reset both raise it, and a
 * callback holding an older number does nothing.
 */
#include "spider/CardCom01.h"

#include "core/PoolsMgr.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/PositionMgr.h"
#include "spider/ThemeCtrl.h"
#include "spider/TweenMgr.h"

std::vector<gui::Component*> CardCom01::Buttons(gui::Component& drag) {
  std::vector<gui::Component*> out;
  for (const gui::ObjectPtr& child : drag.Children())
    if (auto* c = child->AsComponent()) out.push_back(c);
  return out;
}

// Buttons are reused by index: with 3 buttons and 2 ids the third is hidden, and ids beyond the
// last button are not drawn. At a step of 30 the cards lie at y 0, 30 and 60.
void CardCom01::ShowRun(gui::Component& drag, const std::vector<gui::Component*>& buttons,
                        const std::vector<int>& ids) {
  (void)drag;
  const float step = static_cast<float>(PositionMgr::_InferHeight);
  for (size_t i = 0; i < buttons.size(); ++i) {
    gui::Component* b = buttons[i];
    const bool shown = i < ids.size();
    b->SetVisible(shown);
    if (!shown) continue;
    const int id = ids[i];
    ThemeCtrl::SetCard(b, id);
    if (gui::Controller* status = b->GetController("status")) status->SetSelectedIndex(id >= 0 ? 1 : 0);
    b->SetPosition(0, step * static_cast<float>(i));
  }
}

void CardCom01::Build() {
  if (_Com && !_Com->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  _Com = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Drag"));
  if (!_Com) {
    _Com = std::make_shared<gui::Component>();
    _Com->SetSize(100, 150);
  }
  _Com->SetPivot(0.5f, 0.5f, true);
  _Com->SetTouchable(false);
  _Com->SetVisible(false);
  // Raw pointers to children of _Com, valid only as long as it is; Dispose clears them with it.
  _ButtonArray = Buttons(*_Com);
}

void CardCom01::SetValue(Vec2 start, Vec2 end, const std::vector<int>& ids, double duration, double stay,
                         Done cb) {
  Build();
  const unsigned run = ++_Run;
  _Data = ids;
  ShowRun(*_Com, _ButtonArray, _Data);
  _Com->SetVisible(true);
  _Com->SetAlpha(1);
  _Com->SetScale(PositionMgr::_Scale);
  _Com->SetPosition(start);
  gui::Root::Get().AddChild(_Com);
  _Com->TweenMove(end, duration).OnComplete([this, run, stay, cb = std::move(cb)]() mutable {
    if (run != _Run) return;
    auto finish = [this, run, cb = std::move(cb)] {
      // Checked again because a Reset or a new flight may have come during the stay.
      if (run != _Run) return;
      if (cb) cb();
      PoolsMgr::Reset(this);
    };
    if (stay <= 0) finish();
    else gui::Tween::DelayedCall(stay, std::move(finish)).SetTarget(_Com.get());
  });
}

// Leaves _Run and the tween alone, so the flight's callback is still due.
void CardCom01::HideFlight() {
  if (_Com) _Com->SetVisible(false);
}

void CardCom01::Reset() {
  // Raised even when nothing was built, so callbacks from before the reset are stale.
  ++_Run;
  _Data.clear();
  if (!_Com) return;
  gui::Tween::Kill(_Com.get());
  _Com->SetVisible(false);
  _Com->RemoveFromParent();
}

void CardCom01::Dispose() {
  if (_Com) _Com->Dispose();
  _Com.reset();
  _ButtonArray.clear();
}
