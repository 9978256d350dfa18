#pragma once

#include "ads/IAds.h"
#include "sdk/ads/AdPresenter.h"

namespace ZephCommon {

enum class BannerPos { Top, Bottom };

// A banner placement of the primary network: loads a banner view of its size
// and shows it where `_Pos` says once loaded, if it is wanted (`_NeedOpen`).
class BannerAds : public IAds {
 public:
  struct AdSize {
    int width = 320;  // dp
    int height = 50;
  };
  BannerAds(sdk::AdNetwork& network, std::vector<std::string> ids, BannerPos pos, AdSize size);

  BannerPos _Pos;
  AdSize _AdSize;

  void BeginLoad(bool onlyLoad) override;
  void Destroy() override;
  void Show() override;
  void Hide() override;
  void SetPos(BannerPos pos) { _Pos = pos; }
  // A new size for the view; one on screen is shown again at that size.
  void Resize(AdSize size);
  bool _ShowAds() const { return _Status == DONE; }
  // On screen now.
  bool Visible() const { return visible_; }

 protected:
  void Load();
  void OnEvent(const sdk::AdEventData& e);
  void HideView();
  bool visible_ = false;
};

// The mediation network's bottom banner (standard size). It fills in while
// the primary bottom banner is not loaded.
class RelayBannerAds final : public BannerAds {
 public:
  RelayBannerAds(sdk::AdNetwork& network, std::vector<std::string> ids)
      : BannerAds(network, std::move(ids), BannerPos::Bottom, AdSize{320, 50}) {}
  // Show or hide the view only when it is wanted, leaving the wish as it is.
  void ShowIfNeeded();
  void HideIfNeeded();
};

}  // namespace ZephCommon
