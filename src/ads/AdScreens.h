#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/ads/AdPresenter.h"

namespace gui {
class Component;
}
class HouseAdWnd;

// Puts the stand-in networks' ads on screen with our toolkit: full-screen
// house ads as a window over the game, banners as strips of their size at the
// top or bottom of the usable screen, above the windows (touches pass
// through to the game) and hidden while a
// full-screen ad is up.
class AdScreens final : public sdk::AdPresenter {
 public:
  AdScreens();
  ~AdScreens() override;

  bool PresentFullScreen(sdk::AdNetwork& network, int handle, sdk::AdKind kind) override;
  void ShowBanner(sdk::AdNetwork& network, int handle, const sdk::BannerPlacement& where) override;
  void HideBanner(sdk::AdNetwork& network, int handle) override;

  // Once a frame: banners follow the screen's size and give way to a
  // full-screen ad.
  void Update();

  // The full-screen ad on screen, or nullptr.
  HouseAdWnd* Current() const;

  struct BannerInfo {
    std::string network;
    bool top = false;
    int width = 0;  // dp
    int height = 0;
    // Where it stands, in root units.
    float x = 0, y = 0, w = 0, h = 0;
  };
  std::vector<BannerInfo> Banners() const;

  // Root units per dp.
  static constexpr float kUnitsPerDp = 2;

 private:
  struct Banner {
    sdk::AdNetwork* network = nullptr;
    sdk::BannerPlacement where;
    std::shared_ptr<gui::Component> view;
  };
  void Place(Banner& b);
  gui::Component* Layer();

  std::unique_ptr<HouseAdWnd> wnd_;
  std::map<std::pair<const sdk::AdNetwork*, int>, Banner> banners_;
  std::shared_ptr<gui::Component> layer_;
  float rootW_ = 0, rootH_ = 0;
};
