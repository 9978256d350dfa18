/*
 * Adds up the seconds without a touch and asks the bridge to dim once they pass _MaxTime. The
 * touch subscription sets a flag that Update merges with the sampled finger count, then clears,
 * before Step decides.
 */
#include "platform/AutoBrightness.h"

#include <algorithm>

#include "core/Msg.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/SDKUtils.h"

AutoBrightness::~AutoBrightness() {
  // The callback holds `this`, so it must not outlive the object.
  if (subscription_ >= 0) engine::Input::Unsubscribe(subscription_);
}

void AutoBrightness::Awake() {
  subscription_ = engine::Input::SubscribeTouch([this](const engine::Touch& t) {
    if (t.phase == engine::TouchPhase::Began) touchedSinceFrame_ = true;
  });
}

void AutoBrightness::Update() {
  const int fingers = std::max(engine::Input::FingersDown(), touchedSinceFrame_ ? 1 : 0);
  touchedSinceFrame_ = false;
  Step(engine::Time::DeltaTime(), fingers);
}

void AutoBrightness::Step(double seconds, int fingers) {
  _Current += seconds;
  if (_Current > _MaxTime && !isAuto) {
    _Current = 0;
    isAuto = true;
    SDKUtils::inst().SetApplicationBrightnessTo(kDimmed);
    Msg::Send(MsgID::TallyLog, "Brightness", "触发降低屏幕亮度");
  }
  // Runs after the dimming test, so a touch in the frame that crosses the limit still ends bright.
  if (fingers > 0) {
    if (isAuto) {
      isAuto = false;
      SDKUtils::inst().SetApplicationBrightnessTo(kSystem);
    }
    _Current = 0;
  }
}
