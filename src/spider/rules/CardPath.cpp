/*
 * Undo works on a stack of whole-store copies. Step pushes one before a move; BackUp compares the
 * newest with the live store to find out what has to fly back, and starts that animation. The live
 * lists keep their cards until the animation's callback reaches Restore, which makes the snapshot
 * the store, rebinds the card views and redraws. _Backing is up from BackUp to Restore and keeps
 * moves and deals out meanwhile.
 */
#include "spider/rules/CardPath.h"

#include <memory>
#include <utility>

#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/Clips.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/PlayerPrefsStep.h"
#include "spider/rules/SpiderBus.h"

namespace {
// Uses Find rather than Get, so comparing sizes adds no lists; an absent list counts as empty.
size_t SizeIn(const Cards01& cards, int key) {
  const Cards01::List* list = cards.Find(key);
  return list != nullptr ? list->size() : 0;
}
int ColumnKey(int c) { return CardCore01::_Key(CardArea::DeskTop, c); }
int PileKey(int p) { return CardCore01::_Key(CardArea::Collect, p); }
// The current bottom card of a column, or its placeholder.
CardInfo01* BottomOrEmpty(int column) {
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, column);
  return list.empty() ? CardCore01::_EmptyCard(CardArea::DeskTop, column) : list.back();
}
}  // namespace

void CardPath::Step(OPERATE operate) {
  if (!CardCore01::_Cards) return;
  Cards01::Ptr copy = CardCore01::_Cards->DeepCopy();
  copy->_STATUS = operate;
  _Stack.push_back(std::move(copy));
  PlayerPrefsStep::SetHistory();
  // The clock is allowed to run from the first recorded move on.
  CardCore01::_CanUpdateTime = true;
}

void CardPath::ClearStack() { _Stack.clear(); }

void CardPath::Clear() {
  ClearStack();
  PlayerPrefsStep::Clear();
}

// A collection pushes no snapshot of its own, so a pile that is larger now than in the snapshot
// shows that a run was collected since. A pile going from 0 to 13 cards is such a case.
bool CardPath::PilesGrew(const Cards01& snapshot) {
  for (int p = 0; p < CardArea::CollectPiles; ++p)
    if (SizeIn(*CardCore01::_Cards, PileKey(p)) > SizeIn(snapshot, PileKey(p))) return true;
  return false;
}

// Names the animation without starting it or changing the board. The deal is tested before the
// piles, in line with BackUp, so a deal that also led to a collection still answers Deal.
CardPath::Reverse CardPath::Plan() {
  if (_Stack.empty() || !CardCore01::_Cards) return Reverse::None;
  const Cards01& snapshot = *_Stack.back();
  if (snapshot._STATUS == OPERATE::DEALER) return Reverse::Deal;
  if (PilesGrew(snapshot)) return Reverse::UnCollect;
  for (int c = 0; c < CardArea::Columns; ++c) {
    const size_t now = SizeIn(*CardCore01::_Cards, ColumnKey(c));
    const size_t then = SizeIn(snapshot, ColumnKey(c));
    if (now < then) {
      const Cards01::List* old = snapshot.Find(ColumnKey(c));
      // Index now - 1 is the card that ends the column today. If a column went from 6 cards to 4,
      // old card 3 is compared: face down then and face up now means the move exposed it.
      if (now > 0 && !(*old)[now - 1]->_show && CardCore01::Get(CardArea::DeskTop, c).back()->_show)
        return Reverse::MoveWithTurn;
      return Reverse::Move;
    }
  }
  return Reverse::Move;
}

void CardPath::BackUp() {
  // Busy, not the flag alone: a refresh or a turn that ends clears the flag
  // while the wand, a collection or a deal still plays.
  if (_Stack.empty() || CardCore01::Busy() || !CardCore01::_Cards) return;
  CardCore01::_IsTween = true;
  // Before the animation starts, so an animator that finishes at once still
  // finds the undo marked as running.
  _Backing = true;
  PlayerPrefsGame::_Back = true;
  // The snapshot stays on the stack while the animation runs; Restore is what takes it off.
  const Cards01& snapshot = *_Stack.back();
  if (snapshot._STATUS == OPERATE::DEALER)
    ReverseDeal(snapshot);
  else
    ReverseMove(snapshot);
  SpiderBus::Sound(Clip::kUndo);
  SpiderBus::Step(STEP_STATUS::BACK);
}

void CardPath::ReverseDeal(const Cards01& snapshot) {
  // A run completed by the deal and collected since goes back out with the
  // deal; it costs its collection points like any run taken back out.
  if (PilesGrew(snapshot)) SpiderBus::Step(STEP_STATUS::OUT_COLLECT);
  std::vector<std::pair<int, int>> flights;
  for (int c = 0; c < CardArea::Columns; ++c) {
    Cards01::List& list = CardCore01::Get(CardArea::DeskTop, c);
    // A column with no card left has nothing to fly back to the stock.
    if (list.empty()) continue;
    SpiderBus::Tween(CardArea::DeskTop, c, list.back()->_id, 0);
    flights.emplace_back(c, list.back()->_id);
  }
  CardAnimator::Get().UndoDeal(flights, [] { Restore(); });
}

// Chooses between two cases: after a collection, cards fly out of the pile to the columns that
// lost them; otherwise one run flies back from the column that grew to the one that shrank.
void CardPath::ReverseMove(const Cards01& snapshot) {
  Cards01& now = *CardCore01::_Cards;
  if (PilesGrew(snapshot)) {
    _CoB.clear();
    _CoC.clear();
    CardInfo01* targetB = nullptr;
    CardInfo01* targetC = nullptr;
    for (int c = 0; c < CardArea::Columns; ++c) {
      const size_t size = SizeIn(now, ColumnKey(c));
      const Cards01::List* old = snapshot.Find(ColumnKey(c));
      if (old == nullptr || size >= old->size()) continue;
      // The first shorter column fills _CoB and the second _CoC. If 3 cards moved from column 2
      // completed a run on 10 cards in column 5, column 2 is 3 short and column 5 is 10 short, so
      // the groups hold 3 and 10 ids.
      std::vector<int>& group = targetB == nullptr ? _CoB : _CoC;
      for (size_t i = size; i < old->size(); ++i) group.push_back((*old)[i]->_id);
      if (targetB == nullptr) {
        targetB = BottomOrEmpty(c);
      } else {
        targetC = BottomOrEmpty(c);
        break;
      }
    }
    SpiderBus::Step(STEP_STATUS::OUT_COLLECT);
    ICardAnimator& animator = CardAnimator::Get();
    // With no shorter column there is nothing to fly, but Restore must still run to end the undo.
    if (targetB == nullptr) {
      animator.Delay(0, [] { Restore(); });
    } else if (targetC == nullptr) {
      animator.FlyFromCollect(_CoB, *targetB, 0.5, [] { Restore(); });
    } else {
      // Both flights start together; the restore waits for both.
      auto landed = std::make_shared<int>(0);
      // Both callbacks share one counter that outlives this call, so whichever flight lands second
      // restores, and the snapshot is taken off once.
      auto one = [landed] {
        if (++*landed == 2) Restore();
      };
      animator.FlyFromCollect(_CoB, *targetB, 0.5, one);
      animator.FlyFromCollect(_CoC, *targetC, 0.5, one);
    }
    return;
  }

  int gained = -1;
  int lost = -1;
  for (int c = 0; c < CardArea::Columns; ++c) {
    const size_t size = SizeIn(now, ColumnKey(c));
    const size_t then = SizeIn(snapshot, ColumnKey(c));
    if (size > then && gained < 0) gained = c;
    if (size < then && lost < 0) lost = c;
  }
  // Without both a grown and a shrunk column there is no run to fly, so the snapshot is restored
  // without a flight.
  if (gained < 0 || lost < 0) {
    CardAnimator::Get().Delay(0, [] { Restore(); });
    return;
  }
  // The old size is the index of the first card the move added: a column that grew from 4 to 7 has
  // the head of the run at index 4.
  const size_t oldSize = SizeIn(snapshot, ColumnKey(gained));
  CardInfo01* moved = CardCore01::Get(CardArea::DeskTop, gained)[oldSize];
  const int movedId = moved->_id;
  const int gainedColumn = gained;
  const int lostColumn = lost;
  // Captures the id and columns by value, because it may run after the turn has ended, when the
  // locals here are gone. The card is looked up again at that time.
  auto flyBack = [movedId, gainedColumn, lostColumn] {
    SpiderBus::Tween(CardArea::DeskTop, gainedColumn, movedId, 0);
    CardInfo01* from = CardCore01::Get(gainedColumn, movedId, CardArea::DeskTop);
    CardAnimator::Get().FlyRun(*from, *BottomOrEmpty(lostColumn), 0.3, [] { Restore(); });
  };
  Cards01::List& lostList = CardCore01::Get(CardArea::DeskTop, lost);
  const Cards01::List* lostThen = snapshot.Find(ColumnKey(lost));
  if (!lostList.empty() && !(*lostThen)[lostList.size() - 1]->_show && lostList.back()->_show) {
    // The move exposed that card and it was turned up: turn it down first.
    CardInfo01* bottom = lostList.back();
    bottom->SetShow(false);
    SpiderBus::SingleRelayout(CardArea::DeskTop, lost, 0);
    CardAnimator::Get().Turn(*bottom, false, flyBack);
  } else {
    flyBack();
  }
}

void CardPath::Restore() {
  // If the history was emptied while the animation ran, there is nothing to put back; the undo
  // ends and the store stays.
  if (_Stack.empty()) {
    _Backing = false;
    return;
  }
  CardCore01::_Cards = std::move(_Stack.back());
  _Stack.pop_back();
  CardCore01::_Cards->_STATUS = OPERATE::NONE;
  // The snapshot holds other record objects for the same ids, so the views must be pointed at them
  // before the redraw.
  CardPools::SetCards();
  _Backing = false;
  // An undone move must stay undone after a restart.
  PlayerPrefsStep::SetHistory();
  SpiderBus::Refresh();
}
