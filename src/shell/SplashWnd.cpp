/*
 * Holds the start-up at the title screen until two things are true: the "show" transition has
 * ended and the tables are ready. OnShow starts the transition, whose end sets _CanClose; OnUpdate
 * then asks for the table status on each tick, sends InitMgrCtrl before OpenLoading, and closes
 * the window.
 */
#include "shell/SplashWnd.h"

#include "core/Msg.h"
#include "core/MsgID.h"
#include "data/MText.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Package.h"
#include "gui/Transition.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "SplashWnd",
    .component = "SplashWnd",
    .children = {"title", "loading"},
    .transitions =
        {
            {"", {"show"}},
        },
    .kinds =
        {
            {"title", "text"},
            {"loading", "text"},
        },
}};
}  // namespace

const gui::DeclaredLookups& SplashWnd::Lookups() const { return kLookups; }

std::function<void()> SplashWnd::OnSplashShown;

bool SplashWnd::OnOpen() {
  UIBase::OnOpen();
  if (auto* title = _Wnd->GetChild("title")) MText(title, "蜘蛛纸牌");
  if (auto* loading = _Wnd->GetChild("loading")) MText(loading, "正在加载…");
  return true;
}

bool SplashWnd::OnShow() {
  // Nothing here sets the flag back, so a second OnShow neither reports the launch again nor
  // replays the transition.
  if (showStarted_) return true;
  showStarted_ = true;
  if (OnSplashShown) OnSplashShown();
  gui::Transition* show = _Wnd->GetTransition("show");
  if (!show) {
    // The transition is what lets the splash go; without it the splash
    // goes at once rather than holding the start-up for ever.
    engine::Log::Error("SplashWnd has no \"show\" transition; the splash closes at once");
    _CanClose = true;
    return true;
  }
  // The weak pointer is tested before `this` is touched: a transition that ends after the
  // component is gone changes nothing.
  std::weak_ptr<gui::Component> wnd = _Wnd;
  show->Play([this, wnd] {
    if (wnd.expired()) return;
    _CanClose = true;
  });
  return true;
}

void SplashWnd::OnUpdate(int /*tick*/) {
  if (finished_ || !_CanClose || !_Exist()) return;
  if (!Msg::ResultBool(Msg::Send(MsgID::GetTableStatus))) return;
  // Set before the messages go out, so an OnUpdate reached while they are being handled stops at
  // the first check.
  finished_ = true;
  const int handled = Msg::ResultInt(Msg::Send(MsgID::InitMgrCtrl));
  engine::Log::Debug("splash: InitMgrCtrl handled, result " + std::to_string(handled));
  Msg::Send(MsgID::OpenLoading);
  engine::Log::Debug("splash: OpenLoading sent");
  Close();
}

bool SplashWnd::OnClose() {
  UIBase::OnClose();
  gui::Package::Remove("UI/SplashWnd");
  return true;
}
