/*
 * Runs a full-screen ad from load to a single result. ShowAd marks the unit as showing, the
 * network's events end the show through Finish, and the status left there becomes 1 or 0 in the
 * next Update. During the show the status stays DONE, which keeps the automatic load from
 * starting.
 */
#include "ads/FullScreenAds.h"

#include "engine/Log.h"
#include "sdk/ads/AdsClock.h"

namespace ZephCommon {

FullScreenAds::FullScreenAds(sdk::AdNetwork& network, std::vector<std::string> ids, sdk::AdKind kind)
    : IAds(network, std::move(ids)), kind_(kind) {}

void FullScreenAds::BeginLoad(bool /*onlyLoad*/) {
  if (_Status != NONE) return;
  _NeedOpen = true;
  _IdIndex = 0;
  Load();
}

void FullScreenAds::Load() {
  _Status = LOAD;
  ReleaseAd();
  ClearAd();
  handle_ = network_.Load(kind_, CurrentId(), [this](const sdk::AdEventData& e) { OnEvent(e); });
}

void FullScreenAds::OnEvent(const sdk::AdEventData& e) {
  switch (e.event) {
    case sdk::AdEvent::Loaded:
      if (_Status == LOAD) SetLoaded();
      break;
    case sdk::AdEvent::FailedToLoad:
      if (_Status != LOAD) break;
      if (FallBack())
        Load();
      else
        ReleaseAd();
      break;
    case sdk::AdEvent::Opened: opened_ = true; break;
    case sdk::AdEvent::Reward: rewarded_ = true; break;
    // The answer is taken at this moment, so a Reward event has to arrive before Closed to count.
    case sdk::AdEvent::Closed: Finish(ClosedAnswer()); break;
    case sdk::AdEvent::FailedToShow:
      engine::Log::Debug("ads: " + network_.Name() + " " + sdk::AdKindName(kind_) + " failed to show (" +
                         std::to_string(e.errorCode) + ")");
      Finish(false);
      break;
    default: break;
  }
}

void FullScreenAds::Finish(bool yes) {
  // Only the first end of a show counts; a Closed after a failure or after the silent fallback is
  // ignored.
  if (!showing_) return;
  showing_ = false;
  ReleaseAd();
  _Status = yes ? SHOW : CLOSE;
}

bool FullScreenAds::IsLoaded() {
  if (ChecksStaleness()) CheckStale();
  return _Status == DONE && hasAd_ && !showing_;
}

bool FullScreenAds::ShowAd() {
  if (!IsLoaded()) return false;
  showing_ = true;
  opened_ = false;
  rewarded_ = false;
  shownAt_ = sdk::AdsClock::Now();
  // The ad no longer counts as available, but its handle is kept until the show ends.
  ClearAd();
  network_.Show(handle_);
  return true;
}

int FullScreenAds::Update(float dt) {
  // Done before the base update, so a dropped ad can be replaced in the same frame.
  if (ChecksStaleness()) CheckStale();
  int result = IAds::Update(dt);
  if (result == -1 && showing_ && !opened_ && SilentFallBack() && sdk::AdsClock::Now() - shownAt_ >= kSilentSeconds) {
    // The network never said a word about the show: the flow goes on
    // rather than waiting for ever behind an ad that is not there.
    showing_ = false;
    ReleaseAd();
    // The result is returned directly, because a SHOW status would report this show again next
    // frame.
    _Status = NONE;
    result = 1;
  }
  return result;
}

}  // namespace ZephCommon
