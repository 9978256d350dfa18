#pragma once

#include "ads/FullScreenAds.h"

namespace ZephCommon {

// The primary network's interstitial: answers yes when it closes, no when it
// fails to show, yes when the network stays silent for a second after a show.
class InterstitialAds : public FullScreenAds {
 public:
  InterstitialAds(sdk::AdNetwork& network, std::vector<std::string> ids)
      : FullScreenAds(network, std::move(ids), sdk::AdKind::Interstitial) {}
  float RefashTime() const override { return 15; }

 protected:
  bool ClosedAnswer() const override { return true; }
  bool SilentFallBack() const override { return true; }
};

// The mediation network's interstitial (default placement, no staleness).
class RelayInterstitialAds final : public InterstitialAds {
 public:
  RelayInterstitialAds(sdk::AdNetwork& network, std::vector<std::string> ids)
      : InterstitialAds(network, std::move(ids)) {}

 protected:
  bool ChecksStaleness() const override { return false; }
};

}  // namespace ZephCommon
