#pragma once

#include "ads/FullScreenAds.h"

namespace ZephCommon {

// The primary network's rewarded video: yes only once the network has
// granted the reward and the video has closed; closed early, or failed to
// show, it answers no. An impression alone pays nothing.
class VideoAds : public FullScreenAds {
 public:
  VideoAds(sdk::AdNetwork& network, std::vector<std::string> ids)
      : FullScreenAds(network, std::move(ids), sdk::AdKind::Video) {}
  float RefashTime() const override { return 20; }

 protected:
  bool ClosedAnswer() const override { return rewarded_; }
};

// The mediation network's rewarded video (default placement, no staleness).
class RelayVideoAds final : public VideoAds {
 public:
  RelayVideoAds(sdk::AdNetwork& network, std::vector<std::string> ids) : VideoAds(network, std::move(ids)) {}

 protected:
  bool ChecksStaleness() const override { return false; }
};

}  // namespace ZephCommon
