#include "spider/board/CardArray.h"

#include "spider/board/BoardGestures.h"

#include <cmath>
#include <limits>

#include "gui/Component.h"
#include "gui/Tween.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardRefresh.h"
#include "spider/rules/Clips.h"
#include "spider/rules/SpiderBus.h"

CardArray::CardArray() {
  for (int c = 0; c < CardArea::Columns; ++c) _Array[c] = std::make_unique<SingleArray>(c);
}

void CardArray::Bind(gui::Component* wnd) {
  _Wnd = wnd;
  gui::Object* top = wnd ? wnd->GetChild("_DeskTop") : nullptr;
  _TopCom = top ? top->AsComponent() : nullptr;
  for (auto& column : _Array) column->Bind(_TopCom);
  if (_TopCom) {
    _TopCom->OffAll(gui::EventType::Drop);
    _TopCom->On(gui::EventType::Drop, [this](gui::EventContext& ctx) {
      ctx.StopPropagation();
      if (BoardGestures::OnDrop) BoardGestures::OnDrop(ColumnAt(ctx.Position().x), ctx);
    });
  }
}

int CardArray::ColumnAt(float rootX) const {
  int best = 0;
  float bestDist = std::numeric_limits<float>::max();
  for (int c = 0; c < CardArea::Columns; ++c) {
    const float d = std::fabs(_Array[c]->_GlobalPos.x - rootX);
    if (d < bestDist) {
      bestDist = d;
      best = c;
    }
  }
  return best;
}

void CardArray::DealIn() {
  CardRefresh::StatusAll();
  for (auto& column : _Array) column->SetNumItems(0);
  CardCore01::HoldBoard(CardCore01::HOLD_DEAL_IN, true);
  for (int c = 0; c < CardArea::Columns; ++c) _Array[c]->DealIn(0.05 * c);
  SpiderBus::Sound(Clip::kDeal);
  // A new game started during the deal-in has a deal-in of its own: only
  // the latest one frees the board and turns the cards.
  const unsigned run = ++_DealInRun;
  gui::Tween::DelayedCall(1.2, [this, run] {
    if (run != _DealInRun) return;
    CardCore01::HoldBoard(CardCore01::HOLD_DEAL_IN, false);
    RefreshAll();
  });
}

void CardArray::Dealer() {
  for (auto& column : _Array) column->Dealer();
}

void CardArray::RefreshAll() {
  for (auto& column : _Array) column->Refresh();
}

void CardArray::Refresh(int column) {
  if (column < 0) {
    RefreshAll();
    return;
  }
  if (column < CardArea::Columns) _Array[column]->Refresh();
}

void CardArray::OnlyRefresh(int column) {
  if (column < 0) {
    for (auto& c : _Array) c->_Refresh();
    return;
  }
  if (column < CardArea::Columns) _Array[column]->_Refresh();
}

void CardArray::StartTween(int column, int id) {
  if (column >= 0 && column < CardArea::Columns) _Array[column]->StartTween(id);
}

void CardArray::_Tishi(int column, int id, bool on) {
  if (on) {
    if (column >= 0 && column < CardArea::Columns) _Array[column]->ShowEffect(id);
    return;
  }
  for (auto& c : _Array) c->ShowEffect(-1);
}
