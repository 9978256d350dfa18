#pragma once

#include <string>
#include <vector>

#include "sdk/ads/AdNetwork.h"

// One placement of one network: loads an ad from a list of ad-unit ids,
// knows whether one is ready, shows it, and turns the network's events into
// a small status the hub polls once a frame. Events arrive on the main thread
// (the network's queue is drained in the frame update), so the fields below
// have one writer and one reader, both on that thread.
namespace ZephCommon {

enum ADS_STATUS { NONE = 0, LOAD = 1, DONE = 2, SHOW = 3, CLOSE = 4 };

const char* StatusName(ADS_STATUS status);

class IAds {
 public:
  IAds(sdk::AdNetwork& network, std::vector<std::string> ids);
  virtual ~IAds();
  IAds(const IAds&) = delete;
  IAds& operator=(const IAds&) = delete;

  std::vector<std::string> _IDs;
  int _IdIndex = 0;
  ADS_STATUS _Status = NONE;
  // Countdown (seconds) to the next automatic load.
  float _LastTime = 0;
  // The ad should be visible when loaded (banners).
  bool _NeedOpen = false;

  // Seconds between automatic loads.
  virtual float RefashTime() const { return 15; }
  virtual void BeginLoad(bool onlyLoad) = 0;
  virtual void Destroy() {}
  virtual void Reset() {}
  // Once a frame, `dt` seconds on the ads clock: 1 a success to report,
  // 0 a failure to report, -1 nothing.
  virtual int Update(float dt);
  virtual void Hide() {}
  virtual void Show() {}

  // An ad is loaded and can be shown; the ads clock's time it finished
  // loading. Kept apart from the time so an ad loaded at 0.4 s is an ad.
  bool HasAd() const { return hasAd_; }
  double LoadedAt() const { return hasAd_ ? loadedAt_ : -1; }
  // A full-screen ad of this unit is on screen.
  bool Showing() const { return showing_; }

  sdk::AdNetwork& Network() const { return network_; }
  // The id being tried; "" (the network's default placement) for an empty list.
  std::string CurrentId() const;

  // Seconds after which a loaded full-screen ad is dropped and reloaded.
  static constexpr double kStaleSeconds = 3000;

 protected:
  // A failed load: the next id at once, or give up until the next
  // automatic load (NONE). Answers whether another id is being loaded.
  bool FallBack();
  void ReleaseAd();
  void SetLoaded();
  void ClearAd();
  // A loaded full-screen ad older than kStaleSeconds is dropped.
  void CheckStale();

  sdk::AdNetwork& network_;
  int handle_ = 0;
  bool hasAd_ = false;
  double loadedAt_ = -1;
  bool showing_ = false;
};

}  // namespace ZephCommon
