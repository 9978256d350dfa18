#pragma once
// The no-moves offer: no move is left and the stock is empty, so the player
// may start over (new, winnable, replay) or use the magic wand, which opens
// the wand shop first when none is left.
#include <memory>
#include <string>

#include "core/UIBase.h"

class MagicWnd final : public UIBase {
 public:
  MagicWnd();
  ~MagicWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  // A banner under the offer in portrait, none in landscape.
  std::uint8_t _CanShowAdsBanner() const override;
  void ChangeLge() override;

  // The wand waits this long after the offer closes, so the closing is seen first.
  static constexpr double kWandDelay = 1.0;

 protected:
  bool OnOpen() override;

 private:
  void Start(int kind);
  void Wand();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
