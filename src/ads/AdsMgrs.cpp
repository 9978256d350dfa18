/*
 * Chooses between a placement's primary unit and its optional relay unit; a null _Relay is a
 * normal state. Each Update advances both units. The full-screen managers then pass on one result
 * with the unit it came from, and try the primary first when showing. The banner manager instead
 * lets the relay stand in until the primary reaches DONE.
 */
#include "ads/AdsMgrs.h"

namespace ZephCommon {

void BannerMgr::AddRelay(std::unique_ptr<RelayBannerAds> relay) {
  _Relay = std::move(relay);
  // It starts with the placement's wish, as a unit created late does.
  if (_Relay && _Ads->_NeedOpen) _Relay->BeginLoad(false);
}

void BannerMgr::Update(float dt) {
  _Ads->Update(dt);
  if (!_Relay) return;
  _Relay->Update(dt);
  // The mediation banner fills in only while the primary one is not loaded.
  if (_Ads->_Status == DONE)
    _Relay->HideIfNeeded();
  else
    _Relay->ShowIfNeeded();
}

void BannerMgr::BeginLoad() {
  _Ads->BeginLoad(false);
  if (_Relay) {
    _Relay->BeginLoad(false);
    if (_Ads->_Status == DONE) _Relay->HideIfNeeded();
  }
}

void BannerMgr::ShowAds() {
  _Ads->Show();
  if (_Relay && _Ads->_Status != DONE) _Relay->Show();
}

// Hide also clears the wish in both units, so a load still running ends unseen and the next Update
// does not bring the relay back.
void BannerMgr::HideAds() {
  _Ads->Hide();
  if (_Relay) _Relay->Hide();
}

AdsResult InterstitialMgr::Update(float dt) {
  const int primary = _Ads->Update(dt);
  // The relay is updated before the primary's result is returned, so its countdown and loading go
  // on in that frame too.
  const int relay = _Relay ? _Relay->Update(dt) : -1;
  if (primary != -1) return {primary, _Ads.get()};
  if (relay != -1) return {relay, _Relay.get()};
  return {};
}

const IAds* InterstitialMgr::Show() {
  if (_Ads->ShowAd()) return _Ads.get();
  if (_Relay && _Relay->ShowAd()) return _Relay.get();
  return nullptr;
}

bool InterstitialMgr::IsLoaded() const { return IsPrimaryLoaded() || (_Relay && _Relay->IsLoaded()); }

bool InterstitialMgr::IsPrimaryLoaded() const { return _Ads->IsLoaded(); }

AdsResult VideoMgr::Update(float dt) {
  const int primary = _Ads->Update(dt);
  const int relay = _Relay ? _Relay->Update(dt) : -1;
  if (primary != -1) return {primary, _Ads.get()};
  if (relay != -1) return {relay, _Relay.get()};
  return {};
}

// A load time of 0 is valid, which is why "no ad" is -1 and HasAd tests for >= 0.
double VideoMgr::_CanLookVideoTime() const {
  if (_Ads->HasAd() && !_Ads->Showing()) return _Ads->LoadedAt();
  if (_Relay && _Relay->HasAd() && !_Relay->Showing()) return _Relay->LoadedAt();
  return -1;
}

const IAds* VideoMgr::Show() {
  if (_Ads->HasAd() && _Ads->ShowAd()) return _Ads.get();
  if (_Relay && _Relay->HasAd() && _Relay->ShowAd()) return _Relay.get();
  return nullptr;
}

}  // namespace ZephCommon
