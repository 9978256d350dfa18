#pragma once

#include <memory>

#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/VideoAds.h"

// One manager per placement: the primary network's unit and, once the
// mediation network is ready, its unit, and which of the two serves.
namespace ZephCommon {

// A unit's result this frame and the unit it came from (null: none).
struct AdsResult {
  int result = -1;
  const IAds* unit = nullptr;
};

class BannerMgr {
 public:
  explicit BannerMgr(std::unique_ptr<BannerAds> primary) : _Ads(std::move(primary)) {}
  void AddRelay(std::unique_ptr<RelayBannerAds> relay);

  void Update(float dt);
  void BeginLoad();
  void ShowAds();
  void HideAds();
  void SetPos(BannerPos pos) { _Ads->SetPos(pos); }
  bool _ShowAds() const { return _Ads->_ShowAds() || (_Relay && _Relay->_ShowAds()); }
  // A banner of this placement is on screen.
  bool Visible() const { return _Ads->Visible() || (_Relay && _Relay->Visible()); }

  std::unique_ptr<BannerAds> _Ads;
  std::unique_ptr<RelayBannerAds> _Relay;
};

class InterstitialMgr {
 public:
  explicit InterstitialMgr(std::unique_ptr<InterstitialAds> primary) : _Ads(std::move(primary)) {}
  void AddRelay(std::unique_ptr<RelayInterstitialAds> relay) { _Relay = std::move(relay); }

  AdsResult Update(float dt);
  // The unit put on screen, or null when neither has an ad.
  const IAds* Show();
  bool IsLoaded() const;
  bool IsPrimaryLoaded() const;
  bool Showing() const { return _Ads->Showing() || (_Relay && _Relay->Showing()); }

  std::unique_ptr<InterstitialAds> _Ads;
  std::unique_ptr<RelayInterstitialAds> _Relay;
};

class VideoMgr {
 public:
  explicit VideoMgr(std::unique_ptr<VideoAds> primary) : _Ads(std::move(primary)) {}
  void AddRelay(std::unique_ptr<RelayVideoAds> relay) { _Relay = std::move(relay); }

  AdsResult Update(float dt);
  // The ads clock's time at which the ad to be shown finished loading;
  // -1 when neither unit has an ad.
  double _CanLookVideoTime() const;
  bool HasAd() const { return _CanLookVideoTime() >= 0; }
  const IAds* Show();
  bool Showing() const { return _Ads->Showing() || (_Relay && _Relay->Showing()); }

  std::unique_ptr<VideoAds> _Ads;
  std::unique_ptr<RelayVideoAds> _Relay;
};

}  // namespace ZephCommon
