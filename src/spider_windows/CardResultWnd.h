#pragma once
// The results of a won game: score, moves, time and the coin reward, which
// flies to the coin counter 1 s after the window shows. The bookkeeping was
// done when the win was detected (WinRecord); showing the window again only
// shows it. Closing leads on to the new-game choices, or back to the
// calendar after a daily challenge.
#include "core/UIBase.h"

class CardResultWnd final : public UIBase {
 public:
  static constexpr double kRewardDelay = 1.0;

  CardResultWnd();
  ~CardResultWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  bool _CanCloseForBlank() const override { return false; }
  void ChangeLge() override;

  // A turn of the phone: closes without leading on, so the owner can open
  // the results again in the new orientation.
  void CloseForTurn();
  bool _Turning = false;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void FlyReward();
  gui::TweenRef rewardTimer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
