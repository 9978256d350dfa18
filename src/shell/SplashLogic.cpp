#include "shell/SplashLogic.h"

#include "core/Msg.h"
#include "core/MsgResults.h"
#include "core/TimeMgr.h"
#include "engine/Log.h"
#include "platform/SDKUtils.h"
#include "shell/SplashWnd.h"

namespace {
// The splash is what lets the start-up go on. When its package is missing or
// damaged the game must still start: wait for the tables, then go on as the
// splash would have.
void StartWithoutSplash() {
  engine::Log::Error("splash: the splash window could not open; the start-up goes on without it");
  // The launch still counts, as if the splash had shown.
  if (SplashWnd::OnSplashShown) SplashWnd::OnSplashShown();
  auto timer = std::make_shared<TimeEventRef>();
  *timer = TimeMgr::AddInterEvent(
      [timer](int, float) {
        if (!*timer || !Msg::ResultBool(Msg::Send(MsgID::GetTableStatus))) return;
        (*timer)->Destroy();
        timer->reset();
        Msg::Send(MsgID::InitMgrCtrl);
        Msg::Send(MsgID::OpenLoading);
      },
      100, -1);
}
}  // namespace

SplashLogic::SplashLogic() = default;
SplashLogic::~SplashLogic() = default;

void SplashLogic::InitMgr() {
  Bind(MsgID::OpenSplash, &SplashLogic::OpenSplash);
  // The opening screen counts the launch: the bridge allows the app-open ad
  // from the fourth launch on. A hook a test has set stays.
  if (!SplashWnd::OnSplashShown) SplashWnd::OnSplashShown = [] { SDKUtils::inst().SetAbOpen(true); };
}

IMsgRst* SplashLogic::OpenSplash(IMsg* /*msg*/) {
  if (!_Wnd) _Wnd = std::make_unique<SplashWnd>();
  _Wnd->Open();
  if (!_Wnd->_Exist()) StartWithoutSplash();
  return MsgRstInt::Zero();
}
