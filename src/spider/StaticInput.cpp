// Plain input until the drag-and-drop with its flights takes over: a tap on
// a movable card moves its run to the best accepting column, a drag simply
// follows the finger and is laid back at its column when it lands.
#include "spider/StaticInput.h"

#include "gui/Event.h"
#include "spider/CardCore01.h"
#include "spider/GameCard.h"
#include "spider/PromptTool.h"
#include "spider/SettingInfo.h"

void StaticInput::_OnClick(GameCard* card, gui::EventContext& ctx) {
  (void)ctx;
  if (!card || !card->_CardInfo || CardCore01::_IsTween || !CardCore01::_Start) return;
  CardInfo01* record = card->_CardInfo;
  if (record->_type != CARD_TYPE::DESK_TOP || record->_status != STATUS::SHOW || !SettingInfo::_ClickMove()) return;
  PromptTool::Break();
  CardInfo01* target = nullptr;
  if (PromptTool::Loop(*record, record->_slot, target) && target) CardCore01::Add(record, target);
}

void StaticInput::_OnDragStart(GameCard* card, gui::EventContext& ctx) {
  (void)card;
  // Without the drag agent a drag is not a move.
  ctx.PreventDefault();
}

void StaticInput::_OnDrop(int column, gui::EventContext& ctx) {
  (void)column;
  (void)ctx;
}

void StaticInput::_EmptyDrop(gui::EventContext& ctx) { (void)ctx; }
