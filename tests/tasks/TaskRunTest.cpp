// Tasks through the real program on a fixed day: today's challenge won from
// a saved game, the star, the count and the win tasks; a task and a day
// chest claimed, a kill while their coins fly, and a restart that has lost
// nothing and pays nothing twice. Also the video and share advancers and
// the go-to buttons.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "../common/GameProcess.h"
#include "../common/NearlyWon.h"
#include "../reliability/GameProcess.h"

namespace {

using gametest::json;
using reliability::GameProcess;

constexpr const char* kToday = "20261225";

// Today fixed for every program this test starts.
class TaskRun : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SPIDER_TODAY", kToday, 1); }
  void TearDown() override { ::unsetenv("SPIDER_TODAY"); }

  std::vector<std::string> Args() const {
    return {"--data-dir", dir_.path.string(), "--seed", "7", "--size", "720x1280", "--lang", "en", "--draw", "lazy"};
  }
  // A daily challenge of today one move from its win, as the last session
  // left it.
  void SaveNearlyWonChallenge() {
    std::vector<std::string> lines = {"wait 0.5",
                                      "prefs set SuperCard01 " + json(gametest::NearlyWonGame()).dump(),
                                      "prefs set CUR_START_STATUS 2",
                                      "prefs set _START_STATUS 2",
                                      std::string("prefs set _CHALLENGE_ID ") + kToday,
                                      "prefs set SUPER_SCROE 2992",
                                      "prefs set ZephCoin 500",
                                      "prefs set _SucAnimation 0",
                                      "prefs set AutoFirst 1",
                                      "wait 1.2",
                                      "quit"};
    for (auto& l : lines) {
      std::string esc;
      for (char c : l) esc += c == '\'' ? std::string("'\\''") : std::string(1, c);
      l = esc;
    }
    ASSERT_EQ(gametest::RunFed(gametest::PrintfFeed(lines), "--data-dir " + dir_.path.string()).status, 0);
  }
  static json Task(const json& tasks, int id) {
    for (const json& t : tasks.value("tasks", json::array()))
      if (t.value("id", 0) == id) return t;
    return json();
  }
  static int Coins(GameProcess& game) { return game.Send("prefs get ZephCoin").value("value", -1); }

  gametest::TempDir dir_;
};

TEST_F(TaskRun, WinTodaysChallengeClaimATaskAndAChestKillAndNothingIsLostOrPaidTwice) {
  SaveNearlyWonChallenge();
  int afterWin = 0;
  {
    GameProcess game(Args());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.Send("wait 4.5").value("ok", false));
    const json before = game.Send("tasks");
    EXPECT_EQ(Task(before, 7).value("progress", -1), 0);
    const json ace = game.Send("card " + std::to_string(gametest::kLastAce));
    ASSERT_TRUE(ace.value("visible", false)) << ace.dump();
    game.Send("tap " + std::to_string(ace.value("x", 0.0) + ace.value("width", 0.0) / 2) + " " +
              std::to_string(ace.value("y", 0.0) + ace.value("height", 0.0) / 2));
    game.Send("wait 4");
    // The win is recorded: today's star and the win tasks.
    EXPECT_EQ(game.Send(std::string("prefs get CHALLENGE_DATA") + kToday).value("value", 0), 1);
    const json won = game.Send("tasks");
    EXPECT_EQ(Task(won, 7).value("progress", 0), 1) << "today's challenge";
    EXPECT_TRUE(Task(won, 7).value("claimable", false));
    EXPECT_EQ(Task(won, 5).value("progress", 0), 1) << "a win today";
    EXPECT_EQ(Task(won, 6).value("progress", 0), 1) << "three wins today";
    EXPECT_EQ(Task(won, 12).value("progress", 0), 1) << "wins in all";
    EXPECT_EQ(won.value("completed", 0), 3) << "login, challenge and win";
    game.Send("send Challenge");
    game.Send("wait 0.8");
    EXPECT_EQ(game.Send("find ChallengeWnd/_BtmPanel/st").value("text", ""), "Total: 1");
    EXPECT_TRUE(game.Send("find ChallengeWnd/_BtmPanel/_Calendar/_List/day25/star").value("visible", false));
    game.Send("send OpenTaskWnd");
    game.Send("wait 0.8");
    ASSERT_TRUE(game.Send("tasks").value("window", false));
    game.Send("wait 3");  // the results' own reward has landed by now
    afterWin = Coins(game);
    // The challenge task pays 50 once, the chest of two tasks 50 once,
    // however often they are tapped during the flights.
    // Real taps: the row's claim button, then the chest twice.
    EXPECT_TRUE(game.Send("find TaskWnd/_BtmPanel/_List/task7/_ClaimBtn").value("visible", false));
    game.Send("click TaskWnd/_BtmPanel/_List/task7/_ClaimBtn");
    EXPECT_TRUE(Task(game.Send("tasks"), 7).value("claimed", false));
    EXPECT_FALSE(game.Send("tasks claim id 7").value("claimed", true));
    EXPECT_TRUE(game.Send("find TaskWnd/_BtmPanel/_Libao0/_Effect").value("visible", false)) << "ready: it glows";
    game.Send("click TaskWnd/_BtmPanel/_Libao0");
    game.Send("click TaskWnd/_BtmPanel/_Libao0");
    EXPECT_FALSE(game.Send("tasks chest 0").value("opened", true));
    EXPECT_FALSE(game.Send("find TaskWnd/_BtmPanel/_Libao0/_Effect").value("visible", true));
    EXPECT_EQ(Coins(game), afterWin + 50 + 50);
    EXPECT_GT(game.Send("coins").value("flights", 0), 0);
    game.Kill();  // while the coins fly
    game.Wait();
  }
  GameProcess again(Args());
  ASSERT_TRUE(again.Started());
  again.Send("wait 4");
  EXPECT_EQ(Coins(again), afterWin + 100);
  const json after = again.Send("tasks");
  EXPECT_TRUE(Task(after, 7).value("claimed", false));
  EXPECT_EQ(Task(after, 7).value("progress", 0), 1);
  EXPECT_EQ(Task(after, 12).value("progress", 0), 1);
  EXPECT_EQ(Task(after, 8).value("progress", 0), 1) << "one login day, however often started";
  EXPECT_EQ(after.value("chests", json::array()), json::parse("[true,false,false]"));
  again.Send("send OpenTaskWnd");
  again.Send("wait 0.8");
  EXPECT_FALSE(again.Send("tasks claim id 7").value("claimed", true));
  EXPECT_FALSE(again.Send("tasks chest 0").value("opened", true));
  // The chest of three tasks is still there to open.
  EXPECT_TRUE(again.Send("tasks chest 1").value("opened", false));
  EXPECT_EQ(Coins(again), afterWin + 200);
  EXPECT_EQ(again.Send(std::string("prefs get ") + kToday + "TaskReward1").value("value", 0), 1);
}

TEST_F(TaskRun, VideosSharesAndTheGoToButtons) {
  GameProcess game(Args());
  ASSERT_TRUE(game.Started());
  game.Send("prefs set _LockScreen 0");  // before the board is built, so the phone may turn later
  game.Send("wait 8");
  game.Send("ads request video");
  game.Send("wait 0.5");
  ASSERT_TRUE(game.Send("ads finish").value("ok", false));
  game.Send("wait 0.5");
  game.Send("send OnShare");
  json t = game.Send("tasks");
  EXPECT_EQ(Task(t, 2).value("progress", 0), 1) << "daily videos";
  EXPECT_EQ(Task(t, 10).value("progress", 0), 1) << "videos in all";
  EXPECT_EQ(Task(t, 3).value("progress", 0), 1) << "share";
  EXPECT_EQ(t.value("claimable", 0), 2) << "login and share";
  EXPECT_EQ(game.Send("bridge").value("redNum", -1), 2) << "the launcher badge";

  // The board's Tasks button, with its red point, opens the window.
  EXPECT_TRUE(game.Send("find Card01/_Task/red").value("visible", false));
  game.Send("click Card01/_Task");
  game.Send("wait 0.8");
  ASSERT_TRUE(game.Send("tasks").value("window", false));
  // Claiming raises the coins by the reward, once.
  const int before = Coins(game);
  EXPECT_TRUE(game.Send("tasks claim id 3").value("claimed", false));
  EXPECT_EQ(Coins(game), before + 20);
  EXPECT_EQ(game.Send("bridge").value("redNum", -1), 1);
  // The top row is the login, complete and not yet claimed.
  EXPECT_EQ(game.Send("tasks").value("shown", json::array()).at(0), 1);
  EXPECT_TRUE(game.Send("tasks claim row 0").value("claimed", false));
  EXPECT_EQ(Coins(game), before + 40);
  EXPECT_FALSE(game.Send("find Card01/_Task/red").value("visible", true)) << "nothing left to claim";
  // The video task's go-to pays the shop's free reward for a watched video,
  // one video at a time, and the video counts for the task.
  game.Send("wait 3");
  ASSERT_TRUE(game.Send("ads").value("hasVideo", false));
  const int free = game.Send("coins").value("freeReward", 0);
  const int beforeVideo = Coins(game);
  EXPECT_TRUE(game.Send("tasks goto id 2").value("went", false));
  EXPECT_FALSE(game.Send("tasks goto id 2").value("went", true));
  game.Send("wait 0.5");
  ASSERT_TRUE(game.Send("ads finish").value("ok", false));
  game.Send("wait 2");
  EXPECT_EQ(Coins(game), beforeVideo + free);
  EXPECT_TRUE(Task(game.Send("tasks"), 2).value("claimable", false));
  // Its go-to is gone; the win task's deals a new winnable game and closes.
  EXPECT_FALSE(game.Send("tasks goto id 3").value("went", true));
  EXPECT_TRUE(game.Send("tasks goto id 5").value("went", false));
  game.Send("wait 2");
  EXPECT_FALSE(game.Send("tasks").value("window", true));
  EXPECT_EQ(game.Send("state").value("dealKind", -1), 3);
  // The challenge task's go-to plays today's challenge.
  game.Send("send OpenTaskWnd");
  game.Send("wait 0.8");
  EXPECT_TRUE(game.Send("tasks goto id 7").value("went", false));
  game.Send("wait 2");
  const json state = game.Send("state");
  EXPECT_EQ(state.value("dealKind", -1), 2);
  EXPECT_EQ(state.value("suits", -1), 1);
  EXPECT_FALSE(game.Send("tasks claim id 1").value("ok", true)) << "no window, no tap";

  // A turn of the phone closes the window; opened again it is the
  // landscape layout.
  game.Send("send OpenTaskWnd");
  game.Send("wait 0.8");
  game.Send("resize 1280x720");
  game.Send("wait 1");
  EXPECT_FALSE(game.Send("tasks").value("window", true));
  game.Send("send OpenTaskWnd");
  game.Send("wait 0.8");
  const json windows = game.Send("windows");
  ASSERT_FALSE(windows.value("windows", json::array()).empty());
  EXPECT_EQ(windows["windows"].back().value("component", ""), "_TaskWnd");
}

}  // namespace
