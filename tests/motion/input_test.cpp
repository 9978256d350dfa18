// Player input through real touches on the card views: tap targets, the
// tap-to-move setting, the 0.2 s lock and the drop test on both edges.
#include "motion_fixture.h"
#include "spider/input/StaticDrag.h"

namespace {

using Columns = std::vector<std::vector<Place>>;

// A face-down card under each face-up one keeps the columns from being
// empty where a test wants them full.
std::vector<Place> Over(int downId, int upId) { return {{downId, false}, {upId, true}}; }

struct TapCase {
  const char* name;
  Columns columns;
  int tapColumn;
  int tapId;
  int expectColumn;
};

class TapTarget : public MotionTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTarget, TheRunGoesToTheBestAcceptingColumn) {
  const TapCase& c = GetParam();
  Lay(c.columns);
  Show();
  Tap(At(c.tapColumn, c.tapId));
  // The flight carries the run; the store has not changed yet.
  EXPECT_EQ(CardCore01::FindCard(c.tapId)->_slot, c.tapColumn);
  EXPECT_EQ(Flying("Drag").size(), 1u);
  Run(0.3);
  EXPECT_EQ(CardCore01::FindCard(c.tapId)->_slot, c.expectColumn) << c.name;
  EXPECT_EQ(Col(c.expectColumn).back()->_id, c.tapId);
  EXPECT_EQ(Sounds("通用按钮"), 1);
  EXPECT_TRUE(Flying("Drag").empty()) << "the flight went back to its pool";
}

// Every column holds a face-down card under a low face-up card of the
// second deck (they accept nothing the tests move), except where asked.
Columns Board(std::initializer_list<std::pair<int, std::vector<Place>>> cols) {
  Columns out(10);
  for (int c = 0; c < 10; ++c) out[c] = Over(Id(3 + c / 4, c % 4, 1), Id(c / 4, c % 4, 1));
  for (auto& [c, places] : cols) out[static_cast<size_t>(c)] = places;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, TapTarget,
    ::testing::Values(
        // 7 of hearts; column 2 ends with the 8 of spades, column 5 with the 8 of hearts.
        TapCase{"same suit wins",
                Board({{0, Over(Id(3, 3), Id(6, 1))}, {2, Over(Id(4, 3), Id(7, 0))}, {5, Over(Id(5, 3), Id(7, 1))}}), 0,
                Id(6, 1), 5},
        TapCase{"an empty column when no eight", Board({{0, Over(Id(3, 3), Id(6, 1))}, {3, {}}}), 0, Id(6, 1), 3},
        TapCase{"a king to the lower empty column", Board({{1, Over(Id(3, 3), Id(12, 2))}, {4, {}}, {7, {}}}), 1,
                Id(12, 2), 4}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(MotionTest, WithTapToMoveOffATapShakesTheRun) {
  SettingInfo::_ClickMove(false);
  Lay(Board({{0, {{Id(3, 3), false}, {Id(7, 1), true}, {Id(6, 1), true}}}, {5, Over(Id(5, 3), Id(8, 1))}}));
  Show();
  Tap(At(0, Id(7, 1)) - gui::Vec2{0, 30});  // the strip of the 8 left uncovered
  EXPECT_EQ(Sounds("不能移动"), 1);
  for (int id : {Id(7, 1), Id(6, 1)}) {
    auto* view = dynamic_cast<GameCard*>(CardPools::Find(id));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->_Tran && view->_Tran->IsPlaying()) << "every card of the run shakes";
    EXPECT_TRUE(view->_Com->Visible());
  }
  Run(0.5);
  EXPECT_EQ(CardCore01::FindCard(Id(7, 1))->_slot, 0);
  EXPECT_TRUE(board->Of(MsgID::CARD01_STEP).empty());
}

TEST_F(MotionTest, ATapOnACardThatCannotMoveOnlyClicks) {
  Lay(Board({{0, {{Id(3, 3), true}, {Id(7, 1), true}}}}));
  Show();
  Tap(At(0, Id(3, 3)) - gui::Vec2{0, 40});  // the uncovered strip of a masked card
  EXPECT_EQ(Sounds("通用按钮"), 1);
  EXPECT_EQ(Sounds("不能移动"), 0);
  EXPECT_TRUE(Flying("Drag").empty());
}

TEST_F(MotionTest, ASecondTapWithinTheLockIsIgnored) {
  Lay(Board({{0, Over(Id(3, 3), Id(6, 1))},
             {1, Over(Id(4, 3), Id(6, 2))},
             {5, Over(Id(5, 3), Id(7, 1))},
             {6, Over(Id(5, 2), Id(7, 2))}}));
  Show();
  Tap(At(0, Id(6, 1)));
  Run(0.1);
  Tap(At(1, Id(6, 2)));
  EXPECT_EQ(Sounds("不能移动"), 1) << "within 0.2 s of the first move";
  Run(0.3);
  EXPECT_EQ(CardCore01::FindCard(Id(6, 1))->_slot, 5);
  EXPECT_EQ(CardCore01::FindCard(Id(6, 2))->_slot, 1);
  Tap(At(1, Id(6, 2)));
  Run(0.3);
  EXPECT_EQ(CardCore01::FindCard(Id(6, 2))->_slot, 6) << "once the lock has passed";
}

TEST_F(MotionTest, ADragStartCountsOncePerLock) {
  Lay(Board({{0, Over(Id(3, 3), Id(6, 1))}, {1, Over(Id(4, 3), Id(6, 2))}}));
  Show();
  // Picked up and put down again in the same instant: it flies back.
  const gui::Vec2 first = At(0, Id(6, 1));
  Drag(first, first + gui::Vec2{0, 40});
  EXPECT_EQ(Sounds("移动牌"), 2) << "pick up and drop";
  const gui::Vec2 other = At(1, Id(6, 2));
  auto tryDrag = [&] {
    Touch(engine::TouchPhase::Began, other);
    Touch(engine::TouchPhase::Moved, other + gui::Vec2{0, 40});
    const bool dragging = StaticDrag::Inst().Dragging();
    Touch(engine::TouchPhase::Ended, other + gui::Vec2{0, 40});
    return dragging;
  };
  Run(0.1);
  EXPECT_FALSE(tryDrag()) << "0.1 s after the last pick-up";
  Run(0.15);
  Touch(engine::TouchPhase::Began, other);
  Touch(engine::TouchPhase::Moved, other + gui::Vec2{0, 40});
  ASSERT_TRUE(StaticDrag::Inst().Dragging()) << "0.25 s after";
  EXPECT_EQ(StaticInput::_Array, (std::vector<int>{Id(6, 2)}));
  auto* view = dynamic_cast<GameCard*>(CardPools::Find(Id(6, 2)));
  EXPECT_FALSE(view->_Com->Visible()) << "the agent shows the run instead of its views";
  EXPECT_EQ(StaticDrag::Inst()._agent->Name(), "DragDropAgent");
  Touch(engine::TouchPhase::Ended, other + gui::Vec2{0, 40});
  EXPECT_FALSE(StaticDrag::Inst().Dragging());
}

TEST_F(MotionTest, ADropMatchesOnTheRightEdgeWhenTheLeftIsOverNoColumn) {
  // Column 0 ends with the 8 of clubs; a 7 dragged from column 4.
  Lay(Board({{0, Over(Id(3, 3), Id(7, 2))}, {4, Over(Id(5, 3), Id(6, 1))}}));
  Show();
  const gui::Vec2 from = At(4, Id(6, 1));
  const gui::Vec2 target = At(0, Id(7, 2));
  // Finger on the card's centre: the card's left edge ends 20 units left of
  // the screen, its right edge inside column 0's band.
  const gui::Vec2 to{PositionMgr::_Width / 2 - 20, target.y + 30};
  CardInfo01* dummy = nullptr;
  const gui::Vec2 topLeft = to - gui::Vec2{PositionMgr::_Width / 2, PositionMgr::_Height / 2};
  EXPECT_FALSE(StaticInput::Match(topLeft.x, topLeft.y, *CardCore01::FindCard(Id(6, 1)), dummy));
  Drag(from, to);
  Run(0.3);
  EXPECT_EQ(CardCore01::FindCard(Id(6, 1))->_slot, 0);
  EXPECT_EQ(board->Of(MsgID::CARD01_STEP).size(), 1u);
}

TEST_F(MotionTest, TheDropTestTable) {
  Lay(Board({{2, Over(Id(3, 3), Id(7, 2))}, {4, Over(Id(5, 3), Id(6, 1))}, {6, {}}}));
  Show();
  const CardInfo01& card = *CardCore01::FindCard(Id(6, 1));
  const float w = PositionMgr::_Width, h = PositionMgr::_Height;
  const gui::Vec2 eight = At(2, Id(7, 2)) - gui::Vec2{w / 2, h / 2};
  const gui::Vec2 empty = At(6, -1) - gui::Vec2{w / 2, h / 2};
  struct Row {
    const char* name;
    gui::Vec2 at;
    int column;  // -1: no match
  } rows[] = {
      {"on the eight", eight, 2},
      {"just above the band's top", eight + gui::Vec2{0, -h + 1}, 2},
      {"a card height above", eight + gui::Vec2{0, -h}, -1},
      {"well below", eight + gui::Vec2{0, 1.5f * h - 1}, 2},
      {"one and a half heights below", eight + gui::Vec2{0, 1.5f * h}, -1},
      {"left edge at the band's end", eight + gui::Vec2{w, 0}, -1},
      {"over a column that refuses", At(3, Col(3).back()->_id) - gui::Vec2{w / 2, h / 2}, -1},
      {"over its own column", At(4, Id(6, 1)) - gui::Vec2{w / 2, h / 2}, -1},
      {"an empty column takes anything", empty, 6},
  };
  for (const Row& r : rows) {
    CardInfo01* target = nullptr;
    const bool hit = StaticInput::Match(r.at.x, r.at.y, card, target);
    EXPECT_EQ(hit, r.column >= 0) << r.name;
    if (hit) {
      EXPECT_EQ(target->_slot, r.column) << r.name;
    }
  }
}

TEST_F(MotionTest, ARunDroppedOnTheStockOrTheButtonsFliesBack) {
  Lay(Board({{0, Over(Id(3, 3), Id(7, 2))}, {4, Over(Id(5, 3), Id(6, 1))}}));
  Show();
  gui::Object* dealer = wnd->GetChild("_Dealer");
  gui::Object* buttons = wnd->GetChild("_ButtonGroup");
  ASSERT_TRUE(dealer && buttons);
  for (gui::Object* place : {dealer, buttons}) {
    board->sent.clear();
    const gui::Rect r = place->RootRect();
    const gui::Vec2 from = At(4, Id(6, 1));
    Drag(from, {r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_EQ(Flying("Drag").size(), 1u) << "flying back";
    Run(0.3);
    EXPECT_EQ(CardCore01::FindCard(Id(6, 1))->_slot, 4);
    EXPECT_EQ(board->Count(MsgID::CARD01_REFRESH), 1) << "the board is redrawn when it lands";
    EXPECT_EQ(Sounds("移动牌"), 2);
    StaticInput::_Lock = -1000;
  }
}

}  // namespace
