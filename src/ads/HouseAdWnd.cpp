/*
 * Shows one house ad at a time and plays the network's part by reporting its events. A non-null
 * network_ means the ad is still running, and whoever ends it clears that pointer before
 * reporting, so one end gives one closing event. OnUpdate grants the video's reward and Refresh
 * redraws the countdown, both measured on the ads clock from openedAt_.
 */
#include "ads/HouseAdWnd.h"

#include <cmath>

#include "data/MText.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Lookups.h"
#include "gui/Root.h"
#include "platform/SDKUtils.h"
#include "sdk/ads/AdsClock.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "AdsPkg",
    .component = "HouseAd",
    .children = {"title", "subtitle", "playBtn", "adTag", "closeBtn", "timer", "hint", "note", "bar", "fan"},
    .transitions = {{"", {"up_in"}}},
    .kinds =
        {
            {"title", "text"},
            {"subtitle", "text"},
            {"playBtn", "button"},
            {"closeBtn", "button"},
            {"hint", "text"},
            {"note", "text"},
            {"bar", "graph"},
        },
}};
// The banners the hub's presenter builds.
const gui::DeclaredLookups kBannerLookups{{
    .package = "AdsPkg",
    .component = "Banner",
    .children = {"title", "subtitle", "playBtn", "adTag"},
    .kinds = {{"title", "text"}, {"subtitle", "text"}, {"playBtn", "button"}},
}};
const gui::DeclaredLookups kBigBannerLookups{{
    .package = "AdsPkg",
    .component = "BigBanner",
    .children = {"title", "subtitle", "playBtn", "adTag", "fan"},
    .kinds = {{"title", "text"}, {"subtitle", "text"}, {"playBtn", "button"}},
}};
}  // namespace

const gui::DeclaredLookups& HouseAdWnd::Lookups() const { return kLookups; }

bool HouseAdWnd::Present(sdk::AdNetwork& network, int handle, sdk::AdKind kind) {
  network_ = &network;
  handle_ = handle;
  kind_ = kind;
  rewarded_ = false;
  // No countdown value equals -1, so the first Refresh writes all texts. These fields are set
  // before Open because OnOpen refreshes from them.
  shownSeconds_ = -1;
  openedAt_ = sdk::AdsClock::Now();
  Open();
  if (!_Exist()) {
    // Cleared so that the window does not count as active and no later close reports for this
    // handle.
    network_ = nullptr;
    engine::Log::Error("ads: the house ad window could not open");
    return false;
  }
  network.Report(handle, sdk::AdEvent::Opened);
  network.Report(handle, sdk::AdEvent::Impression);
  return true;
}

double HouseAdWnd::Elapsed() const { return sdk::AdsClock::Now() - openedAt_; }

bool HouseAdWnd::CanClose() const {
  // An interstitial opened at 10.0 s can be closed from 13.0 s on; the other kinds at once.
  if (kind_ == sdk::AdKind::Interstitial) return Elapsed() >= kInterstitialCloseAfter;
  return true;
}

bool HouseAdWnd::OnOpen() {
  UIBase::OnOpen();
  if (auto* close = _Wnd->GetChild("closeBtn"))
    close->OnClick([this] {
      if (CanClose()) Skip();
    });
  if (auto* play = _Wnd->GetChild("playBtn"))
    play->OnClick([this] {
      if (network_) network_->Report(handle_, sdk::AdEvent::Clicked);
      SDKUtils::inst().JumpAppStore();
    });
  Refresh();
  return true;
}

void HouseAdWnd::ChangeLge() {
  if (!_Exist()) return;
  MText(_Wnd->GetChild("title"), "蜘蛛纸牌");
  MText(_Wnd->GetChild("subtitle"), "经典蜘蛛纸牌，免费畅玩");
  if (auto* play = _Wnd->GetChild("playBtn")) MText(play, "立即开玩");
  if (auto* tag = _Wnd->GetChild("adTag")) MText(tag, "广告");
  // Forces the countdown texts to be written again even within the same second.
  shownSeconds_ = -1;
  Refresh();
}

void HouseAdWnd::OnUpdate(int /*tick*/) {
  if (!network_ || !_Exist()) return;
  // The reward is reported while the ad is still open, and rewarded_ keeps it to one report. It
  // comes before Refresh so that the note already shows it.
  if (kind_ == sdk::AdKind::Video && !rewarded_ && Elapsed() >= kVideoRewardAfter) {
    rewarded_ = true;
    network_->Report(handle_, sdk::AdEvent::Reward);
  }
  Refresh();
}

void HouseAdWnd::Refresh() {
  if (!_Exist()) return;
  const double total = kind_ == sdk::AdKind::Video          ? kVideoRewardAfter
                       : kind_ == sdk::AdKind::Interstitial ? kInterstitialCloseAfter
                                                            : 0;
  const double left = std::max(0.0, total - Elapsed());
  // Rounding up gives 3 for 2.1 s left and 0 only when no time is left. Rounding down would reach
  // 0 while the interstitial is still locked, and the check below would then skip the refresh that
  // reveals the close button.
  const int seconds = static_cast<int>(std::ceil(left));
  auto* timer = _Wnd->GetChild("timer");
  auto* close = _Wnd->GetChild("closeBtn");
  auto* hint = _Wnd->GetChild("hint");
  auto* note = _Wnd->GetChild("note");
  auto* bar = _Wnd->GetChild("bar");
  if (bar) {
    bar->SetVisible(total > 0 && left > 0);
    // The bar moves on every call, ahead of the once-a-second check. With 3 of 5 s left it fills 1
    // - 3/5, or 40%, of the window's width. Kinds without a countdown have total 0 and must not
    // reach the division.
    if (total > 0) bar->SetWidth(static_cast<float>(_Wnd->Width() * (1.0 - left / total)));
  }
  if (seconds == shownSeconds_) return;  // texts change once a second
  shownSeconds_ = seconds;
  const bool closable = CanClose();
  if (close) close->SetVisible(closable);
  if (timer) {
    timer->SetVisible(kind_ == sdk::AdKind::Interstitial && !closable);
    MText(timer, std::to_string(seconds));
  }
  if (hint) {
    if (kind_ == sdk::AdKind::Interstitial && !closable)
      MTextFormat(hint, "{0}秒后可关闭", {std::to_string(seconds)});
    else
      MText(hint, "");
  }
  if (note) {
    if (kind_ != sdk::AdKind::Video)
      MText(note, "");
    else if (rewarded_ || left <= 0)
      MText(note, "已获得奖励");
    else
      MTextFormat(note, "{0}秒后获得奖励", {std::to_string(seconds)});
  }
}

void HouseAdWnd::End(sdk::AdEvent event) {
  if (!network_) return;
  sdk::AdNetwork* network = network_;
  // Clearing the pointer first does two jobs: Close no longer refuses an interstitial younger than
  // 3 s, and OnClose does not report a second event. A repeated End does nothing.
  network_ = nullptr;
  network->Report(handle_, event);
  Close();
}

void HouseAdWnd::Finish() {
  // A video already paid by OnUpdate is not paid twice. Reward has to precede Closed, since the
  // unit takes its answer when the ad closes.
  if (network_ && kind_ == sdk::AdKind::Video && !rewarded_) {
    rewarded_ = true;
    network_->Report(handle_, sdk::AdEvent::Reward);
  }
  End(sdk::AdEvent::Closed);
}

void HouseAdWnd::Skip() { End(sdk::AdEvent::Closed); }

void HouseAdWnd::Fail() { End(sdk::AdEvent::FailedToShow); }

void HouseAdWnd::Drop() {
  // With the pointer gone, Close is not held back and OnClose has nobody to report to.
  network_ = nullptr;
  if (_Exist()) Close();
}

void HouseAdWnd::Close() {
  // Close itself reports nothing; when it is allowed while the ad runs, the network hears of it
  // from OnClose.
  if (network_ && !CanClose()) return;
  UIBase::Close();
}

bool HouseAdWnd::OnClose() {
  // Closed from outside (the orientation changed, Escape): the ad has ended.
  if (network_) {
    sdk::AdNetwork* network = network_;
    network_ = nullptr;
    network->Report(handle_, sdk::AdEvent::Closed);
  }
  return UIBase::OnClose();
}
