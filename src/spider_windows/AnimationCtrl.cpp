#include "spider_windows/AnimationCtrl.h"

#include <string>

#include "core/AppParam.h"
#include "core/Msg.h"
#include "core/MsgID.h"
#include "core/UIRoot.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/SpiderBus.h"
#include "spider/window/celebrations/Animation1.h"
#include "spider/window/celebrations/Animation2.h"
#include "spider/window/celebrations/Animation3.h"
#include "spider/window/celebrations/Animation4.h"

AnimationCtrl::AnimationCtrl() = default;
AnimationCtrl::~AnimationCtrl() = default;

AnimationCtrl& AnimationCtrl::Inst() {
  // Never destroyed: its windows would outlive the toolkit at exit.
  static AnimationCtrl* inst = new AnimationCtrl();
  return *inst;
}

int AnimationCtrl::KindFor(int draw) {
  if (draw == 0) return 1;
  if (draw == 2) return 3;
  return AppParam::IsPortrait() ? 2 : 4;
}

void AnimationCtrl::Run() {
  if (!SettingInfo::_ShowAnimation()) {
    Msg::Send(MsgID::OpenResultWnd);
  } else {
    const int draw = _Forced >= 0 && _Forced <= 2 ? _Forced : engine::Random::Range(0, 3);
    CelebrationWnd* w = Open(KindFor(draw));
    if (!w || !w->_Exist()) {
      // Without its layout the celebration cannot end either; the win goes
      // on to the win window instead of leaving the player at an empty table.
      engine::Log::Warning("celebration " + std::to_string(KindFor(draw)) + " could not open; on to the win window");
      SpiderBus::Success(SUCCESS_STATUS::CELEBRATED);
    }
  }
  _Forced = -1;
  CardCore01::Clear();
}

gui::Component* AnimationCtrl::Layer() {
  gui::Component* parent = UIRoot::inst && UIRoot::inst->_UIRoot ? UIRoot::inst->_UIRoot.get() : nullptr;
  if (!parent && gui::Root::Initialized()) parent = &gui::Root::Get();
  if (!_Layer || _Layer->IsDisposed()) {
    _Layer = std::make_shared<gui::Component>();
    _Layer->SetName("_AnimationLayer");
    _Layer->SetTouchable(false);
  }
  // Root units: the layer sits at the root's origin, unscaled.
  if (parent && _Layer->Parent() != parent) parent->AddChild(_Layer);
  CelebrationWnd::SetLayer(_Layer.get());
  return _Layer.get();
}

CelebrationWnd* AnimationCtrl::Open(int kind) {
  if (kind < 1 || kind > 4) {
    engine::Log::Warning("celebration: no celebration " + std::to_string(kind));
    return nullptr;
  }
  // One at a time: another still open ends without reporting, since only
  // the newest win goes on to the win window.
  if (CelebrationWnd* open = Current(); open && open->Kind() != kind) {
    open->Abort();
  }
  auto& slot = _Wnds[static_cast<size_t>(kind - 1)];
  if (!slot) {
    switch (kind) {
      case 1: slot = std::make_unique<Animation1>(); break;
      case 2: slot = std::make_unique<Animation2>(); break;
      case 3: slot = std::make_unique<Animation3>(); break;
      default: slot = std::make_unique<Animation4>(); break;
    }
  }
  Layer();
  if (!slot->_Exist()) slot->Open();
  return slot.get();
}

CelebrationWnd* AnimationCtrl::Current() const {
  for (const auto& w : _Wnds)
    if (w && w->_Exist() && !w->IsClosing()) return w.get();
  return nullptr;
}

CelebrationWnd* AnimationCtrl::Instance(int kind) const {
  return kind >= 1 && kind <= 4 ? _Wnds[static_cast<size_t>(kind - 1)].get() : nullptr;
}

void AnimationCtrl::CloseAsTap() {
  for (auto& w : _Wnds)
    if (w && w->_Exist()) w->Tap();
}

void AnimationCtrl::Reset() {
  for (auto& w : _Wnds) {
    if (w) w->Abort();
    w.reset();
  }
  if (_Layer && !_Layer->IsDisposed()) _Layer->Dispose();
  _Layer.reset();
  CelebrationWnd::SetLayer(nullptr);
  _Forced = -1;
}
