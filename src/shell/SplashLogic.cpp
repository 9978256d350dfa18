#include "shell/SplashLogic.h"

#include "core/MsgResults.h"
#include "shell/SplashWnd.h"

SplashLogic::SplashLogic() = default;
SplashLogic::~SplashLogic() = default;

void SplashLogic::InitMgr() { Bind(MsgID::OpenSplash, &SplashLogic::OpenSplash); }

IMsgRst* SplashLogic::OpenSplash(IMsg* /*msg*/) {
    if (!_Wnd) _Wnd = std::make_unique<SplashWnd>();
    _Wnd->Open();
    return MsgRstInt::Zero();
}
