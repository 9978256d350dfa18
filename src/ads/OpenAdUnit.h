#pragma once

#include "sdk/ads/AdNetwork.h"

// The app-open ad, served by the primary stand-in network and reached
// through the bridge (ShowOpenAd, ReLoadOpenAds, IsOpenAdAvailable) the way
// a phone's plug-in serves it. It loads only when asked and only while the
// launch count allows app-open ads.
class OpenAdUnit {
 public:
  explicit OpenAdUnit(sdk::AdNetwork& network);
  ~OpenAdUnit();
  OpenAdUnit(const OpenAdUnit&) = delete;
  OpenAdUnit& operator=(const OpenAdUnit&) = delete;

  void Reload();
  bool Available() const;
  void Show();
  bool Showing() const { return showing_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

 private:
  void OnEvent(const sdk::AdEventData& e);
  sdk::AdNetwork& network_;
  int handle_ = 0;
  bool loading_ = false;
  bool showing_ = false;
  bool enabled_ = false;
};
