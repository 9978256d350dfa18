#include "spider/window/SpiderAutomation.h"

#include "engine/Automation.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/CollectMgr.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/SolverWorker.h"

namespace SpiderAutomation {

nlohmann::json State() {
  using nlohmann::json;
  json reply = json::object();
  const bool hasStore = static_cast<bool>(CardCore01::_Cards);
  auto list = [hasStore](int area, int index) -> const Cards01::List* {
    return hasStore ? CardCore01::_Cards->Find(CardCore01::_Key(area, index)) : nullptr;
  };

  json stock = json::array();
  if (const auto* cards = list(CardArea::Deal, 0))
    for (const CardInfo01* card : *cards) stock.push_back(card->_id);
  reply["stock"] = std::move(stock);

  json columns = json::array();
  for (int c = 0; c < CardArea::Columns; ++c) {
    json column = json::array();
    if (const auto* cards = list(CardArea::DeskTop, c))
      for (const CardInfo01* card : *cards)
        column.push_back({{"id", card->_id}, {"up", card->_show}, {"status", static_cast<int>(card->_status)}});
    columns.push_back(std::move(column));
  }
  reply["columns"] = std::move(columns);

  json piles = json::array();
  for (int p = 0; p < CardArea::CollectPiles; ++p) {
    json pile = json::array();
    if (const auto* cards = list(CardArea::Collect, p))
      for (const CardInfo01* card : *cards) pile.push_back(card->_id);
    piles.push_back(std::move(pile));
  }
  reply["collect"] = std::move(piles);

  reply["_Start"] = CardCore01::_Start;
  reply["_IsTween"] = CardCore01::_IsTween;
  reply["_CanCollect"] = CardCore01::_CanCollect;
  reply["_Success"] = CardCore01::_Success;
  // _IsTween alone does not say the board is still: a tap's flight does not
  // raise it, and any refresh clears it while a collection or the wand plays.
  reply["flights"] = TweenMgr::Playing();
  reply["collecting"] = CollectMgr::_Inst && CollectMgr::_Inst->Collecting();
  reply["wand"] = PlayerPrefsGame::_MobangTween;
  reply["undoing"] = CardPath::_Backing;
  // Whether undo, deal, hint and the wand would wait now (the flag, an
  // animation's hold, an undo or the wand).
  reply["busy"] = CardCore01::Busy();
  reply["score"] = PlayerPrefsGame::_Scroe();
  reply["moves"] = PlayerPrefsGame::_Step();
  reply["seconds"] = PlayerPrefsGame::_Time();
  const COLOR_TYPE colors = PlayerPrefsGame::_CurColor();
  reply["suits"] = colors == COLOR_TYPE::FOUR ? 4 : colors == COLOR_TYPE::TWO ? 2 : 1;
  reply["dealKind"] = PlayerPrefsGame::_StartStatus();
  reply["wands"] = PlayerPrefsGame::_MoBangNumber();
  reply["unlimitedWands"] = PlayerPrefsGame::_Unlimited();
  reply["undoDepth"] = CardPath::Depth();
  reply["canReplay"] = CardCore01::_CanReplay();
  // The solver's thread has work queued or under way (certifying a deal,
  // looking for a winning line).
  reply["solving"] = SolverWorker::Working();
  return reply;
}

void Register() {
  engine::Automation::Register("state", [](const std::vector<std::string>& args) -> nlohmann::json {
    if (!args.empty()) throw engine::AutomationError("usage: state");
    return State();
  });
}

}  // namespace SpiderAutomation
