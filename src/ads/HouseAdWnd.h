#pragma once

#include <cstdint>

#include "core/UIBase.h"
#include "sdk/ads/AdNetwork.h"

// A full-screen ad as the stand-in networks show it: a house ad for this
// game, drawn by our toolkit from the card art, over everything. The
// interstitial can be closed after 3 s; the rewarded video counts down 5 s,
// then grants the reward, and can be closed at any time (closed early it
// pays nothing); the app-open ad can be closed at once. What the player does
// goes back to the network as its events.
class HouseAdWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  bool _Orientation() const override { return true; }
  std::uint8_t _CanShowAdsBanner() const override { return 0; }
  bool _CanCloseForBlank() const override { return false; }

  // Opens the window for one ad; false when it could not be built.
  bool Present(sdk::AdNetwork& network, int handle, sdk::AdKind kind);
  // The ad on screen (none when closed).
  bool Active() const { return network_ != nullptr; }
  sdk::AdKind Kind() const { return kind_; }
  bool Rewarded() const { return rewarded_; }
  bool CanClose() const;

  // Watched to the end: a video pays first.
  void Finish();
  // Closed by the player now (a video not yet paid pays nothing).
  void Skip();
  // Taken down as failed to show.
  void Fail();
  // Gone without telling the network (the hub is going away).
  void Drop();

  // A close from outside (Escape) waits until the ad may be closed.
  void Close() override;
  void OnUpdate(int tick) override;
  void ChangeLge() override;

  static constexpr double kInterstitialCloseAfter = 3.0;
  static constexpr double kVideoRewardAfter = 5.0;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void End(sdk::AdEvent event);
  void Refresh();
  double Elapsed() const;

  sdk::AdNetwork* network_ = nullptr;
  int handle_ = 0;
  sdk::AdKind kind_ = sdk::AdKind::Interstitial;
  double openedAt_ = 0;
  bool rewarded_ = false;
  int shownSeconds_ = -1;
};
