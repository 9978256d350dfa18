#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsMgrs.h"
#include "core/MsgPayloads.h"
#include "engine/Scene.h"
#include "sdk/ads/AdNetwork.h"

class AdScreens;
class OpenAdUnit;

// The ad hub on "main": links the two networks once the player's consent
// answer is known, owns the ad units, drives them every frame, answers every
// full-screen request exactly once, shows and hides banners, and shows an ad
// when the player comes back after an absence.
//
// The callback contract: each ShowVideo / ShowInterstitial request gets one
// call of its callback, never two, never the answer of another request. It
// is answered no at once when there is no ad to show (or no units yet), when
// a full-screen ad is already on screen, and when a newer request replaces
// it; otherwise by the unit that was shown for it, when its ad has ended.
class ZephUtilsAds final : public engine::Behaviour {
 public:
  ZephUtilsAds();
  ~ZephUtilsAds() override;

  // The hub on "main", or nullptr.
  static ZephUtilsAds* Instance() { return inst_; }

  // Banner wishes; units created later start with them.
  static bool _BannerShowTop;
  static bool _BannerShowBtm;
  static bool _BannerShowBig;

  // 0 no consent answer yet, 1 non-personalised, 2 personalised.
  int _IsChildAds = 0;
  bool isLinkAdsed = false;
  // Seconds to the next linking attempt.
  float time = 0;

  std::unique_ptr<ZephCommon::BannerMgr> _TopAds, _BtmAds, _BigAds;
  std::unique_ptr<ZephCommon::VideoMgr> _VideoAds1, _VideoAds2;
  std::unique_ptr<ZephCommon::InterstitialMgr> _InterAds;

  // The screen changed size: the adaptive banners take the new width (and
  // the height that goes with it), as units made at this size would.
  void ResizeBanners();

  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  // The consent answer.
  void OkBack(const std::string& status);

  // Requests; answer the request's number.
  int ShowVideo(MsgBoolCallback cb);
  int ShowInterstitial(MsgBoolCallback cb);
  bool HasVideo() const;
  bool HasPending() const { return pending_.has_value(); }
  // The number of the latest request.
  int LastRequest() const { return requests_; }

  // Banner flags as AdsPos gives them (1 top, 2 large top, 4 bottom, 8 large bottom).
  void ApplyBanners(int flags);

  struct Answer {
    int request = 0;
    std::string kind;
    bool answer = false;
  };
  // Answers given since the last call.
  std::vector<Answer> TakeAnswers();
  // What is on screen: nullptr, "video", "interstitial" or "openad".
  const char* Showing() const;

  sdk::AdNetwork& Primary() { return *primary_; }
  sdk::AdNetwork& Mediation() { return *mediation_; }
  AdScreens& Screens() { return *screens_; }
  OpenAdUnit& OpenAd() { return *openAd_; }

  // Absences shorter than this bring no ad back with the player...
  static constexpr double kAbsenceSeconds = 10;
  // ...nor does a return in the program's first minute.
  static constexpr double kWarmUpSeconds = 60;
  static constexpr float kLinkRetrySeconds = 15;

 private:
  struct Pending {
    int id = 0;
    const char* kind = "";
    MsgBoolCallback cb;
    const ZephCommon::IAds* unit = nullptr;
  };
  int Begin(const char* kind, MsgBoolCallback cb);
  void AnswerPending(bool yes);
  void Deliver(const ZephCommon::AdsResult& r);
  void Link(float dt);
  void OnNetworkEvent(const sdk::AdEventData& e);
  void CreateUnits();
  void AddRelays();
  bool FullScreenOnScreen() const;

  static ZephUtilsAds* inst_;
  std::unique_ptr<sdk::AdNetwork> primary_;
  std::unique_ptr<sdk::AdNetwork> mediation_;
  std::unique_ptr<AdScreens> screens_;
  std::unique_ptr<OpenAdUnit> openAd_;
  std::optional<Pending> pending_;
  std::vector<Answer> answers_;
  int requests_ = 0;
  bool relaysAdded_ = false;
  double lastNow_ = -1;
  // When focus was lost (-1: not away).
  double t = -1;
};
