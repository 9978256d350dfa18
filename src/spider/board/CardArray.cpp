#include "spider/board/CardArray.h"

#include "spider/board/BoardGestures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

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

namespace {
constexpr const char* kDealLayer = "_DealLayer";
}

gui::Component* CardArray::DealLayer() {
  if (!_Wnd || !_TopCom || _TopCom->Parent() != _Wnd) return nullptr;
  gui::Object* panel = _Wnd->GetChild("_BtmPanel");
  gui::Object* bar = panel && panel->AsComponent() ? panel->AsComponent()->GetChild("topbar") : nullptr;
  if (!bar) return nullptr;
  gui::Object* found = _Wnd->GetChild(kDealLayer);
  gui::Component* clip = found ? found->AsComponent() : nullptr;
  if (!clip) {
    auto made = std::make_shared<gui::Component>();
    made->SetName(kDealLayer);
    made->SetOverflow(gui::Overflow::Hidden);
    // Never in the way of a touch: the flying cards take none either.
    made->SetTouchable(false);
    made->AddChild(std::make_shared<gui::Component>());
    clip = made.get();
    // Right over the columns, under the stock, the collect place and the
    // buttons, where the flights have always been.
    _Wnd->AddChildAt(std::move(made), _Wnd->GetChildIndex(_TopCom) + 1);
  }
  gui::Object* inner = clip->GetChildAt(0);
  if (!inner) return nullptr;
  // The bar, the columns' place and the hand setting may have changed since
  // the last deal-in: measured again every time.
  const float top = _Wnd->RootToLocal(bar->LocalToRoot({0, bar->Height()})).y;
  clip->SetPosition(0, top);
  clip->SetSize(_Wnd->Width(), std::max(0.f, _Wnd->Height() - top));
  inner->SetPosition(clip->RootToLocal(_TopCom->LocalToRoot({0, 0})));
  inner->SetScale(_TopCom->Scale());
  return inner->AsComponent();
}

void CardArray::DealIn() {
  CardRefresh::StatusAll();
  for (auto& column : _Array) column->SetNumItems(0);
  CardCore01::HoldBoard(CardCore01::HOLD_DEAL_IN, true);
  gui::Component* layer = DealLayer();
  for (int c = 0; c < CardArea::Columns; ++c) _Array[c]->DealIn(0.05 * c, {}, layer);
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
