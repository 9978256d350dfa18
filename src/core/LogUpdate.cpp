/*
 * Times the gap between focus loss and return: lost at 5 s, back at 25 sends nothing, at 26 one
 * login.
 */
#include "core/LogUpdate.h"

#include "core/Msg.h"
#include "engine/Time.h"

void LogUpdate::OnApplicationFocus(bool focused) { Focus(focused, engine::Time::SinceStart()); }

void LogUpdate::Focus(bool focused, double now) {
  if (!focused) {
    t = now;
    lost_ = true;
    return;
  }
  if (!lost_) return;
  lost_ = false;
  if (now - t > kAway) {
    t = now;
    Msg::Send(MsgID::ZephLogLogin);
  }
}
