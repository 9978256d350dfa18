#pragma once

#include "ads/IAds.h"

// What the interstitial and the rewarded video share: a load from the id
// list, one show at a time, and exactly one result per show, reported when
// the ad has ended: SHOW (yes) or CLOSE (no).
namespace ZephCommon {

class FullScreenAds : public IAds {
 public:
  FullScreenAds(sdk::AdNetwork& network, std::vector<std::string> ids, sdk::AdKind kind);

  void BeginLoad(bool onlyLoad) override;
  int Update(float dt) override;
  // Puts the loaded ad on screen; false when there is none to show.
  bool ShowAd();
  void Show() override { ShowAd(); }
  // Loaded, not stale (a stale ad is dropped here).
  bool IsLoaded();

 protected:
  virtual void OnEvent(const sdk::AdEventData& e);
  // Whether a closed ad answers yes: an interstitial always, a video only
  // once the network has granted the reward.
  virtual bool ClosedAnswer() const = 0;
  // Primary units drop ads older than kStaleSeconds.
  virtual bool ChecksStaleness() const { return true; }
  // The interstitial goes on by itself when the network says nothing at all.
  virtual bool SilentFallBack() const { return false; }

  void Load();
  void Finish(bool yes);

  sdk::AdKind kind_;
  bool opened_ = false;
  bool rewarded_ = false;
  double shownAt_ = -1;

 public:
  // Seconds after a show with no event at all at which the interstitial
  // counts as ended.
  static constexpr double kSilentSeconds = 1.0;
};

}  // namespace ZephCommon
