/*
 * Fills the texts of the invitation and turns a click on its button into the OnShare message,
 * which ShareMgr handles, followed by closing the window.
 */
#include "meta/ShareFriendWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "ShareFriendWnd",
    .landscape = true,
    .children = {"_BtmPanel/title", "_BtmPanel/_DescLab1", "_BtmPanel/_DescLab2", "_BtmPanel/_ShareBtn",
                 "_BtmPanel/_CloseBtn"},
    .kinds = {{"_BtmPanel/_DescLab1", "text"}, {"_BtmPanel/_DescLab2", "text"}, {"_BtmPanel/_ShareBtn", "button"}},
}};
}  // namespace

const gui::DeclaredLookups& ShareFriendWnd::Lookups() const { return kLookups; }

void ShareFriendWnd::ChangeLge() {
  if (!_BtmPanel) return;
  SetTitle(MutilLge::Translate("与朋友一起玩！"));
  // Each element is looked up on its own, so an absent one does not keep the others from being
  // translated.
  if (auto* d1 = _BtmPanel->GetChild("_DescLab1")) MText(d1, "一起玩游戏，放松您的大脑！");
  if (auto* d2 = _BtmPanel->GetChild("_DescLab2")) MText(d2, "这是一个很棒的游戏！");
  if (auto* btn = _BtmPanel->GetChild("_ShareBtn")) MText(btn, "现在分享！");
}

bool ShareFriendWnd::OnOpen() {
  if (_BtmPanel) {
    if (auto* btn = _BtmPanel->GetChild("_ShareBtn"))
      btn->OnClick([this](gui::EventContext&) {
        // A further click while the window is closing would share again and count the daily task
        // twice.
        if (IsClosing()) return;
        Msg::Send(MsgID::OnShare);
        Close();
      });
  }
  return UIBase::OnOpen();
}
