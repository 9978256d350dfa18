#include "spider_windows/AnimationCtrl.h"

#include <string>

#include "core/AppParam.h"
#include "core/Msg.h"
#include "core/MsgID.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/SettingInfo.h"

AnimationCtrl& AnimationCtrl::Inst() {
  static AnimationCtrl inst;
  return inst;
}

void AnimationCtrl::Run() {
  if (!SettingInfo::_ShowAnimation()) {
    Msg::Send(MsgID::OpenResultWnd);
  } else {
    const int draw = _Forced >= 0 ? _Forced : engine::Random::Range(0, 3);
    _Forced = -1;
    engine::Log::Debug("celebration: draw " + std::to_string(draw));
    // The celebrations themselves are still on their way; go straight on.
    Msg::Send(MsgID::CARD01_SUCCESS, 2);
  }
  CardCore01::Clear();
}

void AnimationCtrl::CloseAsTap() {}

int AnimationCtrl::OpenKind() const { return 0; }

void AnimationCtrl::Reset() { _Forced = -1; }
