#pragma once

#include "sdk/ads/AdTypes.h"

// The stand-in networks never draw: a full-screen ad or a banner is put on
// screen by the program's own toolkit through this presenter, which the game
// installs. What the player does with it comes back as network events
// through AdNetwork::Report, the way a real SDK reports its own screens.
namespace sdk {

class AdNetwork;

struct BannerPlacement {
  bool top = false;
  // Size in density-independent units (a phone's dp).
  int width = 320;
  int height = 50;
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  // Put the ad on screen; false when it cannot be shown now.
  virtual bool PresentFullScreen(AdNetwork& network, int handle, AdKind kind) = 0;
  virtual void ShowBanner(AdNetwork& network, int handle, const BannerPlacement& where) = 0;
  // Take a banner (or, on destruction of its ad, anything of it) off screen.
  virtual void HideBanner(AdNetwork& network, int handle) = 0;
};

// The installed presenter, or nullptr (every show then fails).
AdPresenter* Presenter();
void SetPresenter(AdPresenter* presenter);

}  // namespace sdk
