// The solver's position type against the engine itself: random play through
// the real store (CardCore01::Add, Dealer, the collection manager, the
// board's refreshes), and after every step the solver's position, stepped on
// its own, must equal the one read from the store, and both must offer the
// same legal moves.
#include <algorithm>
#include <tuple>

#include "rules_fixture.h"
#include "spider/rules/LicensingCard.h"
#include "spider/rules/RandomCard.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Score.h"

namespace {

using SolverRules = EngineTest;

std::vector<solver::Move> Sorted(std::vector<solver::Move> moves) {
  std::sort(moves.begin(), moves.end(), [](const solver::Move& a, const solver::Move& b) {
    return std::tie(a.from, a.to, a.count) < std::tie(b.from, b.to, b.count);
  });
  return moves;
}

// The moves the engine allows: a face-up SHOW card with what lies below it
// onto a column whose bottom the drop test accepts; a deal when the stock
// holds cards and (the strict rule) no column is empty.
std::vector<solver::Move> EngineMoves() {
  std::vector<solver::Move> out;
  bool anyEmpty = false;
  for (int c = 0; c < 10; ++c) {
    const auto& from = CardCore01::Get(2, c);
    anyEmpty = anyEmpty || from.empty();
    for (size_t i = 0; i < from.size(); ++i) {
      if (!from[i]->_show || from[i]->_status != STATUS::SHOW) continue;
      for (int d = 0; d < 10; ++d) {
        if (d == c) continue;
        auto& to = CardCore01::Get(2, d);
        CardInfo01* target = to.empty() ? CardCore01::_EmptyCard(2, d) : to.back();
        if (PromptTool::InArray(*from[i], *target))
          out.push_back(solver::Move::Run(c, d, static_cast<int>(from.size() - i)));
      }
    }
  }
  if (!CardCore01::Get(1, 0).empty() && !anyEmpty) out.push_back(solver::Move::Deal());
  return Sorted(out);
}

std::vector<uint8_t> Packed(const solver::Position& p) {
  std::vector<uint8_t> key;
  p.Pack(key);
  return key;
}

TEST_F(SolverRules, PositionFollowsTheEngineOnRandomPlay) {
  SettingInfo::_UnLimit(true);
  int steps = 0, deals = 0, collections = 0, turns = 0;
  for (int suits : {1, 2, 4}) {
    for (int game = 0; game < 4; ++game) {
      SCOPED_TRACE(std::to_string(suits) + " suits, game " + std::to_string(game));
      engine::Random::Seed(700u + 10u * static_cast<unsigned>(suits) + static_cast<unsigned>(game));
      const COLOR_TYPE colors = solver::ColorsOf(suits);
      CardCore01::ResetAll();
      CardCore01::_ColorType = colors;
      CardCore01::_Cards = Cards01::New();
      if (game % 2)
        RandomCard::RandomCards(*CardCore01::_Cards);
      else
        RandomCard::LiveCards(*CardCore01::_Cards);
      LicensingCard::Reset(*CardCore01::_Cards);
      CardCore01::_Start = true;
      CardRefresh::All();
      Settle();

      auto layout = solver::LayoutOf(*CardCore01::_Cards, suits);
      ASSERT_TRUE(layout);
      solver::Fixed fixed;
      auto mine = solver::Position::From(*layout, fixed);
      ASSERT_TRUE(mine);
      std::vector<solver::Move> legal;
      for (int step = 0; step < 200 && mine->collected < 8; ++step) {
        auto read = solver::LayoutOf(*CardCore01::_Cards, suits);
        ASSERT_TRUE(read) << "step " << step;
        solver::Fixed readFixed;
        auto seen = solver::Position::From(*read, readFixed);
        ASSERT_TRUE(seen);
        ASSERT_EQ(Packed(*seen), Packed(*mine)) << "step " << step;
        ASSERT_EQ(mine->hash, mine->FullHash()) << "step " << step;
        ASSERT_EQ(seen->collected, mine->collected);

        mine->LegalMoves(legal);
        const auto engine = EngineMoves();
        ASSERT_EQ(Sorted(legal), engine) << "step " << step;
        for (const auto& m : engine) ASSERT_TRUE(mine->Legal(m));
        if (engine.empty()) break;

        // Mostly the move the solver's score likes best, so runs do get
        // completed; sometimes any move, so odd ones are played too.
        solver::Move pick = engine[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(engine.size())))];
        if (engine::Random::Range(0, 4) != 0) {
          int64_t best = INT64_MIN;
          for (const auto& m : engine) {
            solver::Position next = *mine;
            next.Apply(m, fixed);
            const int64_t s = solver::Score(next, static_cast<uint64_t>(step));
            if (s > best) best = s, pick = m;
          }
        }
        int hiddenBefore = 0;
        for (uint8_t h : mine->hidden) hiddenBefore += h;
        const int collectedBefore = mine->collected;
        if (pick.IsDeal()) {
          CardCore01::Dealer();
          ++deals;
        } else {
          auto& from = CardCore01::Get(2, pick.from);
          auto& to = CardCore01::Get(2, pick.to);
          CardCore01::Add(from[from.size() - pick.count], to.empty() ? CardCore01::_EmptyCard(2, pick.to) : to.back());
        }
        Settle();
        mine->Apply(pick, fixed);
        int hiddenAfter = 0;
        for (uint8_t h : mine->hidden) hiddenAfter += h;
        turns += hiddenBefore - hiddenAfter;
        collections += mine->collected - collectedBefore;
        ++steps;
      }
    }
  }
  // The walk met every kind of change.
  EXPECT_GT(steps, 1000);
  EXPECT_GT(deals, 20);
  EXPECT_GT(turns, 100);
  EXPECT_GT(collections, 4);
}

TEST_F(SolverRules, StoreAndLayoutConvertBothWays) {
  engine::Random::Seed(99);
  CardCore01::_Cards = Cards01::New();
  RandomCard::RandomCards(*CardCore01::_Cards);
  LicensingCard::Reset(*CardCore01::_Cards);
  auto layout = solver::LayoutOf(*CardCore01::_Cards, 2);
  ASSERT_TRUE(layout);
  // The deal's bottoms lie face down until the refresh: counted as turned.
  for (int c = 0; c < 10; ++c)
    EXPECT_EQ(layout->hidden[static_cast<size_t>(c)],
              static_cast<int>(layout->columns[static_cast<size_t>(c)].size()) - 1);
  EXPECT_EQ(layout->stock.size(), 50u);
  Cards01::Ptr back = solver::StoreOf(*layout);
  auto again = solver::LayoutOf(*back, 2);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->columns, layout->columns);
  EXPECT_EQ(again->stock, layout->stock);
  EXPECT_EQ(again->hidden, layout->hidden);

  // A store no game reaches is refused with a reason.
  CardInfo01* moved = back->Get(200).back();
  back->Get(200).pop_back();
  back->Get(201).insert(back->Get(201).begin() + 1, moved);  // face up between face-down cards
  moved->_show = true;
  back->Get(201)[2]->_show = false;
  std::string why;
  EXPECT_FALSE(solver::LayoutOf(*back, 2, &why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
