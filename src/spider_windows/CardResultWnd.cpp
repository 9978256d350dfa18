/*
 * Shows the last win from WinRecord and leads the player on when the window closes. Opening wires
 * the buttons and, if the win carries a reward ticket, starts a timer that sends the coins flying.
 * Closing normally releases the reward and sends the message for the next step, while a close for
 * a screen turn does neither, so the same win can be shown again.
 */
#include "spider_windows/CardResultWnd.h"

#include <string>

#include "core/Msg.h"
#include "data/MText.h"
#include "engine/Random.h"
#include "gui/Component.h"
#include "meta/CoinFlight.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardStep.h"
#include "spider_windows/WinRecord.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "ResultWnd",
    .landscape = true,
    .children = {"_CoinBtn", "_BtmPanel/title", "_BtmPanel/score", "_BtmPanel/step", "_BtmPanel/time",
                 "_BtmPanel/reward", "_BtmPanel/rewardHead", "_BtmPanel/_Time", "_BtmPanel/_Step", "_BtmPanel/_History",
                 "_BtmPanel/_CoinImage", "_BtmPanel/rank", "_BtmPanel/goShop", "_BtmPanel/close"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/score", "text"},
              {"_BtmPanel/step", "text"},
              {"_BtmPanel/time", "text"},
              {"_BtmPanel/reward", "text"},
              {"_BtmPanel/_History", "text"},
              {"_BtmPanel/rank", "button"},
              {"_BtmPanel/goShop", "button"},
              {"_BtmPanel/close", "button"}},
}};

// Null comes back for a missing window or path, so callers that use the result themselves must
// test it.
gui::Object* Child(gui::Component* wnd, const char* path) { return wnd ? wnd->GetChildByPath(path) : nullptr; }
// The magic-wand shop 7 times in 9, else the card themes.
constexpr int kShopDraws = 9;
constexpr int kWandShopDraws = 7;
}  // namespace

const gui::DeclaredLookups& CardResultWnd::Lookups() const { return kLookups; }

CardResultWnd::CardResultWnd() = default;
CardResultWnd::~CardResultWnd() {
  *alive_ = false;
  // The timer's callback holds a bare pointer to this window, so it must not outlive it.
  rewardTimer_.Kill();
}

void CardResultWnd::ChangeLge() {
  if (!_Exist()) return;
  gui::Component* w = _Wnd.get();
  const WinRecord& r = WinRecord::Last();
  SetTitle(MutilLge::Translate("恭喜你！"));
  SetElementText(Child(w, "_BtmPanel/score"), std::to_string(r.score));
  SetElementText(Child(w, "_BtmPanel/step"), std::to_string(r.moves));
  SetElementText(Child(w, "_BtmPanel/time"), CardStep::_STime(r.seconds));
  SetElementText(Child(w, "_BtmPanel/reward"), "+" + std::to_string(r.reward));
  MText(Child(w, "_BtmPanel/rewardHead"), "奖励");
  MText(Child(w, "_BtmPanel/_Time"), "时间");
  MText(Child(w, "_BtmPanel/_Step"), "移动");
  MTextFormat(Child(w, "_BtmPanel/_History"), "历史记录:{0}", {std::to_string(r.best)});
  MText(Child(w, "_BtmPanel/close"), "完成");
  MText(Child(w, "_BtmPanel/goShop"), "购买主题或魔棒");
  MText(Child(w, "_BtmPanel/rank"), "排行榜");
}

bool CardResultWnd::OnOpen() {
  // A leftover flag would make the next ordinary close end without leading on.
  _Turning = false;
  gui::Component* w = _Wnd.get();
  if (auto* b = Child(w, "_BtmPanel/rank")) b->OnClick([] { Msg::Send(MsgID::OpenSourcePhb); });
  if (auto* b = Child(w, "_BtmPanel/goShop")) {
    b->OnClick([] {
      // Draws 0 to 6 open the wand shop, 7 and 8 the card themes.
      if (engine::Random::Range(0, kShopDraws) < kWandShopDraws)
        Msg::Send(MsgID::OpenMagicShop);
      else
        Msg::Send(MsgID::OpenCardTheme);
    });
  }
  if (auto* b = Child(w, "_BtmPanel/close")) b->OnClick([this] { OnCloseBtn(nullptr); });
  UIBase::OnOpen();
  rewardTimer_.Kill();
  // With ticket 0 no flight is scheduled. Opening again after a turn starts the full delay anew if
  // the ticket is still set.
  if (WinRecord::Last().ticket != 0) rewardTimer_ = gui::Tween::DelayedCall(kRewardDelay, [this] { FlyReward(); });
  return true;
}

void CardResultWnd::FlyReward() {
  // Tested again because the window or the ticket may be gone by the time the delay ends.
  if (!_Exist() || WinRecord::Last().ticket == 0) return;
  auto* from = Child(_Wnd.get(), "_BtmPanel/_CoinImage");
  // The flight starts at the middle of the coin image: for one 40 by 40, local point (20, 20)
  // converted to root coordinates. Without the image it starts from a default Vec2.
  const Vec2 start = from ? from->LocalToRoot({from->Width() * 0.5f, from->Height() * 0.5f}) : Vec2{};
  const int ticket = WinRecord::Last().ticket;
  CoinFlight::Fly(ticket, start, *this, [] { WinRecord::ReleaseReward(); });
}

void CardResultWnd::CloseForTurn() {
  if (!_Exist()) return;
  // Must be set before OnClose, which reads it to choose between the two ways of closing.
  _Turning = true;
  // At once, without the closing transition: the owner opens the
  // results again in the new layout right after.
  OnClose();
}

bool CardResultWnd::OnClose() {
  rewardTimer_.Kill();
  // Copied and cleared before the base class closes, so the flag serves this one close only.
  const bool turning = _Turning;
  _Turning = false;
  UIBase::OnClose();
  if (turning) return true;
  // Closed before the flight landed: the counter shows the reward now.
  WinRecord::ReleaseReward();
  // The message goes out before the _Start test below, so a game started while it is handled is
  // not cleared either.
  Msg::Send(WinRecord::Last().challenge ? MsgID::Challenge : MsgID::OpenCardNewGame);
  // A new game started while the results were up is not the won one.
  if (!CardCore01::_Start) CardCore01::Clear();
  return true;
}
