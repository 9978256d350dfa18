#pragma once

#include "core/UIBase.h"

// "Play with friends!": the button shares the game.
class ShareFriendWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  // The bottom banner in both orientations.
  std::uint8_t _CanShowAdsBanner() const override { return 4; }
  void ChangeLge() override;

 protected:
  bool OnOpen() override;
};
