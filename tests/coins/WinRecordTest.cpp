// The bookkeeping of a win (once, when it is detected), the reward formula
// and the statistics window's figures.
#include "coins_fixture.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/ChallengeTool.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider_windows/CardScoreWnd.h"
#include "spider_windows/WinRecord.h"

namespace {

// Describes a finished game through static setters, calls WinRecord::Record() and checks what one
// win touches: the statistics of the colour count played, the coins, the tasks and the record kept
// in Last(). The game state is static and outlives a test, so it is cleared on top of the base
// fixture's fresh store. Tests that record a win call Shop() first, so that a keeper is there to
// take the reward.
class WinRecordTest : public CoinsTest {
 protected:
  void SetUp() override {
    CoinsTest::SetUp();
    PlayerPrefsGame::_Ds1 = PlayerPrefsGame::_Ds2 = PlayerPrefsGame::_Ds4 = GameData{};
    PlayerPrefsGame::_WinCounted = false;
    PlayerPrefsGame::_Back = false;
    ChallengeTool::_ID = 0;
    WinRecord::Reset();
  }
  // Cleared again before the base closes the store, so that a counted win does not leak into a
  // later test in the same process.
  void TearDown() override {
    PlayerPrefsGame::_WinCounted = false;
    WinRecord::Reset();
    CoinsTest::TearDown();
  }
  // Must run before Record(). The colour picks the statistics that change (FOUR goes to _Ds4, ONE
  // to _Ds1), and the kind decides whether the win counts as a challenge.
  static void Game(int score, int moves, int seconds, COLOR_TYPE color, START_STATUS kind) {
    PlayerPrefsGame::_CurColor(color);
    PlayerPrefsGame::_StartStatus(static_cast<int>(kind));
    PlayerPrefsGame::_Scroe(score);
    PlayerPrefsGame::_Step(moves);
    PlayerPrefsGame::_Time(seconds);
  }
  // Sums amounts rather than counting messages; 0 also covers a task that was never sent.
  int Tasks(TaskType t) const {
    int n = 0;
    for (const TaskSent& s : recorder->tasks) n += s.type == t ? s.amount : 0;
    return n;
  }
};

// The division drops the remainder: 29 / 30 gives 0 and so 10, 2990 / 30 gives 99 and so 109. A
// negative score counts as 0, since -40 / 30 would be -1 and pay 9.
TEST_F(WinRecordTest, TheRewardIsAThirtiethOfTheScorePlusTen) {
  const struct {
    int score, reward;
  } rows[] = {{0, 10}, {29, 10}, {30, 11}, {1000, 43}, {2990, 109}, {3188, 116}, {-40, 10}};
  for (const auto& r : rows) EXPECT_EQ(WinRecord::Reward(r.score), r.reward) << r.score;
}

TEST_F(WinRecordTest, AWinIsRecordedOnceWithItsCoinsHeldUntilTheirFlightLands) {
  Shop();
  Game(2990, 120, 100, COLOR_TYPE::FOUR, START_STATUS::LIVING);
  ASSERT_TRUE(WinRecord::Record());
  const GameData& d = PlayerPrefsGame::_Ds4;
  // The statistics start empty, so this win's own time and moves become the minimums and its score
  // the best.
  EXPECT_EQ(d._WinNuber, 1);
  EXPECT_EQ(d._MinTime, 100);
  EXPECT_EQ(d._MinStep, 120);
  EXPECT_EQ(d._HighScroe, 2990);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._WinNuber, 0);
  // Written to the store itself, not only to the cache.
  EXPECT_NE(engine::PrefsStore::Get().GetString("_Ds4").value_or("").find("\"_WinNuber\":1"), std::string::npos);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("ZephCoin"), 100 + 109);
  // The 109 coins are in the balance but held, so the counter stays at 100 until ReleaseReward()
  // lets them go; a second release changes nothing.
  EXPECT_EQ(Shop().Shown(), 100);
  EXPECT_EQ(Tasks(TaskType::CARD_COMPLETE1), 1);
  EXPECT_EQ(Tasks(TaskType::CARD_COMPLETE2), 1);
  EXPECT_EQ(Tasks(TaskType::CARD_COMPLETE3), 1);
  EXPECT_EQ(Tasks(TaskType::CARD_CHALLENGE), 0);
  const WinRecord& r = WinRecord::Last();
  EXPECT_TRUE(r.valid);
  EXPECT_EQ(r.score, 2990);
  EXPECT_EQ(r.reward, 109);
  EXPECT_EQ(r.best, 2990);
  EXPECT_FALSE(r.challenge);

  // Shown again (or the handler run twice): nothing more is counted or paid.
  recorder->tasks.clear();
  EXPECT_FALSE(WinRecord::Record());
  EXPECT_EQ(PlayerPrefsGame::_Ds4._WinNuber, 1);
  EXPECT_EQ(Shop().GetCoin(), 209);
  EXPECT_TRUE(recorder->tasks.empty());

  WinRecord::ReleaseReward();
  EXPECT_EQ(Shop().Shown(), 209);
  WinRecord::ReleaseReward();
  EXPECT_EQ(Shop().GetCoin(), 209);
}

TEST_F(WinRecordTest, AChallengeWinCountsTheDayAndTheChallengeTask) {
  Shop();
  // The day must be set before Record(), which raises the win count stored under this date.
  ChallengeTool::_ID = 20261224;
  Game(1500, 90, 300, COLOR_TYPE::ONE, START_STATUS::CHALLENGE);
  ASSERT_TRUE(WinRecord::Record());
  EXPECT_EQ(ChallengeTool::GetValue(20261224), 1);
  EXPECT_EQ(Tasks(TaskType::CARD_CHALLENGE), 1);
  EXPECT_TRUE(WinRecord::Last().challenge);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._WinNuber, 1);
}

TEST_F(WinRecordTest, TheStatisticsFiguresAsThePanelShowsThem) {
  struct Row {
    const char* what;
    GameData d;
    // In order: wins with their share, losses, shortest, longest and average time, fewest and most
    // moves, _NullBackStep and the best score. Losses are games less wins, 7 - 3 = 4. Minutes do
    // not roll over into hours, so 3600 s reads 60:00.
    std::array<std::string, 9> expect;
  };
  GameData none{};
  GameData some{};
  some._GameNumber = 7;
  some._WinNuber = 3;
  some._MinTime = 59;
  some._MaxTime = 3600;
  some._TotalTime = 227;
  some._MinStep = 80;
  some._MaxStep = 211;
  some._NullBackStep = 2;
  some._HighScroe = 2990;
  // With games but no win the average has no wins to divide by and must read 0:00. The share
  // appears as 0%, while a player with no games gets a bare 0.
  GameData lost{};
  lost._GameNumber = 2;
  GameData all{};
  all._GameNumber = 1;
  all._WinNuber = 1;
  all._MinTime = all._MaxTime = all._TotalTime = 75;
  const Row rows[] = {
      {"never played", none, {"0", "0", "0:00", "0:00", "0:00", "0", "0", "0", "0"}},
      // 3 of 7 is 42.86 %, rounded up; 227 s over 3 wins is 75 s.
      {"three of seven", some, {"3( 43% )", "4", "0:59", "60:00", "1:15", "80", "211", "2", "2990"}},
      {"played, never won", lost, {"0( 0% )", "2", "0:00", "0:00", "0:00", "0", "0", "0", "0"}},
      {"one of one", all, {"1( 100% )", "0", "1:15", "1:15", "1:15", "0", "0", "0", "0"}},
  };
  for (const Row& r : rows) EXPECT_EQ(CardScoreWnd::Figures(r.d), r.expect) << r.what;
}

}  // namespace
