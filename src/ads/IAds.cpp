/*
 * Holds the status and countdown that the banner and full-screen units share. Update turns a
 * finished show into a result and starts automatic loads, while the derived classes do the loading
 * and move the status on through the helpers here.
 */
#include "ads/IAds.h"

#include "engine/Log.h"
#include "sdk/ads/AdsClock.h"

namespace ZephCommon {

const char* StatusName(ADS_STATUS status) {
  switch (status) {
    case NONE: return "none";
    case LOAD: return "load";
    case DONE: return "done";
    case SHOW: return "show";
    case CLOSE: return "close";
  }
  return "?";
}

IAds::IAds(sdk::AdNetwork& network, std::vector<std::string> ids) : _IDs(std::move(ids)), network_(network) {}

IAds::~IAds() { ReleaseAd(); }

std::string IAds::CurrentId() const {
  if (_IdIndex >= 0 && _IdIndex < static_cast<int>(_IDs.size())) return _IDs[_IdIndex];
  return "";
}

int IAds::Update(float dt) {
  int result = -1;
  if (_Status == SHOW) {
    _Status = NONE;
    result = 1;
  } else if (_Status == CLOSE) {
    _Status = NONE;
    result = 0;
  }
  // The countdown runs on during a load or a show. With 15 s between loads, one that fails after 2
  // s is retried about 13 s later, and an ad that ends after a longer time is replaced in this
  // same call.
  if (_LastTime < 0 && _Status == NONE) {
    _LastTime = RefashTime();
    BeginLoad(true);
    _Status = LOAD;
  }
  _LastTime -= dt;
  return result;
}

bool IAds::FallBack() {
  // With two ids, the first failure moves to index 1 and the second gives up; BeginLoad starts
  // again from 0.
  ++_IdIndex;
  if (_IdIndex < static_cast<int>(_IDs.size())) return true;
  engine::Log::Debug("ads: " + network_.Name() + " has no ad for any id; next try after the countdown");
  _Status = NONE;
  return false;
}

void IAds::ReleaseAd() {
  if (handle_) network_.Destroy(handle_);
  handle_ = 0;
}

void IAds::SetLoaded() {
  _Status = DONE;
  hasAd_ = true;
  loadedAt_ = sdk::AdsClock::Now();
}

void IAds::ClearAd() {
  hasAd_ = false;
  loadedAt_ = -1;
}

void IAds::CheckStale() {
  if (_Status == DONE && hasAd_ && !showing_ && sdk::AdsClock::Now() - loadedAt_ > kStaleSeconds) {
    ClearAd();
    ReleaseAd();
    _Status = NONE;
  }
}

}  // namespace ZephCommon
