// Long animations on the real board and what may happen while they play:
// two collections in a row (a deal that completes two runs, a run completed
// while another is collected, a collect animation asked again while it
// plays), and undo, deal, hint and wand asked during a collection, a
// deal-in, a deal, an undo, a hint and the wand, after a redraw elsewhere
// has cleared the busy flag. The clock runs in steps of a given length, so
// the cases hold for a slow frame rate as well as a fast one.
#include <cmath>
#include <functional>
#include <map>

#include "data/PlayerPrefsMgr.h"
#include "motion_fixture.h"
#include "spider/rules/SpiderBus.h"

namespace {

constexpr int S = 0, H = 1, D = 3, C = 2;

// What the game window draws, as closely as the collections need it. The
// store's side of a refresh (turning, the status pass, the reports of
// complete runs) is the stand-in's; here the views are only laid out again,
// one column for a refresh of one column, so a run reported and then
// forgotten is not found again by a pass the game would not make. A dealt
// row gets the window's status pass, so the cards above the new face-down
// ones can no longer be moved.
class WindowRedraw final : public MessagerBase {
 public:
  explicit WindowRedraw(CardArray& columns) {
    auto draw = [&columns](int c) {
      columns._Array[static_cast<size_t>(c)]->SetNumItems(
          static_cast<int>(CardCore01::Get(CardArea::DeskTop, c).size()));
    };
    auto all = [draw] {
      for (int c = 0; c < CardArea::Columns; ++c) draw(c);
      CardPools::RefreshHide();
    };
    Bind(MsgID::CARD01_REFRESH, [all](IMsg*) -> IMsgRst* {
      all();
      return nullptr;
    });
    Bind(MsgID::CARD01_SINGLE_REFRESH, [draw, all](IMsg* m) -> IMsgRst* {
      int column = -2;
      if (auto* two = MsgAs<MsgInt2>(m); two && two->_Value1 == CardArea::DeskTop) column = two->_Value2;
      if (auto* three = MsgAs<MsgInt3>(m); three && three->_Value1 == CardArea::DeskTop) column = three->_Value2;
      if (column == -1) all();
      if (column >= 0 && column < CardArea::Columns) draw(column);
      CardPools::RefreshHide();
      return nullptr;
    });
    Bind(MsgID::CARD01_DEALER, [&columns](IMsg*) -> IMsgRst* {
      columns.Dealer();
      return nullptr;
    });
  }
  ~WindowRedraw() override { MessageCenter::_UnbindMessger(this); }
};

std::vector<std::vector<Place>> Played();

class Busy : public MotionTest {
 protected:
  // The played board, then the undo's move: the two of hearts onto the
  // three, uncovering a card; a second later the board is still.
  void MakeTheUndosMove() {
    LayAll(Played());
    PlayerPrefsGame::GameStart();
    CardCore01::Add(Col(2).back(), Col(1).back());
    Play(1, 1.0 / 30);
  }
  void SetUp() override {
    MotionTest::SetUp();
    refresher_.reset();
    window_ = std::make_unique<WindowRedraw>(*columns);
    // Wands to spend: nine owned, no free one.
    PlayerPrefsGame::_Ds1._GameNumber = PlayerPrefsGame::_Ds2._GameNumber = PlayerPrefsGame::_Ds4._GameNumber = 3;
    PlayerPrefsMgr::SetInt("_MO_BANG", 9);
    PlayerPrefsGame::_FreeMobang = false;
    SettingInfo::_UnLimit(false);
  }

  // One frame of `dt`: the clocks, the tweens, the layout (drawn only when
  // asked: drawing is what costs), and the timers the game would run.
  void Frame(double dt) {
    engine::Time::Advance(dt);
    gui::Root::Get().Frame(dt, draw_ ? renderer_ : nullptr);
    collect->OnTimer();
    CardChecking::OnTick();
    int playing = 0;
    for (int kind = 0; kind < 4; ++kind) playing += RealCardAnimator::Inst().CollectKind(kind).Playing() ? 1 : 0;
    mostCollecting_ = std::max(mostCollecting_, playing);
  }
  void Play(double seconds, double dt) {
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-9)));
    for (int i = 0; i < frames; ++i) Frame(dt);
  }

  // The first card of a pile, -1 when it is empty.
  static int Head(int pile) {
    const Cards01::List& list = CardCore01::Get(CardArea::Collect, pile);
    return list.empty() ? -1 : list.front()->_id;
  }

  int Collections() const {
    int n = 0;
    for (const Sent& s : board->Of(MsgID::CARD01_STEP))
      n += s.ints == std::vector<int>{static_cast<int>(STEP_STATUS::IN_COLLECT)} ? 1 : 0;
    return n;
  }

  // Everything the board may hold once it is still: 104 cards, each once, in
  // the list its fields name; piles whole (king to ace of one colour) or
  // empty; the run marks what the status pass gives; nothing holds the board.
  ::testing::AssertionResult Still() const {
    std::map<int, int> seen;
    const Cards01& cards = *CardCore01::_Cards;
    Cards01::Ptr check = cards.DeepCopy();
    for (const auto& e : cards) {
      const int area = e.key / 100;
      for (size_t i = 0; i < e.list.size(); ++i) {
        const CardInfo01* card = e.list[i];
        ++seen[card->_id];
        if (static_cast<int>(card->_type) != area)
          return ::testing::AssertionFailure()
                 << "card " << card->_id << " in list " << e.key << " says area " << static_cast<int>(card->_type);
        if (area != CardArea::Deal && card->_slot != e.key % 100)
          return ::testing::AssertionFailure()
                 << "card " << card->_id << " in list " << e.key << " says slot " << card->_slot;
      }
      if (area == CardArea::Collect && !e.list.empty()) {
        if (e.list.size() != 13) return ::testing::AssertionFailure() << "pile " << e.key << ": " << e.list.size();
        for (size_t i = 0; i < 13; ++i)
          if (e.list[i]->Number() != 12 - static_cast<int>(i) || e.list[i]->Color() != e.list[0]->Color())
            return ::testing::AssertionFailure() << "pile " << e.key << " out of order at " << i;
      }
      if (area == CardArea::DeskTop) {
        check->RunStatus(e.key);
        const Cards01::List& marked = *check->Find(e.key);
        for (size_t i = 0; i < e.list.size(); ++i)
          if (marked[i]->_status != e.list[i]->_status)
            return ::testing::AssertionFailure()
                   << "column " << e.key << " card " << i << " marked " << static_cast<int>(e.list[i]->_status)
                   << ", the pass gives " << static_cast<int>(marked[i]->_status);
      }
    }
    if (seen.size() != 104) return ::testing::AssertionFailure() << seen.size() << " different cards";
    for (const auto& [id, n] : seen)
      if (id < 0 || id > 103 || n != 1) return ::testing::AssertionFailure() << "card " << id << " " << n << " times";
    if (CardCore01::Busy() || CardCore01::_Holds != 0 || collect->Collecting() || Mobang::_StartTween ||
        PromptTool::_TwenTips)
      return ::testing::AssertionFailure() << "still held: holds " << CardCore01::_Holds << ", flag "
                                           << CardCore01::_IsTween << ", undo " << CardPath::_Backing;
    if (TweenMgr::Playing() != 0) return ::testing::AssertionFailure() << TweenMgr::Playing() << " flights";
    return ::testing::AssertionSuccess();
  }

  // Lay columns (top to bottom) and put every other card into the stock.
  void LayAll(std::vector<std::vector<Place>> cols) {
    std::vector<bool> used(104, false);
    for (const auto& col : cols)
      for (const Place& p : col) used[static_cast<size_t>(p.id)] = true;
    std::vector<int> stock;
    for (int id = 0; id < 104; ++id)
      if (!used[static_cast<size_t>(id)]) stock.push_back(id);
    Lay(cols, stock);
    Show();
  }

  // Columns 4..9 hold a face-down club of the second deck and a face-up ten
  // that is in no run the tests build: they accept nothing the tests move.
  static std::vector<std::vector<Place>> Fillers() {
    std::vector<std::vector<Place>> cols(10);
    const int tens[] = {Id(9, H, 1), Id(9, D, 1), Id(9, C, 1), Id(9, S, 1), Id(9, D), Id(9, C)};
    for (int c = 4; c < 10; ++c) cols[static_cast<size_t>(c)] = {{Id(c - 4, C, 1), false}, {tens[c - 4], true}};
    return cols;
  }
  // Spades and hearts, king to two, each over one face-down card: an ace
  // on either completes a run.
  static std::vector<std::vector<Place>> TwoRunsShortOfTheirAces() {
    auto cols = Fillers();
    cols[0].push_back({Id(5, D), false});
    for (int r = 12; r >= 1; --r) cols[0].push_back({Id(r, S), true});
    cols[1].push_back({Id(6, D), false});
    for (int r = 12; r >= 1; --r) cols[1].push_back({Id(r, H), true});
    return cols;
  }

  void TearDown() override {
    window_.reset();
    MotionTest::TearDown();
  }

  bool draw_ = false;
  int mostCollecting_ = 0;
  std::unique_ptr<WindowRedraw> window_;
};

// ---------------------------------------------------------------------------
// A collect animation of a kind asked again while it plays.

struct AgainCase {
  int kind;
  double after;  // seconds into the first run
};

class CollectAgain : public Busy, public ::testing::WithParamInterface<AgainCase> {};

TEST_P(CollectAgain, TheFirstRunEndsAndIsCalledBackBeforeTheSecondStarts) {
  const AgainCase& c = GetParam();
  auto cols = Fillers();
  for (int r = 12; r >= 0; --r) cols[0].push_back({Id(r, S), true});
  for (int r = 12; r >= 0; --r) cols[1].push_back({Id(r, H), true});
  LayAll(cols);
  CollectBase& anim = RealCardAnimator::Inst().CollectKind(c.kind);
  int first = 0, second = 0;
  // What the collection does when its animation ends: the run into its pile.
  anim.Set(At(0, Id(12, S)), S, [&] {
    ++first;
    CardCore01::Add(CardCore01::Get(0, Id(12, S), CardArea::DeskTop), CardCore01::_EmptyCard(CardArea::Collect, 0));
  });
  gui::Tween::Advance(c.after);
  ASSERT_TRUE(anim.Playing()) << "still playing " << c.after << " s in";
  anim.Set(At(1, Id(12, H)), H, [&] { ++second; });
  EXPECT_EQ(first, 1) << "called back when the second started";
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  // The second flies to the next empty place.
  const gui::Vec2 target = anim._Com->LocalToRoot(anim._Target);
  const gui::Vec2 place = PositionMgr::GetPos(CARD_TYPE::COLLECT, 1, 0);
  EXPECT_NEAR(target.x, place.x, 0.5);
  EXPECT_NEAR(target.y, place.y, 0.5);
  EXPECT_TRUE(anim.Playing());
  gui::Tween::Advance(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(anim.Playing());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CollectAgain,
                         ::testing::Values(AgainCase{0, 0.05}, AgainCase{0, 1.0}, AgainCase{1, 0.05}, AgainCase{1, 0.6},
                                           AgainCase{2, 0.05}, AgainCase{2, 0.6}, AgainCase{3, 0.05}),
                         [](const ::testing::TestParamInfo<AgainCase>& p) {
                           return "kind" + std::to_string(p.param.kind) + "_at" +
                                  std::to_string(static_cast<int>(p.param.after * 100)) + "cs";
                         });

// ---------------------------------------------------------------------------
// Two collections in a row through the collect manager, at several frame
// lengths.

class DealOfTwoRuns : public Busy, public ::testing::WithParamInterface<double> {};

std::string Ms(double seconds) { return std::to_string(static_cast<int>(std::lround(seconds * 1000))) + "ms"; }

TEST_P(DealOfTwoRuns, CollectsBothOneAfterTheOther) {
  const double dt = GetParam();
  auto cols = TwoRunsShortOfTheirAces();
  cols[2] = {{Id(7, D), false}, {Id(4, C), true}};
  cols[3] = {{Id(8, D), false}, {Id(4, D, 1), true}};
  LayAll(cols);
  // The next row deals the two aces onto the twos.
  Cards01::List& stock = CardCore01::Get(CardArea::Deal, 0);
  auto bring = [&stock](int id, size_t at) {
    auto it = std::find_if(stock.begin(), stock.end(), [id](const CardInfo01* c) { return c->_id == id; });
    std::iter_swap(it, stock.begin() + static_cast<std::ptrdiff_t>(at));
  };
  bring(Id(0, S), 0);
  bring(Id(0, H), 1);
  PlayerPrefsGame::GameStart();
  CardCore01::Dealer();
  ASSERT_EQ(Col(0).back()->_id, Id(0, S));
  const int score = PlayerPrefsGame::_Scroe();
  Play(8, dt);
  EXPECT_EQ(mostCollecting_, 1) << "one collection at a time";
  EXPECT_EQ(Collections(), 2);
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 1).size(), 13u);
  // Each: the move into the pile (2 points) and the collection (200).
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), score + 2 * (200 - 2));
  EXPECT_EQ(Ids(Col(0)), std::vector<int>{Id(5, D)});
  EXPECT_EQ(Ids(Col(1)), std::vector<int>{Id(6, D)});
  EXPECT_TRUE(Still());
}

INSTANTIATE_TEST_SUITE_P(Steps, DealOfTwoRuns, ::testing::Values(1.0 / 60, 1.0 / 24, 0.1, 0.35),
                         [](const ::testing::TestParamInfo<double>& p) { return "step" + Ms(p.param); });

struct SecondRun {
  double dt;     // frame length
  double after;  // seconds after the first collection started
};

class SecondRunDuringACollection : public Busy, public ::testing::WithParamInterface<SecondRun> {};

// The player completes a second run while the first is collected, in the
// first's start delay or in its animation: the tap's landing redraws two
// columns, which clears the busy flag, and the second waits all the same.
TEST_P(SecondRunDuringACollection, WaitsItsTurn) {
  const double dt = GetParam().dt;
  const double after = GetParam().after;
  auto cols = TwoRunsShortOfTheirAces();
  cols[2] = {{Id(7, D), false}, {Id(0, S), true}};
  cols[3] = {{Id(8, D), false}, {Id(0, H), true}};
  LayAll(cols);
  PlayerPrefsGame::GameStart();
  const int start = PlayerPrefsGame::_Scroe();
  Tap(At(2, Id(0, S)));
  Play(0.4, dt);
  ASSERT_EQ(collect->_OldSlot, 0) << "the first collection is under way";
  const int afterFirstMove = PlayerPrefsGame::_Scroe();
  Play(after, dt);
  Tap(At(3, Id(0, H)));
  Play(0.25, dt);
  EXPECT_EQ(Col(1).size(), 14u) << "the tap landed";
  ASSERT_EQ(collect->_OldSlot, 0) << "the first collection (kind " << RealCardAnimator::Inst()._LastCollectKind
                                  << ") is still under way";
  EXPECT_EQ(collect->_Slot, 1) << "waiting";
  Play(8, dt);
  EXPECT_EQ(mostCollecting_, 1);
  EXPECT_EQ(Collections(), 2);
  EXPECT_EQ(Head(0), Id(12, S));
  EXPECT_EQ(Head(1), Id(12, H));
  const int move = start - afterFirstMove;
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), start - 2 * move + 2 * (200 - 2));
  EXPECT_TRUE(Still());
}

INSTANTIATE_TEST_SUITE_P(Steps, SecondRunDuringACollection,
                         ::testing::Values(SecondRun{1.0 / 60, 0.2}, SecondRun{1.0 / 60, 0.5}, SecondRun{0.1, 0.2},
                                           SecondRun{0.1, 0.5}, SecondRun{0.35, 0.35}),
                         [](const ::testing::TestParamInfo<SecondRun>& p) {
                           return "step" + Ms(p.param.dt) + "_at" + Ms(p.param.after);
                         });

// ---------------------------------------------------------------------------
// Undo, deal, hint and wand during each long animation.

// Column 0: king to two of spades; column 3 ends with the ace of spades;
// column 2's two of hearts went onto column 1's three (the undo's move) and
// uncovered a diamond. Spades are the wand's colour.
std::vector<std::vector<Place>> Played() {
  std::vector<std::vector<Place>> cols(10);
  cols[0].push_back({Id(5, D), false});
  for (int r = 12; r >= 1; --r) cols[0].push_back({Id(r, S), true});
  cols[1] = {{Id(6, D), false}, {Id(2, H), true}};
  cols[2] = {{Id(7, D), false}, {Id(1, H), true}};
  cols[3] = {{Id(8, D), false}, {Id(0, S), true}};
  const int tens[] = {Id(9, H, 1), Id(9, D, 1), Id(9, C, 1), Id(9, S, 1), Id(9, D), Id(9, C)};
  for (int c = 4; c < 10; ++c) cols[static_cast<size_t>(c)] = {{Id(c - 4, C, 1), false}, {tens[c - 4], true}};
  return cols;
}

struct Gesture {
  const char* name;
  std::function<void()> ask;
};
const Gesture kGestures[] = {
    {"undo", [] { CardPath::BackUp(); }},
    {"deal", [] { CardCore01::Dealer(); }},
    {"hint", [] { PromptTool::Tips(); }},
    {"wand", [] { Mobang::Action(); }},
};

// What a gesture that is refused leaves as it was.
struct Mark {
  Cards01::Ptr cards;
  int depth, score, moves, wands;
  bool backing, tips, wand;
  static Mark Now() {
    return {
        CardCore01::_Cards->DeepCopy(),   CardPath::Depth(),  PlayerPrefsGame::_Scroe(), PlayerPrefsGame::_Step(),
        PlayerPrefsGame::_MoBangNumber(), CardPath::_Backing, PromptTool::_TwenTips,     PlayerPrefsGame::_MobangTween};
  }
  ::testing::AssertionResult Same() const {
    const Mark now = Now();
    if (!cards->SameAs(*now.cards)) return ::testing::AssertionFailure() << "the cards changed";
    if (depth != now.depth || score != now.score || moves != now.moves || wands != now.wands)
      return ::testing::AssertionFailure()
             << "undo depth " << depth << "->" << now.depth << ", score " << score << "->" << now.score << ", moves "
             << moves << "->" << now.moves << ", wands " << wands << "->" << now.wands;
    if (backing != now.backing || tips != now.tips || wand != now.wand)
      return ::testing::AssertionFailure() << "an undo, a hint or the wand started";
    return ::testing::AssertionSuccess();
  }
};

struct Long {
  const char* name;
  std::function<void(Busy&)> start;  // starts it on the played board
};

class DuringLong : public Busy, public ::testing::WithParamInterface<Long> {
 public:
  void Start() { GetParam().start(*this); }
  void DealIn() { columns->DealIn(); }
  void TapAce() { Tap(At(3, Id(0, S))); }
  void Frames(double seconds) { Play(seconds, 1.0 / 30); }
};

TEST_P(DuringLong, UndoDealHintAndWandAreRefusedAndNothingIsLost) {
  for (const Gesture& g : kGestures) {
    SCOPED_TRACE(g.name);
    MakeTheUndosMove();
    ASSERT_TRUE(Still());
    ASSERT_EQ(CardPath::Depth(), 1);
    Start();
    Frames(0.1);
    ASSERT_TRUE(CardCore01::Busy()) << GetParam().name << " holds the board";
    // A redraw elsewhere (a flight landing, a turn ending) clears the flag.
    SpiderBus::SingleRefresh(CardArea::Deal, 0);
    ASSERT_FALSE(CardCore01::_IsTween);
    const Mark before = Mark::Now();
    g.ask();
    EXPECT_TRUE(before.Same()) << g.name << " during " << GetParam().name;
    Frames(6);
    EXPECT_TRUE(Still());
  }
}

// The same board when still accepts every one of them: the refusals above
// are the animations' doing.
TEST_F(Busy, OnTheStillBoardUndoDealHintAndWandAreAccepted) {
  for (const Gesture& g : kGestures) {
    SCOPED_TRACE(g.name);
    MakeTheUndosMove();
    const Mark before = Mark::Now();
    g.ask();
    EXPECT_FALSE(before.Same()) << g.name;
    Play(6, 1.0 / 30);
    EXPECT_TRUE(Still());
  }
}

INSTANTIATE_TEST_SUITE_P(Animations, DuringLong,
                         ::testing::Values(
                             // The ace of spades completes column 0; its collection plays.
                             Long{"collection",
                                  [](Busy&) {
                                    CardCore01::Add(CardCore01::Get(CardArea::DeskTop, 3).back(),
                                                    CardCore01::Get(CardArea::DeskTop, 0).back());
                                  }},
                             Long{"deal-in", [](Busy& self) { static_cast<DuringLong&>(self).DealIn(); }},
                             Long{"deal", [](Busy&) { CardCore01::Dealer(); }},
                             // Undoing the move turns the uncovered card down first.
                             Long{"undo", [](Busy&) { CardPath::BackUp(); }},
                             Long{"hint", [](Busy&) { PromptTool::Tips(); }},
                             Long{"wand", [](Busy&) { Mobang::Action(); }}),
                         [](const ::testing::TestParamInfo<Long>& p) {
                           std::string n = p.param.name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// Taps and drags are not held off by other animations, and a tap's flight
// holds nothing: undo, deal, hint and the wand go ahead while it flies, and
// the move is made on landing only if it still fits.
TEST_F(Busy, DuringATapsFlightTheOthersGoAheadAndTheMoveIsCheckedOnLanding) {
  for (const Gesture& g : kGestures) {
    SCOPED_TRACE(g.name);
    MakeTheUndosMove();
    // The ace of spades flies onto the two of spades.
    Tap(At(3, Id(0, S)));
    Frame(1.0 / 30);
    ASSERT_EQ(Flying("Drag").size(), 1u);
    const Mark before = Mark::Now();
    g.ask();
    EXPECT_FALSE(before.Same()) << g.name << " went ahead";
    Play(6, 1.0 / 30);
    EXPECT_TRUE(Still());
  }
}

// A new game started during the deal-in: the first deal-in's end neither
// frees the board nor turns the cards of the second, which is still flying.
TEST_F(Busy, OnlyTheLatestDealInFreesTheBoard) {
  LayAll(Played());
  columns->DealIn();
  Play(0.6, 1.0 / 30);
  columns->DealIn();
  Play(0.8, 1.0 / 30);
  EXPECT_TRUE(CardCore01::Holding(CardCore01::HOLD_DEAL_IN)) << "1.4 s after the first, 0.8 s into the second";
  EXPECT_TRUE(CardCore01::Busy());
  Play(0.6, 1.0 / 30);
  EXPECT_FALSE(CardCore01::Holding(CardCore01::HOLD_DEAL_IN));
  Play(1, 1.0 / 30);
  EXPECT_TRUE(Still());
}

// A tap during a collection is taken (taps and drags are not held off) and
// the collection still ends whole.
TEST_F(Busy, ATapDuringACollectionMovesAndTheCollectionStillEnds) {
  LayAll(Played());
  PlayerPrefsGame::GameStart();
  CardCore01::Add(Col(3).back(), Col(0).back());
  Play(1.0, 1.0 / 30);
  ASSERT_EQ(collect->_OldSlot, 0);
  Tap(At(2, Id(1, H)));
  Play(0.4, 1.0 / 30);
  EXPECT_EQ(Col(1).back()->_id, Id(1, H)) << "the two of hearts went onto the three";
  Play(6, 1.0 / 30);
  EXPECT_EQ(CardCore01::Get(CardArea::Collect, 0).size(), 13u);
  EXPECT_TRUE(Still());
}

}  // namespace
