/*
 * Offers coins for a video and, when the shop closes without a claim, leads on to the free-coins
 * offer. OnOpen clears the flags of the previous visit, OnUpdate keeps the button in step with
 * whether a video is ready, and a click goes through CoinFlight::PayForVideo. OnClose then uses
 * the claim and turn flags to decide whether the offer follows.
 */
#include "meta/ShopWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "meta/CoinFlight.h"
#include "meta/ShopMgr.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "ShopWnd",
    .landscape = true,
    .children = {"_CoinBtn", "_BtmPanel/title", "_BtmPanel/_CloseBtn", "_BtmPanel/_Blank",
                 "_BtmPanel/AdsBtn/freeNumLab", "_BtmPanel/AdsBtn/_DescLab", "_BtmPanel/AdsBtn/freeBtn"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/title", "text"},
              {"_BtmPanel/AdsBtn/freeNumLab", "text"},
              {"_BtmPanel/AdsBtn/_DescLab", "text"},
              {"_BtmPanel/AdsBtn/freeBtn", "button"}},
}};
gui::Object* Child(gui::Component* wnd, const char* path) { return wnd ? wnd->GetChildByPath(path) : nullptr; }
}  // namespace

const gui::DeclaredLookups& ShopWnd::Lookups() const { return kLookups; }

ShopWnd::ShopWnd() = default;
// Pending video and flight callbacks check this flag before they use the window.
ShopWnd::~ShopWnd() { *alive_ = false; }

void ShopWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("金币"));
  MTextFormat(Child(_Wnd.get(), "_BtmPanel/AdsBtn/_DescLab"), "观看广告{0}获取免费硬币", {"\n"});
  MText(Child(_Wnd.get(), "_BtmPanel/AdsBtn/freeBtn"), "免费[大]");
  RefreshReward();
}

void ShopWnd::RefreshReward() {
  SetElementText(Child(_Wnd.get(), "_BtmPanel/AdsBtn/freeNumLab"), std::to_string(ShopMgr::FreeVideoReward()));
}

bool ShopWnd::OnOpen() {
  _Claimed = false;
  _Asking = false;
  turning_ = false;
  if (auto* btn = Child(_Wnd.get(), "_BtmPanel/AdsBtn/freeBtn")) btn->OnClick([this] { OnFreeBtn(); });
  return UIBase::OnOpen();
}

void ShopWnd::OnUpdate(int tick) {
  (void)tick;
  if (!_Exist()) return;
  auto* btn = Child(_Wnd.get(), "_BtmPanel/AdsBtn/freeBtn");
  if (!btn) return;
  // HasHandler is tested first, so the video question is put only when something can answer it.
  // The button also stays disabled while a video is pending.
  const bool ready = !_Asking && Msg::HasHandler(MsgID::HasVideo) && Msg::HasVideo();
  // This runs at every update, so the button is touched only when its state differs.
  if (btn->Enabled() != ready) btn->SetEnabled(ready);
}

void ShopWnd::OnFreeBtn() {
  if (!_Exist() || _Asking) return;
  // The amount is fixed at the click, so a video count that changes later does not alter this
  // payment. The claim is marked before the flight, so closing while the coins fly brings no
  // offer; the label shows the current reward once they land.
  CoinFlight::PayForVideo(
      ShopMgr::FreeVideoReward(), Child(_Wnd.get(), "_BtmPanel/AdsBtn/freeNumLab"), *this, alive_, &_Asking,
      [this] { _Claimed = true; }, [this] { RefreshReward(); });
}

void ShopWnd::CloseForTurn() {
  // Must be set before Close, because OnClose reads it.
  turning_ = true;
  Close();
}

bool ShopWnd::OnClose() {
  // Worked out before turning_ is reset, but sent only after the base class has closed the shop.
  // An unclaimed visit with a video ready leads to the offer; a claim or a turn of the phone does
  // not.
  const bool offer = !_Claimed && !turning_ && Msg::HasHandler(MsgID::HasVideo) && Msg::HasVideo();
  turning_ = false;
  UIBase::OnClose();
  if (offer) Msg::Send(MsgID::OpenFreeCoins);
  return true;
}
