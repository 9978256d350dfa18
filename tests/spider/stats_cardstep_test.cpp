// The score panel: scoring of each step kind, the score floor, the clock and
// its deduction, the texts and the labels.
#include "stats_fixture.h"

#include <string>
#include <utility>
#include <vector>

#include "core/TimeMgr.h"
#include "spider/rules/CardTypes.h"

namespace {

using Score = StatsTest;

// ApplyStep and OnStep take the step kind as a plain int, so the enum is converted here once.
int S(STEP_STATUS s) { return static_cast<int>(s); }

// A new game stands at 0 moves and 1000 points. A move, a deal and an undo each count one move and
// cost 2; a collection adds 200 and its undoing takes 200, neither counting as a move.
TEST_F(Score, EachStepKind) {
  struct Case {
    STEP_STATUS step;
    int moves, score;
    bool marksUndo;
  };
  const Case cases[] = {
      {STEP_STATUS::NONE, 1, 998, false},        {STEP_STATUS::DEALER, 1, 998, false},
      {STEP_STATUS::BACK, 1, 998, true},         {STEP_STATUS::IN_COLLECT, 0, 1200, false},
      {STEP_STATUS::OUT_COLLECT, 0, 800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(S(c.step));
    // Each row starts from a fresh game, so its totals are absolute. The undo mark must not carry
    // over either: the row after BACK expects it to be false.
    PlayerPrefsGame::GameStart();
    CardStep::ApplyStep(S(c.step));
    EXPECT_EQ(PlayerPrefsGame::_Step(), c.moves);
    EXPECT_EQ(PlayerPrefsGame::_Scroe(), c.score);
    EXPECT_EQ(PlayerPrefsGame::_Back, c.marksUndo);
    EXPECT_EQ(PlayerPrefsGame::_Time(), 0);
  }
}

TEST_F(Score, UnknownStepKindChangesNothing) {
  PlayerPrefsGame::GameStart();
  // No reset between the three values, so if one of them counted, it would still show in the
  // totals below.
  for (int v : {-1, 5, 99}) CardStep::ApplyStep(v);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 0);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000);
}

TEST_F(Score, CompletingARunByAMoveThenItsCollection) {
  // The completing move, the automatic move into the pile, then the score.
  PlayerPrefsGame::GameStart();
  CardStep::ApplyStep(S(STEP_STATUS::NONE));
  CardStep::ApplyStep(S(STEP_STATUS::NONE));
  CardStep::ApplyStep(S(STEP_STATUS::IN_COLLECT));
  EXPECT_EQ(PlayerPrefsGame::_Step(), 2);
  // 1000 - 2 - 2 + 200 = 1196; the collection leaves the move count at 2.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1196);
  // Undoing it costs the undo and the run.
  CardStep::ApplyStep(S(STEP_STATUS::BACK));
  CardStep::ApplyStep(S(STEP_STATUS::OUT_COLLECT));
  // Undoing adds a move instead of taking one back, hence 3. The score goes 1196 - 2 - 200 = 994.
  EXPECT_EQ(PlayerPrefsGame::_Step(), 3);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 994);
}

TEST_F(Score, ScoreNeverGoesBelowZero) {
  PlayerPrefsGame::_Scroe(1);
  // 1 - 2 would be -1; the floor makes it 0.
  CardStep::ApplyStep(S(STEP_STATUS::NONE));
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 0);
  // The fallback of -5 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("SUPER_SCROE", -5), 0);
  // And the floor holds: a collection after it counts from 0, not from -1.
  CardStep::ApplyStep(S(STEP_STATUS::NONE));
  CardStep::ApplyStep(S(STEP_STATUS::IN_COLLECT));
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 200);
  PlayerPrefsGame::_Scroe(150);
  // 150 - 200 would be -50, so the floor must also hold for the large deduction.
  CardStep::ApplyStep(S(STEP_STATUS::OUT_COLLECT));
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 0);
}

TEST_F(Score, ClockTakesTwoPointsEveryElevenSeconds) {
  PlayerPrefsGame::GameStart();
  const std::pair<int, int> expected[] = {{1, 1000}, {10, 1000}, {11, 998}, {21, 998},
                                          {22, 996}, {33, 994},  {110, 980}};
  int played = 0;
  for (auto [seconds, score] : expected) {
    // The game runs on from row to row and only the missing seconds are ticked. By 110 seconds ten
    // full elevens have passed: 1000 - 10 * 2 = 980.
    while (played < seconds) {
      CardStep::ClockTick(true);
      ++played;
    }
    EXPECT_EQ(PlayerPrefsGame::_Time(), seconds);
    EXPECT_EQ(PlayerPrefsGame::_Scroe(), score) << seconds << " s";
  }
}

TEST_F(Score, StoppedClockHoldsTimeAndRestartsTheCount) {
  PlayerPrefsGame::GameStart();
  for (int i = 0; i < 10; ++i) CardStep::ClockTick(true);
  // _Stime counts the seconds in a row towards the next deduction, apart from the total play time.
  // A stopped tick clears the first and leaves the second at 10.
  EXPECT_EQ(CardStep::_Stime, 10);
  CardStep::ClockTick(false);  // e.g. the game was restored and waits for a move
  EXPECT_EQ(CardStep::_Stime, 0);
  EXPECT_EQ(PlayerPrefsGame::_Time(), 10);
  for (int i = 0; i < 10; ++i) CardStep::ClockTick(true);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000);  // 20 s of play but never 11 in a row
  // The eleventh tick since the stop completes the row and takes the two points.
  CardStep::ClockTick(true);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 998);
}

TEST_F(Score, ClockDeductionStopsAtZero) {
  PlayerPrefsGame::_Scroe(1);
  for (int i = 0; i < 11; ++i) CardStep::ClockTick(true);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 0);
}

TEST(StatsTexts, TimeText) {
  // Minutes are not carried into hours, so 3600 gives 60:00. A negative time shows as zero, and
  // the largest int splits into 35791394 * 60 + 7 without overflowing.
  const std::pair<int, const char*> cases[] = {
      {0, "0:00"},
      {5, "0:05"},
      {59, "0:59"},
      {60, "1:00"},
      {65, "1:05"},
      {600, "10:00"},
      {3600, "60:00"},
      {4500, "75:00"},
      {-3, "0:00"},
      {3599, "59:59"},
      {2147483647, "35791394:07"},
  };
  for (auto [seconds, text] : cases) EXPECT_EQ(CardStep::_STime(seconds), text) << seconds;
}

TEST(StatsTexts, FormatPutsTheValueForEveryPlaceholder) {
  EXPECT_EQ(CardStep::Format("分数 {0}", "998"), "分数 998");
  EXPECT_EQ(CardStep::Format("Score: {0}", "7"), "Score: 7");
  EXPECT_EQ(CardStep::Format("{0}/{0}", "a"), "a/a");
  EXPECT_EQ(CardStep::Format("no slot", "1"), "no slot");
  // Only the exact text {0} is a slot; another index or an unclosed brace stays as it is.
  EXPECT_EQ(CardStep::Format("{1} {0", "1"), "{1} {0");
  EXPECT_EQ(CardStep::Format("{0}", "{0}"), "{0}");  // the value is not scanned again
}

TEST(StatsTexts, ModeLabel) {
  EXPECT_EQ(CardStep::ModeKey(static_cast<int>(START_STATUS::RANDOM)), "随机");
  EXPECT_EQ(CardStep::ModeKey(static_cast<int>(START_STATUS::LIVING)), "活局");
  EXPECT_EQ(CardStep::ModeKey(static_cast<int>(START_STATUS::CHALLENGE)), "挑战");
  // These kinds have no label of their own, and the empty result lets the panel leave the current
  // one alone.
  for (START_STATUS k : {START_STATUS::NONE, START_STATUS::REPLAY, START_STATUS::BEGIN})
    EXPECT_FALSE(CardStep::ModeKey(static_cast<int>(k)).has_value());
}

// Records what a panel reports, in call order, as pairs of text key and value. The callbacks hold
// a pointer to this object, so it must stay in place while the panel can still report.
struct Labels {
  std::vector<std::pair<std::string, std::string>> score, step, time, mode;
  void Attach(CardStep& panel) {
    panel._OnScore = [this](const std::string& k, const std::string& a) { score.emplace_back(k, a); };
    panel._OnStep = [this](const std::string& k, const std::string& a) { step.emplace_back(k, a); };
    panel._OnTime = [this](const std::string& k, const std::string& a) { time.emplace_back(k, a); };
    panel._OnMode = [this](const std::string& k, const std::string& a) { mode.emplace_back(k, a); };
  }
};

TEST_F(Score, PanelShowsKeysAndValues) {
  PlayerPrefsGame::GameStart();
  PlayerPrefsGame::_StartStatus(static_cast<int>(START_STATUS::LIVING));
  PlayerPrefsGame::_Time(65);
  CardStep panel;
  Labels labels;
  labels.Attach(panel);

  panel.OnStep(S(STEP_STATUS::NONE));

  ASSERT_FALSE(labels.score.empty());
  EXPECT_EQ(labels.score.back(), std::make_pair(std::string("分数 {0}"), std::string("998")));
  EXPECT_EQ(labels.step.back(), std::make_pair(std::string("移动 {0}"), std::string("1")));
  EXPECT_EQ(labels.time.back(), std::make_pair(std::string("时间 {0}"), std::string("1:05")));
  EXPECT_EQ(labels.mode.back().first, "活局");
  EXPECT_EQ(panel.ScoreText(), "分数 998");
  EXPECT_EQ(panel.StepText(), "移动 1");
  EXPECT_EQ(panel.TimeText(), "时间 1:05");

  // A replay keeps the label it had.
  PlayerPrefsGame::_StartStatus(static_cast<int>(START_STATUS::REPLAY));
  // The calls are counted because a repeat of the same label would not show in the last entry.
  const size_t modeCalls = labels.mode.size();
  panel.Refresh();
  EXPECT_EQ(labels.mode.size(), modeCalls);
}

TEST_F(Score, AStepForwardedToOnePanelRefreshesEveryPanelAndCountsOnce) {
  PlayerPrefsGame::GameStart();
  CardStep portrait, landscape;
  Labels a, b;
  a.Attach(portrait);
  b.Attach(landscape);
  portrait.OnStep(S(STEP_STATUS::DEALER));
  EXPECT_EQ(PlayerPrefsGame::_Step(), 1);
  // The second panel never got OnStep itself, so an entry here can only come from the refresh that
  // reaches all panels.
  ASSERT_FALSE(b.step.empty());
  EXPECT_EQ(b.step.back().second, "1");
  EXPECT_EQ(a.step.back().second, "1");
}

// The clock on the timer service: one second of play is one second on the
// clock whichever game windows exist.
class ScoreClock : public StatsTest {
 protected:
  void SetUp() override {
    StatsTest::SetUp();
    // Awake makes this the instance the clock runs on, so it has to come before a test builds its
    // panels.
    timers_.Awake();
    ASSERT_EQ(TimeMgr::Instance, &timers_);
  }
  // Moves a made-up clock on in frames of a sixtieth of a second, without real waiting. It stops
  // at the first frame at or past the end, and now_ carries over to the next call.
  void RunSeconds(double seconds) {
    const double end = now_ + seconds * 1000.0;
    while (now_ < end) {
      now_ += 1000.0 / 60.0;
      timers_.Serve(now_);
    }
  }
  TimeMgr timers_;
  double now_ = 0.0;
};

TEST_F(ScoreClock, TwoPanelsCountEachSecondOnce) {
  PlayerPrefsGame::GameStart();
  CardCore01::_Start = true;
  CardCore01::_CanUpdateTime = true;
  auto portrait = std::make_unique<CardStep>();
  auto landscape = std::make_unique<CardStep>();
  Labels shown;
  shown.Attach(*landscape);

  // The extra hundredth takes the run past the 22nd second, so the tick does not hang on rounding
  // in the summed frames. If both panels counted, this would read 44 seconds and 992 points.
  RunSeconds(22.01);
  EXPECT_EQ(PlayerPrefsGame::_Time(), 22);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 996);
  ASSERT_FALSE(shown.time.empty());
  EXPECT_EQ(shown.time.back().second, "0:22");

  // Dropping one window keeps the clock running for the other.
  portrait.reset();
  RunSeconds(3);
  EXPECT_EQ(PlayerPrefsGame::_Time(), 25);
}

TEST_F(ScoreClock, ClockWaitsForTheFirstMoveAndStopsWithTheGame) {
  PlayerPrefsGame::GameStart();
  CardStep panel;
  CardCore01::_Start = true;
  // The game is started but the clock may not run yet; time counts only while both flags are true.
  CardCore01::_CanUpdateTime = false;  // no move recorded yet
  RunSeconds(5.01);
  EXPECT_EQ(PlayerPrefsGame::_Time(), 0);
  CardCore01::_CanUpdateTime = true;
  RunSeconds(5);
  EXPECT_EQ(PlayerPrefsGame::_Time(), 5);
  CardCore01::_Start = false;  // won
  RunSeconds(5);
  EXPECT_EQ(PlayerPrefsGame::_Time(), 5);
  // Five seconds had built up towards a deduction; the stopped clock drops them while the total
  // time stays.
  EXPECT_EQ(CardStep::_Stime, 0);
}

}  // namespace
