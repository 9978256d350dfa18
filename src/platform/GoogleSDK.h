#pragma once

#include "platform/UserSDK.h"

// The phone's game services: a silent sign-in 2 s after start, an
// interactive one when the player asks for the leaderboards. One sign-in at a
// time: a request while one is under way is dropped and its callback never
// runs.
class GoogleSDK final : public UserSDK {
 public:
  static constexpr double kSilentDelay = 2.0;

  ~GoogleSDK() override;
  void Awake() override;
  void Start() override;

  bool Login_Zhudong(Callback callback) override;
  bool Login_JinMo(Callback callback) override;
  bool Status() override;
  void ReportScore(std::int64_t score, const std::string& id) override;
  void ShowingLeaderboard() override;

  bool mWaitingForAuth = false;

 private:
  bool Login(bool interactive, Callback callback);
  int silentCall_ = -1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
