#include "spider/rules/PromptTool.h"

#include <algorithm>
#include <string>

#include "engine/Random.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/Clips.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/SpiderBus.h"

namespace {
constexpr int kDesk = CardArea::DeskTop;

Cards01::List& Column(int c) { return CardCore01::Get(kDesk, c); }

// The column holds a face-up movable king of that colour.
bool HasShowKing(const Cards01::List& list, int color) {
  for (const CardInfo01* card : list)
    if (card->_status == STATUS::SHOW && card->Number() == 12 && card->Color() == color) return true;
  return false;
}

// The record a move names: the card by id in its column, or the placeholder.
CardInfo01* Resolve(int area, int slot, int id) { return CardCore01::Get(slot, id, area); }
}  // namespace

MoveAB::MoveAB(const CardInfo01& a, const CardInfo01& b)
    : _A_TYPE(a.Area()),
      _B_TYPE(b.Area()),
      _A_ID(a._id),
      _B_ID(b._id),
      _A_SLOT(a._slot),
      _B_SLOT(b._slot),
      _A_COLOR(a.Color()),
      _B_COLOR(b.Color()) {}

bool PromptTool::InArray(const CardInfo01& card, const CardInfo01& target) {
  if (target._type != CARD_TYPE::DESK_TOP) return false;  // collect piles take no dragged run
  if (target._id < 0) return true;
  return card.Number() + 1 == target.Number();
}

bool PromptTool::Useful(const CardInfo01& p, const CardInfo01& q) {
  if (p._status != STATUS::SHOW) return false;
  const Cards01::List& list = Column(p._slot);
  const auto at = std::find(list.begin(), list.end(), &p);
  if (at == list.end()) return false;
  const bool first = at == list.begin();
  const CardInfo01* above = first ? nullptr : *(at - 1);
  if (q._id >= 0) {
    if (HasShowKing(list, p.Color())) return false;  // never split a run headed by its king
    if (first) return true;                          // empties the column
    if (!above->_show) return true;                  // uncovers a card
    if (above->_status == STATUS::SHOW) {
      // Inside a run: only to complete a king-to-ace run on the other column.
      return q.Color() == p.Color() && HasShowKing(Column(q._slot), q.Color()) && list.back()->Number() == 0;
    }
    return q.Color() == p.Color();
  }
  if (list.front()->_status == STATUS::SHOW) return false;  // the whole column is one run
  return !first && above->_status != STATUS::SHOW;          // the head of its run
}

void PromptTool::Search(std::vector<MoveAB>& out) {
  out.clear();
  if (!CardCore01::_Cards) return;
  for (int c = 0; c < CardArea::Columns; ++c) {
    const Cards01::List& from = Column(c);
    for (const CardInfo01* p : from) {
      if (p->_status != STATUS::SHOW) continue;
      for (int d = 0; d < CardArea::Columns; ++d) {
        if (d == c) continue;
        const Cards01::List& to = Column(d);
        const CardInfo01* q;
        if (!to.empty()) {
          q = to.back();
          if (q->Number() != p->Number() + 1) continue;
        } else {
          q = CardCore01::_EmptyCard(kDesk, d);
        }
        if (!Useful(*p, *q)) continue;
        out.emplace_back(*p, *q);
      }
    }
  }
}

void PromptTool::Search() { Search(_Data); }

bool PromptTool::Preferred(const MoveAB& move) { return move._A_COLOR == move._B_COLOR || move._B_ID == -1; }

void PromptTool::Order(std::vector<MoveAB>& moves) {
  // A list of exactly ten moves keeps the search's order (the rule players
  // know: not ten or more, exactly ten).
  if (moves.size() == kUnsortedCount) return;
  std::stable_partition(moves.begin(), moves.end(), Preferred);
}

void PromptTool::Break() {
  // The hidden flights still call back, but they no longer hold the board:
  // a deal or an undo asked for during a hint goes ahead at once. Nothing
  // else started while the sequence held the board, so the flag is its own.
  if (_TwenTips) {
    ++_Chain;
    _TwenTips = false;
    CardCore01::HoldBoard(CardCore01::HOLD_HINT, false);
  }
  if (_TipsEffect) {
    SpiderBus::GlowOff();
    _TipsEffect = false;
  }
  _Data.clear();
  CardAnimator::Get().HideHints();
  SpiderBus::Break();
}

void PromptTool::Tips() {
  if (CardCore01::Busy() || _TwenTips || !CardCore01::_Cards) return;
  if (!_Data.empty()) {
    Break();
    return;
  }
  Search();
  Order(_Data);
  if (_Data.empty()) {
    if (CardCore01::Get(CardArea::Deal, 0).empty()) {
      SpiderBus::OpenMagicWnd();
    } else {
      _TipsEffect = true;
      SpiderBus::Sound(Clip::kHint);
      SpiderBus::Text("翻牌");
      SpiderBus::GlowStock();
    }
    return;
  }
  // Two moves of one card into two empty columns are one hint.
  _KeyValue.fill(-1);
  for (size_t n = _Data.size(); n-- > 0;) {
    const MoveAB& move = _Data[n];
    if (move._B_ID != -1 || move._A_ID < 0 || move._A_ID >= 104) continue;
    int& kept = _KeyValue[static_cast<size_t>(move._A_ID)];
    if (kept < 0)
      kept = move._B_SLOT;
    else
      _Data.erase(_Data.begin() + static_cast<std::ptrdiff_t>(n));
  }
  CardCore01::HoldBoard(CardCore01::HOLD_HINT, true);
  _TwenTips = true;
  ++_Chain;
  ShowTip(0);
}

void PromptTool::ShowTip(size_t index) {
  if (index >= _Data.size()) {
    _TwenTips = false;
    _Data.clear();
    CardCore01::HoldBoard(CardCore01::HOLD_HINT, false);
    return;
  }
  const MoveAB move = _Data[index];
  CardInfo01* card = Resolve(move._A_TYPE, move._A_SLOT, move._A_ID);
  CardInfo01* target = Resolve(move._B_TYPE, move._B_SLOT, move._B_ID);
  SpiderBus::Text("提示 {0}", std::to_string(index + 1) + "/" + std::to_string(_Data.size()));
  SpiderBus::Sound(Clip::kHint);
  CardAnimator::Get().HintFlight(*card, *target, 1.0, 0.4, [index, chain = _Chain] {
    if (chain == _Chain) ShowTip(index + 1);
  });
}

void PromptTool::AutoTips() {
  if (!SettingInfo::_AutoTips() || _TipsEffect || CardCore01::Busy() || !CardCore01::_Cards) return;
  Search();
  _TipsEffect = true;
  if (!_Data.empty()) {
    const MoveAB move = _Data[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_Data.size())))];
    _Data.clear();
    SpiderBus::GlowCard(move._A_SLOT, move._A_ID);
  } else if (!CardCore01::Get(CardArea::Deal, 0).empty()) {
    SpiderBus::GlowStock();
  }
}

void PromptTool::Auto() {
  if (CardCore01::Busy() || !CardCore01::_Cards) return;
  Search();
  // Only moves that keep the colours together; with two or four suits an
  // empty column's placeholder has no colour and drops out too.
  std::erase_if(_Data, [](const MoveAB& m) { return m._A_COLOR != m._B_COLOR; });
  if (_Data.empty()) return;
  const MoveAB move = _Data[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_Data.size())))];
  _Data.clear();
  CardCore01::HoldBoard(CardCore01::HOLD_AUTO, true);
  CardInfo01* card = Resolve(move._A_TYPE, move._A_SLOT, move._A_ID);
  CardInfo01* target = Resolve(move._B_TYPE, move._B_SLOT, move._B_ID);
  CardAnimator::Get().HintFlight(*card, *target, 0.1, 0.0, [move] {
    CardCore01::SetHold(CardCore01::HOLD_AUTO, false);
    // The board may have changed under the flight; play only a move that is still legal.
    if (move._B_TYPE != kDesk ||
        CardCore01::PlayMove(move._A_ID, move._B_SLOT, move._B_ID) != CardCore01::Refusal::None)
      CardCore01::_IsTween = false;
  });
}

bool PromptTool::Loop(const CardInfo01& card, int column, CardInfo01*& target) {
  target = nullptr;
  int firstAccepting = -1;
  int best = -1;
  int bestRank = -1;
  for (int d = 0; d < CardArea::Columns; ++d) {
    if (d == column) continue;
    Cards01::List& list = Column(d);
    if (list.empty()) {
      if (firstAccepting < 0) firstAccepting = d;
      continue;
    }
    const CardInfo01* bottom = list.back();
    if (bottom->Number() != card.Number() + 1) continue;
    if (firstAccepting < 0) firstAccepting = d;
    if (bottom->Color() != card.Color()) continue;
    // The head of the column's movable run: its topmost SHOW card.
    int headRank = -1;
    for (const CardInfo01* c : list)
      if (c->_status == STATUS::SHOW) {
        headRank = c->Number();
        break;
      }
    if (headRank > bestRank) {
      bestRank = headRank;
      best = d;
    }
  }
  const int chosen = best >= 0 ? best : firstAccepting;
  if (chosen < 0) return false;
  Cards01::List& list = Column(chosen);
  target = list.empty() ? CardCore01::_EmptyCard(kDesk, chosen) : list.back();
  return true;
}

void PromptTool::Reset() {
  _Data.clear();
  _SameColor.clear();
  _TwenTips = false;
  _TipsEffect = false;
  ++_Chain;
  CardCore01::SetHold(CardCore01::HOLD_HINT | CardCore01::HOLD_AUTO, false);
}
