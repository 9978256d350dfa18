// The card store and the deals: keys, colours, the shape of every deal kind,
// the winnable generator, replay and the challenge's suit count.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

#include "rules_fixture.h"
#include "spider/rules/RandomCard.h"
#include "spider/rules/SolverWorker.h"
#include "spider/rules/solver/LineChecker.h"

namespace {

using Store = EngineTest;

TEST(StoreKeys, Arithmetic) {
  struct Case {
    int area, index, key;
  };
  const Case cases[] = {{2, -3, 200}, {2, 0, 200}, {2, 9, 209}, {1, 0, 100}, {1, -1, 100}, {3, 7, 307}, {3, -1, 300}};
  for (const Case& c : cases) EXPECT_EQ(CardCore01::_Key(c.area, c.index), c.key) << c.area << "," << c.index;
  EXPECT_EQ(CardCore01::_Slot(207, 2), 7);
  EXPECT_EQ(CardCore01::_Slot(300, 3), 0);
}

TEST(StoreIdentity, RankAndColourPerSuitCount) {
  struct Case {
    int id;
    int rank;
    int one, two, four;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},  {2, 0, 0, 0, 2},    {1, 0, 0, 1, 1},   {3, 0, 0, 1, 3},    {51, 12, 0, 1, 3},
      {52, 0, 0, 0, 0}, {103, 12, 0, 1, 3}, {49, 12, 0, 1, 1}, {-1, 0, 0, -1, -1},  // the placeholder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CardCore01::GetNumber(c.id), c.rank);
    EXPECT_EQ(CardCore01::GetColor(c.id, COLOR_TYPE::ONE), c.one);
    EXPECT_EQ(CardCore01::GetColor(c.id, COLOR_TYPE::TWO), c.two);
    EXPECT_EQ(CardCore01::GetColor(c.id, COLOR_TYPE::FOUR), c.four);
  }
}

TEST(StoreRecords, DefaultsAndOperations) {
  CardInfo01* c = CardInfo01::Get();
  EXPECT_EQ(c->_id, -1);
  EXPECT_EQ(c->_slot, -1);
  EXPECT_FALSE(c->_show);
  EXPECT_EQ(c->_status, STATUS::HIDE);
  EXPECT_EQ(c->_type, CARD_TYPE::DEAL);
  c->SetID(7);
  EXPECT_EQ(c->_status, STATUS::NONE);
  c->SetShow(true);
  c->SetStatus(STATUS::SHOW);
  c->SetShow(false);
  EXPECT_EQ(c->_status, STATUS::HIDE);
  CardInfo01::Put(c);
  CardInfo01::Put(c);  // a second return is harmless
  CardInfo01* again = CardInfo01::Get();
  EXPECT_EQ(again->_id, -1);
  CardInfo01* other = CardInfo01::Get();
  EXPECT_NE(again, other);  // the double return did not queue it twice
  CardInfo01::Put(again);
  CardInfo01::Put(other);
}

TEST(StoreLayout, KeysKeepCreationOrderAndLookupsNeverFail) {
  Cards01::Ptr cards = Cards01::New();
  cards->Get(205);
  cards->Get(100);
  cards->Get(9999);
  cards->Get(205);
  std::vector<int> keys;
  for (auto& e : *cards) keys.push_back(e.key);
  EXPECT_EQ(keys, (std::vector<int>{205, 100, 9999}));
  EXPECT_EQ(cards->Find(300), nullptr);
  EXPECT_TRUE(cards->Get(300).empty());
}

void ExpectFreshDeal() {
  ASSERT_TRUE(CardCore01::_Cards);
  EXPECT_EQ(CardCore01::Get(CardArea::Deal, 0).size(), 50u);
  const size_t heights[] = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
  std::set<int> ids;
  for (int c = 0; c < 10; ++c) {
    const auto& col = CardCore01::Get(CardArea::DeskTop, c);
    EXPECT_EQ(col.size(), heights[c]) << c;
    for (const CardInfo01* card : col) {
      EXPECT_FALSE(card->_show);
      EXPECT_EQ(card->_slot, c);
      EXPECT_EQ(card->_type, CARD_TYPE::DESK_TOP);
      ids.insert(card->_id);
    }
  }
  for (const CardInfo01* card : CardCore01::Get(CardArea::Deal, 0)) {
    EXPECT_EQ(card->_type, CARD_TYPE::DEAL);
    ids.insert(card->_id);
  }
  for (int p = 0; p < 8; ++p) EXPECT_TRUE(CardCore01::Get(CardArea::Collect, p).empty());
  EXPECT_EQ(ids.size(), 104u);
  ASSERT_TRUE(CardCore01::_OldCards);
  ASSERT_NE(CardCore01::_OldCards->Find(100), nullptr);
  EXPECT_EQ(CardCore01::_OldCards->Find(100)->size(), 104u);
  EXPECT_EQ(CardCore01::_OldCards->CardCount(), 104u);
}

TEST_F(Store, EveryDealKindHasTheSameShape) {
  for (START_STATUS kind : {START_STATUS::NONE, START_STATUS::RANDOM, START_STATUS::CHALLENGE, START_STATUS::LIVING,
                            START_STATUS::REPLAY}) {
    SCOPED_TRACE(static_cast<int>(kind));
    CardRefresh::StartGame(kind);
    ExpectFreshDeal();
    EXPECT_TRUE(CardCore01::_Start);
    EXPECT_FALSE(CardPath::_CanBack());
  }
}

TEST_F(Store, ReplayWithoutAStoredDealShuffles) {
  ASSERT_FALSE(CardCore01::_CanReplay());
  CardCore01::ReStart(START_STATUS::REPLAY);
  ExpectFreshDeal();
  EXPECT_TRUE(CardCore01::_CanReplay());
}

TEST_F(Store, ReplayTwiceDealsTheSameCardsToTheSamePlaces) {
  CardCore01::ReStart(START_STATUS::RANDOM);
  Cards01::Ptr first = CardCore01::_Cards->DeepCopy();
  CardCore01::ReStart(START_STATUS::REPLAY);
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*first));
  CardCore01::ReStart(START_STATUS::REPLAY);
  EXPECT_TRUE(CardCore01::_Cards->SameAs(*first));
  // A new shuffle is (overwhelmingly likely) different and becomes the replay.
  CardCore01::ReStart(START_STATUS::RANDOM);
  EXPECT_FALSE(CardCore01::_Cards->SameAs(*first));
}

TEST_F(Store, UnknownKindLeavesTheStoreEmptyButKeepsTheReplay) {
  CardCore01::ReStart(START_STATUS::LIVING);
  Cards01::Ptr dealt = CardCore01::_OldCards->DeepCopy();
  CardCore01::ReStart(START_STATUS::BEGIN);
  EXPECT_EQ(CardCore01::_Cards->CardCount(), 0u);
  EXPECT_TRUE(CardCore01::_OldCards->SameAs(*dealt));
}

// The plan lays each run's cards king first down the columns, run after run.
// Dealt out by the game itself (the initial deal, then the five stock
// deals), every column must hold exactly that: a stock read in any other
// order than the deals hand it out scatters the plan over the wrong columns.
TEST_F(Store, WinnableDealFollowsItsPlan) {
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    CardRefresh::StartGame(START_STATUS::LIVING);
    Settle();
    ASSERT_EQ(CardCore01::Get(CardArea::Deal, 0).size(), 50u);
    for (int deal = 0; deal < 5; ++deal) {
      CardCore01::Dealer();
      Settle();
    }
    ASSERT_TRUE(CardCore01::Get(CardArea::Deal, 0).empty());
    std::set<int> ids;
    for (int c = 0; c < 10; ++c) {
      SCOPED_TRACE("column " + std::to_string(c));
      const Cards01::List& column = Col(c);
      EXPECT_EQ(column.size(), static_cast<size_t>(RandomCard::kCapacity[c]));
      int run = -1, rank = 13;
      for (const CardInfo01* card : column) {
        ids.insert(card->_id);
        const int r = (card->_id >= 52 ? 4 : 0) + card->_id % 4;
        if (r != run) {
          EXPECT_GT(r, run) << "card " << card->_id << " of an earlier run below a later one";
          run = r;
          rank = 13;
        }
        EXPECT_LT(CardCore01::GetNumber(card->_id), rank) << "card " << card->_id << " out of its run's order";
        rank = CardCore01::GetNumber(card->_id);
      }
    }
    EXPECT_EQ(ids.size(), 104u);
  }
}

// The deals a seed gives are part of what players share ("seed 7 is a good
// one") and what the benchmarks and recorded games replay: a change to the
// shuffle or the generator must be a decision, never a side effect.
std::uint64_t DealFingerprint(std::vector<int>& firstColumn) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over columns 0..9, then the stock
  auto mix = [&h](int id) {
    h ^= static_cast<std::uint64_t>(id + 1);
    h *= 1099511628211ull;
  };
  firstColumn.clear();
  for (int c = 0; c < 10; ++c)
    for (const CardInfo01* card : CardCore01::Get(CardArea::DeskTop, c)) {
      mix(card->_id);
      if (c == 0) firstColumn.push_back(card->_id);
    }
  for (const CardInfo01* card : CardCore01::Get(CardArea::Deal, 0)) mix(card->_id);
  return h;
}

TEST_F(Store, GoldenDealsOfFixedSeeds) {
  struct Case {
    START_STATUS kind;
    std::uint64_t seed;
    std::vector<int> firstColumn;
    std::uint64_t fingerprint;
  };
  const Case cases[] = {
      {START_STATUS::RANDOM, 1, {61, 91, 101, 84, 79, 50}, 14328493955148805791ull},
      {START_STATUS::RANDOM, 2, {87, 81, 40, 46, 69, 49}, 5723271272873708823ull},
      // Winnable deals are certified ones: the seed picks the certifier's draw.
      {START_STATUS::LIVING, 1, {39, 80, 76, 81, 65, 58}, 12654740165245312585ull},
      {START_STATUS::LIVING, 2, {20, 5, 1, 22, 18, 14}, 3474736552312198249ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " seed " + std::to_string(c.seed));
    engine::Random::Seed(c.seed);
    if (c.kind == START_STATUS::LIVING) {
      // The certified deal drawn from this seed, however long the
      // certification takes on a loaded machine (and not a refill drawn
      // after the case before).
      DealCertifier::Reset();
      DealCertifier::Prepare(solver::SuitsOf(PlayerPrefsGame::_CurColor()));
      for (int i = 0; i < 3000 && !DealCertifier::Ready(solver::SuitsOf(PlayerPrefsGame::_CurColor())); ++i)
        SolverWorker::WaitIdle(0.01);
    }
    CardCore01::ReStart(c.kind);
    std::vector<int> first;
    const std::uint64_t got = DealFingerprint(first);
    EXPECT_EQ(first, c.firstColumn);
    EXPECT_EQ(got, c.fingerprint) << std::hex << got;
  }
}

TEST_F(Store, ChallengeAlwaysPlaysOneSuitAndReplayKeepsTheSuitCount) {
  SettingInfo::_CardColor(COLOR_TYPE::FOUR);
  CardRefresh::StartGame(START_STATUS::CHALLENGE);
  EXPECT_EQ(PlayerPrefsGame::_CurColor(), COLOR_TYPE::ONE);
  EXPECT_EQ(CardCore01::_ColorType, COLOR_TYPE::ONE);
  EXPECT_EQ(PlayerPrefsGame::_StartStatus(), static_cast<int>(START_STATUS::CHALLENGE));
  CardRefresh::StartGame(START_STATUS::REPLAY);
  EXPECT_EQ(CardCore01::_ColorType, COLOR_TYPE::ONE);
  CardRefresh::StartGame(START_STATUS::LIVING);
  EXPECT_EQ(CardCore01::_ColorType, COLOR_TYPE::FOUR);
  SettingInfo::_CardColor(COLOR_TYPE::TWO);
  CardRefresh::StartGame(START_STATUS::REPLAY);
  EXPECT_EQ(CardCore01::_ColorType, COLOR_TYPE::FOUR);
  CardRefresh::StartGame(START_STATUS::RANDOM);
  EXPECT_EQ(CardCore01::_ColorType, COLOR_TYPE::TWO);
}

TEST_F(Store, GameStartResetsFiguresAndCountsTheGame) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 0);
  EXPECT_EQ(PlayerPrefsGame::_Current()._GameNumber, 1);
  EXPECT_FALSE(CardCore01::_CanUpdateTime);
}

TEST_F(Store, PlaceholdersAndLookupById) {
  Lay({{{Id(4, 0), false}, {Id(3, 1), true}}, {}});
  CardInfo01* e = CardCore01::_EmptyCard(2, 1);
  EXPECT_EQ(e->_id, -1);
  EXPECT_EQ(e->_slot, 1);
  EXPECT_EQ(e->_type, CARD_TYPE::DESK_TOP);
  EXPECT_EQ(e, CardCore01::_EmptyCard(2, 1));  // one per place, reused
  EXPECT_EQ(CardCore01::Get(0, Id(3, 1), 2), Col(0).back());
  EXPECT_EQ(CardCore01::Get(0, Id(9, 1), 2)->_id, -1);  // not there: the place's placeholder
  EXPECT_EQ(CardCore01::Get(0, -1, 2)->_slot, 0);
}

TEST_F(Store, ClearDropsStoreHistoryAndSavedGame) {
  CardRefresh::StartGame(START_STATUS::LIVING);
  CardPath::Step(OPERATE::NONE);
  PlayerPrefsStep::Refresh();
  ASSERT_FALSE(PlayerPrefsMgr::GetString("SuperCard01").empty());
  board->sent.clear();
  CardCore01::Clear();
  EXPECT_FALSE(CardCore01::_Cards);
  EXPECT_FALSE(CardPath::_CanBack());
  EXPECT_EQ(PlayerPrefsMgr::GetString("SuperCard01"), "");
  EXPECT_EQ(board->Count(MsgID::CARD01_REFRESH), 1);
}

}  // namespace
