/*
 * Simulates an ad network by turning each request into a timed event that comes back later. Post
 * puts events in inbox_; Pump gives the thread the current time and wakes it; Run moves due events
 * to outbox_; Pump then passes them to Deliver, which updates the ad and calls its listener. The
 * ads themselves are touched only on the main thread, while the two queues and the
 * asked_/answered_ counters are shared under mutex_.
 */
#include "sdk/ads/AdNetwork.h"

#include <algorithm>

#include "engine/Host.h"
#include "engine/Log.h"
#include "sdk/ads/AdsClock.h"

namespace sdk {

namespace {
AdPresenter* g_presenter = nullptr;
// Later than any clock reading, so an empty waiting list never causes a wake-up.
constexpr double kNever = 1e300;
}  // namespace

AdPresenter* Presenter() { return g_presenter; }
void SetPresenter(AdPresenter* presenter) { g_presenter = presenter; }

// Fixed seeds make the sequence of latencies repeat from run to run. The thread starts using the
// other members at once, so thread_ has to stay the last member declared.
AdNetwork::AdNetwork(std::string name)
    : name_(std::move(name)), rng_(name_ == "mediation" ? 20231u : 10427u), thread_([this] { Run(); }) {}

AdNetwork::~AdNetwork() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the thread cannot miss it between testing its condition and going
    // to sleep.
    stop_ = true;
  }
  wake_.notify_all();
  done_.notify_all();
  thread_.join();
}

void AdNetwork::Post(double delay, AdEventData data) {
  std::lock_guard lock(mutex_);
  // A negative delay counts as 0. The order number keeps events with the same due time in the
  // order they were posted.
  inbox_.push_back(Timed{AdsClock::Now() + std::max(0.0, delay), order_++, std::move(data)});
}

void AdNetwork::Initialize() {
  if (initialized_) {
    Post(0, AdEventData{AdEvent::InitComplete, 0, kErrorNone, {}});
    return;
  }
  Post(Behaviour().initSeconds, AdEventData{AdEvent::InitComplete, 0, kErrorNone, {}});
}

void AdNetwork::RequestConsent() {
  const StandInConfig& config = StandInConfig::Get();
  Post(config.consentSeconds, AdEventData{AdEvent::Consent, 0, kErrorNone, config.consent});
}

int AdNetwork::Load(AdKind kind, const std::string& unitId, Listener listener) {
  // Handles start at 1 because Deliver takes 0 to mean the network itself.
  const int handle = nextHandle_++;
  Ad& ad = ads_[handle];
  ad.kind = kind;
  ad.unitId = unitId;
  ad.listener = std::move(listener);
  const NetworkBehaviour& b = Behaviour();
  // The distribution needs an upper bound no lower than its lower one, so a smaller latencyMax is
  // raised to latencyMin.
  std::uniform_real_distribution<double> latency(b.latencyMin, std::max(b.latencyMin, b.latencyMax));
  const double delay = latency(rng_);
  if (b.Fills(kind))
    Post(delay, AdEventData{AdEvent::Loaded, handle, kErrorNone, {}});
  else
    Post(delay, AdEventData{AdEvent::FailedToLoad, handle, kErrorNoFill, "no fill"});
  return handle;
}

bool AdNetwork::IsReady(int handle) const {
  auto it = ads_.find(handle);
  if (it == ads_.end() || !it->second.loaded || it->second.shown) return false;
  // With an expiry of 60 s, an ad loaded at 10 s is ready until just before 70 s.
  return AdsClock::Now() - it->second.loadedAt < Behaviour().expirySeconds;
}

void AdNetwork::Show(int handle) {
  auto it = ads_.find(handle);
  if (it == ads_.end() || it->second.kind == AdKind::Banner) return;
  Ad& ad = it->second;
  int error = kErrorNone;
  // The order of the tests picks the code: IsReady is also false for an ad not loaded or already
  // shown, so those are ruled out first and only age is left for kErrorExpired.
  if (failNextShow_ || Behaviour().failToShow)
    error = kErrorShowFailed;
  else if (!ad.loaded || ad.shown)
    error = kErrorNotReady;
  else if (!IsReady(handle))
    error = kErrorExpired;
  failNextShow_ = false;
  if (error == kErrorNone) {
    // Marked before the presenter runs, so IsReady is already false if the presenter asks.
    ad.shown = true;
    if (!g_presenter || !g_presenter->PresentFullScreen(*this, handle, ad.kind)) error = kErrorInternal;
  }
  if (error != kErrorNone) {
    ad.loaded = false;  // a failed show uses the ad up, as networks do
    // Posted rather than called, so the listener hears of the failure from a later Pump and not
    // inside Show.
    Post(0, AdEventData{AdEvent::FailedToShow, handle, error, "the ad could not be shown"});
  }
}

void AdNetwork::ShowBanner(int handle, const BannerPlacement& where) {
  auto it = ads_.find(handle);
  if (it == ads_.end() || it->second.kind != AdKind::Banner || !it->second.loaded) return;
  if (g_presenter) g_presenter->ShowBanner(*this, handle, where);
}

void AdNetwork::HideBanner(int handle) {
  auto it = ads_.find(handle);
  if (it == ads_.end() || it->second.kind != AdKind::Banner) return;
  if (g_presenter) g_presenter->HideBanner(*this, handle);
}

void AdNetwork::Destroy(int handle) {
  auto it = ads_.find(handle);
  if (it == ads_.end()) return;
  if (it->second.kind == AdKind::Banner && g_presenter) g_presenter->HideBanner(*this, handle);
  ads_.erase(it);
}

void AdNetwork::Report(int handle, AdEvent event) {
  if (!ads_.count(handle)) return;
  Post(0, AdEventData{event, handle, kErrorNone, {}});
}

int AdNetwork::ReadyCount() const {
  int n = 0;
  for (const auto& [handle, ad] : ads_) n += IsReady(handle);
  return n;
}

AdKind AdNetwork::KindOf(int handle) const {
  auto it = ads_.find(handle);
  // An unknown handle also gives Banner, so the result does not prove that the ad exists.
  return it == ads_.end() ? AdKind::Banner : it->second.kind;
}

void AdNetwork::Pump() {
  const double now = AdsClock::Now();
  std::uint64_t ask = 0;
  {
    std::lock_guard lock(mutex_);
    now_ = now;
    // The thread is woken only for new events or when a held one is due. With nextDue_ at 5.0, an
    // empty inbox and now at 4.9, ask stays 0 and the thread sleeps on.
    if (!inbox_.empty() || nextDue_.load() <= now) ask = ++asked_;
  }
  if (ask) {
    wake_.notify_one();
    if (AdsClock::Virtual()) {
      std::unique_lock lock(mutex_);
      // Waits until this very request is answered; stop_ also ends the wait.
      done_.wait(lock, [&] { return answered_ >= ask || stop_; });
    }
  }
  std::vector<AdEventData> events;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but run without it: a listener may call Load or Show, which lock
    // mutex_ again in Post.
    events.swap(outbox_);
  }
  for (const AdEventData& e : events) Deliver(e);
}

void AdNetwork::Deliver(const AdEventData& e) {
  if (e.handle == 0) {
    if (e.event == AdEvent::InitComplete) initialized_ = true;
    if (listener_) listener_(e);
    return;
  }
  auto it = ads_.find(e.handle);
  if (it == ads_.end()) return;  // destroyed meanwhile
  if (e.event == AdEvent::Loaded) {
    it->second.loaded = true;
    it->second.loadedAt = AdsClock::Now();
  } else if (e.event == AdEvent::FailedToLoad) {
    it->second.loaded = false;
  }
  // The listener may destroy the ad (and so itself): call a copy.
  Listener listener = it->second.listener;
  if (listener) listener(e);
}

void AdNetwork::Run() {
  std::vector<Timed> waiting;
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || asked_ != seen; });
    if (stop_) return;
    // Several requests made while the thread was busy are answered in one pass, using the latest
    // now_.
    seen = asked_;
    std::vector<Timed> incoming;
    incoming.swap(inbox_);
    const double now = now_;
    // Sorting works on the thread's own lists, so the main thread can go on posting meanwhile.
    lock.unlock();

    waiting.insert(waiting.end(), std::make_move_iterator(incoming.begin()), std::make_move_iterator(incoming.end()));
    std::sort(waiting.begin(), waiting.end(),
              [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    auto firstLater = std::find_if(waiting.begin(), waiting.end(), [now](const Timed& t) { return t.due > now; });
    std::vector<AdEventData> ready;
    for (auto it = waiting.begin(); it != firstLater; ++it) ready.push_back(std::move(it->data));
    waiting.erase(waiting.begin(), firstLater);
    nextDue_.store(waiting.empty() ? kNever : waiting.front().due);

    const bool delivered = !ready.empty();
    lock.lock();
    for (auto& e : ready) outbox_.push_back(std::move(e));
    // Set after outbox_ is filled and under the same lock, so a waiting Pump finds the events
    // there when it wakes.
    answered_ = seen;
    done_.notify_all();
    // A window asleep between frames wakes so the events run promptly.
    if (delivered) engine::Host::WakeUp();
  }
}

}  // namespace sdk
