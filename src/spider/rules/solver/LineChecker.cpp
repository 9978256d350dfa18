/*
 * Replays a solver's line on a deep copy of the game's store and converts between that store and
 * the solver's Layout. CheckLine builds a Replay, which deals and refreshes the copy first, then
 * feeds it one move at a time and stops at the first refusal. Replay leans on card statuses that
 * Refresh leaves behind, so each change to a column is followed by a Refresh before the next move
 * is judged. LayoutOf and StoreOf go the two ways between records and plain ids.
 */
#include "spider/rules/solver/LineChecker.h"

#include <algorithm>
#include <array>

#include "spider/rules/CardCore01.h"
#include "spider/rules/LicensingCard.h"
#include "spider/rules/PromptTool.h"

namespace solver {
namespace {

constexpr int kStock = CardArea::Deal * 100;
int ColumnKey(int c) { return CardArea::DeskTop * 100 + c; }
int PileKey(int p) { return CardArea::Collect * 100 + p; }

// The replay's own store: a deep copy, refreshed the way the board refreshes
// a column (turn the exposed card, run the pass, collect a complete run).
class Replay {
 public:
  // The columns are refreshed even when nothing was dealt, because Play judges a run by the status
  // the pass gave its cards and the copy may come with a bottom card still face down.
  Replay(const Cards01& start, COLOR_TYPE colors) : cards_(start.DeepCopy()), colors_(colors) {
    bool allInStock = true;
    for (int c = 0; c < CardArea::Columns; ++c)
      if (const auto* list = cards_->Find(ColumnKey(c)); list && !list->empty()) allInStock = false;
    if (allInStock && cards_->Get(kStock).size() == CardArea::CardCount) LicensingCard::Reset(*cards_);
    for (int c = 0; c < CardArea::Columns; ++c) Refresh(c);
  }

  // Empty when the move was made; else why it is refused.
  std::string Play(const Move& m) {
    if (m.IsDeal()) return Deal();
    if (m.from < 0 || m.from >= CardArea::Columns || m.to < 0 || m.to >= CardArea::Columns)
      return "a column outside 0..9";
    if (m.from == m.to) return "a run moved onto its own column";
    Cards01::List& source = cards_->Get(ColumnKey(m.from));
    // The lower and upper bound together keep the index below inside the list; without them the
    // unsigned subtraction would wrap.
    if (m.count < 1 || m.count > source.size()) return "more cards than the column holds";
    CardInfo01* card = source[source.size() - m.count];
    if (!card->_show) return "a face-down card moved";
    // Only the highest card of the run is tested: its status, set by the last refresh of this
    // column, speaks for the cards under it.
    if (card->_status != STATUS::SHOW) return "not one run of one colour";
    Cards01::List& dest = cards_->Get(ColumnKey(m.to));
    // An empty column has no bottom card to hand to the drop test, so a card with id -1 in that
    // desk slot takes its place.
    CardInfo01 empty;
    empty._id = -1;
    empty._type = CARD_TYPE::DESK_TOP;
    empty._slot = m.to;
    const CardInfo01& target = dest.empty() ? empty : *dest.back();
    if (!PromptTool::InArray(*card, target)) return "the target does not take the run";
    Transfer(source, dest, source.size() - m.count, m.to, CARD_TYPE::DESK_TOP);
    Refresh(m.from);
    Refresh(m.to);
    return "";
  }

  // One card in a pile is enough to count it, since Refresh fills an empty pile with a whole run
  // in one step.
  bool Won() const {
    for (int p = 0; p < CardArea::CollectPiles; ++p) {
      const auto* pile = cards_->Find(PileKey(p));
      if (!pile || pile->empty()) return false;
    }
    return true;
  }

 private:
  // Both refusals come before the first change, so a refused deal leaves the store as it was.
  std::string Deal() {
    Cards01::List& stock = cards_->Get(kStock);
    if (stock.empty()) return "a deal from an empty stock";
    for (int c = 0; c < CardArea::Columns; ++c)
      if (cards_->Get(ColumnKey(c)).empty()) return "a deal over an empty column";
    size_t taken = 0;
    // Cards come off the front of the stock, one per column from the left, and lie face down until
    // the refresh turns them. They are erased from the stock together afterwards, so the indexes
    // stay valid during the loop.
    for (int c = 0; c < CardArea::Columns && taken < stock.size(); ++c, ++taken) {
      CardInfo01* card = stock[taken];
      card->SetIndex(c);
      card->SetShow(false);
      card->SetType(CARD_TYPE::DESK_TOP);
      cards_->Get(ColumnKey(c)).push_back(card);
    }
    stock.erase(stock.begin(), stock.begin() + static_cast<std::ptrdiff_t>(taken));
    // Refreshing waits until the whole row lies on the table, so a run completed in an early
    // column is collected only after the last column has its card.
    for (int c = 0; c < CardArea::Columns; ++c) Refresh(c);
    return "";
  }

  // Moves the pointers from `at` to the end, keeping their order; the records themselves stay put.
  // The two lists must differ, or the loop would chase its own growing end.
  static void Transfer(Cards01::List& from, Cards01::List& to, size_t at, int slot, CARD_TYPE type) {
    for (size_t i = at; i < from.size(); ++i) {
      from[i]->SetIndex(slot);
      from[i]->SetType(type);
      to.push_back(from[i]);
    }
    from.resize(at);
  }

  // Loops because a collection can expose a face-down card, or a second complete run, that needs
  // the same treatment. Turning comes before the pass so that the pass sees the exposed card face
  // up.
  void Refresh(int c) {
    for (;;) {
      Cards01::List& list = cards_->Get(ColumnKey(c));
      if (!list.empty() && !list.back()->_show) list.back()->SetShow(true);
      if (cards_->RunStatus(ColumnKey(c), colors_) != 13) return;
      // The collection takes the king and everything below it to the first
      // empty pile.
      size_t king = list.size();
      // Searches upward from the bottom, so the king nearest the bottom is taken; `king` keeps the
      // list's size when none is found.
      for (size_t i = list.size(); i-- > 0;)
        if (list[i]->_status == STATUS::SHOW && CardCore01::GetNumber(list[i]->_id) == 12) {
          king = i;
          break;
        }
      int pile = -1;
      for (int p = 0; p < CardArea::CollectPiles && pile < 0; ++p)
        if (cards_->Get(PileKey(p)).empty()) pile = p;
      if (king == list.size() || pile < 0) return;
      Transfer(list, cards_->Get(PileKey(pile)), king, pile, CARD_TYPE::COLLECT);
    }
  }

  Cards01::Ptr cards_;
  COLOR_TYPE colors_;
};

}  // namespace

// Any value other than FOUR or TWO counts as one colour, and ColorsOf does the same for any number
// other than 4 or 2.
int SuitsOf(COLOR_TYPE colors) { return colors == COLOR_TYPE::FOUR ? 4 : colors == COLOR_TYPE::TWO ? 2 : 1; }
COLOR_TYPE ColorsOf(int suits) {
  return suits == 4 ? COLOR_TYPE::FOUR : suits == 2 ? COLOR_TYPE::TWO : COLOR_TYPE::ONE;
}

// A win is tested before each move, so a line that wins with move 117 but goes on fails at 118. A
// line that merely ends too early sets `why` but leaves `failedAt` at -1.
CheckResult CheckLine(const Cards01& start, COLOR_TYPE colors, const std::vector<Move>& moves) {
  CheckResult result;
  Replay replay(start, colors);
  for (size_t i = 0; i < moves.size(); ++i) {
    if (replay.Won()) {
      result.failedAt = static_cast<int>(i);
      result.why = "moves after the game is won";
      return result;
    }
    if (std::string why = replay.Play(moves[i]); !why.empty()) {
      result.failedAt = static_cast<int>(i);
      result.why = std::move(why);
      return result;
    }
  }
  result.won = replay.Won();
  if (!result.won) result.why = "the line ends before the game is won";
  return result;
}

std::optional<Layout> LayoutOf(const Cards01& cards, int suits, std::string* why) {
  auto refuse = [why](const char* text) -> std::optional<Layout> {
    if (why) *why = text;
    return std::nullopt;
  };
  Layout layout;
  layout.suits = suits;
  if (const auto* stock = cards.Find(kStock))
    for (const CardInfo01* card : *stock) layout.stock.push_back(card->_id);
  if (layout.stock.size() == CardArea::CardCount) {
    // A deal not yet dealt: the game's initial deal comes first.
    layout = Layout::FromStockOrder(layout.stock, suits);
    return layout;
  }
  for (int c = 0; c < CardArea::Columns; ++c) {
    const auto* list = cards.Find(ColumnKey(c));
    if (!list) continue;
    auto& column = layout.columns[static_cast<size_t>(c)];
    int hidden = 0;
    bool up = false;
    // Counts the face-down cards, which must form an unbroken stretch from the top, because Layout
    // keeps only their number. Down, down, up, up gives 2; five cards all down give 4, as the last
    // counts as turned.
    for (size_t i = 0; i < list->size(); ++i) {
      const CardInfo01* card = (*list)[i];
      column.push_back(card->_id);
      // The bottom card may still lie face down: a deal or a move left it
      // so for the refresh to turn.
      const bool faceUp = card->_show || i + 1 == list->size();
      if (!faceUp && up) return refuse("a face-down card under a face-up one");
      if (!faceUp) ++hidden;
      up = up || faceUp;
    }
    layout.hidden[static_cast<size_t>(c)] = hidden;
  }
  for (int p = 0; p < CardArea::CollectPiles; ++p) {
    const auto* pile = cards.Find(PileKey(p));
    if (!pile || pile->empty()) continue;
    if (pile->size() != 13) return refuse("a collect pile that is not one whole run");
    ++layout.collected;
  }
  if (const std::string problem = layout.Problem(); !problem.empty()) {
    if (why) *why = problem;
    return std::nullopt;
  }
  return layout;
}

// Expects a layout that passes Problem: `record` uses each id as an index into `placed`, and
// whatever is not placed is taken to be collected.
Cards01::Ptr StoreOf(const Layout& layout) {
  Cards01::Ptr cards = Cards01::New();
  std::array<bool, CardArea::CardCount> placed{};
  auto record = [&](int id, bool show, CARD_TYPE type, int slot, int key) {
    CardInfo01* card = CardInfo01::Get();
    card->SetID(id);
    card->SetShow(show);
    card->SetType(type);
    card->SetIndex(slot);
    cards->Add(key, card);
    placed[static_cast<size_t>(id)] = true;
  };
  for (int id : layout.stock) record(id, false, CARD_TYPE::DEAL, -1, kStock);
  for (int c = 0; c < CardArea::Columns; ++c) {
    const auto& column = layout.columns[static_cast<size_t>(c)];
    for (size_t i = 0; i < column.size(); ++i)
      record(column[i], static_cast<int>(i) >= layout.hidden[static_cast<size_t>(c)], CARD_TYPE::DESK_TOP, c,
             ColumnKey(c));
    // Called for the statuses it sets on the cards; the returned run length is not needed.
    cards->RunStatus(ColumnKey(c), ColorsOf(layout.suits));
  }
  // The collected cards are the ones not in play, king first in each pile.
  std::vector<int> rest;
  for (int id = 0; id < CardArea::CardCount; ++id)
    if (!placed[static_cast<size_t>(id)]) rest.push_back(id);
  std::stable_sort(rest.begin(), rest.end(),
                   [](int a, int b) { return CardCore01::GetNumber(a) > CardCore01::GetNumber(b); });
  const int piles = layout.collected;
  for (int p = 0; p < piles; ++p)
    for (int k = 0; k < 13; ++k) {
      // After the sort equal ranks lie together, one for each pile. With two piles the queens sit
      // at 2 and 3, so pile 1 takes its queen from 1 * 2 + 1 = 3.
      const size_t at = static_cast<size_t>(k * piles + p);
      if (at < rest.size()) record(rest[at], true, CARD_TYPE::COLLECT, p, PileKey(p));
    }
  return cards;
}

}  // namespace solver
