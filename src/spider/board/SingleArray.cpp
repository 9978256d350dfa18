/*
 * Lays out one column of the board, squeezing it to the room left, and runs its turn-up and
 * deal-in animations. A refresh goes through SetCardStatus, which sorts out the run statuses, then
 * SetNumItems, which renders the cards and hides those past the count, then SetHeight, which
 * places them all. That order matters because both rendering and gaps read the statuses. Cards
 * come from CardCore01 and views from CardPools by card id. Animation callbacks capture this
 * object, so it has to outlive them.
 */
#include "spider/board/SingleArray.h"

#include <algorithm>
#include <memory>
#include <string>

#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/board/GameCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/rules/CardChecking.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/ICardAnimator.h"

namespace {
constexpr float kHideGap = 8, kHideGapTight = 4;
constexpr float kMaskGap = 45, kMaskGapTight = 20;
constexpr float kRunStartGap = 50;  // the movable run set a little apart from the masked cards
}  // namespace

// Both the status of the card and that of the next one count: a masked card keeps 45 to another
// masked card but 50 to the first movable one. In mode ALL, s scales the steps of the movable run
// and t the masked gaps.
float SingleArray::Gap(STATUS upper, STATUS lower, Mode mode, float s, float t, int inferHeight) {
  const float infer = static_cast<float>(inferHeight);
  switch (upper) {
    case STATUS::HIDE: return mode == Mode::NONE ? kHideGap : kHideGapTight;
    case STATUS::SHOW: return mode == Mode::ALL ? s * infer : infer;
    case STATUS::SHOW_MASK:
      if (lower == STATUS::SHOW) return mode == Mode::ALL ? s * kRunStartGap : kRunStartGap;
      if (mode == Mode::MASK) return s * kMaskGap;
      if (mode == Mode::ALL) return t * kMaskGapTight;
      return kMaskGap;
    default: return mode == Mode::ALL ? s * infer : infer;
  }
}

SingleArray::Layout SingleArray::Compute(const std::vector<STATUS>& st, float available, int inferHeight) {
  Layout out;
  Compute(st, available, inferHeight, out);
  return out;
}

void SingleArray::Compute(const std::vector<STATUS>& st, float available, int inferHeight, Layout& out) {
  out.mode = Mode::NONE;
  out.s = out.t = 1;
  const float infer = static_cast<float>(inferHeight);
  const size_t n = st.size();
  // Column lengths at three tightnesses: N with full gaps, H with face-down gaps cut from 8 to 4,
  // M with masked gaps cut from 45 to 20 as well.
  float N = 0, H = 0, M = 0;
  for (size_t i = 0; i + 1 < n; ++i) {
    if (st[i] == STATUS::HIDE) {
      N += kHideGap;
      H += kHideGapTight;
      M += kHideGapTight;
    } else if (st[i + 1] == STATUS::SHOW_MASK) {
      N += kMaskGap;
      H += kMaskGap;
      M += kMaskGapTight;
    } else if (st[i + 1] == STATUS::SHOW) {
      N += infer;
      H += infer;
      M += infer;
    }
  }
  // Takes the loosest mode that fits. Two face-down, two masked and one movable card with a step
  // of 50 give N = 8 + 8 + 45 + 50 = 111, H = 103 and M = 78. Room for 120 is NONE, 105 HIDE, 90
  // MASK and 70 ALL; an exact fit goes to the tighter mode.
  out.mode = available > N ? Mode::NONE : available > H ? Mode::HIDE : available > M ? Mode::MASK : Mode::ALL;

  if (out.mode == Mode::MASK) {
    float F = 0;
    int K = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
      if (st[i] == STATUS::HIDE)
        F += kHideGapTight;
      else if (st[i + 1] == STATUS::SHOW_MASK)
        ++K;
      else if (st[i + 1] == STATUS::SHOW)
        F += infer;
    }
    // The K masked gaps share what the fixed gaps F leave. For the column above with room for 90,
    // F = 4 + 4 + 50 = 58 and K = 1, so s = 32 / 45 and the masked gap becomes 32.
    if (K > 0) out.s = std::clamp((available - F) / static_cast<float>(K) / kMaskGap, 0.f, 1.f);
  } else if (out.mode == Mode::ALL) {
    float C = 0;
    int A = 0, B = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
      if (st[i] == STATUS::HIDE)
        C += kHideGapTight;
      else if (st[i + 1] == STATUS::SHOW)
        ++A;
      else if (st[i + 1] == STATUS::SHOW_MASK)
        ++B;
    }
    const float D = kMaskGapTight * static_cast<float>(B);
    if (A > 0) {
      // First only the movable steps shrink, with masked gaps at 20. With room for 70 the same
      // column has C = 8, D = 20 and A = 1, so s = 42 / 50 = 0.84.
      out.s = (available - C - D) / (infer * static_cast<float>(A));
      if (out.s < 0.5f) {
        // Below half a step the masked gaps give way too, tied by t = 2s; solving C + tD + s *
        // infer * A = available gives this quotient. Room for 40 gives s = 32 / 90, about 0.36,
        // and t about 0.71. At s = 0.5 both formulas agree, so the spacing doesn't jump.
        out.s = (available - C) / (2 * D + infer * static_cast<float>(A));
        out.t = 2 * out.s;
      }
    } else if (D > 0) {
      // Nothing movable to squeeze: only the masked gaps give way.
      out.t = (available - C) / D;
    }
    // A board too short for any spacing still keeps the cards in order.
    out.s = std::clamp(out.s, 0.f, 1.f);
    out.t = std::clamp(out.t, 0.f, 1.f);
  }

  out.y.resize(n);
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    out.y[i] = y;
    if (i + 1 < n) y += Gap(st[i], st[i + 1], out.mode, out.s, out.t, inferHeight);
  }
}

void SingleArray::Bind(gui::Component* deskTop) {
  _Root = deskTop;
  _ListCom = deskTop ? deskTop->GetChild("n" + std::to_string(_Index + 1)) : nullptr;
  // Read from PositionMgr's table, so PositionMgr::ResetUI must have run for this window before
  // Bind.
  _StartPos = PositionMgr::Anchor(100 + _Index);
  _GlobalPos = deskTop ? deskTop->LocalToRoot(_StartPos) : _StartPos;
}

float SingleArray::Available() const {
  // Root units to the bottom of the board, less a card and the bottom
  // margin, in the columns area's card units.
  float bottom = 0;
  if (PositionMgr::_Wnd)
    bottom = PositionMgr::_Wnd->RootRect().Bottom();
  else if (gui::Root::Initialized())
    bottom = gui::Root::Get().Height();
  const Vec2 anchorRoot = _Root ? _Root->LocalToRoot(_StartPos) : _StartPos;
  // The anchor is a card's centre, so its top edge lies half a card higher. In portrait, with the
  // bottom at 1280 and the anchor at 300, top is 247.5 and 1280 - 247.5 - 105 - 250 = 677.5 root
  // units remain, about 968 card units.
  const float top = anchorRoot.y - PositionMgr::_Height / 2;
  const float rootUnits = bottom - top - PositionMgr::_Height - PositionMgr::BottomMargin();
  return rootUnits / PositionMgr::_Size;
}

void SingleArray::SetCardStatus() {
  _ClickMask = false;
  CardCore01::SortStatus(_Index);
}

void SingleArray::SetNumItems(int count) {
  _ListCount = count;
  if (!CardCore01::_Cards) return;
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, _Index);
  for (size_t i = 0; i < list.size(); ++i) {
    ICardView* view = CardPools::Get(list[i]);
    if (!view) continue;
    view->SetCard(list[i]);
    view->Render();
    // Render makes the view visible, so hiding has to come after it. Hidden cards still get a
    // place from SetHeight, which is where an arriving card is headed.
    if (static_cast<int>(i) >= count) view->Hide();
  }
  SetHeight();
}

void SingleArray::SetHeight() {
  if (!CardCore01::_Cards) return;
  _StartPos = PositionMgr::Anchor(100 + _Index);
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, _Index);
  // Kept between calls: every deal-in and move lays the columns out again.
  std::vector<STATUS>& statuses = _Statuses;
  statuses.clear();
  // A card not yet turned up takes the face-down gap whatever its run status.
  for (CardInfo01* c : list) statuses.push_back(c->_show ? c->_status : STATUS::HIDE);
  Layout& layout = _Layout;
  Compute(statuses, Available(), PositionMgr::_InferHeight, layout);
  _MyStatus = layout.mode;
  for (size_t i = 0; i < list.size(); ++i) {
    if (auto* view = dynamic_cast<GameCard*>(CardPools::Find(list[i]->_id)))
      view->SetPosition(_StartPos.x, _StartPos.y + layout.y[i]);
  }
}

void SingleArray::_Refresh() {
  SetCardStatus();
  if (!CardCore01::_Cards) return;
  SetNumItems(static_cast<int>(CardCore01::Get(CardArea::DeskTop, _Index).size()));
}

void SingleArray::Refresh() {
  if (!CardCore01::_Cards) return;
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, _Index);
  if (list.empty() || list.back()->_show) {
    _Refresh();
    return;
  }
  CardInfo01* bottom = list.back();
  CardCore01::_IsTween = true;
  // The record is face up before the animation starts, but statuses and layout wait for its end.
  // The callback clears _IsTween before Checking runs, and does both even if the column index has
  // changed and the layout is skipped.
  bottom->SetShow(true);
  const int column = _Index;
  CardAnimator::Get().Turn(*bottom, true, [this, column] {
    if (column == _Index) _Refresh();
    CardCore01::_IsTween = false;
    CardChecking::Checking();
  });
}

void SingleArray::Dealer() {
  SetCardStatus();
  if (!CardCore01::_Cards) return;
  SetNumItems(static_cast<int>(CardCore01::Get(CardArea::DeskTop, _Index).size()) - 1);
}

void SingleArray::StartTween(int id) {
  if (!CardCore01::_Cards) return;
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, _Index);
  int count = static_cast<int>(list.size());
  if (id < 0) {
    count = 0;
  } else {
    // In a column of ids 12, 40, 7, the id 40 gives a count of 1, so 12 stays visible and 40 and 7
    // are hidden.
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i]->_id == id) {
        count = static_cast<int>(i);
        break;
      }
  }
  SetNumItems(count);
}

void SingleArray::ShowEffect(int id) {
  _EffectID = id;
  if (!CardCore01::_Cards) return;
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, _Index);
  bool on = false;
  for (size_t i = 0; i < list.size(); ++i) {
    // Once set, the flag stays on for the cards below. Each view gets a value, so the glow of an
    // earlier hint goes out in the same pass.
    if (id >= 0 && list[i]->_id == id) on = true;
    if (auto* view = dynamic_cast<GameCard*>(CardPools::Find(list[i]->_id))) view->SetEffect(on, i + 1 == list.size());
  }
}

void SingleArray::DealIn(double delay, std::function<void()> done, gui::Component* layer) {
  if (!CardCore01::_Cards) {
    if (done) done();
    return;
  }
  SetCardStatus();
  // Hides every card yet lays the whole column out, so each view already knows its final place
  // when its flight starts.
  SetNumItems(0);
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, _Index);
  const int total = static_cast<int>(list.size());
  if (total == 0) {
    if (done) done();
    return;
  }
  // Each card in turn, 0.1 s apart, from above the screen to its laid-out
  // place; each landing counts one more card shown. The layer may go with
  // its window before a card starts: it is held weakly.
  auto shared = std::make_shared<std::function<void()>>(std::move(done));
  std::weak_ptr<gui::Object> flights;
  if (layer) flights = layer->Ptr();
  for (int i = 0; i < total; ++i) {
    // With no delay, the last of six cards starts at 0.5 s and lands at 0.6 s, when done runs.
    gui::Tween::DelayedCall(delay + 0.1 * i, [this, i, total, shared, flights] {
      auto land = [this, i, total, shared] {
        _ListCount = std::max(_ListCount, i + 1);
        if (i + 1 == total && *shared) (*shared)();
      };
      if (!CardCore01::_Cards) return;
      // The list is read afresh as each flight starts, since the column may have changed since the
      // deal-in was set up.
      Cards01::List& now = CardCore01::Get(CardArea::DeskTop, _Index);
      if (i >= static_cast<int>(now.size())) return;
      auto* view = dynamic_cast<GameCard*>(CardPools::Find(now[static_cast<size_t>(i)]->_id));
      if (!view || !view->_Com) {
        // A card without a view counts as landed at once, so done still runs if it is the last.
        land();
        return;
      }
      // Also attaches the view to "_DeskTop" when there is one, so the parent read below is the
      // column area of the current window.
      view->SetValue();
      const Vec2 to = view->_Pos;
      gui::Component* desk = view->_Com->Parent();
      const std::shared_ptr<gui::Object> held = flights.lock();
      gui::Component* in = held ? held->AsComponent() : nullptr;
      // The target stays in "_DeskTop" units after the change of parent, so the layer needs the
      // same origin and scale as "_DeskTop".
      if (in && desk == PositionMgr::_Root) in->AddChild(view->_Com);
      if (view->_Com->Parent()) view->_Com->SetPosition(view->_Com->Parent()->RootToLocal(PositionMgr::_Zero));
      gui::Object* card = view->_Com.get();
      view->_Com->TweenMove(to, 0.1).OnComplete([land, card, in, desk] {
        // Back on top of the column it landed in, unless a turn of the
        // phone has meanwhile moved the view to the other window.
        if (in && desk && card->Parent() == in && desk == PositionMgr::_Root) desk->AddChild(card->Ptr());
        land();
      });
    });
  }
}
