// The column squeeze, the stock pile a deal comes from and the collect place
// a run goes to.
#include <gtest/gtest.h>

#include <vector>

#include "spider/board/CardDealer.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/SingleArray.h"
#include "spider/rules/CardCore01.h"

namespace {
using S = STATUS;
using Mode = SingleArray::Mode;

// Compares distances instead of positions, so a failure names the one gap that is wrong. No card
// or a single card gives an empty list.
std::vector<float> Gaps(const SingleArray::Layout& l) {
  std::vector<float> g;
  for (size_t i = 1; i < l.y.size(); ++i) g.push_back(l.y[i] - l.y[i - 1]);
  return g;
}

// Builds a column from its top down: face-down cards, then masked open ones, then the movable run.
// Column(5, 0, 1) is six cards with five gaps.
std::vector<S> Column(int hidden, int masked, int run) {
  std::vector<S> v(static_cast<size_t>(hidden), S::HIDE);
  v.insert(v.end(), static_cast<size_t>(masked), S::SHOW_MASK);
  v.insert(v.end(), static_cast<size_t>(run), S::SHOW);
  return v;
}

struct Case {
  const char* what;
  std::vector<S> statuses;
  float available;
  // The full gap between two cards of the run: 58 in the portrait cases, 50 in the landscape one.
  int infer;
  Mode mode;
  std::vector<float> gaps;
};

class ColumnLayout : public ::testing::TestWithParam<Case> {};

TEST_P(ColumnLayout, ModeAndGaps) {
  const Case& c = GetParam();
  const SingleArray::Layout l = SingleArray::Compute(c.statuses, c.available, c.infer);
  EXPECT_EQ(l.mode, c.mode) << c.what;
  // Has to stop the test on a mismatch, since the first position is read next; the empty column
  // has none.
  ASSERT_EQ(l.y.size(), c.statuses.size());
  if (!c.statuses.empty()) {
    EXPECT_EQ(l.y[0], 0.f);
  }
  const std::vector<float> g = Gaps(l);
  ASSERT_EQ(g.size(), c.gaps.size()) << c.what;
  for (size_t i = 0; i < g.size(); ++i) EXPECT_NEAR(g[i], c.gaps[i], 1e-3) << c.what << " gap " << i;
}

// The rows follow the order in which space is taken: nothing, then face-down gaps from 8 to 4,
// then masked gaps from 45 towards 20, then the rest. The run of eight needs 5 * 45 + 50 + 7 * 58
// = 681, so it fits into 1000 unchanged.
INSTANTIATE_TEST_SUITE_P(
    Board, ColumnLayout,
    ::testing::Values(
        Case{
            "a new game's first column fits: face-down gaps 8", Column(5, 0, 1), 1000, 58, Mode::NONE, {8, 8, 8, 8, 8}},
        Case{"a run of eight under six masked cards, portrait",
             Column(0, 6, 8),
             1000,
             58,
             Mode::NONE,
             {45, 45, 45, 45, 45, 50, 58, 58, 58, 58, 58, 58, 58}},
        Case{"landscape step", Column(1, 0, 3), 1000, 50, Mode::NONE, {8, 50, 50}},
        // N = 5*8 + 2*58 = 156, H = 5*4 + 116 = 136: face-down gaps halve.
        Case{"face-down gaps give way first", Column(5, 0, 3), 150, 58, Mode::HIDE, {4, 4, 4, 4, 4, 58, 58}},
        // N = H = 4*45 + 2*58 = 296 (the pair mask->run counts 58); M = 4*20 + 116 = 196.
        // MASK: F = 116, K = 4, s = (200 - 116) / 4 / 45, so masked gaps of 21.
        Case{"masked gaps share the rest", Column(0, 5, 2), 200, 58, Mode::MASK, {21, 21, 21, 21, 50, 58}},
        // M = 2*4 + 20 + 3*58 = 202 > 150: ALL. C = 8, A = 3, D = 20:
        // s = (150 - 8 - 20) / 174 = 0.7011 (>= 0.5), t = 1.
        Case{"everything scales",
             Column(2, 2, 3),
             150,
             58,
             Mode::ALL,
             {4, 4, 20, 50 * 122.f / 174, 58 * 122.f / 174, 58 * 122.f / 174}},
        // s first = (60 - 8 - 20) / 174 < 0.5, so s = (60 - 8) / (40 + 174), t = 2s.
        Case{"a very short board also squeezes the masked gaps",
             Column(2, 2, 3),
             60,
             58,
             Mode::ALL,
             {4, 4, 2 * 52.f / 214 * 20, 50 * 52.f / 214, 58 * 52.f / 214, 58 * 52.f / 214}},
        Case{"one card", Column(0, 0, 1), 10, 58, Mode::NONE, {}},
        Case{"an empty column", {}, 10, 58, Mode::NONE, {}}));

TEST(ColumnLayoutLimits, NoSpaceAtAllKeepsTheCardsInOrder) {
  // A negative height would turn a plain scale factor negative and stack the cards upwards. Cards
  // may share a position here, but none may lie above the one before it.
  const SingleArray::Layout l = SingleArray::Compute(Column(5, 5, 10), -50, 58);
  EXPECT_EQ(l.mode, Mode::ALL);
  for (size_t i = 1; i < l.y.size(); ++i) EXPECT_GE(l.y[i], l.y[i - 1]);
}

TEST(StockPosition, PileByStockSize) {
  // The pile is the number of full tens less one, never below 0: 49 gives 4 - 1 = 3, while 9 and 0
  // both stay at 0.
  struct {
    int size, pile;
  } cases[] = {{50, 4}, {49, 3}, {40, 3}, {20, 1}, {10, 0}, {9, 0}, {0, 0}};
  for (auto c : cases) EXPECT_EQ(PositionMgr::DealPile(c.size), c.pile) << c.size << " cards";
  // Only full tens show a pile, so 19 cards show pile 0 alone and 9 cards show none.
  for (int size : {0, 9, 10, 19, 50})
    for (int pile = 0; pile < 5; ++pile) EXPECT_EQ(CardDealer::PileVisible(pile, size), pile < size / 10);
}

// The card store is static and outlives a test, so it is emptied on both sides to keep filled
// places from leaking into other tests.
class CollectPosition : public ::testing::Test {
 protected:
  void SetUp() override { CardCore01::ResetAll(); }
  void TearDown() override { CardCore01::ResetAll(); }
  // One card is enough to make a place count as taken. The ids 48 to 55 keep the cards distinct.
  void Fill(int pile) {
    CardInfo01* card = CardInfo01::Get();
    card->SetID(48 + pile);
    card->SetType(CARD_TYPE::COLLECT);
    card->SetIndex(pile);
    CardCore01::Get(CardArea::Collect, pile).push_back(card);
  }
};

TEST_F(CollectPosition, NegativeMeansTheFirstEmptyPlace) {
  CardCore01::Get(CardArea::Deal, 0);  // a store exists
  EXPECT_EQ(PositionMgr::CollectPlace(-1), 0);
  Fill(0);
  Fill(1);
  EXPECT_EQ(PositionMgr::CollectPlace(-1), 2);
  // A place that is not negative is returned as given, even though place 2 is the first empty one.
  EXPECT_EQ(PositionMgr::CollectPlace(5), 5);
  for (int p = 2; p < 8; ++p) Fill(p);
  // With no empty place left the answer stays at the last valid index, not at 8.
  EXPECT_EQ(PositionMgr::CollectPlace(-1), 7) << "all eight full";
}
}  // namespace
