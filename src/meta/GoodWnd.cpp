/*
 * Fills the texts of the rating window and turns a click on its button into the SendGood message,
 * which GoodMgr handles, followed by closing the window.
 */
#include "meta/GoodWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "GoodWnd",
    .landscape = true,
    .children = {"_BtmPanel/_DescLab", "_BtmPanel/_GoodBtn", "_BtmPanel/_CloseBtn", "_BtmPanel/title"},
    .kinds = {{"_BtmPanel/_DescLab", "text"}, {"_BtmPanel/_GoodBtn", "button"}},
    .images = {"_RateStar"},
}};
}  // namespace

const gui::DeclaredLookups& GoodWnd::Lookups() const { return kLookups; }

void GoodWnd::ChangeLge() {
  if (!_BtmPanel) return;
  SetTitle(MutilLge::Translate("好评"));
  if (auto* desc = _BtmPanel->GetChild("_DescLab"))
    MTextFormat(desc, "如果您喜欢我们的游戏，{0}请给我们好评！", {"\n"});
  if (auto* btn = _BtmPanel->GetChild("_GoodBtn")) MText(btn, "好评");
}

bool GoodWnd::OnOpen() {
  if (_BtmPanel) {
    if (auto* btn = _BtmPanel->GetChild("_GoodBtn"))
      btn->OnClick([this](gui::EventContext&) {
        // A further click while the window is closing must not send the player to the store a
        // second time.
        if (IsClosing()) return;
        Msg::Send(MsgID::SendGood);
        Close();
      });
  }
  return UIBase::OnOpen();
}
