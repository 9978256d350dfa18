/*
 * Shows a congratulation for kShowSeconds, then sends CARD01_SUCCESS with GREETED and closes
 * itself. OnOpen arms a delayed call to Finish, which a direct caller may reach earlier; finished_
 * lets just the first arrival send the message.
 */
#include "spider_windows/CardWinWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "spider/rules/CardTypes.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "SuccessWnd",
    .landscape = true,
    .children = {"_BtmPanel/win"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/win", "text"}},
}};
}  // namespace

const gui::DeclaredLookups& CardWinWnd::Lookups() const { return kLookups; }

CardWinWnd::CardWinWnd() = default;
CardWinWnd::~CardWinWnd() { timer_.Kill(); }

void CardWinWnd::ChangeLge() {
  if (!_Exist()) return;
  MText(_Wnd->GetChildByPath("_BtmPanel/win"), "恭喜你！");
}

bool CardWinWnd::OnOpen() {
  finished_ = false;
  Msg::PlaySound("收牌后结算");
  timer_.Kill();
  timer_ = gui::Tween::DelayedCall(kShowSeconds, [this] { Finish(); });
  return UIBase::OnOpen();
}

void CardWinWnd::Finish() {
  timer_.Kill();
  if (finished_) return;
  // Set before the send, so that a Finish reached again from inside Msg::Send returns at the check
  // above.
  finished_ = true;
  Msg::Send(MsgID::CARD01_SUCCESS, static_cast<int>(SUCCESS_STATUS::GREETED));
  Close();
}

bool CardWinWnd::OnClose() {
  timer_.Kill();
  return UIBase::OnClose();
}
