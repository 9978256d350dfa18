#pragma once
// The magic-wand shop: five packs from the "magic_shop" table, four for coins
// and one for a watched video. The opener may hand over a callback that runs
// (with yes) once a pack has been bought, so the wand it waited for can go.
#include <memory>
#include <string>

#include "core/MsgPayloads.h"
#include "core/UIBase.h"

class MagicShopWnd final : public UIBase {
 public:
  MagicShopWnd();
  ~MagicShopWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;

  static constexpr int kPackCount = 5;
  // After a purchase the shop closes this much later and runs the callback.
  static constexpr double kDoneDelay = 0.05;

  // Opens the shop for this request; its callback replaces any held one.
  void OpenFor(MsgBoolCallback done);
  // A tap on pack i.
  void OnPack(int index);

  MsgBoolCallback _Callback;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void RefreshStar();
  // Adds a pack's wands, then closes and answers the opener.
  void Deliver(int count, double delay);

  bool videoAtOpening_ = false;
  bool delivering_ = false;  // a pack was paid for; further taps wait for the close
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
