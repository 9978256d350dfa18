// Automation commands of the board: where a place and a card are drawn.
#include <any>
#include <string>

#include "core/Msg.h"
#include "core/MsgID.h"
#include "engine/Automation.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "spider/board/CardDealer.h"
#include "spider/board/GameCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/CardTypes.h"
#include "spider/window/CardEventListen.h"
#include "spider/window/CardMainWnd.h"
#include "spider/window/CardUI.h"
#include "spider/window/CardUpdate.h"
#include "spider/window/SpiderAutomation.h"

namespace {
// Takes the exact upper-case word or its digit: "2" and "DESK_TOP" agree, while "desk_top" throws.
// The error text goes back to whoever sent the command.
CARD_TYPE AreaOf(const std::string& word) {
  if (word == "DEAL" || word == "1") return CARD_TYPE::DEAL;
  if (word == "DESK_TOP" || word == "2") return CARD_TYPE::DESK_TOP;
  if (word == "COLLECT" || word == "3") return CARD_TYPE::COLLECT;
  throw engine::AutomationError("unknown area \"" + word + "\" (DEAL, DESK_TOP, COLLECT or 1..3)");
}

// Throws on an unknown word, so a mistyped kind stops the command before any deal starts.
START_STATUS DealKindOf(const std::string& word) {
  if (word == "winnable") return START_STATUS::LIVING;
  if (word == "random") return START_STATUS::RANDOM;
  if (word == "replay") return START_STATUS::REPLAY;
  if (word == "challenge") return START_STATUS::CHALLENGE;
  throw engine::AutomationError("unknown deal \"" + word + "\" (winnable, random, replay or challenge)");
}
}  // namespace

// The newgame and board commands capture this, so they may run only while this listener is alive.
void CardEventListen::RegisterAutomation() {
  SpiderAutomation::Register();
  engine::Automation::Register("pos", [](const std::vector<std::string>& args) -> engine::json {
    if (args.empty()) throw engine::AutomationError("usage: pos AREA [A [B]]");
    const CARD_TYPE area = AreaOf(args[0]);
    // Left-out arguments become 0 for A and -1 for B: "pos DESK_TOP 3" asks for GetPos(DESK_TOP,
    // 3, -1).
    const int a = args.size() > 1 ? static_cast<int>(engine::Automation::ParseInt(args[1], "A")) : 0;
    const int b = args.size() > 2 ? static_cast<int>(engine::Automation::ParseInt(args[2], "B")) : -1;
    const Vec2 p = PositionMgr::GetPos(area, a, b);
    return {{"x", p.x}, {"y", p.y}};
  });
  engine::Automation::Register("card", [](const std::vector<std::string>& args) -> engine::json {
    if (args.size() != 1) throw engine::AutomationError("usage: card ID");
    const int id = static_cast<int>(engine::Automation::ParseInt(args[0], "ID"));
    // Ids cover two packs of 52 cards, 0 to 103; 104 is refused before the pool is searched.
    if (id < 0 || id > 103) throw engine::AutomationError("card id must be 0..103");
    auto* view = dynamic_cast<GameCard*>(CardPools::Find(id));
    // A card without a view is an ordinary answer, not an error. The reply then has no position,
    // size, status or glow, so a script should read "view" first.
    if (!view || !view->_Com) return {{"id", id}, {"view", false}, {"visible", false}};
    const gui::Rect r = view->_Com->RootRect();
    return {{"id", id},
            {"view", true},
            {"visible", view->_Com->IsOnStageVisible()},
            {"x", r.x},
            {"y", r.y},
            {"width", r.width},
            {"height", r.height},
            {"status", view->_Controller ? view->_Controller->SelectedIndex() : -1},
            {"glow", view->EffectVisible()}};
  });
  // A new deal the way the game starts one (the first deal after loading is
  // a winnable one): the same message, so the suits follow the settings.
  engine::Automation::Register("newgame", [this](const std::vector<std::string>& args) -> engine::json {
    if (args.size() > 1) throw engine::AutomationError("usage: newgame [winnable|random|replay|challenge]");
    // With no argument the deal is a winnable one.
    const START_STATUS kind = args.empty() ? START_STATUS::LIVING : DealKindOf(args[0]);
    CardMainWnd* wnd = Current();
    if (!wnd || !wnd->_CardArray) throw engine::AutomationError("no board yet: the game window opens after loading");
    // OnStart turns the int back into a START_STATUS. Its null answer, given when the board or
    // payload is missing, is reported here as an error rather than as a deal.
    if (!Msg::Send(MsgID::CARD01_START, static_cast<int>(kind)))
      throw engine::AutomationError("the board refused the new deal");
    return {{"dealKind", static_cast<int>(kind)}};
  });
  engine::Automation::Register("board", [this](const std::vector<std::string>&) -> engine::json {
    CardMainWnd* wnd = Current();
    // Every later use of wnd is guarded by this flag, so the command also answers before the
    // window exists: the flags are false, the name is empty and the row's positions are left out.
    const bool open = wnd && wnd->_Exist();
    engine::json buttons = engine::json::array();
    engine::json reply = {{"window", open ? wnd->_WndName() : std::string()},
                          {"showing", open && wnd->Showing()},
                          {"idle", open && wnd->_CardUpdate && wnd->_CardUpdate->Idle()},
                          {"views", CardPools::Count()}};
    int glowing = 0;
    // Walks all 104 ids, as views may exist for only some of them; an id without a view adds
    // nothing.
    for (int id = 0; id < 104; ++id)
      if (auto* view = dynamic_cast<GameCard*>(CardPools::Find(id)); view && view->EffectVisible()) ++glowing;
    reply["glowing"] = glowing;
    reply["stockGlow"] = open && wnd->_CardDealer && wnd->_CardDealer->_ShowEffect;
    if (open && wnd->_CardUI) {
      // The row's buttons left to right: the index each one acts as.
      for (gui::Button* b : wnd->_CardUI->_Btns) {
        // The pointer form of any_cast gives null instead of throwing when the data isn't an int.
        // Such a button, or a null one, is listed as -1 so the others keep their places: data of
        // 0, none and 2 gives [0, -1, 2].
        const int* index = b ? std::any_cast<int>(&b->Data()) : nullptr;
        buttons.push_back(index ? *index : -1);
      }
      // Each position is added only if its control exists, so a missing key means no such control,
      // not a position of 0.
      if (wnd->_CardUI->_Task) reply["taskX"] = wnd->_CardUI->_Task->RootRect().x;
      if (wnd->_CardUI->_Mobang) reply["wandX"] = wnd->_CardUI->_Mobang->RootRect().x;
      if (wnd->_CardUI->_Dealer) reply["dealerX"] = wnd->_CardUI->_Dealer->RootRect().x;
      if (wnd->_CardUI->_Collect) reply["collectX"] = wnd->_CardUI->_Collect->RootRect().x;
      // The undo button's controller "alpha": 0 lit, 1 dimmed.
      if (gui::Controller* undo = wnd->_CardUI->_BackUpAlpha) reply["undo"] = undo->SelectedIndex();
    }
    // Set outside the block above, so a closed window still reports an empty list.
    reply["buttons"] = std::move(buttons);
    return reply;
  });
}
