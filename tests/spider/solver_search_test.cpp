// The search and the independent checker on small, known positions: a win,
// a proved loss, a budget that runs out, a cancel; lines that break the rules
// refused by the checker, each for its own reason.
#include <algorithm>
#include <atomic>
#include <random>

#include "rules_fixture.h"
#include "spider/rules/RandomCard.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Solver.h"

namespace {

using SolverSearch = EngineTest;
using solver::Layout;
using solver::Move;

// Seven runs collected; the last one (spades of the first deck) lies in
// pieces, some of it face down, and the stock holds nothing.
Layout NearlyWon() {
  Layout l;
  l.suits = 4;
  l.collected = 7;
  // Collected: every run but spades of deck 0; the layout lists only what is
  // in play.
  l.columns[0] = {Id(0, 0), Id(12, 0)};  // ace face down under the king
  l.hidden[0] = 1;
  l.columns[1] = {Id(11, 0), Id(10, 0), Id(9, 0)};
  l.columns[2] = {Id(5, 0), Id(8, 0)};  // six face down under the eight
  l.hidden[2] = 1;
  l.columns[3] = {Id(7, 0), Id(6, 0)};
  l.columns[4] = {Id(4, 0), Id(3, 0)};
  l.columns[5] = {Id(2, 0)};
  l.columns[6] = {Id(1, 0)};
  return l;
}

// Six runs collected, two left in ten columns with nothing to move: every
// bottom card is two ranks from every other, nothing is empty, no stock.
Layout Stuck() {
  Layout l;
  l.suits = 4;
  l.collected = 6;
  const int bottoms[10][2] = {{12, 0}, {12, 1}, {10, 0}, {10, 1}, {8, 0}, {8, 1}, {6, 0}, {6, 1}, {4, 0}, {4, 1}};
  std::vector<int> rest;
  for (int suit : {0, 1})
    for (int rank : {11, 9, 7, 5, 3, 2, 1, 0}) rest.push_back(Id(rank, suit));
  for (int c = 0; c < 10; ++c) {
    auto& col = l.columns[static_cast<size_t>(c)];
    for (size_t k = static_cast<size_t>(c); k < rest.size(); k += 10) col.push_back(rest[k]);
    l.hidden[static_cast<size_t>(c)] = static_cast<int>(col.size());
    col.push_back(Id(bottoms[c][0], bottoms[c][1]));
  }
  return l;
}

solver::CheckResult Check(const Layout& l, const std::vector<Move>& line) {
  Cards01::Ptr store = solver::StoreOf(l);
  return solver::CheckLine(*store, solver::ColorsOf(l.suits), line);
}

TEST_F(SolverSearch, SmallPositionsWinLoseOrRunOut) {
  {
    SCOPED_TRACE("known win");
    const Layout l = NearlyWon();
    ASSERT_EQ(l.Problem(), "");
    const auto out = solver::Solve(l, {});
    ASSERT_EQ(out.verdict, solver::Verdict::Win);
    EXPECT_GE(out.moves.size(), 5u);
    const auto check = Check(l, out.moves);
    EXPECT_TRUE(check.won) << check.why << " at " << check.failedAt;
  }
  {
    SCOPED_TRACE("proved loss");
    const Layout l = Stuck();
    ASSERT_EQ(l.Problem(), "");
    const auto out = solver::Solve(l, {});
    EXPECT_EQ(out.verdict, solver::Verdict::None);
    EXPECT_TRUE(out.moves.empty());
    EXPECT_FALSE(out.cancelled);
  }
  {
    SCOPED_TRACE("node budget");
    std::vector<int> ids(104);
    for (int i = 0; i < 104; ++i) ids[static_cast<size_t>(i)] = (i * 37) % 104;
    solver::Options o;
    o.nodeBudget = 200;
    const auto out = solver::Solve(Layout::FromStockOrder(ids, 4), o);
    EXPECT_EQ(out.verdict, solver::Verdict::Unknown);
    EXPECT_LE(out.nodes, 200u + 64u);
    EXPECT_GT(out.nodes, 0u);
  }
  {
    SCOPED_TRACE("cancelled");
    std::atomic<bool> cancel{true};
    solver::Options o;
    o.cancel = &cancel;
    const auto out = solver::Solve(NearlyWon(), o);
    // A cancel before the first position still answers, and never "none".
    EXPECT_NE(out.verdict, solver::Verdict::None);
    EXPECT_TRUE(out.cancelled || out.verdict == solver::Verdict::Win);
  }
  {
    SCOPED_TRACE("not a game");
    Layout l = NearlyWon();
    l.columns[9].push_back(Id(0, 0));  // the ace twice
    EXPECT_NE(l.Problem(), "");
    EXPECT_EQ(solver::Solve(l, {}).verdict, solver::Verdict::Unknown);
  }
}

TEST_F(SolverSearch, OneSeedOneSearch) {
  std::mt19937 rng(11);
  const auto plan =
      RandomCard::LivePlan([&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); });
  const Layout l = Layout::FromStockOrder({plan.begin(), plan.end()}, 2);
  solver::Options o;
  o.seed = 5;
  const auto a = solver::Solve(l, o);
  const auto b = solver::Solve(l, o);
  ASSERT_EQ(a.verdict, solver::Verdict::Win);
  EXPECT_EQ(a.moves, b.moves);
  EXPECT_EQ(a.nodes, b.nodes);
  o.seed = 6;
  const auto c = solver::Solve(l, o);
  ASSERT_EQ(c.verdict, solver::Verdict::Win);
  Cards01::Ptr store = solver::StoreOf(l);
  for (const auto* line : {&a.moves, &c.moves}) {
    const auto check = solver::CheckLine(*store, COLOR_TYPE::TWO, *line);
    EXPECT_TRUE(check.won) << check.why;
  }
}

// Each way of searching on its own: the deal-by-deal stage (its line runs
// across deals, through positions kept from one deal to the next), the
// stages and beams in turn, and beams that leave out parent trades. Every
// line must replay to a win on the engine's store.
TEST_F(SolverSearch, EachSearchAloneFindsALineTheCheckerTakes) {
  struct Case {
    const char* name;
    bool interleave;
    double stageShare;
    size_t stageKeep;
    bool pruneBeam;
  };
  const Case cases[] = {
      {"deal by deal only", false, 1.0, 4, false},
      {"stages and beams in turn", true, 0.0, 4, false},
      {"pruned beams only", false, 0.0, 0, true},
  };
  for (uint32_t deal : {3u}) {
    std::mt19937 rng(deal);
    const auto plan =
        RandomCard::LivePlan([&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); });
    const Layout l = Layout::FromStockOrder({plan.begin(), plan.end()}, 2);
    Cards01::Ptr store = solver::StoreOf(l);
    for (const Case& c : cases) {
      solver::Options o;
      o.narrowNodes = 0;  // straight to the search under test
      o.fullNodes = 0;
      o.nodeBudget = 2'000'000;
      o.timeBudgetMs = 60'000;
      o.interleave = c.interleave;
      o.stageShare = c.stageShare;
      o.stageKeep = c.stageKeep;
      o.pruneBeam = c.pruneBeam;
      const auto out = solver::Solve(l, o);
      ASSERT_EQ(out.verdict, solver::Verdict::Win) << c.name << ", deal " << deal;
      const auto check = solver::CheckLine(*store, COLOR_TYPE::TWO, out.moves);
      EXPECT_TRUE(check.won) << c.name << ", deal " << deal << ": " << check.why;
      EXPECT_EQ(std::count_if(out.moves.begin(), out.moves.end(), [](const Move& m) { return m.IsDeal(); }), 5)
          << c.name << ": a line from the fresh deal deals every row";
    }
  }
}

TEST_F(SolverSearch, CheckerRefusesLinesThatBreakTheRules) {
  // Four suits. Column 0: face-down 9♠, face-up 5♠ 4♥ (two colours);
  // column 1: a lone 6♦; column 2 empty; the rest filler.
  Layout l;
  l.suits = 4;
  l.collected = 0;
  std::vector<int> used = {Id(8, 0), Id(4, 0), Id(3, 1), Id(5, 2)};
  l.columns[0] = {Id(8, 0), Id(4, 0), Id(3, 1)};
  l.hidden[0] = 1;
  l.columns[1] = {Id(5, 2)};
  std::vector<int> free;
  for (int id = 0; id < 104; ++id)
    if (std::find(used.begin(), used.end(), id) == used.end()) free.push_back(id);
  size_t at = 0;
  for (int i = 0; i < 50; ++i) l.stock.push_back(free[at++]);
  for (int c = 3; c < 10; ++c) {
    auto& col = l.columns[static_cast<size_t>(c)];
    while (col.size() < 7 && at < free.size()) col.push_back(free[at++]);
    l.hidden[static_cast<size_t>(c)] = static_cast<int>(col.size()) - 1;
  }
  while (at < free.size()) l.columns[9].push_back(free[at++]);
  l.hidden[9] = static_cast<int>(l.columns[9].size()) - 1;
  ASSERT_EQ(l.Problem(), "");

  struct Case {
    const char* name;
    std::vector<Move> line;
    const char* why;
    int failedAt;
  };
  const std::vector<Case> cases = {
      {"a deal over an empty column", {Move::Deal()}, "a deal over an empty column", 0},
      {"a run of two colours", {Move::Run(0, 1, 2)}, "not one run of one colour", 0},
      {"a face-down card", {Move::Run(0, 2, 3)}, "a face-down card moved", 0},
      {"onto the wrong rank", {Move::Run(0, 2, 1), Move::Run(1, 0, 1)}, "the target does not take the run", 1},
      {"more than the column holds", {Move::Run(1, 2, 2)}, "more cards than the column holds", 0},
      {"onto its own column", {Move::Run(1, 1, 1)}, "a run moved onto its own column", 0},
      {"short of the win", {Move::Run(0, 2, 1)}, "the line ends before the game is won", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto check = Check(l, c.line);
    EXPECT_FALSE(check.won);
    EXPECT_EQ(check.why, c.why);
    EXPECT_EQ(check.failedAt, c.failedAt);
  }

  // The solver's own position agrees on each first step.
  solver::Fixed fixed;
  const auto p = solver::Position::From(l, fixed);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->Legal(Move::Deal()));
  EXPECT_FALSE(p->Legal(Move::Run(0, 1, 2)));
  EXPECT_FALSE(p->Legal(Move::Run(0, 2, 3)));
  EXPECT_TRUE(p->Legal(Move::Run(0, 2, 1)));
  EXPECT_FALSE(p->Legal(Move::Run(0, 1, 1)));  // a four on a six
}

}  // namespace
