#include "ads/ZephUtilsAds.h"

#include <algorithm>
#include <cmath>

#include "ads/AdScreens.h"
#include "ads/AdsCtrl.h"
#include "ads/AdsData.h"
#include "ads/OpenAdUnit.h"
#include "engine/Log.h"
#include "gui/Root.h"
#include "platform/OpenAdService.h"
#include "platform/SDKUtils.h"
#include "sdk/ads/AdsClock.h"
#include "sdk/ads/StandInConfig.h"
#include "spider/rules/CardCore01.h"

using namespace ZephCommon;

ZephUtilsAds* ZephUtilsAds::inst_ = nullptr;
bool ZephUtilsAds::_BannerShowTop = false;
bool ZephUtilsAds::_BannerShowBtm = false;
bool ZephUtilsAds::_BannerShowBig = false;

namespace {

// A phone's density-independent unit is two root units of the 720-wide
// reference layout (a 360 dp wide phone).
constexpr float kRootUnitsPerDp = 2;

// The adaptive anchored banner: the full usable width, and a height that
// grows with the width within the networks' 50..90 dp, never more than 15 %
// of the screen's height.
BannerAds::AdSize AdaptiveSize() {
  float wUnits = 720, hUnits = 1280;
  if (gui::Root::Initialized()) {
    wUnits = gui::Root::Get().Width();
    hUnits = gui::Root::Get().Height();
  }
  const int width = std::max(1, static_cast<int>(wUnits / kRootUnitsPerDp));
  const int heightDp = static_cast<int>(hUnits / kRootUnitsPerDp);
  const int height = std::clamp(std::min(width * 50 / 320, heightDp * 15 / 100), 50, 90);
  return {width, height};
}

}  // namespace

ZephUtilsAds::ZephUtilsAds()
    : primary_(std::make_unique<sdk::AdNetwork>("primary")),
      mediation_(std::make_unique<sdk::AdNetwork>("mediation")),
      screens_(std::make_unique<AdScreens>()) {
  if (!inst_) inst_ = this;
  openAd_ = std::make_unique<OpenAdUnit>(*primary_);
  primary_->SetListener([this](const sdk::AdEventData& e) { OnNetworkEvent(e); });
  mediation_->SetListener([this](const sdk::AdEventData& e) {
    if (e.event == sdk::AdEvent::InitComplete) AddRelays();
  });
  lastNow_ = sdk::AdsClock::Now();
}

ZephUtilsAds::~ZephUtilsAds() {
  // A request still waiting is answered: no caller is left hanging.
  if (pending_) AnswerPending(false);
  _TopAds.reset();
  _BtmAds.reset();
  _BigAds.reset();
  _VideoAds1.reset();
  _VideoAds2.reset();
  _InterAds.reset();
  openAd_.reset();
  screens_.reset();
  if (inst_ == this) inst_ = nullptr;
  _BannerShowTop = _BannerShowBtm = _BannerShowBig = false;
}

void ZephUtilsAds::Update() {
  const double now = sdk::AdsClock::Now();
  const float dt = static_cast<float>(std::max(0.0, now - lastNow_));
  lastNow_ = now;
  // Whatever the networks' threads have delivered runs here, on the main
  // thread, before any unit is read.
  primary_->Pump();
  mediation_->Pump();
  screens_->Update();
  if (!isLinkAdsed) Link(dt);
  if (_IsChildAds == 0) return;
  if (_VideoAds1) Deliver(_VideoAds1->Update(dt));
  if (_VideoAds2) Deliver(_VideoAds2->Update(dt));
  if (_InterAds) Deliver(_InterAds->Update(dt));
  if (_TopAds) _TopAds->Update(dt);
  if (_BtmAds) _BtmAds->Update(dt);
  if (_BigAds) _BigAds->Update(dt);
}

void ZephUtilsAds::Link(float dt) {
  // No network access: no attempt, and the countdown waits too, so the
  // first connected frame tries at once.
  if (!sdk::StandInConfig::Get().online) return;
  time -= dt;
  if (time >= 0) return;
  time = kLinkRetrySeconds;
  primary_->Initialize();
}

void ZephUtilsAds::OnNetworkEvent(const sdk::AdEventData& e) {
  if (e.event == sdk::AdEvent::InitComplete) {
    // The primary network's adapter for the third network is told the
    // user is age-restricted and has consented; then the consent request.
    engine::Log::Debug("ads: primary network ready; consent requested for " + AdsData::PublisherId());
    primary_->RequestConsent();
  } else if (e.event == sdk::AdEvent::Consent) {
    OkBack(e.text);
  }
}

void ZephUtilsAds::OkBack(const std::string& status) {
  if (status == "NON_PERSONALIZED")
    _IsChildAds = 1;
  else if (status == "PERSONALIZED")
    _IsChildAds = 2;
  else if (_IsChildAds == 0)
    engine::Log::Debug("ads: consent answer \"" + status + "\" is no answer yet");
  if (_IsChildAds != 0 && !isLinkAdsed) CreateUnits();
}

void ZephUtilsAds::CreateUnits() {
  isLinkAdsed = true;
  mediation_->Initialize();
  const auto& ids = AdsData::Units();
  if (!ids.video1.empty()) _VideoAds1 = std::make_unique<VideoMgr>(std::make_unique<VideoAds>(*primary_, ids.video1));
  if (!ids.video2.empty()) _VideoAds2 = std::make_unique<VideoMgr>(std::make_unique<VideoAds>(*primary_, ids.video2));
  if (!ids.interstitial.empty())
    _InterAds = std::make_unique<InterstitialMgr>(std::make_unique<InterstitialAds>(*primary_, ids.interstitial));
  const BannerAds::AdSize adaptive = AdaptiveSize();
  _TopAds = std::make_unique<BannerMgr>(std::make_unique<BannerAds>(*primary_, ids.top, BannerPos::Top, adaptive));
  _BtmAds =
      std::make_unique<BannerMgr>(std::make_unique<BannerAds>(*primary_, ids.bottom, BannerPos::Bottom, adaptive));
  _BigAds = std::make_unique<BannerMgr>(
      std::make_unique<BannerAds>(*primary_, ids.large, BannerPos::Top, BannerAds::AdSize{300, 250}));
  _TopAds->_Ads->_NeedOpen = _BannerShowTop;
  _BtmAds->_Ads->_NeedOpen = _BannerShowBtm;
  _BigAds->_Ads->_NeedOpen = _BannerShowBig;
  engine::Log::Debug("ads: linked (consent " + std::to_string(_IsChildAds) + ")");
}

void ZephUtilsAds::ResizeBanners() {
  const BannerAds::AdSize adaptive = AdaptiveSize();
  for (BannerMgr* m : {_TopAds.get(), _BtmAds.get()})
    if (m && m->_Ads) m->_Ads->Resize(adaptive);
}

void ZephUtilsAds::AddRelays() {
  if (relaysAdded_ || !isLinkAdsed) return;
  relaysAdded_ = true;
  const auto& ids = AdsData::Units();
  if (_BtmAds) _BtmAds->AddRelay(std::make_unique<RelayBannerAds>(*mediation_, ids.mediationBanner));
  if (_InterAds) _InterAds->AddRelay(std::make_unique<RelayInterstitialAds>(*mediation_, std::vector<std::string>{}));
  if (_VideoAds1) _VideoAds1->AddRelay(std::make_unique<RelayVideoAds>(*mediation_, std::vector<std::string>{}));
}

bool ZephUtilsAds::FullScreenOnScreen() const {
  return (_VideoAds1 && _VideoAds1->Showing()) || (_VideoAds2 && _VideoAds2->Showing()) ||
         (_InterAds && _InterAds->Showing()) || openAd_->Showing();
}

int ZephUtilsAds::Begin(const char* kind, MsgBoolCallback cb) {
  const int id = ++requests_;
  if (FullScreenOnScreen()) {
    // An ad is on screen already: this request cannot be served, and the
    // one being shown keeps its answer.
    answers_.push_back({id, kind, false});
    if (cb) cb(false);
    return id;
  }
  // A newer request replaces one still waiting: the older is answered no.
  if (pending_) AnswerPending(false);
  pending_ = Pending{id, kind, std::move(cb), nullptr};
  return id;
}

void ZephUtilsAds::AnswerPending(bool yes) {
  if (!pending_) return;
  // Cleared before the call: the callback may make the next request.
  Pending p = std::move(*pending_);
  pending_.reset();
  answers_.push_back({p.id, p.kind, yes});
  if (p.cb) p.cb(yes);
}

void ZephUtilsAds::Deliver(const AdsResult& r) {
  if (r.result == -1) return;
  if (pending_ && pending_->unit == r.unit) {
    AnswerPending(r.result == 1);
    return;
  }
  engine::Log::Debug("ads: a result with no request waiting for it is dropped");
}

int ZephUtilsAds::ShowVideo(MsgBoolCallback cb) {
  const int id = Begin("video", std::move(cb));
  if (!pending_ || pending_->id != id) return id;
  const double t1 = _VideoAds1 ? _VideoAds1->_CanLookVideoTime() : -1;
  const double t2 = _VideoAds2 ? _VideoAds2->_CanLookVideoTime() : -1;
  VideoMgr* pick = nullptr;
  // The ad loaded earlier goes first: it is the nearer to expiring.
  if (t1 >= 0 && (t2 < 0 || t1 <= t2))
    pick = _VideoAds1.get();
  else if (t2 >= 0)
    pick = _VideoAds2.get();
  const IAds* unit = pick ? pick->Show() : nullptr;
  if (!unit)
    AnswerPending(false);
  else
    pending_->unit = unit;
  return id;
}

int ZephUtilsAds::ShowInterstitial(MsgBoolCallback cb) {
  const int id = Begin("interstitial", std::move(cb));
  if (!pending_ || pending_->id != id) return id;
  const IAds* unit = _InterAds && _InterAds->IsLoaded() ? _InterAds->Show() : nullptr;
  if (!unit)
    AnswerPending(false);
  else
    pending_->unit = unit;
  return id;
}

bool ZephUtilsAds::HasVideo() const {
  return (_VideoAds1 && _VideoAds1->HasAd()) || (_VideoAds2 && _VideoAds2->HasAd());
}

void ZephUtilsAds::ApplyBanners(int flags) {
  auto show = [](std::unique_ptr<BannerMgr>& mgr, bool& wish) {
    wish = true;
    if (mgr) mgr->BeginLoad();
  };
  auto hide = [](std::unique_ptr<BannerMgr>& mgr, bool& wish) {
    wish = false;
    if (mgr) mgr->HideAds();
  };
  if (flags & 1)
    show(_TopAds, _BannerShowTop);
  else
    hide(_TopAds, _BannerShowTop);
  if (flags & 2) {
    if (_BigAds) _BigAds->SetPos(BannerPos::Top);
    show(_BigAds, _BannerShowBig);
  } else {
    hide(_BigAds, _BannerShowBig);
  }
  if (flags & 4)
    show(_BtmAds, _BannerShowBtm);
  else
    hide(_BtmAds, _BannerShowBtm);
  if (flags & 8) {
    // After the top case, so a large banner asked for at both ends sits
    // at the bottom.
    if (_BigAds) {
      _BigAds->HideAds();
      _BigAds->SetPos(BannerPos::Bottom);
    }
    show(_BigAds, _BannerShowBig);
  }
}

std::vector<ZephUtilsAds::Answer> ZephUtilsAds::TakeAnswers() {
  std::vector<Answer> out;
  out.swap(answers_);
  return out;
}

const char* ZephUtilsAds::Showing() const {
  if ((_VideoAds1 && _VideoAds1->Showing()) || (_VideoAds2 && _VideoAds2->Showing())) return "video";
  if (_InterAds && _InterAds->Showing()) return "interstitial";
  if (openAd_->Showing()) return "openad";
  return nullptr;
}

void ZephUtilsAds::OnApplicationFocus(bool focused) {
  const double now = sdk::AdsClock::Now();
  if (!focused) {
    t = now;
    // The launcher badge tells what is waiting to be claimed.
    SDKUtils::inst().SetBadger(CardCore01::_TaskClaim);
    return;
  }
  const bool away = t >= 0 && now - t > kAbsenceSeconds;
  t = -1;
  if (!away || now <= kWarmUpSeconds) return;
  AdsCtrl::_OnlineShowVideoNum = 0;
  // A request still waiting means the absence was our own ad.
  if (pending_) return;
  const bool primaryInter = _InterAds && _InterAds->IsPrimaryLoaded();
  if (primaryInter || !SDKUtils::inst().IsOpenAdAvailable())
    ShowInterstitial(nullptr);
  else
    SDKUtils::inst().ShowOpenAd();
}

void ZephUtilsAds::OnApplicationPause(bool paused) {
  engine::Log::Debug(std::string("ads: mediation network ") + (paused ? "paused" : "resumed"));
}
