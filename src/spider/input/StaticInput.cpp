#include "spider/input/StaticInput.h"

#include <any>

#include "core/Msg.h"
#include "engine/Time.h"
#include "gui/Button.h"
#include "gui/Event.h"
#include "gui/Transition.h"
#include "spider/board/BoardGestures.h"
#include "spider/board/GameCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/input/StaticDrag.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardInfo01.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/Clips.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/SpiderBus.h"

namespace {
// The dragged record. An undo may have put a whole snapshot back while the
// finger was down (a key press, a second finger), so the record is looked
// up again by the id picked up rather than trusted from the payload.
CardInfo01* RecordOf(const gui::EventContext& ctx) {
  const std::any& data = const_cast<gui::EventContext&>(ctx).Data();
  const auto* p = std::any_cast<CardInfo01*>(&data);
  if (!p || !*p) return nullptr;
  if (StaticInput::_Array.empty() || !CardCore01::_Cards) return *p;
  return CardCore01::FindCard(StaticInput::_Array.front());
}

// Hide the views of the run from `card` down (the flight or agent shows it).
void HideRun(const std::vector<int>& ids) {
  for (int id : ids)
    if (ICardView* view = CardPools::Find(id)) view->Hide();
}

// The top-left corner of a card whose centre is at `centre`.
Vec2 TopLeft(Vec2 centre) { return centre - Vec2{PositionMgr::_Width / 2, PositionMgr::_Height / 2}; }
Vec2 Centre(Vec2 topLeft) { return topLeft + Vec2{PositionMgr::_Width / 2, PositionMgr::_Height / 2}; }

// Where the dragged run's top card lies as it is let go: the finger less the
// point of the card it holds.
Vec2 DroppedTopLeft(const gui::EventContext& ctx) {
  const StaticDrag& drag = StaticDrag::Inst();
  const Vec2 finger = ctx.Position();
  return {finger.x - drag._TouchPos.x * PositionMgr::_Size, finger.y - drag._TouchPos.y * PositionMgr::_Size};
}
}  // namespace

double StaticInput::Now() { return engine::Time::SinceStart(); }

void StaticInput::Install() {
  BoardGestures::OnClick = [](GameCard* card, gui::EventContext& ctx) { _OnClick(card, ctx); };
  BoardGestures::OnDragStart = [](GameCard* card, gui::EventContext& ctx) { _OnDragStart(card, ctx); };
  BoardGestures::OnDrop = [](int column, gui::EventContext& ctx) { _OnDrop(column, ctx); };
}

void StaticInput::Reset() {
  _Array.clear();
  _Lock = -1000;
  StaticDrag::Inst().Cancel();
}

bool StaticInput::_OnDragStart(GameCard* view, gui::EventContext& ctx) {
  ctx.PreventDefault();
  ctx.StopPropagation();
  Msg::Send(MsgID::CARDO1_CLICK_CARD);
  PromptTool::Break();
  if (!view || !view->_CardInfo || !view->_Com) return false;
  CardInfo01& card = *view->_CardInfo;
  StaticDrag& drag = StaticDrag::Inst();
  if (drag.Dragging() || Now() - _Lock <= kLock) return false;
  // An undo puts a whole snapshot back when it lands; a move made meanwhile
  // would be lost and leave a stray snapshot on the undo stack.
  if (CardPath::_Backing) return false;
  if (card._type != CARD_TYPE::DESK_TOP || card._status != STATUS::SHOW || !card._show) return false;
  _Array = TweenMgr::RunOf(card);
  const Vec2 grab = view->_Com->RootToLocal(ctx.Position());
  drag._sourceData = &card;
  drag.SetValue(_Array);
  if (!drag.StartDrag(nullptr, grab.x, grab.y, ctx.TouchId())) {
    _Array.clear();
    return false;
  }
  _Lock = Now();
  SpiderBus::Sound(Clip::kMoveCard);
  HideRun(_Array);
  return true;
}

bool StaticInput::Match(float x, float y, const CardInfo01& card, CardInfo01*& target) {
  target = nullptr;
  if (!CardCore01::_Cards) return false;
  const float w = PositionMgr::_Width;
  const float h = PositionMgr::_Height;
  for (int c = 0; c < CardArea::Columns; ++c) {
    if (card._type == CARD_TYPE::DESK_TOP && c == card._slot) continue;
    Cards01::List& list = CardCore01::Get(CardArea::DeskTop, c);
    CardInfo01* candidate = list.empty() ? CardCore01::_EmptyCard(CardArea::DeskTop, c) : list.back();
    const Vec2 p = TopLeft(PositionMgr::GetPos(CARD_TYPE::DESK_TOP, c, candidate->_id));
    if (x < p.x || x >= p.x + w) continue;
    // The first column under x decides alone.
    if (y > p.y - h && y < p.y + 1.5f * h && PromptTool::InArray(card, *candidate)) {
      target = candidate;
      return true;
    }
    return false;
  }
  return false;
}

void StaticInput::Land(int cardId, int targetColumn, bool toEmpty) {
  // Taps and drags are not held off by other animations, so the board may
  // have changed while the run was in the air: move only what still fits.
  const int onto = toEmpty ? -1 : CardCore01::kAnyBottom;
  if (CardCore01::PlayMove(cardId, targetColumn, onto) == CardCore01::Refusal::None) return;
  SpiderBus::Refresh();
}

void StaticInput::FlyBack(CardInfo01& card, Vec2 fromTopLeft) {
  TweenMgr::Tween_4(
      card, 0.2, 0, [] { SpiderBus::Refresh(); }, Centre(fromTopLeft), TweenMgr::PosOf(card));
}

void StaticInput::_OnDrop(int column, gui::EventContext& ctx) {
  (void)column;
  if (!std::any_cast<CardInfo01*>(&ctx.Data())) return;  // not a run of cards
  ctx.StopPropagation();
  CardInfo01* card = RecordOf(ctx);
  if (!card) {
    SpiderBus::Refresh();
    return;
  }
  const Vec2 at = DroppedTopLeft(ctx);
  const float x = at.x, y = at.y;
  SpiderBus::Sound(Clip::kMoveCard);
  CardInfo01* target = nullptr;
  if (card->_type == CARD_TYPE::DESK_TOP &&
      (Match(x, y, *card, target) || Match(x + PositionMgr::_Width, y, *card, target))) {
    const int id = card->_id;
    const int to = target->_slot;
    const bool toEmpty = target->_id < 0;
    TweenMgr::Tween_4(
        *card, 0.2, 0, [id, to, toEmpty] { Land(id, to, toEmpty); }, Centre({x, y}), TweenMgr::After(*target));
    return;
  }
  FlyBack(*card, {x, y});
}

void StaticInput::_EmptyDrop(gui::EventContext& ctx) {
  if (!std::any_cast<CardInfo01*>(&ctx.Data())) return;
  ctx.StopPropagation();
  CardInfo01* card = RecordOf(ctx);
  if (!card) {
    SpiderBus::Refresh();
    return;
  }
  SpiderBus::Sound(Clip::kMoveCard);
  FlyBack(*card, DroppedTopLeft(ctx));
}

bool StaticInput::TapMove(CardInfo01& card) {
  PromptTool::Break();
  if (Now() - _Lock <= kLock || !SettingInfo::_ClickMove() || StaticDrag::Inst().Dragging()) return false;
  if (CardPath::_Backing || card._type != CARD_TYPE::DESK_TOP) return false;
  CardInfo01* target = nullptr;
  if (!PromptTool::Loop(card, card._slot, target) || !target) return false;
  _Lock = Now();
  const int id = card._id;
  const int to = target->_slot;
  const bool toEmpty = target->_id < 0;
  TweenMgr::Tween_3(card, *target, 0.2, 0, [id, to, toEmpty] { Land(id, to, toEmpty); });
  return true;
}

bool StaticInput::_OnClick(GameCard* view, gui::EventContext& ctx) {
  ctx.StopPropagation();
  Msg::Send(MsgID::CARDO1_CLICK_CARD);
  if (!view || !view->_CardInfo) return false;
  CardInfo01& card = *view->_CardInfo;
  if (card._status != STATUS::SHOW || !card._show) {
    SpiderBus::Sound(Clip::kButton);
    return false;
  }
  const std::vector<int> run = TweenMgr::RunOf(card);
  if (!TapMove(card)) {
    SpiderBus::Sound(Clip::kCannotMove);
    for (int id : run)
      if (auto* v = dynamic_cast<GameCard*>(CardPools::Find(id)); v && v->_Tran) v->_Tran->Play();
    return false;
  }
  HideRun(run);
  SpiderBus::Sound(Clip::kButton);
  return true;
}
