// Move history: every undo kind restores the store exactly, with the right
// animation plan, messages and costs.
#include "rules_fixture.h"
#include "spider/rules/CardPools.h"

namespace {

using Undo = EngineTest;

// Suit numbers as Id() takes them. Ranks count from zero, so Id(8, S) is the nine of spades and
// Id(0, S) the ace.
constexpr int S = 0, H = 1, D = 3;

// Covers three grounds for refusing an undo: an empty history, a running animation and an undo
// already under way. The depth checks also fix when an entry leaves the history: at the end of the
// animation, not at the request.
TEST_F(Undo, RefusedWhenNothingRecordedOrBusy) {
  Lay({{{Id(8, S), true}}, {{Id(9, H), true}}});
  CardPath::BackUp();
  EXPECT_EQ(board->Count(MsgID::CARD01_STEP), 0);
  CardCore01::Add(Col(0).back(), Col(1).back());
  Settle();
  // Set by hand after the move has settled, so the flag is the one thing standing in the way of
  // the undo.
  CardCore01::_IsTween = true;
  CardPath::BackUp();
  EXPECT_FALSE(CardPath::_Backing);
  EXPECT_EQ(CardPath::Depth(), 1);
  CardCore01::_IsTween = false;
  CardPath::BackUp();
  EXPECT_TRUE(CardPath::_Backing);
  CardPath::BackUp();  // a second request while the first animates
  EXPECT_EQ(CardPath::Depth(), 1);
  Settle();
  EXPECT_EQ(CardPath::Depth(), 0);
  EXPECT_FALSE(CardPath::_Backing);
}

// A deal is undone as one entry: ten cards fly back, and the two that stayed in the stock must
// still come after them.
TEST_F(Undo, DealPutsTheTenCardsBackOnTheStockInOrder) {
  std::vector<std::vector<Place>> cols;
  for (int c = 0; c < 10; ++c) cols.push_back({{Id(c, D), false}, {Id(c, S, 1), true}});
  std::vector<int> stock;
  // Two cards more than a row needs. The last two come from the second deck, which keeps their ids
  // distinct from the other cards laid out here.
  for (int i = 0; i < 12; ++i) stock.push_back(i < 10 ? Id(i, H) : Id(i, H, 1));
  Lay(cols, stock);
  // A deep copy, so what the deal does to the live records cannot reach the state compared against
  // later.
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  CardCore01::Dealer();
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Deal, 0).size(), 2u);
  EXPECT_EQ(CardPath::Plan(), CardPath::Reverse::Deal);
  board->sent.clear();
  // The game counters start afresh after the deal has settled, so the step and score below belong
  // to the undo alone.
  PlayerPrefsGame::GameStart();
  CardPath::BackUp();
  EXPECT_EQ(board->Of(MsgID::CARD01_TWEEN).size(), 10u);
  Settle();
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
  EXPECT_EQ(Ids(CardCore01::Get(CardArea::Deal, 0)), stock);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 1);
  // 1000 at the start less 2 for the undo. An undo is charged like a move; it does not hand back
  // what the deal cost.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 998);
  EXPECT_TRUE(PlayerPrefsGame::_Back);
  EXPECT_TRUE(board->HasText("撤销"));
}

// The nine leaves a face-down three behind, which the refresh turns up. The undo therefore has two
// things to restore, the nine's column and the three's face, and the plan must say so.
TEST_F(Undo, MoveThatTurnedACardTurnsItDownFirst) {
  Lay({{{Id(2, D), false}, {Id(8, S), true}}, {{Id(9, H), true}}});
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  CardCore01::Add(Col(0).back(), Col(1).back());
  Settle();
  ASSERT_TRUE(Col(0).back()->_show);
  EXPECT_EQ(CardPath::Plan(), CardPath::Reverse::MoveWithTurn);
  board->sent.clear();
  CardPath::BackUp();
  // Turned down in the store at once, then re-laid out without turning.
  EXPECT_FALSE(Col(0).back()->_show);
  // The three-number form matters. BoardStandIn answers it with ColumnStatusOnly, while the
  // two-number form leads to Column, the refresh that turns an exposed card up and would cancel
  // the turn just made.
  const auto relayouts = board->Of(MsgID::CARD01_SINGLE_REFRESH);
  ASSERT_FALSE(relayouts.empty());
  EXPECT_EQ(relayouts[0].ints, (std::vector<int>{2, 0, 0}));
  Settle();
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
  const auto tweens = board->Of(MsgID::CARD01_TWEEN);
  ASSERT_EQ(tweens.size(), 1u);
  // One tween for the run, naming its head card in column 1, where the move had put it.
  EXPECT_EQ(tweens[0].ints, (std::vector<int>{2, 1, Id(8, S), 0}));
}

// The four leaves a nine that was already face up, so nothing is turned and the plan is the plain
// Move. An empty column has no bottom card to aim at, hence the placeholder from _EmptyCard.
TEST_F(Undo, MoveOntoAnEmptyColumnAndBack) {
  Lay({{{Id(8, S), true}, {Id(3, H), true}}, {}});
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  CardCore01::Add(Col(0).back(), CardCore01::_EmptyCard(2, 1));
  Settle();
  EXPECT_EQ(CardPath::Plan(), CardPath::Reverse::Move);
  CardPath::BackUp();
  Settle();
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
}

// The ace completes king to two in column 0, and the run goes to the pile. Move and collection
// share one history entry, so a single BackUp has to reverse both.
TEST_F(Undo, MoveThatCompletedARunBringsItOutOfThePile) {
  std::vector<Place> col0{{Id(5, D), false}};
  for (int r = 12; r >= 1; --r) col0.push_back({Id(r, S), true});
  Lay({col0, {{Id(9, D), false}, {Id(0, S), true}}});
  PlayerPrefsGame::GameStart();
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  CardCore01::Add(Col(1).back(), Col(0).back());
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  const int scoreAfter = PlayerPrefsGame::_Scroe();
  EXPECT_EQ(CardPath::Plan(), CardPath::Reverse::UnCollect);
  board->sent.clear();
  CardPath::BackUp();
  Settle();
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
  EXPECT_TRUE(CardCore01::Get(CardArea::Collect, 0).empty());
  // Both columns shrank: the ace's column (target C) and the run's (target B).
  EXPECT_EQ(CardPath::_CoB.size(), 12u);
  // The thirteen collected cards part again: twelve belong to column 0 and the ace alone to column
  // 1.
  EXPECT_EQ(CardPath::_CoC, std::vector<int>{Id(0, S)});
  // The undo's own 2 points and the 200 the collection had earned. The 2 paid for the move are not
  // returned.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), scoreAfter - 2 - 200);
  int outs = 0;
  for (const Sent& s : board->Of(MsgID::CARD01_STEP))
    outs += s.ints == std::vector<int>{static_cast<int>(STEP_STATUS::OUT_COLLECT)} ? 1 : 0;
  // One step for the run as a whole, not one for each of its cards.
  EXPECT_EQ(outs, 1);
}

// The same reversal when a deal, not a move, supplies the missing ace.
TEST_F(Undo, DealThatCompletedARunAlsoTakesItsPointsBack) {
  std::vector<std::vector<Place>> cols(10);
  for (int r = 12; r >= 1; --r) cols[0].push_back({Id(r, S), true});
  for (int c = 1; c < 10; ++c) cols[static_cast<size_t>(c)].push_back({Id(c, D, 1), true});
  // The front of the stock goes to column 0, so the ace must come first to land on the two of
  // spades.
  std::vector<int> stock{Id(0, S)};
  for (int c = 1; c < 10; ++c) stock.push_back(Id(c, H));
  Lay(cols, stock);
  PlayerPrefsGame::GameStart();
  Cards01::Ptr before = CardCore01::_Cards->DeepCopy();
  CardCore01::Dealer();
  Settle();
  ASSERT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  // 2 for the deal, 2 for the move into the pile and 200 earned: 1196.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000 - 2 - 2 + 200);
  CardPath::BackUp();
  Settle();
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*before));
  // The undo takes 2 + 200 from 1196 and leaves 994, below the 1000 at the start.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000 - 2 - 2 + 200 - 2 - 200);
}

// Plays three actions from a real start, keeping a copy of the board before each, then undoes them
// and compares with the copies newest first.
TEST_F(Undo, ThreeUndosInARow) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  CardRefresh::All();
  Settle();
  std::vector<Cards01::Ptr> history;
  int moves = 0;
  for (int i = 0; i < 3; ++i) {
    history.push_back(CardCore01::_Cards->DeepCopy());
    // The deal is always possible with a full stock; alternate with moves.
    PromptTool::Search();
    if (!PromptTool::_Data.empty()) {
      // The move is copied out before the list is cleared; a reference into the list would dangle.
      const MoveAB m = PromptTool::_Data.front();
      PromptTool::_Data.clear();
      CardCore01::Add(CardCore01::Get(m._A_SLOT, m._A_ID, 2), CardCore01::Get(m._B_SLOT, m._B_ID, 2));
    } else {
      CardCore01::Dealer();
    }
    ++moves;
    Settle();
  }
  const int score = PlayerPrefsGame::_Scroe();
  for (int i = 2; i >= 0; --i) {
    CardPath::BackUp();
    Settle();
    EXPECT_TRUE(CardCore01::_Cards->SameAs(*history[static_cast<size_t>(i)])) << i;
  }
  // Undos add to the step count instead of lowering it.
  EXPECT_EQ(PlayerPrefsGame::_Step(), moves + 3);
  // Three undos at 2 points each.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), score - 6);
  EXPECT_FALSE(CardPath::_CanBack());
}

// Calls Step directly, without a move, to show that recording alone sets both flags and that the
// newest entry keeps the operation it was given.
TEST_F(Undo, RecordingStartsTheClockAndRequestsASave) {
  Lay({{{Id(8, S), true}}, {{Id(9, H), true}}});
  EXPECT_FALSE(CardCore01::_CanUpdateTime);
  CardPath::Step(OPERATE::NONE);
  EXPECT_TRUE(CardCore01::_CanUpdateTime);
  EXPECT_TRUE(PlayerPrefsStep::_Refresh);
  EXPECT_EQ(CardPath::_Stack.back()->_STATUS, OPERATE::NONE);
  CardPath::Step(OPERATE::DEALER);
  EXPECT_EQ(CardPath::_Stack.back()->_STATUS, OPERATE::DEALER);
}

// A view that draws nothing and counts its calls. Release deletes the object, so it must come from
// new, as in the factory below, and must not be touched afterwards.
class RecordingView final : public ICardView {
 public:
  explicit RecordingView(CardInfo01* r) : record(r) {}
  void SetCard(CardInfo01* r) override { record = r; }
  CardInfo01* Card() const override { return record; }
  void Hide() override { ++hidden; }
  void Render() override { ++rendered; }
  void Release() override { delete this; }
  CardInfo01* record;
  int hidden = 0;
  int rendered = 0;
};

// An undo must leave no view holding a record that is no longer in the store.
TEST_F(Undo, ViewsArePointedAtTheRestoredRecords) {
  CardPools::SetFactory([](CardInfo01* r) -> ICardView* { return new RecordingView(r); });
  CardRefresh::StartGame(START_STATUS::RANDOM);
  EXPECT_EQ(CardPools::Count(), 104);
  CardCore01::Dealer();
  Settle();
  CardPath::BackUp();
  Settle();
  // Compares addresses, not ids: an equal copy of the record would not do.
  for (auto& e : *CardCore01::_Cards)
    for (CardInfo01* c : e.list) EXPECT_EQ(CardPools::Find(c->_id)->Card(), c);
  CardPools::RefreshHide();
  int hidden = 0;
  for (int id = 0; id < 104; ++id) hidden += static_cast<RecordingView*>(CardPools::Find(id))->hidden;
  // Fifty is Spider's stock of five rows of ten, whole again after the undo. A view hidden twice
  // would push the sum higher.
  EXPECT_EQ(hidden, 50);
  // The fixture does not set the factory itself, so the test withdraws it. That also empties the
  // pool.
  CardPools::SetFactory(nullptr);
  EXPECT_EQ(CardPools::Count(), 0);
}

}  // namespace
