/*
 * Holds what the collect animations share: building the component with its thirteen cards, laying
 * out a run, and ending or stopping it. A derived Set calls ResetUI first, animates _Data towards
 * _Target and calls End when done. _Run goes up at each start, end and stop, so delayed work that
 * kept an older number can tell it is out of date.
 */
#include "spider/motion/CollectBase.h"

#include <string>

#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/Transition.h"
#include "gui/Tween.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/motion/TweenMgr.h"

CollectBase::~CollectBase() {
  if (_Com) _Com->Dispose();
}

void CollectBase::Build() {
  if (_Com && !_Com->IsDisposed()) return;
  TweenMgr::EnsurePackage();
  // These are raw pointers to children of the old component, so they are dropped and refilled
  // together with it.
  _Data.clear();
  _Group.clear();
  _Com = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", _Item));
  if (!_Com) {
    _Com = std::make_shared<gui::Component>();
    _Com->SetSize(100, 150);
  }
  _Com->SetPivot(0.5f, 0.5f, true);
  _Com->SetTouchable(false);
  for (int i = 0; i < 13; ++i) {
    auto* child = _Com->GetChild("n" + std::to_string(i));
    gui::Component* holder = child ? child->AsComponent() : nullptr;
    // A missing child is replaced by an empty 100 by 150 one, so _Data and _Group have thirteen
    // entries and the loops over them need no checks.
    if (!holder) {
      auto made = std::make_shared<gui::Component>();
      made->SetName("n" + std::to_string(i));
      made->SetSize(100, 150);
      made->SetPivot(0.5f, 0.5f, true);
      _Com->AddChild(made);
      holder = made.get();
    }
    _Data.push_back(holder);
    gui::Object* button = holder->GetChild("n0");
    _Group.push_back(button ? button->AsComponent() : holder);
  }
}

void CollectBase::ResetUI(Vec2 start, int color, Done cb) {
  // One instance per kind: a second run of the same kind while the first
  // still plays ends the first where it is, and its completion (which moves
  // that run into its pile) runs before this run measures its landing place.
  Done previous = _Playing ? std::move(_CallBack) : nullptr;
  // Stop clears _CallBack, which is why it was moved out above.
  Stop();
  if (previous) previous();
  Build();
  ++_Run;
  _Playing = true;
  _CardColor = color;
  _CallBack = std::move(cb);
  _Com->SetVisible(true);
  // Scale, position and parent are set before _Target is computed below, since RootToLocal depends
  // on where the component stands.
  _Com->SetScale(PositionMgr::_Scale);
  _Com->SetPosition(start);
  gui::Root::Get().AddChild(_Com);
  const float step = static_cast<float>(PositionMgr::_InferHeight);
  for (int i = 0; i < 13; ++i) {
    gui::Component* child = _Data[static_cast<size_t>(i)];
    gui::Component* button = _Group[static_cast<size_t>(i)];
    // For colour 2, child 0 shows card 50, child 1 card 46 and child 12 card 2.
    ThemeCtrl::_SetCard(button, color + 48 - 4 * i, false);
    if (gui::Controller* status = button->GetController("status")) status->SetSelectedIndex(1);
    child->SetPosition(50, step * static_cast<float>(i) + 75);
    child->SetScale(1, 1);
    child->SetRotation(0);
    child->SetVisible(true);
  }
  // The first empty collect place, in the component's units.
  _Target = _Com->RootToLocal(PositionMgr::GetPos(CARD_TYPE::COLLECT, -1, 0));
}

void CollectBase::End() {
  if (!_Playing) return;
  _Playing = false;
  ++_Run;
  if (_Com) {
    _Com->SetVisible(false);
    _Com->RemoveFromParent();
  }
  // Moved out before the call, so a callback that starts this animation again does not lose the
  // new _CallBack.
  Done cb = std::move(_CallBack);
  _CallBack = nullptr;
  if (cb) cb();
}

void CollectBase::Stop() {
  ++_Run;
  _Playing = false;
  _CallBack = nullptr;
  if (!_Com) return;
  // The delayed steps are bound to _Com and the moves to the children, so both have to be killed.
  gui::Tween::Kill(_Com.get());
  for (gui::Component* child : _Data) {
    gui::Tween::Kill(child);
    for (const auto& t : child->Transitions()) t->Stop(false, false);
  }
  for (const auto& t : _Com->Transitions()) t->Stop(false, false);
  _Com->SetVisible(false);
  _Com->RemoveFromParent();
}
