#pragma once
// The free-coins offer that follows a shop visit without a claim: one
// rewarded video for the free reward, then the window closes.
#include <memory>

#include "core/UIBase.h"

class FreeCoinsWnd final : public UIBase {
 public:
  FreeCoinsWnd();
  ~FreeCoinsWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  bool _UIBatching() const override { return false; }
  void ChangeLge() override;
  void OnUpdate(int tick) override;

  void OnLookAds();

  // The reward shown at this opening: what a watched video pays.
  int _Amount = 0;
  bool _Asking = false;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void PlaceEffects();
  void Sparkle();
  int sparkleMs_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
