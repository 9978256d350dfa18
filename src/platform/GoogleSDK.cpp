#include "platform/GoogleSDK.h"

#include "engine/Scheduler.h"
#include "sdk/services/GameServices.h"

GoogleSDK::~GoogleSDK() {
  *alive_ = false;
  if (silentCall_ >= 0) engine::Scheduler::Cancel(silentCall_);
}

void GoogleSDK::Awake() { sdk::GameServices::Activate(); }

void GoogleSDK::Start() {
  silentCall_ = engine::Scheduler::After(kSilentDelay, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    silentCall_ = -1;
    Login_JinMo(nullptr);
  });
}

bool GoogleSDK::Login_Zhudong(Callback callback) { return Login(true, std::move(callback)); }
bool GoogleSDK::Login_JinMo(Callback callback) { return Login(false, std::move(callback)); }

bool GoogleSDK::Login(bool interactive, Callback callback) {
  if (Status()) {
    if (callback) callback(true);
    return true;
  }
  if (mWaitingForAuth) return true;
  mWaitingForAuth = true;
  sdk::GameServices::SignIn(interactive, [this, alive = std::weak_ptr<bool>(alive_), callback](bool ok) {
    if (alive.expired()) return;
    mWaitingForAuth = false;
    // On a phone the notices of a successful sign-in go to the top of the
    // screen before the caller hears of it; the stand-in has none.
    if (callback) callback(ok);
  });
  return true;
}

bool GoogleSDK::Status() { return sdk::GameServices::IsSignedIn(); }

void GoogleSDK::ReportScore(std::int64_t score, const std::string& id) {
  if (!Status()) return;  // dropped, not kept for later
  sdk::GameServices::ReportScore(id, score, nullptr);
}

void GoogleSDK::ShowingLeaderboard() { sdk::GameServices::ShowLeaderboards(); }
