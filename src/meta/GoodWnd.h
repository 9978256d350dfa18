#pragma once

#include "core/UIBase.h"

// "If you like our game, please rate it": the button sends the player to the
// store page.
class GoodWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;

 protected:
  bool OnOpen() override;
};
