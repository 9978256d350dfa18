// The card flights, turns and collect animations on the real views. Every
// animation is run to its end by advancing the toolkit's clock.
#include "gui/Controller.h"
#include "motion_fixture.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/motion/Card.h"
#include "spider/motion/CardCom01.h"
#include "spider/motion/Collect2.h"

namespace {

// The face is a loader named "icon" inside the button's "card" component, so its URL tells which
// card is shown.
std::string IconOf(gui::Component* button) {
  auto* card = button->GetChild("card")->AsComponent();
  return card->Get<gui::Loader>("icon")->URL();
}
// Ids that differ by 52 share a face, hence the remainder. The current front theme is asked for on
// each call, so the expected icon follows the theme in use.
std::string Icon(int id) {
  return "ui://Card/" + ThemeCtrl::FaceOf(id % 52, ThemeCtrl::GetTheme(ThemeCtrl::FRONT)).icon;
}

// Ten columns, with column 3 as the source of the flights. The single cards elsewhere serve as
// landing targets and as a second card to turn.
std::vector<std::vector<Place>> SevenCardColumn() {
  std::vector<std::vector<Place>> cols(10);
  // Three masked cards above a run of four: 9 8 7 6 of spades.
  cols[3] = {{Id(1, 1), true}, {Id(2, 2), true}, {Id(9, 0), true}, {Id(8, 0), true},
             {Id(7, 0), true}, {Id(6, 0), true}, {Id(5, 0), true}};
  for (int c = 0; c < 10; ++c)
    if (c != 3) cols[c] = {{Id(c / 4, c % 4, 1), true}};
  return cols;
}

TEST_F(MotionTest, ARunFlightShowsTheCardAndEveryCardBelowIt) {
  Lay(SevenCardColumn());
  Show();
  CardInfo01& third = *Col(3)[2];
  CardInfo01& target = *Col(5).back();
  int called = 0;
  TweenMgr::Tween_3(third, target, 0.2, 0.5, [&] { ++called; });
  const auto flights = Flying("Drag");
  ASSERT_EQ(flights.size(), 1u);
  auto buttons = CardCom01::Buttons(*flights[0]);
  ASSERT_EQ(buttons.size(), 13u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    // The flight starts at index 2 of seven cards, so it carries 7 - 2 = 5 of them. The other
    // eight buttons of the view must be hidden.
    EXPECT_EQ(buttons[i]->Visible(), i < 5) << "child " << i;
    // Column 3 ends at index 6, so reading 2 + i for a hidden button would run past its end.
    if (i >= 5) continue;
    EXPECT_EQ(IconOf(buttons[i]), Icon(Col(3)[2 + i]->_id)) << "child " << i;
    EXPECT_FLOAT_EQ(buttons[i]->Y(), 58.0f * static_cast<float>(i));
  }
  EXPECT_NEAR(flights[0]->X(), At(3, third._id).x, 0.01);
  // Arrives one face-up step below the target after 0.2 s, stays 0.5 s.
  Run(0.25);
  const gui::Vec2 end = At(5, target._id) + PositionMgr::_Infer;
  EXPECT_NEAR(flights[0]->X(), end.x, 0.01);
  EXPECT_NEAR(flights[0]->Y(), end.y, 0.01);
  EXPECT_TRUE(flights[0]->Visible());
  // Now 0.25 + 0.35 = 0.6 s have passed, short of the 0.2 + 0.5 = 0.7 s after which the callback
  // is due.
  Run(0.35);
  EXPECT_EQ(called, 0) << "still staying";
  EXPECT_EQ(Flying("Drag").size(), 1u);
  Run(0.1);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Flying("Drag").empty()) << "back in its pool, hidden";
  // More time must not bring a second call.
  Run(1);
  EXPECT_EQ(called, 1);
}

TEST_F(MotionTest, ARunOnAnEmptyColumnLandsOnItsAnchor) {
  auto cols = SevenCardColumn();
  cols[6].clear();
  Lay(cols);
  Show();
  // An empty column has no last card, so its placeholder is the target and the run lands on the
  // anchor itself, without the step added below a real card. A null callback is allowed.
  TweenMgr::Tween_3(*Col(3)[3], *CardCore01::_EmptyCard(CardArea::DeskTop, 6), 0.2, 0, nullptr);
  // Fetched before the clock runs, because Flying no longer lists the view once it is back in its
  // pool.
  auto* flight = Flying("Drag").at(0);
  Run(0.3 - 1.0 / 60);
  (void)flight;
  const gui::Vec2 anchor = At(6, -1);
  // The flight is back in its pool by now; where it ended is where it stands.
  EXPECT_NEAR(flight->X(), anchor.x, 0.01);
  EXPECT_NEAR(flight->Y(), anchor.y, 0.01);
}

TEST_F(MotionTest, ASingleCardFlightStaysThenCallsBack) {
  Lay(SevenCardColumn());
  Show();
  int called = 0;
  TweenMgr::Tween({100, 100}, {300, 500}, Id(12, 1), 0.1, 0.5, [&] { ++called; });
  auto cards = Flying("SingleCard");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0]->GetController("status")->SelectedIndex(), 1);
  EXPECT_EQ(IconOf(cards[0]), Icon(Id(12, 1)));
  // The flight takes 0.1 s and the stay 0.5 s, so at 0.5 s the card has arrived but is still
  // staying. The next 0.15 s passes the end at 0.6 s.
  Run(0.5);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(cards[0]->Position(), (gui::Vec2{300, 500}));
  Run(0.15);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(Flying("SingleCard").empty());
}

TEST_F(MotionTest, ATurnAskedWhileTurningDoesNothing) {
  // No board is laid or shown in this test, so the package has to be made ready before Create can
  // build from it.
  TweenMgr::EnsurePackage();
  auto card = std::dynamic_pointer_cast<Card>(gui::Package::Create("Card", "TurnCard"));
  ASSERT_NE(card, nullptr) << "TurnCard is built as a Card";
  ASSERT_TRUE(card->_back && card->_front);
  EXPECT_FALSE(card->_front->Visible()) << "front hidden when built";
  int first = 0, second = 0;
  card->Turn(true, [&] { ++first; });
  EXPECT_TRUE(card->Turning());
  // Refused while the first turn runs, and its callback is dropped rather than queued: second is
  // still 0 after the first turn has finished.
  card->Turn(false, [&] { ++second; });
  gui::Tween::Advance(0.05);
  EXPECT_TRUE(card->_back->Visible()) << "still the back before the edge";
  EXPECT_FALSE(card->_front->Visible());
  gui::Tween::Advance(0.3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(card->_front->Visible());
  EXPECT_FALSE(card->_back->Visible());
  EXPECT_NEAR(card->_front->RotationY(), 0, 0.01);
  // Once finished, a turn face down works.
  card->Turn(false, [&] { ++second; });
  gui::Tween::Advance(0.4);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(card->_back->Visible());
  EXPECT_FALSE(card->_front->Visible());
}

TEST_F(MotionTest, TheEngineTurnsTheExposedCardWithTheRealAnimation) {
  Lay(SevenCardColumn());
  Show();
  int done = 0;
  // With the board shown, Get() hands out the real animator, which puts a TurnCard view on screen.
  // The tick animator must have nothing waiting.
  CardAnimator::Get().Turn(*Col(3).back(), true, [&] { ++done; });
  ASSERT_EQ(Flying("TurnCard").size(), 1u);
  EXPECT_EQ(CardAnimator::Tick().Pending(), 0) << "not the tick animator";
  Run(0.35);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Flying("TurnCard").empty());
}

// An undo right after the move that exposed a card turns that card down
// while its turn up still plays: the first turn ends there (its completion
// runs once) and only the new one is seen.
TEST_F(MotionTest, TurningACardAgainEndsItsEarlierTurnFirst) {
  Lay(SevenCardColumn());
  Show();
  CardInfo01& bottom = *Col(3).back();
  int up = 0, down = 0;
  CardAnimator::Get().Turn(bottom, true, [&] { ++up; });
  Run(0.1);
  ASSERT_EQ(Flying("TurnCard").size(), 1u);
  // Unlike Card::Turn, which ignores a call during a turn, the animator finishes the running turn
  // of the same card at once and then starts the new one.
  CardAnimator::Get().Turn(bottom, false, [&] { ++down; });
  EXPECT_EQ(up, 1) << "the turn up completes when the turn down starts";
  EXPECT_EQ(Flying("TurnCard").size(), 1u) << "one overlay, not two";
  Run(0.35);
  EXPECT_EQ(up, 1);
  EXPECT_EQ(down, 1);
  EXPECT_TRUE(Flying("TurnCard").empty());
  // Another card's turn is left alone.
  CardInfo01& other = *Col(0).back();
  CardAnimator::Get().Turn(bottom, true, [&] { ++up; });
  // The down counter is reused here for the other card's turn, so both counters go from 1 to 2.
  CardAnimator::Get().Turn(other, true, [&] { ++down; });
  EXPECT_EQ(Flying("TurnCard").size(), 2u);
  Run(0.35);
  EXPECT_EQ(up, 2);
  EXPECT_EQ(down, 2);
}

TEST_F(MotionTest, CollectAnimationTwoOfColourOne) {
  Lay(SevenCardColumn());
  Show();
  Collect2 collect;
  int done = 0;
  collect.Set(At(3, Col(3).back()->_id), 1, [&] { ++done; });
  ASSERT_EQ(collect._Group.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    // Ids of neighbouring ranks in one suit are four apart: child 0 shows 49, the king, and child
    // 12 shows 49 - 48 = 1, the ace.
    EXPECT_EQ(IconOf(collect._Group[static_cast<size_t>(i)]), Icon(49 - 4 * i)) << "child " << i;
    EXPECT_FLOAT_EQ(collect._Data[static_cast<size_t>(i)]->Y(), 58.0f * i + 75);
    EXPECT_EQ(collect._Array[static_cast<size_t>(i)]._Points.size(), 10u);
  }
  // Child 12 starts first and arrives after its ten steps.
  Run(0.7);
  // This button showed id 1 before the flight, so its icon must have been changed on the way.
  EXPECT_EQ(IconOf(collect._Group[12]), Icon(49)) << "the card on top shows the king once arrived";
  EXPECT_EQ(collect._Data[12]->Position(), collect._Target);
  EXPECT_EQ(done, 0);
  // At 1.3 s in all the last card has arrived too. The callback comes once for the whole run, not
  // once for each card.
  Run(0.6);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(collect._Com->Visible());
  EXPECT_EQ(collect._Data[0]->Position(), collect._Target);
}

TEST_F(MotionTest, EveryCollectAnimationEndsOnceAtTheFirstEmptyPlace) {
  Lay(SevenCardColumn());
  Show();
  for (int kind = 0; kind < 4; ++kind) {
    // Counted afresh for each kind. The callback holds a reference to it, so the animation has to
    // end within this pass of the loop.
    int done = 0;
    CollectBase& c = RealCardAnimator::Inst().CollectKind(kind);
    c.Set(At(3, Col(3).back()->_id), kind, [&] { ++done; });
    EXPECT_TRUE(c.Playing());
    const gui::Vec2 place = PositionMgr::GetPos(CARD_TYPE::COLLECT, -1, 0);
    // The target is kept in the coordinates of the animation's own component, so it is converted
    // before it is compared with the place in the root.
    const gui::Vec2 target = c._Com->LocalToRoot(c._Target);
    EXPECT_NEAR(target.x, place.x, 0.5) << kind;
    EXPECT_NEAR(target.y, place.y, 0.5) << kind;
    // One long step runs the whole animation, the steps its callbacks start included.
    gui::Tween::Advance(3);
    EXPECT_EQ(done, 1) << "kind " << kind;
    EXPECT_FALSE(c.Playing());
  }
}

TEST_F(MotionTest, AHintFlightHiddenStillCallsBack) {
  Lay(SevenCardColumn());
  Show();
  int done = 0;
  // The flight lasts 1.0 s and the stay 0.4 s, so the callback is due at 1.4 s whether or not the
  // view is hidden.
  CardAnimator::Get().HintFlight(*Col(3)[3], *Col(5).back(), 1.0, 0.4, [&] { ++done; });
  ASSERT_EQ(TweenMgr::_Tweens.size(), 1u);
  ASSERT_EQ(Flying("Drag").size(), 1u);
  Run(0.2);
  // Hiding takes the view away but leaves its tween running, so a caller waiting for the callback
  // still gets it.
  CardAnimator::Get().HideHints();
  EXPECT_TRUE(Flying("Drag").empty()) << "gone at once";
  EXPECT_EQ(done, 0);
  // Brings the total to 1.5 s, past the end, after which the list of running tweens must be empty
  // as well.
  Run(1.3);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(TweenMgr::_Tweens.empty());
}

TEST_F(MotionTest, ALandingBurstsInTheColourOfTheRun) {
  // One collected pile topped by the king of suit 2, the state right after a run has landed. The
  // suit picks the entry of CardStack::array, while the pile's index 0 picks the position.
  Lay(SevenCardColumn(), {}, {{Id(12, 2)}});
  Show();
  CardAnimator::Get().Landing(2, 20);
  auto& effect = CardStack::array[2];
  ASSERT_NE(effect.root, nullptr);
  ASSERT_NE(effect.particles, nullptr);
  EXPECT_GT(effect.particles->Alive(), 0);
  EXPECT_EQ(effect.child->Scale(), (gui::Vec2{20, 20}));
  const gui::Vec2 pile = PositionMgr::GetPos(CARD_TYPE::COLLECT, 0, 0);
  EXPECT_EQ(effect.root->Position(), pile) << "where the run has just gone";
  // By now the burst must have died out by itself.
  Run(2.1);
  EXPECT_EQ(effect.particles->Alive(), 0);
}

TEST_F(MotionTest, WithoutABoardTheTickAnimatorPlays) {
  // With the positions reset and Show not called, Get() falls back to the tick animator. It shows
  // no flight and holds the callback until RunAll, which returns how many it ran.
  PositionMgr::Reset();
  Lay(SevenCardColumn());
  int done = 0;
  CardAnimator::Get().FlyRun(*Col(3)[3], *Col(5).back(), 0.3, [&] { ++done; });
  EXPECT_TRUE(Flying("Drag").empty());
  EXPECT_EQ(CardAnimator::Tick().RunAll(), 1);
  EXPECT_EQ(done, 1);
}

}  // namespace
