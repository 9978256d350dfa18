/*
 * Holds the board as lists of card records keyed by area and slot, and changes it on request.
 * PlayMove, PlayWandRun and Dealer first test the request against the board, then push an undo
 * snapshot through CardPath, and after that move records between lists. PlayMove leaves the move
 * itself to Add, which also redraws both places and requests the end-state check. ReStart replaces
 * the whole store and keeps a deep copy of the deal for replay.
 */
#include "spider/rules/CardCore01.h"

#include <algorithm>
#include <string>

#include "spider/rules/CardChecking.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/Clips.h"
#include "spider/rules/DealCertifier.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/LicensingCard.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/PlayerPrefsStep.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/RandomCard.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/SpiderBus.h"
#include "spider/rules/solver/LineChecker.h"

namespace {
Cards01& Store() {
  if (!CardCore01::_Cards) CardCore01::_Cards = Cards01::New();
  return *CardCore01::_Cards;
}
}  // namespace

Cards01::List& CardCore01::Get(int area, int index) { return Store().Get(_Key(area, index)); }

CardInfo01* CardCore01::_EmptyCard(int area, int slot) {
  const int key = _Key(area, slot);
  // The key is the index into the 400 placeholders: area 2, slot 3 gives record 203. A key outside
  // the array falls back to record 0 instead of reading past the end.
  const size_t at = key >= 0 && key < static_cast<int>(_Emptys.size()) ? static_cast<size_t>(key) : 0;
  CardInfo01& empty = _Emptys[at];
  // The placeholder is shared and rewritten on each call for the same place, so what a caller
  // writes into it does not last. It does not come from the record pool and must not be put there
  // or into a list.
  empty.Reset();
  empty._id = -1;
  empty._show = false;
  empty._status = STATUS::HIDE;
  empty._type = static_cast<CARD_TYPE>(area);
  empty._slot = slot;
  return &empty;
}

CardInfo01* CardCore01::Get(int slot, int id, int area) {
  if (id >= 0) {
    const Cards01::List& list = Get(area, slot);
    // Counts down without letting the unsigned index pass below zero; an empty list skips the
    // loop.
    for (size_t n = list.size(); n-- > 0;)
      if (list[n]->_id == id) return list[n];
  }
  return _EmptyCard(area, slot);
}

CardInfo01* CardCore01::FindCard(int id) {
  // Reads _Cards directly rather than through Get, so a lookup with no game creates no store.
  if (!_Cards || id < 0) return nullptr;
  for (auto& entry : *_Cards)
    for (CardInfo01* card : entry.list)
      if (card->_id == id) return card;
  return nullptr;
}

int CardCore01::GetColor(int id, COLOR_TYPE colors) {
  // Remainders truncate, so the placeholder (-1) is -1 with two or four suits.
  switch (colors) {
    // Two suits fold the four remainders in pairs: id 6 is 2 with four suits and 0 with two, while
    // id 7 is 3 and 1.
    case COLOR_TYPE::TWO: return (id % 4) % 2;
    case COLOR_TYPE::FOUR: return id % 4;
    case COLOR_TYPE::ONE:
    default: return 0;
  }
}

int CardCore01::GetColor(int id) { return GetColor(id, _ColorType); }

// Four consecutive ids share a rank and the count starts again at 52: id 57 leaves 5, and 5 / 4 is
// rank 1. The placeholder's -1 gives 0, the same as an ace, so the number alone does not tell an
// empty place.
int CardCore01::GetNumber(int id) { return (id % 52) / 4; }

void CardCore01::SortStatus(int column) { Store().SortStatus(_Key(CardArea::DeskTop, column)); }

void CardCore01::RefreshColorType() { _ColorType = PlayerPrefsGame::_CurColor(); }

void CardCore01::Clear() {
  _Cards.reset();
  CardPath::Clear();
  // Comes last, so the redraw finds the old cards and the history already gone.
  SpiderBus::Refresh();
}

void CardCore01::ReStart(START_STATUS kind) {
  // Read before dealing, because the certified deal below is chosen by this suit count.
  RefreshColorType();
  Clear();
  bool dealt = true;
  switch (kind) {
    case START_STATUS::NONE:
    case START_STATUS::RANDOM:
      _Cards = Cards01::New();
      RandomCard::RandomCards(*_Cards);
      break;
    case START_STATUS::REPLAY:
      if (_OldCards) {
        // The views are released before new records are made, then Set binds a view to each copied
        // record.
        CardPools::Clear();
        // Play runs on a copy, so the kept deal stays as it was and can be replayed again.
        _Cards = _OldCards->DeepCopy();
        for (auto& entry : *_Cards)
          for (CardInfo01* card : entry.list) CardPools::Set(card);
      } else {
        _Cards = Cards01::New();
        RandomCard::RandomCards(*_Cards);
      }
      break;
    case START_STATUS::CHALLENGE:
    case START_STATUS::LIVING: {
      // A certified deal: the one kept ready, or a fresh draw certified
      // while it is played when none is ready in time.
      _Cards = Cards01::New();
      CardPools::Clear();
      const auto deal = DealCertifier::DealFor(solver::SuitsOf(_ColorType), DealCertifier::kWaitMs);
      _Cards->Get(CardArea::Deal * 100).reserve(CardArea::CardCount);
      for (int id : deal) RandomCard::SetDealer(*_Cards, id);
      break;
    }
    default:
      // Not a kind a game starts with: the store stays empty. The last real
      // deal stays available for replay.
      _Cards = Cards01::New();
      dealt = false;
      break;
  }
  // Must run before _OldCards is assigned below: a replay without a kept deal was dealt at random,
  // and the test could no longer tell. Such a deal carries no certificate, while a true replay
  // takes back the one of the deal it repeats.
  if (kind == START_STATUS::NONE || kind == START_STATUS::RANDOM || (kind == START_STATUS::REPLAY && !_OldCards))
    DealCertifier::_Current.reset();
  else if (kind == START_STATUS::REPLAY)
    DealCertifier::_Current = DealCertifier::_Old;
  if (dealt) {
    _OldCards = _Cards->DeepCopy();
    _OldCards->_STATUS = OPERATE::NONE;
    DealCertifier::_Old = DealCertifier::_Current;
  }
  LicensingCard::Reset(*_Cards);
}

// Carries out a move without asking whether the rules allow it; PlayMove asks that beforehand. A
// missing card, target, store or running game makes it do nothing.
void CardCore01::Add(CardInfo01* card, CardInfo01* target) {
  if (card == nullptr || target == nullptr || !_Start || !_Cards) return;
  Cards01::List& source = Get(card->Area(), card->_slot);
  // The moving card must lie in the list it names; anything else would move
  // a part of the wrong list.
  if (std::find(source.begin(), source.end(), card) == source.end()) return;
  // Copied now, because the loop over the destination rewrites the card's slot and type. Read
  // afterwards, they would name the destination and the source would not be redrawn.
  const int sourceArea = card->Area();
  const int sourceSlot = card->_slot;
  const int targetArea = target->Area();
  const int targetSlot = target->_slot;
  // Tested before the snapshot, so dropping a run on its own place adds no undo step.
  if (targetArea == sourceArea && targetSlot == sourceSlot) return;

  // A collection records no snapshot: it belongs to the move that completed the
  // run. It still changes the board, so the saved game must follow it: a save
  // taken between the move and its collection would otherwise stay behind.
  if (target->_type != CARD_TYPE::COLLECT)
    CardPath::Step(OPERATE::NONE);
  else
    PlayerPrefsStep::SetHistory();

  _Clone.clear();
  // Cards come off the end and go in at the front of the scratch list, which keeps their order.
  // With ids 5, 9, 14, 20 and card 9, it takes 20, 14 and 9, holds 9, 14, 20 and leaves 5 behind.
  while (!source.empty()) {
    CardInfo01* moving = source.back();
    source.pop_back();
    _Clone.insert(_Clone.begin(), moving);
    if (moving->_id == card->_id) break;
  }
  Cards01::List& dest = Get(targetArea, targetSlot);
  dest.insert(dest.end(), _Clone.begin(), _Clone.end());
  _Clone.clear();
  // Gives the arrivals their new place; the cards that were already there get the values they had.
  for (CardInfo01* c : dest) {
    c->_slot = targetSlot;
    c->_type = static_cast<CARD_TYPE>(targetArea);
  }

  SpiderBus::SingleRefresh(sourceArea, sourceSlot);
  SpiderBus::SingleRefresh(targetArea, targetSlot);
  SpiderBus::Step(STEP_STATUS::NONE);
  CardChecking::Checking();
}

bool CardCore01::Busy() { return _IsTween || _Holds != 0 || CardPath::_Backing || PlayerPrefsGame::_MobangTween; }

CardCore01::Refusal CardCore01::Dealer() {
  // An undo under way would put back the snapshot this deal pushes instead of
  // its own; it is part of Busy.
  if (!_Cards) return Refusal::NoGame;
  if (Busy()) return Refusal::Busy;
  Cards01::List& stock = Get(CardArea::Deal, 0);
  // Every refusal comes before CardPath::Step, so a refused deal leaves no undo step behind.
  if (stock.empty()) return Refusal::EmptyStock;
  if (!SettingInfo::_UnLimit()) {
    for (int c = 0; c < CardArea::Columns; ++c) {
      if (Get(CardArea::DeskTop, c).empty()) {
        SpiderBus::Text("必须所有列都有牌才能发牌。当前无限制发牌选项为关闭状态 ");
        return Refusal::EmptyColumn;
      }
    }
  }
  // Pushed while the stock is still whole. The DEALER mark later makes the undo play the reverse
  // deal instead of a reverse move.
  CardPath::Step(OPERATE::DEALER);
  std::vector<int> dealt;
  dealt.reserve(CardArea::Columns);
  // If the stock holds fewer cards than there are columns, the first columns get one and the rest
  // get none.
  for (int c = 0; c < CardArea::Columns && !stock.empty(); ++c) {
    CardInfo01* card = stock.front();
    stock.erase(stock.begin());
    card->SetIndex(c);
    // SetShow(false) forces the status to HIDE, so SHOW_MASK has to be set after it.
    card->SetShow(false);
    card->SetStatus(STATUS::SHOW_MASK);
    card->SetType(CARD_TYPE::DESK_TOP);
    Get(CardArea::DeskTop, c).push_back(card);
    dealt.push_back(card->_id);
  }
  // Taken before the animation starts, so that an animator which finishes at once releases a hold
  // that is already set. The callback drops the hold bit and does not touch _IsTween itself.
  HoldBoard(HOLD_DEAL, true);
  SpiderBus::Dealer();
  SpiderBus::Step(STEP_STATUS::DEALER);
  CardAnimator::Get().Deal(dealt, [] {
    SetHold(HOLD_DEAL, false);
    SpiderBus::Refresh();
  });
  SpiderBus::Sound(Clip::kDeal);
  return Refusal::None;
}

CardCore01::Refusal CardCore01::PlayMove(int cardId, int column, int ontoId) {
  if (!_Cards || !_Start) return Refusal::NoGame;
  // Just an undo blocks a move, not every animation: Restore swaps the whole store, and a move
  // made meanwhile would be lost with the old one.
  if (CardPath::_Backing) return Refusal::Busy;
  CardInfo01* card = FindCard(cardId);
  if (card == nullptr || card->_type != CARD_TYPE::DESK_TOP) return Refusal::NotInColumn;
  if (card->_status != STATUS::SHOW) return Refusal::NotMovable;
  if (column < 0 || column >= CardArea::Columns) return Refusal::NotAccepted;
  if (card->_slot == column) return Refusal::SameColumn;
  Cards01::List& list = Get(CardArea::DeskTop, column);
  // kAnyBottom is tested first because it is -2 and would otherwise count as a request for an
  // empty column. With ontoId 17 the column must still end in card 17, and with -1 it must still
  // be empty.
  const bool aimed = ontoId == kAnyBottom ? !list.empty()
                     : ontoId < 0         ? list.empty()
                                          : !list.empty() && list.back()->_id == ontoId;
  if (!aimed) return Refusal::TargetMoved;
  // An empty column has no card to land on, so its placeholder carries the area and slot to Add.
  CardInfo01* target = list.empty() ? _EmptyCard(CardArea::DeskTop, column) : list.back();
  if (!PromptTool::InArray(*card, *target)) return Refusal::NotAccepted;
  Add(card, target);
  return Refusal::None;
}

// Works in two passes: the first checks the pile, the count and every card, the second moves them,
// so a refusal leaves the board untouched. It asks neither for Busy nor for a redraw or an
// end-state check; those rest with the caller.
CardCore01::Refusal CardCore01::PlayWandRun(const std::vector<int>& ids) {
  if (!_Cards) return Refusal::NoGame;
  int pile = -1;
  for (int p = 0; p < CardArea::CollectPiles && pile < 0; ++p)
    if (Get(CardArea::Collect, p).empty()) pile = p;
  if (pile < 0) return Refusal::NoPile;
  // A pile holds a whole run or nothing.
  if (ids.size() != 13) return Refusal::RunBroken;
  for (int id : ids) {
    const CardInfo01* card = FindCard(id);
    if (card == nullptr || card->_type != CARD_TYPE::DESK_TOP) return Refusal::RunBroken;
  }
  CardPath::Step(OPERATE::NONE);
  Cards01::List& target = Get(CardArea::Collect, pile);
  for (int id : ids) {
    CardInfo01* card = FindCard(id);
    // Looked up for each card by its own slot, so the thirteen may come from different columns.
    Cards01::List& from = Get(CardArea::DeskTop, card->_slot);
    from.erase(std::find(from.begin(), from.end(), card));
    // Also sets the status to HIDE, so cards in the pile no longer count as movable.
    card->SetShow(false);
    card->SetType(CARD_TYPE::COLLECT);
    card->SetIndex(pile);
    target.push_back(card);
  }
  return Refusal::None;
}

// Without a default case, compilers that check enum switches can point out a Refusal added without
// a text.
const char* CardCore01::Why(Refusal refusal) {
  switch (refusal) {
    case Refusal::None: return "applied";
    case Refusal::NoGame: return "no game in progress";
    case Refusal::Busy: return "the board is busy";
    case Refusal::NotInColumn: return "the card is not in a column";
    case Refusal::NotMovable: return "the card does not head a movable run";
    case Refusal::SameColumn: return "the run is already in that column";
    case Refusal::TargetMoved: return "the column changed since the gesture";
    case Refusal::NotAccepted: return "the column does not take the run";
    case Refusal::EmptyStock: return "the stock is empty";
    case Refusal::EmptyColumn: return "a column is empty";
    case Refusal::RunBroken: return "the run left the columns";
    case Refusal::NoPile: return "every collect pile is full";
  }
  return "unknown";
}

void CardCore01::ResetAll() {
  // Views point at records, so they are released before the stores that hold those records.
  CardPools::Clear();
  // Empties the history but, unlike CardPath::Clear, does not clear the saved game.
  CardPath::ClearStack();
  CardPath::_Backing = false;
  _Cards.reset();
  _OldCards.reset();
  _Clone.clear();
  _Start = _CanUpdateTime = _CanCollect = _Success = _IsTween = false;
  _Holds = 0;
}
