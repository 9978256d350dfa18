// Move rules: the run-status pass, acceptance, applying a move, dealing a
// row, collection, the end-state check and the automatic player.
#include <algorithm>
#include <functional>

#include "rules_fixture.h"

namespace {

using Rules = EngineTest;

constexpr int S = 0, H = 1, C = 2, D = 3;  // four suits: spades, hearts, clubs, diamonds

// The statuses of a column from top to bottom, in the order Lay takes the cards.
std::vector<STATUS> Statuses(int column) {
  std::vector<STATUS> out;
  for (const CardInfo01* c : CardCore01::Get(CardArea::DeskTop, column)) out.push_back(c->_status);
  return out;
}

// A face-up card is movable when all cards below it continue downward by one rank in the same
// suit. The colour type decides what counts as the same suit, so the same three cards give
// different results with one suit and with four.
TEST_F(Rules, RunStatusExamples) {
  struct Case {
    const char* name;
    std::vector<Place> column;
    COLOR_TYPE colors;
    std::vector<STATUS> expected;
  };
  const Case cases[] = {
      {"K♠ Q♠ J♥: only the jack moves",
       {{Id(12, S), true}, {Id(11, S), true}, {Id(10, H), true}},
       COLOR_TYPE::FOUR,
       {STATUS::SHOW_MASK, STATUS::SHOW_MASK, STATUS::SHOW}},
      {"5♣ 4♣ 3♣ under a face-down card",
       {{Id(9, D), false}, {Id(4, C), true}, {Id(3, C), true}, {Id(2, C), true}},
       COLOR_TYPE::FOUR,
       {STATUS::HIDE, STATUS::SHOW, STATUS::SHOW, STATUS::SHOW}},
      {"the same cards with one suit: J♥ joins the spades",
       {{Id(12, S), true}, {Id(11, S), true}, {Id(10, H), true}},
       COLOR_TYPE::ONE,
       {STATUS::SHOW, STATUS::SHOW, STATUS::SHOW}},
      {"two suits: spades and clubs play as one",
       {{Id(6, S), true}, {Id(5, C), true}, {Id(4, H), true}},
       COLOR_TYPE::TWO,
       {STATUS::SHOW_MASK, STATUS::SHOW_MASK, STATUS::SHOW}},
      {"two suits: 7♠ 6♣", {{Id(6, S), true}, {Id(5, C), true}}, COLOR_TYPE::TWO, {STATUS::SHOW, STATUS::SHOW}},
      {"a break in the ranks masks everything above",
       {{Id(8, S), true}, {Id(7, S), true}, {Id(5, S), true}, {Id(4, S), true}},
       COLOR_TYPE::FOUR,
       {STATUS::SHOW_MASK, STATUS::SHOW_MASK, STATUS::SHOW, STATUS::SHOW}},
      {"a face-down bottom card is never movable",
       {{Id(5, S), true}, {Id(4, S), false}},
       COLOR_TYPE::FOUR,
       {STATUS::SHOW_MASK, STATUS::HIDE}},
  };
  // Each case has column 0 to itself and passes its own colour type, since Lay would otherwise
  // assume four suits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay({c.column}, {}, {}, c.colors);
    EXPECT_EQ(Statuses(0), c.expected);
  }
}

// Checks that the status pass also detects a finished run, here king to ace in spades under two
// unrelated cards. The message carries the column number.
TEST_F(Rules, CompleteRunAtTheBottomIsReportedForCollection) {
  std::vector<Place> column{{Id(3, H), false}, {Id(9, D), true}};
  for (int r = 12; r >= 0; --r) column.push_back({Id(r, S), true});
  Lay({column});
  board->sent.clear();
  CardCore01::SortStatus(0);
  ASSERT_EQ(board->Count(MsgID::CARD01_COLLECT), 1);
  EXPECT_EQ(board->Of(MsgID::CARD01_COLLECT)[0].ints, std::vector<int>{0});
  // Twelve of them are not a run to collect.
  Col(0).pop_back();
  board->sent.clear();
  // The pop removed the ace. King to two is still one movable run, but it must not be reported.
  CardCore01::SortStatus(0);
  EXPECT_EQ(board->Count(MsgID::CARD01_COLLECT), 0);
}

// Asks only whether the target takes the card: a target card must be exactly one rank higher, in
// any suit. The eight has rank 7 and the nine 8. A king, rank 12, finds no such card, which leaves
// it the empty columns.
TEST_F(Rules, Acceptance) {
  Lay({{{Id(8, S), true}}, {{Id(7, H), true}}, {}, {{Id(12, D), true}}});
  CardInfo01* nine = Col(0).back();
  CardInfo01* eight = Col(1).back();
  CardInfo01* king = Col(3).back();
  // Stands for the empty column 2, which has no bottom card to pass as a target.
  CardInfo01* empty = CardCore01::_EmptyCard(2, 2);
  struct Case {
    const char* name;
    CardInfo01* card;
    CardInfo01* target;
    bool accepted;
  };
  const Case cases[] = {
      {"an eight of any colour on a nine", eight, nine, true},
      {"a nine on an eight", nine, eight, false},
      {"any card into an empty column", eight, empty, true},
      {"a king only into an empty column", king, empty, true},
      {"a king on a nine", king, nine, false},
      {"never onto a collect pile", eight, CardCore01::_EmptyCard(3, 0), false},
  };
  // InArray is only a question and moves nothing, so all the cases can share one board.
  for (const Case& c : cases) EXPECT_EQ(PromptTool::InArray(*c.card, *c.target), c.accepted) << c.name;
}

// Looks at the board twice: right after Add, when the cards already lie in their new column, and
// again after Settle, when the refresh and the step have taken effect.
TEST_F(Rules, AddMovesTheRunRecordsAndReports) {
  Lay({{{Id(2, D), false}, {Id(8, S), true}, {Id(7, S), true}}, {{Id(9, H), true}}});
  // The head of the run, not its bottom card. The eight below it has to travel along.
  CardInfo01* eight = Col(0)[1];
  CardCore01::Add(eight, Col(1).back());
  EXPECT_EQ(Ids(Col(0)), std::vector<int>{Id(2, D)});
  EXPECT_EQ(Ids(Col(1)), (std::vector<int>{Id(9, H), Id(8, S), Id(7, S)}));
  // The moved records must agree with the list they now lie in; later lookups go by column and
  // type.
  for (const CardInfo01* c : Col(1)) {
    EXPECT_EQ(c->_slot, 1);
    EXPECT_EQ(c->_type, CARD_TYPE::DESK_TOP);
  }
  EXPECT_EQ(CardPath::Depth(), 1);
  EXPECT_TRUE(CardCore01::_CanUpdateTime);
  EXPECT_TRUE(CardChecking::_Checking);
  std::vector<MsgID> order;
  for (const Sent& s : board->sent)
    if (s.id == MsgID::CARD01_SINGLE_REFRESH || s.id == MsgID::CARD01_STEP) order.push_back(s.id);
  // The order is source column, target column, then the step.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(board->Of(MsgID::CARD01_SINGLE_REFRESH)[0].ints, (std::vector<int>{2, 0}));
  EXPECT_EQ(board->Of(MsgID::CARD01_SINGLE_REFRESH)[1].ints, (std::vector<int>{2, 1}));
  EXPECT_EQ(order[2], MsgID::CARD01_STEP);
  Settle();
  // The exposed card was turned over by the refresh.
  EXPECT_TRUE(Col(0).back()->_show);
  EXPECT_EQ(Col(0).back()->_status, STATUS::SHOW);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 1);
}

// Four calls that must leave the board and the history as they are: no game in progress, a record
// that is not the store's own, and a null on either side.
TEST_F(Rules, AddRefusesOutsideAGameAndForeignCards) {
  Lay({{{Id(8, S), true}}, {{Id(9, H), true}}});
  CardCore01::_Start = false;
  CardCore01::Add(Col(0).back(), Col(1).back());
  EXPECT_EQ(Col(0).size(), 1u);
  CardCore01::_Start = true;
  // Matches the real nine in id, column and type, so only its address gives it away. Were it
  // accepted, the store would hold a pointer to a local variable.
  CardInfo01 stray;
  stray._id = Id(8, S);
  stray._slot = 0;
  stray._type = CARD_TYPE::DESK_TOP;
  CardCore01::Add(&stray, Col(1).back());
  CardCore01::Add(nullptr, Col(1).back());
  CardCore01::Add(Col(0).back(), nullptr);
  EXPECT_EQ(Col(0).size(), 1u);
  EXPECT_EQ(Col(1).size(), 1u);
  EXPECT_EQ(CardPath::Depth(), 0);
}

// PlayMove takes ids and a column instead of records, so it checks the request against the present
// board and returns a reason when it refuses.
TEST_F(Rules, PlayMoveAppliesOnlyWhatTheBoardStillAllowsAndSaysWhy) {
  using R = CardCore01::Refusal;
  constexpr int kAny = CardCore01::kAnyBottom;
  // Column 0: 3♦ (down) 9♠ 8♠; column 1: 10♥; column 2 empty; column 3: 5♣.
  auto lay = [this] {
    Lay({{{Id(2, D), false}, {Id(8, S), true}, {Id(7, S), true}}, {{Id(9, H), true}}, {}, {{Id(4, C), true}}},
        {Id(5, H)});
  };
  // The field onto says what the caller expects at the bottom of the column: a card id, -1 for an
  // empty column, or kAny for whichever card lies there. Since kAny still requires a card, it is
  // refused on the empty column 2, where -1 is accepted.
  struct Case {
    const char* name;
    int card, column, onto;
    R expected;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"9♠ 8♠ onto 10♥", Id(8, S), 1, kAny, R::None, nullptr},
      {"aimed at 10♥ by id", Id(8, S), 1, Id(9, H), R::None, nullptr},
      {"into the empty column", Id(8, S), 2, -1, R::None, nullptr},
      {"the empty column was aimed at but is filled now", Id(8, S), 3, -1, R::TargetMoved, nullptr},
      {"any bottom of an empty column", Id(8, S), 2, kAny, R::TargetMoved, nullptr},
      {"the aimed-at card is not the bottom any more", Id(8, S), 1, Id(4, C), R::TargetMoved, nullptr},
      {"5♣ does not take a nine", Id(8, S), 3, kAny, R::NotAccepted, nullptr},
      {"the run's own column", Id(8, S), 0, kAny, R::SameColumn, nullptr},
      {"a face-down card", Id(2, D), 1, kAny, R::NotMovable, nullptr},
      {"a card of the stock", Id(5, H), 1, kAny, R::NotInColumn, nullptr},
      {"a column out of range", Id(8, S), 10, kAny, R::NotAccepted, nullptr},
      {"no game in progress", Id(8, S), 1, kAny, R::NoGame, [] { CardCore01::_Start = false; }},
      {"an undo under way", Id(8, S), 1, kAny, R::Busy, [] { CardPath::_Backing = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lay();
    // Runs after the layout, because Lay sets _Start to true and would undo the setting of the "no
    // game" case.
    if (c.before) c.before();
    const std::vector<int> col0 = Ids(Col(0));
    const int depth = CardPath::Depth();
    const R got = CardCore01::PlayMove(c.card, c.column, c.onto);
    // Cleared by hand so that the "undo under way" case leaves nothing set behind it.
    CardPath::_Backing = false;
    EXPECT_EQ(got, c.expected) << CardCore01::Why(got);
    if (c.expected == R::None) {
      EXPECT_EQ(Ids(Col(0)), std::vector<int>{Id(2, D)});
      // The eight, moved along with the nine, is now the bottom card.
      EXPECT_EQ(Ids(Col(c.column)).back(), Id(7, S));
      EXPECT_EQ(CardPath::Depth(), depth + 1);
    } else {
      EXPECT_EQ(Ids(Col(0)), col0) << "a refused move changes nothing";
      EXPECT_EQ(CardPath::Depth(), depth);
    }
  }
}

// One face-up card per column, rank equal to the column number, all spades of the second deck.
// With leaveOneEmpty, column 4 gets none.
std::vector<std::vector<Place>> TenColumns(bool leaveOneEmpty) {
  std::vector<std::vector<Place>> cols;
  for (int c = 0; c < 10; ++c) {
    if (leaveOneEmpty && c == 4) {
      cols.push_back({});
      continue;
    }
    cols.push_back({{Id(c, S, 1), true}});
  }
  return cols;
}

// Exactly one row, ace to ten of hearts, so a deal empties the stock. Column c receives the card
// of rank c.
std::vector<int> TenStock() {
  std::vector<int> s;
  for (int i = 0; i < 10; ++i) s.push_back(Id(i, H));
  return s;
}

// All four combinations of the setting and an empty column. Only one refuses the deal: the setting
// off while a column is empty.
TEST_F(Rules, UnlimitedDealOnAndOff) {
  struct Case {
    bool unlimited;
    bool emptyColumn;
    bool deals;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {false, false, true}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unlimited) + std::to_string(c.emptyColumn));
    SettingInfo::_UnLimit(c.unlimited);
    Lay(TenColumns(c.emptyColumn), TenStock());
    Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
    CardCore01::Dealer();
    if (c.deals) {
      EXPECT_TRUE(CardCore01::Get(CardArea::Deal, 0).empty());
      EXPECT_EQ(CardPath::Depth(), 1);
      EXPECT_TRUE(CardCore01::_IsTween);
      EXPECT_EQ(board->Count(MsgID::CARD01_DEALER), 1);
      EXPECT_FALSE(board->HasText("必须所有列都有牌才能发牌。当前无限制发牌选项为关闭状态 "));
    } else {
      // A refusal must leave the cards untouched, record nothing to undo and tell the player why.
      EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
      EXPECT_EQ(CardPath::Depth(), 0);
      EXPECT_TRUE(board->HasText("必须所有列都有牌才能发牌。当前无限制发牌选项为关闭状态 "));
    }
    // Finishes the deal's animation before the next case lays its board, so none of its callbacks
    // runs on the new cards.
    Settle();
  }
}

// The cards change place in the store at once but stay face down until the animation ends. A
// second deal is refused during that time, and again later when the stock is empty.
TEST_F(Rules, DealGivesOneCardToEveryColumnThenTurnsThemUp) {
  SettingInfo::_UnLimit(true);
  Lay(TenColumns(false), TenStock());
  CardCore01::Dealer();
  for (int c = 0; c < 10; ++c) {
    ASSERT_EQ(Col(c).size(), 2u);
    EXPECT_EQ(Col(c).back()->_id, Id(c, H));
    EXPECT_FALSE(Col(c).back()->_show);
    EXPECT_EQ(Col(c).back()->_slot, c);
  }
  EXPECT_EQ(board->Of(MsgID::CARD01_STEP)[0].ints, std::vector<int>{static_cast<int>(STEP_STATUS::DEALER)});
  // Refused while the deal animates.
  CardCore01::Dealer();
  EXPECT_EQ(CardPath::Depth(), 1);
  Settle();
  for (int c = 0; c < 10; ++c) {
    EXPECT_TRUE(Col(c).back()->_show);
    EXPECT_EQ(Col(c).back()->_status, STATUS::SHOW);
  }
  EXPECT_FALSE(CardCore01::_IsTween);
  // Nothing left to deal.
  board->sent.clear();
  // An empty stock is not an error: no record is made and no deal message is sent.
  CardCore01::Dealer();
  EXPECT_EQ(CardPath::Depth(), 1);
  EXPECT_EQ(board->Count(MsgID::CARD01_DEALER), 0);
}

// Follows the completing move through to the pile: the run is reported, moved and scored, and the
// face-down six that lay above it is turned up.
TEST_F(Rules, CompletingARunScoresTheMoveThenCollectsIt) {
  std::vector<Place> col0{{Id(5, D), false}};
  for (int r = 12; r >= 1; --r) col0.push_back({Id(r, S), true});
  Lay({col0, {{Id(9, D), false}, {Id(0, S), true}}});
  PlayerPrefsGame::GameStart();
  CardCore01::Add(Col(1).back(), Col(0).back());
  // The request is already waiting when Add returns; the collection itself starts on a later timer
  // call.
  EXPECT_EQ(collect->_Slot, 0);
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  // Piles are stored king first, the same order Lay expects for them.
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).front()->_id, Id(12, S));
  for (const CardInfo01* c : CardCore01::Get(CardArea::Collect, 0)) {
    EXPECT_EQ(c->_type, CARD_TYPE::COLLECT);
    EXPECT_EQ(c->_slot, 0);
    EXPECT_TRUE(c->_show);
  }
  EXPECT_EQ(Ids(Col(0)), std::vector<int>{Id(5, D)});
  EXPECT_TRUE(Col(0).back()->_show);
  // The completing move, the move into the pile (no snapshot), the collection.
  EXPECT_EQ(PlayerPrefsGame::_Step(), 2);
  // 2 for the completing move, 2 for the move into the pile and 200 for the run: 1196.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000 - 2 - 2 + 200);
  // The collection adds no entry of its own, so one undo reverses it together with the move.
  EXPECT_EQ(CardPath::Depth(), 1);
  EXPECT_EQ(collect->_OldSlot, -1);
  EXPECT_FALSE(CardCore01::_IsTween);
  // Only the range 0 to 3 is checked; which of the kinds was used does not matter here.
  EXPECT_GE(CardAnimator::Tick()._LastCollectKind, 0);
  EXPECT_LT(CardAnimator::Tick()._LastCollectKind, 4);
  bool tweened = false;
  // The tween that names the king, id 48, as the head of the run leaving column 0.
  for (const Sent& s : board->Of(MsgID::CARD01_TWEEN))
    tweened = tweened || s.ints == std::vector<int>{2, 0, Id(12, S), 0};
  EXPECT_TRUE(tweened);
}

// A deal can complete two runs at once: both are collected, in report order,
// each once, even when a column reports again while it waits.
TEST_F(Rules, ReportsOfTwoColumnsAreCollectedInTurn) {
  std::vector<Place> a, b;
  for (int r = 12; r >= 0; --r) a.push_back({Id(r, S), true});
  for (int r = 12; r >= 0; --r) b.push_back({Id(r, H), true});
  Lay({a, b});
  PlayerPrefsGame::GameStart();
  const int score = PlayerPrefsGame::_Scroe();
  // The first request takes the slot, the second queues in _Later and the third is dropped because
  // column 0 is already waiting.
  collect->Request(0);
  collect->Request(1);
  collect->Request(0);
  EXPECT_EQ(collect->_Slot, 0);
  EXPECT_EQ(collect->_Later, std::vector<int>{1});
  // Starts column 0, which moves to _OldSlot, and brings column 1 forward into the free _Slot.
  collect->OnTimer();
  EXPECT_EQ(collect->_OldSlot, 0);
  EXPECT_EQ(collect->_Slot, 1);
  // The second waits while the first is under way, also when a refresh
  // has cleared the busy flag meanwhile.
  CardCore01::_IsTween = false;
  collect->OnTimer();
  EXPECT_EQ(collect->_OldSlot, 0);
  EXPECT_EQ(collect->_Slot, 1);
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 1).size(), 13u);
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).front()->_id, Id(12, S));
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 1).front()->_id, Id(12, H));
  EXPECT_TRUE(Col(0).empty());
  EXPECT_TRUE(Col(1).empty());
  // Each: the move into the pile (2 points) and the collection (200).
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), score + 2 * (200 - 2));
  // Counts the collection steps: two, one for each run, although three requests were made.
  int collected = 0;
  for (const Sent& s : board->Of(MsgID::CARD01_STEP))
    collected += s.ints == std::vector<int>{static_cast<int>(STEP_STATUS::IN_COLLECT)} ? 1 : 0;
  EXPECT_EQ(collected, 2);
  EXPECT_FALSE(collect->Collecting());
  EXPECT_FALSE(CardCore01::Busy());
}

// A column named in _OldSlot is being collected right now, so its request is dropped and _Slot
// keeps -1, meaning that nothing waits.
TEST_F(Rules, ReportOfTheColumnUnderWayIsIgnored) {
  collect->_OldSlot = 3;
  collect->Request(3);
  EXPECT_EQ(collect->_Slot, -1);
}

// King and queen alone are not a run, so the collection ends inside OnTimer, without Settle. If
// _OldSlot kept the column, its later requests would be ignored for good.
TEST_F(Rules, DroppedCollectionFreesTheColumnAndTheBoard) {
  Lay({{{Id(12, S), true}, {Id(11, S), true}}});
  collect->Request(0);
  collect->OnTimer();
  EXPECT_EQ(collect->_OldSlot, -1);
  EXPECT_FALSE(CardCore01::_IsTween);
  EXPECT_TRUE(CardCore01::Get(CardArea::Collect, 0).empty());
  // Later reports of that column are taken again.
  collect->Request(0);
  EXPECT_EQ(collect->_Slot, 0);
}

// The run was whole when its animation started but lacks the ace when it lands, so it has to be
// tested again at that point. Add is not held back by the animation, which makes this possible.
TEST_F(Rules, RunBrokenDuringTheAnimationIsNotCollected) {
  std::vector<Place> a;
  for (int r = 12; r >= 0; --r) a.push_back({Id(r, S), true});
  Lay({a, {{Id(1, H), true}}});
  collect->Request(0);
  collect->OnTimer();
  // The ace is dragged onto the two while the run animates.
  CardCore01::Add(Col(0).back(), Col(1).back());
  Settle();
  EXPECT_TRUE(CardCore01::Get(CardArea::Collect, 0).empty());
  // The twelve cards stay where they are; a partial run does not go to the pile.
  EXPECT_EQ(Col(0).size(), 12u);
  EXPECT_FALSE(CardCore01::_IsTween);
  EXPECT_EQ(collect->_OldSlot, -1);
}

// A busy board postpones the collection and does not cancel it: the request keeps its slot until
// the flag is cleared.
TEST_F(Rules, CollectionRefusedWhileTheBoardIsBusy) {
  std::vector<Place> a;
  for (int r = 12; r >= 0; --r) a.push_back({Id(r, S), true});
  Lay({a});
  collect->Request(0);
  CardCore01::_IsTween = true;
  collect->OnTimer();
  EXPECT_EQ(collect->_Slot, 0);
  CardCore01::_IsTween = false;
  Settle();
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
}

// Seven piles hold 91 cards and the last column the other 13, so one more collection ends the
// game.
TEST_F(Rules, WinCheckAfterTheEighthCollection) {
  std::vector<std::vector<int>> piles;
  for (int p = 0; p < 7; ++p) {
    std::vector<int> pile;
    // Suit p % 4 and deck p / 4 give piles 0 to 3 the first deck and 4 to 6 the second. What
    // remains is suit 3 of deck 1, the diamonds laid out below.
    for (int r = 12; r >= 0; --r) pile.push_back(Id(r, p % 4, p / 4));
    piles.push_back(pile);
  }
  std::vector<Place> last;
  for (int r = 12; r >= 0; --r) last.push_back({Id(r, 3, 1), true});
  Lay({last}, {}, piles);
  EXPECT_EQ(CardChecking::Check(), 0);  // all in order: auto-finish on offer
  EXPECT_TRUE(CardCore01::_CanCollect);
  EXPECT_FALSE(CardCore01::_Success);
  collect->Request(0);
  Settle();
  EXPECT_TRUE(CardCore01::_Success);
  const auto reports = board->Of(MsgID::CARD01_SUCCESS);
  ASSERT_FALSE(reports.empty());
  // Only the last report is compared, since reports from before the win may be in the log too.
  EXPECT_EQ(reports.back().ints, std::vector<int>{1});
  // Cleared by BoardStandIn when it receives the 1, not by this test.
  EXPECT_FALSE(CardCore01::_Start);
}

// Two requests and two ticks give one report: the requests merge, and the second tick finds
// nothing left to do. The value -1 stands for a board that is not in order, here with a face-down
// card and a stock.
TEST_F(Rules, EndStateCheckIsDebouncedAndReportsNotInOrder) {
  Lay({{{Id(4, S), false}, {Id(3, S), true}}}, {Id(0, H)});
  CardChecking::Checking();
  CardChecking::Checking();
  CardChecking::OnTick();
  CardChecking::OnTick();
  const auto reports = board->Of(MsgID::CARD01_SUCCESS);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].ints, std::vector<int>{-1});
  EXPECT_FALSE(CardCore01::_CanCollect);
}

// Plays the ordered board to the end for each colour type, one automatic move at a time.
TEST_F(Rules, AutomaticPlayerFinishesAnOrderedBoard) {
  for (COLOR_TYPE colors : {COLOR_TYPE::ONE, COLOR_TYPE::TWO, COLOR_TYPE::FOUR}) {
    SCOPED_TRACE(static_cast<int>(colors));
    // Five runs, each split in two ordered halves on two columns; three
    // runs already collected.
    std::vector<std::vector<Place>> cols(10);
    for (int run = 0; run < 5; ++run) {
      // King to eight, six cards, go on columns 0 to 4, and seven to ace on columns 5 to 9. With
      // the three piles of 13 that makes the full 104.
      for (int r = 12; r >= 7; --r) cols[static_cast<size_t>(run)].push_back({Id(r, run % 4, run / 4), true});
      for (int r = 6; r >= 0; --r) cols[static_cast<size_t>(run + 5)].push_back({Id(r, run % 4, run / 4), true});
    }
    std::vector<std::vector<int>> piles;
    for (int run = 5; run < 8; ++run) {
      std::vector<int> pile;
      for (int r = 12; r >= 0; --r) pile.push_back(Id(r, run % 4, run / 4));
      piles.push_back(pile);
    }
    Lay(cols, {}, piles, colors);
    // The board must count as in order before the automatic player is put to work.
    ASSERT_EQ(CardChecking::Check(), 0);
    // The limit of 100 turns a player that stalls or goes round in circles into a failed check
    // instead of an endless loop.
    for (int step = 0; step < 100 && !CardCore01::_Success; ++step) {
      PromptTool::Auto();
      // Lets the move, and a collection it may cause, finish before the next move is chosen.
      Settle();
    }
    EXPECT_TRUE(CardCore01::_Success);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(Col(c).empty());
  }
}

}  // namespace
