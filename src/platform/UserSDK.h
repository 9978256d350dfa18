#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Scene.h"

// The player services the leaderboards use. The defaults are harmless: a
// platform without services signs in to nothing and drops every score.
class UserSDK : public engine::Behaviour {
 public:
  using Callback = std::function<void(bool)>;
  // Interactive sign-in; `callback` (may be empty) gets the result.
  virtual bool Login_Zhudong(Callback callback) {
    (void)callback;
    return true;
  }
  // Silent sign-in, with no user interface.
  virtual bool Login_JinMo(Callback callback) {
    (void)callback;
    return true;
  }
  virtual bool Status() { return true; }
  virtual void ReportScore(std::int64_t score, const std::string& id) {
    (void)score;
    (void)id;
  }
  virtual void ShowingLeaderboard() {}
};
