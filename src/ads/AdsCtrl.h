#pragma once

#include "core/IMgr.h"
#include "core/MessagerBase.h"

// All advertising goes through this manager's messages: AdsPos (the topmost
// window's banner wish), ShowVideo, HasVideo and ShowInterstitial. It makes
// sure the hub (ZephUtilsAds) is on "main" and reloads the app-open ad.
class AdsCtrl final : public MessagerBase, public ITime {
 public:
  ~AdsCtrl() override;
  void InitMgr() override;
  void OnUpdate(int tick) override;

  // The banner flags last applied.
  int _Current = 0;
  // Milliseconds since the last reload request of the app-open ad.
  int _ReLoadOpenAdsTime = 0;
  static constexpr int _MaxLoadOpenAdsTime = 60000;
  // Rewarded videos watched to the end since start or since the player
  // last came back after an absence.
  static inline int _OnlineShowVideoNum = 0;

 private:
  IMsgRst* AdsPos(IMsg* msg);
  IMsgRst* ShowVideo(IMsg* msg);
  IMsgRst* HasVideo(IMsg* msg);
  IMsgRst* ShowInterstitial(IMsg* msg);
  IMsgRst* ScreenResize(IMsg* msg);
};

// Automation: the `ads` command (docs/automation.md).
void RegisterAdsAutomation();
