#pragma once
// The coin shop: free coins for a rewarded video. Closing it without a claim
// while a video is ready offers the free coins once more.
#include <memory>

#include "core/UIBase.h"

class ShopWnd final : public UIBase {
 public:
  ShopWnd();
  ~ShopWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;
  // The free button is live only while a video can be shown.
  void OnUpdate(int tick) override;

  // A tap on "freeBtn": asks for a video; when it was watched the reward
  // taken at the tap flies to the counter.
  void OnFreeBtn();
  // A turn of the phone closes the shop without the free-coins offer.
  void CloseForTurn();

  // A free reward was collected during this opening.
  bool _Claimed = false;
  // A video asked for from this opening has not answered yet.
  bool _Asking = false;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void RefreshReward();
  bool turning_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
