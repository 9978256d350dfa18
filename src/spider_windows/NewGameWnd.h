#pragma once
// The new-game choices: a random deal, a winnable deal, a replay of the last
// deal, or the daily challenge. A deal starts after the interstitial.
#include <memory>

#include "core/UIBase.h"

class NewGameWnd final : public UIBase {
 public:
  NewGameWnd();
  ~NewGameWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  // Large banner above and a banner below in portrait; none in landscape.
  std::uint8_t _CanShowAdsBanner() const override;
  void ChangeLge() override;

  // A deal of `kind` (START_STATUS) after the interstitial.
  void StartAfterAd(int kind);
  void OpenChallenge();

  // A deal has been chosen and waits for the interstitial: further taps are
  // ignored, so one choice starts one game.
  bool _Starting = false;

 protected:
  bool OnOpen() override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
