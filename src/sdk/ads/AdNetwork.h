#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/AdPresenter.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/StandInConfig.h"

// A stand-in ad network ("primary" or "mediation"). It loads ads with a
// latency, fills or fails as configured (StandInConfig), and delivers every
// event from a network thread of its own, as the phones' SDKs do. Those
// events wait in a queue that Pump() drains on the main thread once a frame,
// so listeners always run on the main thread and nothing they touch races.
//
// Every call is made on the main thread. In virtual-clock runs (headless,
// tests) Pump waits for the thread to have handled everything due by now, so
// a scripted run sees each event on the same frame every time.
namespace sdk {

class AdNetwork {
 public:
  using Listener = std::function<void(const AdEventData&)>;

  explicit AdNetwork(std::string name);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  const std::string& Name() const { return name_; }
  NetworkBehaviour& Behaviour() const { return StandInConfig::Get().Of(name_); }

  // Network-level events: InitComplete, Consent.
  void SetListener(Listener listener) { listener_ = std::move(listener); }
  void Initialize();
  // The consent dialog; answered with the configured status after a delay.
  void RequestConsent();
  bool Initialized() const { return initialized_; }

  // Starts loading an ad for `unitId`; its events go to `listener`. An empty
  // unit id is the network's default placement.
  int Load(AdKind kind, const std::string& unitId, Listener listener);
  // Loaded, not yet shown, not expired.
  bool IsReady(int handle) const;
  // A full-screen ad: put on screen by the presenter, or FailedToShow.
  void Show(int handle);
  // Banners: shown and hidden where the placement says.
  void ShowBanner(int handle, const BannerPlacement& where);
  void HideBanner(int handle);
  // Forget the ad; its pending events are dropped.
  void Destroy(int handle);
  // What the player did with a shown ad (from the presenter).
  void Report(int handle, AdEvent event);
  // The next full-screen show fails (automation).
  void FailNextShow() { failNextShow_ = true; }

  // Hand the thread the time and run the events it has delivered.
  void Pump();

  // Ads loaded and not yet shown or destroyed (automation, tests).
  int ReadyCount() const;
  AdKind KindOf(int handle) const;

 private:
  struct Ad {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    Listener listener;
    bool loaded = false;
    bool shown = false;
    double loadedAt = -1;
  };
  struct Timed {
    double due = 0;
    std::uint64_t order = 0;
    AdEventData data;
  };

  void Post(double delay, AdEventData data);
  void Deliver(const AdEventData& data);
  void Run();

  std::string name_;
  Listener listener_;
  bool initialized_ = false;
  bool failNextShow_ = false;
  int nextHandle_ = 1;
  std::map<int, Ad> ads_;
  std::minstd_rand rng_;
  std::uint64_t order_ = 0;

  // Shared with the network thread, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Timed> inbox_;
  std::vector<AdEventData> outbox_;
  double now_ = 0;
  std::uint64_t asked_ = 0;
  std::uint64_t answered_ = 0;
  bool stop_ = false;
  // The earliest time the thread holds an event for (its own list).
  std::atomic<double> nextDue_{1e300};
  std::thread thread_;
};

}  // namespace sdk
