#include "platform/AutoBrightness.h"

#include "core/Msg.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "platform/SDKUtils.h"

void AutoBrightness::Update() { Step(engine::Time::DeltaTime(), engine::Input::FingersDown()); }

void AutoBrightness::Step(double seconds, int fingers) {
    _Current += seconds;
    if (_Current > _MaxTime && !isAuto) {
        _Current = 0;
        isAuto = true;
        SDKUtils::inst().SetApplicationBrightnessTo(kDimmed);
        Msg::Send(MsgID::TallyLog, "Brightness", "触发降低屏幕亮度");
    }
    if (fingers > 0) {
        if (isAuto) {
            isAuto = false;
            SDKUtils::inst().SetApplicationBrightnessTo(kSystem);
        }
        _Current = 0;
    }
}
