/*
 * Holds at most one app-open ad: Reload requests it, the network's events move the loading and
 * showing flags, and a closed ad or a failed show is destroyed, so the next Reload starts afresh.
 */
#include "ads/OpenAdUnit.h"

#include "platform/OpenAdService.h"

OpenAdUnit::OpenAdUnit(sdk::AdNetwork& network) : network_(network) {
  OpenAdService::Install({.show = [this] { Show(); },
                          .reload = [this] { Reload(); },
                          .available = [this] { return Available(); },
                          .enable = [this](bool on) { SetEnabled(on); }});
}

OpenAdUnit::~OpenAdUnit() {
  OpenAdService::Uninstall();
  if (handle_) network_.Destroy(handle_);
}

void OpenAdUnit::Reload() {
  if (!enabled_ || !network_.Initialized() || loading_ || showing_ || Available()) return;
  // A handle still here belongs to a load that failed or an ad no longer ready; it is released
  // before the new one overwrites it.
  if (handle_) network_.Destroy(handle_);
  loading_ = true;
  handle_ = network_.Load(sdk::AdKind::OpenAd, "", [this](const sdk::AdEventData& e) { OnEvent(e); });
}

bool OpenAdUnit::Available() const { return enabled_ && handle_ && !showing_ && network_.IsReady(handle_); }

void OpenAdUnit::Show() {
  if (!Available()) return;
  showing_ = true;
  network_.Show(handle_);
}

void OpenAdUnit::OnEvent(const sdk::AdEventData& e) {
  switch (e.event) {
    case sdk::AdEvent::Loaded:
    case sdk::AdEvent::FailedToLoad: loading_ = false; break;
    case sdk::AdEvent::Closed:
    case sdk::AdEvent::FailedToShow:
      showing_ = false;
      network_.Destroy(handle_);
      handle_ = 0;
      break;
    default: break;
  }
}
