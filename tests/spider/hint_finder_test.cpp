// The hint finder: which moves are useful, the ordering, the hint button's
// sequence, the idle hint, cancelling, and the tap target.
#include <algorithm>

#include "rules_fixture.h"

namespace {

using Hint = EngineTest;

constexpr int S = 0, H = 1, C = 2, D = 3;

bool Hinted(int cardId, int column) {
  PromptTool::Search();
  for (const MoveAB& m : PromptTool::_Data)
    if (m._A_ID == cardId && m._B_SLOT == column) return true;
  return false;
}

TEST_F(Hint, SameSuitTargetUnderAMaskedCard) {
  // 9♠ at the bottom of column 0; 8♠ heading a run under a face-up 4♥.
  Lay({{{Id(8, S), true}}, {}, {}, {{Id(3, H), true}, {Id(7, S), true}, {Id(6, S), true}}, {{Id(8, C), true}}});
  EXPECT_TRUE(Hinted(Id(7, S), 0));
  // Not onto the 9♣: a different suit under a masked card is no progress.
  EXPECT_FALSE(Hinted(Id(7, S), 4));
}

TEST_F(Hint, EightUnderANineOfAnotherSuitIsNotMovedToAnotherNine) {
  Lay({{{Id(8, D), true}, {Id(7, S), true}}, {{Id(8, C), true}}, {{Id(2, H), true}}});
  EXPECT_FALSE(Hinted(Id(7, S), 1));
}

TEST_F(Hint, RunsHeadedByTheirKingAreNeverSplit) {
  std::vector<Place> run{{Id(3, H), false}};
  for (int r = 12; r >= 5; --r) run.push_back({Id(r, C), true});  // K♣ .. 6♣
  std::vector<std::vector<Place>> cols{run, {}};
  // Targets one rank above every card of the run, in clubs.
  for (int r = 11; r >= 5; --r) cols.push_back({{Id(r + 1, C, 1), true}});
  Lay(cols);
  PromptTool::Search();
  for (const MoveAB& m : PromptTool::_Data) {
    if (m._A_SLOT != 0) continue;
    EXPECT_EQ(m._A_ID, Id(12, C)) << "only the king moves";
    EXPECT_EQ(m._B_ID, -1) << "and only into the empty column";
  }
  EXPECT_TRUE(Hinted(Id(12, C), 1));
}

TEST_F(Hint, AColumnThatIsOneRunNeverGoesToAnEmptyColumn) {
  Lay({{{Id(6, H), true}, {Id(5, H), true}}, {}, {{Id(9, S), false}, {Id(2, D), true}}});
  EXPECT_FALSE(Hinted(Id(6, H), 1));
  EXPECT_FALSE(Hinted(Id(5, H), 1));
  EXPECT_TRUE(Hinted(Id(2, D), 1));  // uncovers a card
}

TEST_F(Hint, InsideARunOnlyToCompleteAKingToAceRun) {
  // Column 0: K♠..7♠ (face up, headed by its king); column 1: 6♠..A♠ under
  // a hidden card, then moved into its middle: 6♠ 5♠ ... A♠ with 4♠ also in
  // column 2's run. Moving 6♠..A♠ onto 7♠ completes the run.
  std::vector<Place> top, bottom{{Id(9, D), false}, {Id(9, H), true}};
  for (int r = 12; r >= 6; --r) top.push_back({Id(r, S), true});
  for (int r = 5; r >= 0; --r) bottom.push_back({Id(r, S), true});
  Lay({top, bottom});
  EXPECT_TRUE(Hinted(Id(5, S), 0));  // head of its run, under a masked card
  // A run inside a run: 3♠ under 4♠ goes only onto a 4 that completes a run.
  Lay({top, {{Id(9, D), false}, {Id(6, S, 1), true}, {Id(5, S, 1), true}, {Id(4, S, 1), true}}});
  EXPECT_FALSE(Hinted(Id(5, S, 1), 0));  // the bottom is not an ace: no completion
}

TEST_F(Hint, OrderingPrefersSameColourAndEmptyColumns) {
  std::vector<MoveAB> moves(3);
  moves[0]._A_COLOR = 1, moves[0]._B_COLOR = 2, moves[0]._B_ID = 5;
  moves[1]._A_COLOR = 1, moves[1]._B_COLOR = 1, moves[1]._B_ID = 6;
  moves[2]._A_COLOR = 3, moves[2]._B_COLOR = -1, moves[2]._B_ID = -1;
  PromptTool::Order(moves);
  EXPECT_EQ(moves[0]._B_ID, 6);
  EXPECT_EQ(moves[1]._B_ID, -1);
  EXPECT_EQ(moves[2]._B_ID, 5);
  // Exactly ten moves are left as found.
  std::vector<MoveAB> ten(10);
  for (int i = 0; i < 10; ++i) ten[static_cast<size_t>(i)]._B_ID = i, ten[static_cast<size_t>(i)]._A_COLOR = i % 2;
  const std::vector<MoveAB> copy = ten;
  PromptTool::Order(ten);
  EXPECT_EQ(ten, copy);
}

TEST_F(Hint, ButtonWithNoMoveOpensTheWandOfferOrPointsAtTheStock) {
  Lay({{{Id(4, S), true}}, {{Id(9, H), true}}});
  PromptTool::Tips();
  EXPECT_EQ(board->Count(MsgID::OpenMagicWnd), 1);
  Lay({{{Id(4, S), true}}, {{Id(9, H), true}}}, {Id(0, D)});
  PromptTool::Tips();
  EXPECT_EQ(board->Count(MsgID::OpenMagicWnd), 0);
  EXPECT_TRUE(board->HasText("翻牌"));
  ASSERT_EQ(board->Count(MsgID::CARD01_TISHI), 1);
  EXPECT_EQ(board->Of(MsgID::CARD01_TISHI)[0].ints, (std::vector<int>{1, 0, 0, 1}));
  EXPECT_TRUE(PromptTool::_TipsEffect);
  PromptTool::Break();
  EXPECT_EQ(board->Of(MsgID::CARD01_TISHI).back().ints, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_FALSE(PromptTool::_TipsEffect);
  EXPECT_EQ(board->Count(MsgID::CARD01_BREAK), 1);
}

TEST_F(Hint, ButtonShowsEveryMoveInTurnAndOneMovePerCardIntoEmptyColumns) {
  // 4♦ under a hidden card may go to either empty column: one hint. 8♠ onto 9♠.
  Lay({{{Id(9, D), false}, {Id(3, D), true}}, {}, {}, {{Id(8, S), true}}, {{Id(2, C), false}, {Id(7, S), true}}});
  PromptTool::Tips();
  EXPECT_TRUE(CardCore01::_IsTween);
  EXPECT_TRUE(PromptTool::_TwenTips);
  ASSERT_EQ(PromptTool::_Data.size(), 3u);  // 4♦ -> empty, 8♠ -> 9♠, 8♠ -> empty
  Settle();
  std::vector<std::string> counters;
  for (const Sent& s : board->Of(MsgID::TEXT))
    if (s.texts.size() == 2 && s.texts[0] == "提示 {0}") counters.push_back(s.texts[1]);
  EXPECT_EQ(counters, (std::vector<std::string>{"1/3", "2/3", "3/3"}));
  EXPECT_FALSE(CardCore01::_IsTween);
  EXPECT_FALSE(PromptTool::_TwenTips);
  EXPECT_TRUE(PromptTool::_Data.empty());
  // Nothing moved.
  EXPECT_EQ(Col(3).size(), 1u);
}

TEST_F(Hint, TouchDuringASequenceStopsItAndFreesTheBoardAtOnce) {
  Lay({{{Id(9, D), false}, {Id(3, D), true}}, {}, {}, {{Id(8, S), true}}, {{Id(2, C), false}, {Id(7, S), true}}});
  auto counters = [&] {
    int n = 0;
    for (const Sent& s : board->Of(MsgID::TEXT)) n += s.texts.size() == 2 ? 1 : 0;
    return n;
  };
  PromptTool::Tips();
  ASSERT_TRUE(CardCore01::Busy());
  PromptTool::Break();
  EXPECT_GE(CardAnimator::Tick()._HiddenHints, 1);
  EXPECT_FALSE(CardCore01::Busy()) << "a deal or an undo may go ahead before the hidden flight lands";
  EXPECT_FALSE(PromptTool::_TwenTips);
  // A new sequence before the hidden flight lands: that flight's landing
  // must not move the new one on.
  PromptTool::Tips();
  ASSERT_EQ(PromptTool::_Data.size(), 3u);
  Settle();
  EXPECT_EQ(counters(), 4) << "one of the broken sequence, then 1/3, 2/3, 3/3";
  EXPECT_FALSE(CardCore01::_IsTween);
  EXPECT_FALSE(PromptTool::_TwenTips);
}

TEST_F(Hint, IdleHintGlowsOneRunOncePerIdlePeriod) {
  Lay({{{Id(8, S), true}}, {{Id(2, C), false}, {Id(7, S), true}}});
  SettingInfo::_AutoTips(false);
  PromptTool::AutoTips();
  EXPECT_EQ(board->Count(MsgID::CARD01_TISHI), 0);
  SettingInfo::_AutoTips(true);
  PromptTool::AutoTips();
  ASSERT_EQ(board->Count(MsgID::CARD01_TISHI), 1);
  EXPECT_EQ(board->Of(MsgID::CARD01_TISHI)[0].ints, (std::vector<int>{2, 1, Id(7, S), 1}));
  PromptTool::AutoTips();
  EXPECT_EQ(board->Count(MsgID::CARD01_TISHI), 1);
  PromptTool::Break();
  PromptTool::AutoTips();
  EXPECT_EQ(board->Count(MsgID::CARD01_TISHI), 3);  // off, then the next idle hint
}

TEST_F(Hint, TapTargets) {
  struct Case {
    const char* name;
    std::vector<std::vector<Place>> cols;
    int column;  // of the tapped card (its bottom card)
    int expected;
  };
  const Case cases[] = {
      {"7♥ prefers the 8♥ over the 8♠",
       {{{Id(6, H), true}}, {}, {{Id(7, S), true}}, {{Id(1, D), true}}, {{Id(1, D, 1), true}}, {{Id(7, H), true}}},
       0,
       5},
      {"a 7 with no 8 goes to the empty column",
       {{{Id(6, H), true}}, {{Id(1, D), true}}, {{Id(1, C), true}}, {}, {{Id(2, D), true}}},
       0,
       3},
      {"a king goes to the lower-numbered empty column",
       {{{Id(2, S), false}, {Id(12, H), true}}, {{Id(1, D), true}}, {}, {{Id(2, D), true}}, {}},
       0,
       2},
      {"the longer same-suit chain wins",
       {{{Id(6, H), true}},
        {{Id(8, H), true}, {Id(7, H), true}},
        {{Id(10, H), true}, {Id(9, H), true}, {Id(8, H, 1), true}, {Id(7, H, 1), true}}},
       0,
       2},
      {"any accepting column before an empty one when no suit matches",
       {{{Id(6, H), true}}, {}, {{Id(7, S), true}}},
       0,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay(c.cols);
    CardInfo01* target = nullptr;
    ASSERT_TRUE(PromptTool::Loop(*Col(c.column).back(), c.column, target));
    EXPECT_EQ(target->_slot, c.expected);
  }
  std::vector<std::vector<Place>> full{{{Id(6, H), true}}};
  for (int c = 1; c < 10; ++c) full.push_back({{Id(1, c % 4, c / 4), true}});
  Lay(full);
  CardInfo01* none = nullptr;
  EXPECT_FALSE(PromptTool::Loop(*Col(0).back(), 0, none));
  EXPECT_EQ(none, nullptr);
}

}  // namespace
