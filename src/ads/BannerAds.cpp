/*
 * Loads a banner and keeps two things apart: whether it is wanted (_NeedOpen) and whether it is on
 * screen (visible_). A load that completes shows the banner only if it is wanted. A loaded banner
 * stays in DONE, so the automatic countdown does not replace it.
 */
#include "ads/BannerAds.h"

namespace ZephCommon {

BannerAds::BannerAds(sdk::AdNetwork& network, std::vector<std::string> ids, BannerPos pos, AdSize size)
    : IAds(network, std::move(ids)), _Pos(pos), _AdSize(size) {}

void BannerAds::BeginLoad(bool onlyLoad) {
  if (!onlyLoad) _NeedOpen = true;
  if (_IDs.empty()) return;  // a placement without ids never loads
  if (_Status == LOAD) return;
  if (_Status == NONE) {
    _IdIndex = 0;
    Load();
  } else if (!onlyLoad) {
    Show();
  }
}

void BannerAds::Load() {
  _Status = LOAD;
  // The view is hidden before the release, because HideView needs the handle that ReleaseAd sets
  // to 0.
  HideView();
  ReleaseAd();
  ClearAd();
  handle_ = network_.Load(sdk::AdKind::Banner, CurrentId(), [this](const sdk::AdEventData& e) { OnEvent(e); });
}

void BannerAds::OnEvent(const sdk::AdEventData& e) {
  if (e.event == sdk::AdEvent::Loaded && _Status == LOAD) {
    // SetLoaded comes first, as Show does nothing unless the status is DONE.
    SetLoaded();
    if (_NeedOpen)
      Show();
    else
      HideView();
  } else if (e.event == sdk::AdEvent::FailedToLoad && _Status == LOAD) {
    if (FallBack()) {
      Load();
    } else {
      HideView();
      ReleaseAd();
    }
  }
}

void BannerAds::Show() {
  if (_Status != DONE || !handle_) return;
  sdk::BannerPlacement where;
  where.top = _Pos == BannerPos::Top;
  where.width = _AdSize.width;
  where.height = _AdSize.height;
  network_.ShowBanner(handle_, where);
  visible_ = true;
}

void BannerAds::Resize(AdSize size) {
  if (size.width == _AdSize.width && size.height == _AdSize.height) return;
  _AdSize = size;
  if (visible_) Show();
}

void BannerAds::HideView() {
  if (handle_ && visible_) network_.HideBanner(handle_);
  visible_ = false;
}

void BannerAds::Hide() {
  HideView();
  _NeedOpen = false;
}

// The wish survives, so the next automatic load shows the banner again if it was wanted.
void BannerAds::Destroy() {
  HideView();
  ReleaseAd();
  ClearAd();
  _Status = NONE;
}

// Called every frame; the visible_ test keeps a banner already on screen from being placed again.
void RelayBannerAds::ShowIfNeeded() {
  if (_NeedOpen && !visible_) Show();
}

void RelayBannerAds::HideIfNeeded() {
  if (_NeedOpen && visible_) HideView();
}

}  // namespace ZephCommon
