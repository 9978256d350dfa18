#include "spider/window/celebrations/CelebrationWnd.h"

#include <functional>
#include <memory>

#include "core/Msg.h"
#include "core/MsgID.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Tween.h"
#include "spider/rules/SpiderBus.h"

bool CelebrationWnd::OnOpen() {
  ++_Run;
  _ClickClose = false;
  _Frames = 0;
  _Wnd->SetOpaque(true);
  _Wnd->OnClick(std::function<void()>([this, run = _Run] {
    if (run == _Run) Tap();
  }));
  if (layer_ && layer_->Parent()) layer_->Parent()->MoveToTop(layer_);
  UIBase::OnOpen();
  Begin();
  return true;
}

void CelebrationWnd::OnUpdate(int tick) {
  if (!_Exist() || _ClickClose || IsClosing()) return;
  ++_Frames;
  Step(static_cast<float>(tick) / 1000.0f);
  // The choreographies count frames, also through stretches where nothing
  // moves (the dance's cards wait gathered for 70 frames): the window loop
  // must not sleep between them while one plays.
  if (_Exist() && !_ClickClose) engine::Host::WakeWithin(0);
}

void CelebrationWnd::Tap() {
  if (!_Exist() || _ClickClose) return;
  _ClickClose = true;
  Close();
  // The win window follows the interstitial, once, whatever it reports. With
  // nothing to answer the request the flow goes on at once instead of
  // waiting for a callback that never comes.
  auto sent = std::make_shared<bool>(false);
  auto goOn = [sent](bool) {
    if (*sent) return;
    *sent = true;
    SpiderBus::Success(SUCCESS_STATUS::CELEBRATED);
  };
  if (!Msg::Send(MsgID::ShowInterstitial, MsgBoolCallback(goOn)) && !*sent) {
    engine::Log::Warning("celebration: no interstitial handler; the win window opens at once");
    goOn(false);
  }
}

void CelebrationWnd::Finish() {
  if (!_Exist() || _ClickClose) return;
  Close();
}

void CelebrationWnd::Abort() {
  if (!_Exist()) return;
  ++_Run;
  gui::Tween::Kill(_Wnd.get());
  ReturnCards();
  UIBase::OnClose();
}

bool CelebrationWnd::OnClose() {
  ++_Run;
  if (_Wnd) gui::Tween::Kill(_Wnd.get());
  ReturnCards();
  const bool tapped = _ClickClose;
  UIBase::OnClose();
  SpiderBus::Refresh();
  if (!tapped) SpiderBus::Success(SUCCESS_STATUS::CELEBRATED);
  return true;
}
