// The task manager on the game's own table and a real store: starts on one
// day, the next and a year later, the advancers, claims, the day chests, the
// red point and badge, the 5 s save, and damaged or stale records.
#include <nlohmann/json.hpp>

#include "core/Msg.h"
#include "platform/DesktopUtils.h"
#include "platform/SDKUtils.h"
#include "tasks_fixture.h"

namespace {

using nlohmann::json;

// The game's table: 1 daily login (1), 2 daily videos (2), 3 daily share
// (1), 4 daily coins (200), 5 daily win (1), 6 daily wins (3), 7 daily
// challenge (1), 8 login days (7), 9 coins used (5000), 10 videos (20),
// 11 dailies done (30), 12 wins (50).
constexpr int kLogin = 1, kVideos = 2, kShare = 3, kCoins = 4, kWin = 5, kWins3 = 6, kChallenge = 7, kLoginDays = 8,
              kUsed = 9, kAllVideos = 10, kDailies = 11, kAllWins = 12;

TEST_F(TasksTest, TheFirstStartBuildsTheListCountsTheLoginAndWritesIt) {
  TaskMgr& mgr = Start();
  ASSERT_EQ(mgr.Data()._Data.size(), 12u);
  for (size_t i = 0; i < 12; ++i) EXPECT_EQ(mgr.Data()._Data[i]._TaskID, static_cast<int>(i) + 1);
  EXPECT_EQ(Task(kLogin)._Progress, 1);
  EXPECT_EQ(Task(kLogin)._Time, 20261225);
  EXPECT_EQ(Task(kLoginDays)._Progress, 1);
  EXPECT_EQ(Task(kDailies)._Progress, 1) << "the daily login reached its target";
  // Written at once, in the stored format, and the day beside it.
  const json stored = json::parse(StoredText("TaskDataMgr"));
  ASSERT_EQ(stored["target"].size(), 12u);
  EXPECT_EQ(stored["target"][0].dump(), R"({"_Claimed":false,"_Progress":1,"_TaskID":1,"_Time":20261225})");
  EXPECT_EQ(StoredText("TaskDataMgr").substr(0, 72),
            R"({"target":[{"_TaskID":1,"_Progress":1,"_Claimed":false,"_Time":20261225})");
  PlayerPrefsMgr::Flush();
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("TaskDataMgr_Day").value_or(0), 20261225);
  // One reward waits: the board's red point and the launcher badge say so.
  EXPECT_EQ(CardCore01::_TaskClaim, 1);
  ASSERT_FALSE(recorder->reds.empty());
  EXPECT_EQ(recorder->reds.back(), 0);
  auto* desk = dynamic_cast<DesktopUtils*>(&SDKUtils::inst());
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(desk->_RedNum, 1);
}

TEST_F(TasksTest, StartsOnTheSameDayTheNextDayAndAYearLater) {
  struct Step {
    int day;
    bool claimFirst;  // claim the daily login before this start
    int login, loginClaimed, loginDays, dailies;
  } steps[] = {
      {20261225, false, 1, 0, 1, 1},
      {20261225, true, 1, 1, 1, 1},   // a second start that day: nothing moves, the claim stays
      {20261226, false, 1, 0, 2, 2},  // a new day: the daily starts again
      {20261226, false, 1, 0, 2, 2},
      {20271226, false, 1, 0, 3, 3},  // the same day a year later is a new day too
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.day));
    if (s.claimFirst) {
      EXPECT_EQ(Tasks().Claim(kLogin), 20);
    }
    SetToday(s.day);
    Start();
    EXPECT_EQ(Task(kLogin)._Progress, s.login);
    EXPECT_EQ(Task(kLogin)._Claimed, s.loginClaimed == 1);
    EXPECT_EQ(Task(kLoginDays)._Progress, s.loginDays);
    EXPECT_EQ(Task(kDailies)._Progress, s.dailies);
    EXPECT_EQ(Task(kLogin)._Time, s.day);
  }
}

TEST_F(TasksTest, DailiesStartAgainAtMidnightWhileTheProgramRuns) {
  Start();
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Ads, 1, true);
  EXPECT_EQ(Task(kVideos)._Progress, 1);
  Msg::Send(MsgID::CompleteTask, TaskType::LJ_LookAds, 1, true);
  SetToday(20261226);
  Tasks().OnUpdate(4992);
  EXPECT_EQ(Task(kVideos)._Progress, 1) << "the tick looks every 5 s";
  Tasks().OnUpdate(16);
  EXPECT_EQ(Task(kVideos)._Progress, 0);
  EXPECT_EQ(Task(kAllVideos)._Progress, 1);
  EXPECT_EQ(Task(kLoginDays)._Progress, 2);
  EXPECT_EQ(json::parse(StoredText("TaskDataMgr"))["target"][1]["_Progress"], 0);
}

TEST_F(TasksTest, EveryAdvancerMovesItsTasks) {
  Start();
  Shop();
  // Coins: earning moves the daily coins, spending the coins used.
  ASSERT_TRUE(Shop().InCome(150));
  EXPECT_EQ(Task(kCoins)._Progress, 150);
  EXPECT_EQ(Task(kUsed)._Progress, 0);
  ASSERT_TRUE(Shop().UseCoin(120));
  EXPECT_EQ(Task(kUsed)._Progress, 120);
  EXPECT_EQ(Task(kCoins)._Progress, 150);
  // What the video, share and win senders send (their own runs are in
  // TaskRunTest).
  const struct {
    TaskType kind;
    int task;
    int after;
  } rows[] = {
      {TaskType::Daily_Ads, kVideos, 1},       {TaskType::LJ_LookAds, kAllVideos, 1},
      {TaskType::Daily_Share, kShare, 1},      {TaskType::CARD_CHALLENGE, kChallenge, 1},
      {TaskType::CARD_COMPLETE1, kWin, 1},     {TaskType::CARD_COMPLETE2, kWins3, 1},
      {TaskType::CARD_COMPLETE3, kAllWins, 1},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::CompleteTask, r.kind, 1, true), -1), 0) << "answers 0";
    EXPECT_EQ(Task(r.task)._Progress, r.after) << static_cast<int>(r.kind);
  }
  // Daily login, share, win and challenge reached their targets today.
  EXPECT_EQ(Task(kDailies)._Progress, 4);
  EXPECT_EQ(CardCore01::_TaskClaim, 4);
  // Each advance is written at once.
  EXPECT_EQ(json::parse(StoredText("TaskDataMgr"))["target"][11]["_Progress"], 1);
}

TEST_F(TasksTest, AClaimPaysOnceAndIsWrittenAtOnce) {
  Start();
  EXPECT_EQ(Tasks().Claim(kShare), 0) << "not reached";
  EXPECT_EQ(Tasks().Claim(9999), 0) << "no such task";
  EXPECT_EQ(Tasks().Claim(kLogin), 20);
  EXPECT_EQ(Tasks().Claim(kLogin), 0) << "claimed already";
  EXPECT_TRUE(json::parse(StoredText("TaskDataMgr"))["target"][0]["_Claimed"].get<bool>());
  EXPECT_EQ(CardCore01::_TaskClaim, 0);
  // A new process finds it claimed.
  Start();
  EXPECT_TRUE(Task(kLogin)._Claimed);
  EXPECT_EQ(Tasks().Claim(kLogin), 0);
}

TEST_F(TasksTest, DayChestsOpenAtTwoThreeAndFourCompletedTasksOncePerDay) {
  Start();  // 1 completed: the daily login
  const int chests[] = {0, 1, 2};
  for (int i : chests) EXPECT_EQ(Tasks().OpenChest(i), 0);
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Share, 1, true);  // 2
  EXPECT_EQ(Tasks().Completed(), 2);
  EXPECT_EQ(Tasks().OpenChest(1), 0);
  EXPECT_EQ(Tasks().OpenChest(0), 50);
  EXPECT_EQ(Tasks().OpenChest(0), 0) << "once a day";
  Msg::Send(MsgID::CompleteTask, TaskType::CARD_COMPLETE1, 1, true);  // 3
  EXPECT_EQ(Tasks().OpenChest(2), 0);
  EXPECT_EQ(Tasks().OpenChest(1), 100);
  Msg::Send(MsgID::CompleteTask, TaskType::CARD_CHALLENGE, 1, true);  // 4
  EXPECT_EQ(Tasks().OpenChest(2), 150);
  PlayerPrefsMgr::Flush();
  for (int i : chests)
    EXPECT_EQ(engine::PrefsStore::Get().GetInt("20261225TaskReward" + std::to_string(i)).value_or(0), 1);
  // Claiming does not undo a completion.
  EXPECT_EQ(Tasks().Claim(kShare), 20);
  EXPECT_EQ(Tasks().Completed(), 4);
  // Tomorrow the dailies start again, and so do the chests.
  SetToday(20261226);
  Start();
  EXPECT_EQ(Tasks().Completed(), 1);
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Share, 1, true);
  EXPECT_EQ(Tasks().OpenChest(0), 50);
}

TEST_F(TasksTest, ChangesOutsideAnAdvanceAreWrittenByTheTickWithinFiveSeconds) {
  Start();
  // A login day counted on a day that is over: the tick sets it back to 0.
  Tasks().Data()._Data[kLoginDays - 1]._Time = 20261224;
  Tasks().OnUpdate(4000);
  EXPECT_EQ(json::parse(StoredText("TaskDataMgr"))["target"][kLoginDays - 1]["_Time"], 20261225);
  Tasks().OnUpdate(1000);
  EXPECT_FALSE(Tasks().Data().NeedsSave());
  EXPECT_EQ(json::parse(StoredText("TaskDataMgr"))["target"][kLoginDays - 1]["_Time"], 0);
}

TEST_F(TasksTest, ADamagedRecordIsKeptAsideAndTheTasksStartFresh) {
  const char* texts[] = {"{\"target\":[{\"_TaskID\":1,", "null", "{\"target\":\"lots\"}",
                         "{\"target\":[{\"_TaskID\":1,\"_Progress\":\"9\",\"_Claimed\":false,\"_Time\":0}]}"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Restart();
    engine::PrefsStore::Get().DeleteAll();
    PlayerPrefsMgr::ClearCache();
    PlayerPrefsMgr::SetString("TaskDataMgr", text);
    PlayerPrefsMgr::Flush();
    PlayerPrefsMgr::ClearCache();
    engine::Log::TakeLines();
    Start();
    EXPECT_EQ(StoredText("TaskDataMgr_damaged"), text);
    const auto errors = Lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TaskDataMgr_damaged"), std::string::npos) << errors[0];
    EXPECT_EQ(Tasks().Data()._Data.size(), 12u);
    EXPECT_EQ(Task(kLogin)._Progress, 1);
    EXPECT_EQ(json::parse(StoredText("TaskDataMgr"))["target"].size(), 12u) << "written fresh";
  }
}

TEST_F(TasksTest, AStaleRecordLosesRowsTheTableDroppedAndGainsNewOnes) {
  // Yesterday's list of an older table: task 99 is gone, 10..12 are new.
  std::string text = R"({"target":[)";
  for (int id = 1; id <= 9; ++id)
    text += R"({"_TaskID":)" + std::to_string(id) + R"(,"_Progress":)" + (id == 9 ? "4000" : "0") +
            R"(,"_Claimed":false,"_Time":0},)";
  text += R"({"_TaskID":99,"_Progress":5,"_Claimed":true,"_Time":0}]})";
  PlayerPrefsMgr::SetString("TaskDataMgr", text);
  PlayerPrefsMgr::SetInt("TaskDataMgr_Day", 20261224);
  Start();
  const auto warnings = Lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("99"), std::string::npos);
  EXPECT_EQ(Tasks().Data()._Data.size(), 12u);
  EXPECT_EQ(Tasks().Data().Find(99), nullptr);
  EXPECT_EQ(Task(kUsed)._Progress, 4000);
  EXPECT_EQ(Task(kAllWins)._Progress, 0);
  EXPECT_EQ(StoredText("TaskDataMgr_damaged"), "") << "stale is not damaged";
  const json stored = json::parse(StoredText("TaskDataMgr"));
  ASSERT_EQ(stored["target"].size(), 12u);
  EXPECT_EQ(stored["target"][11]["_TaskID"], 12);
}

TEST_F(TasksTest, AnOldDayOfTheYearInTheRecordIsNotToday) {
  // 25 December is day 359: an older version wrote that. It must not read
  // as "reached today" and block the daily login.
  PlayerPrefsMgr::SetString("TaskDataMgr", R"({"target":[{"_TaskID":1,"_Progress":1,"_Claimed":true,"_Time":359}]})");
  PlayerPrefsMgr::SetInt("TaskDataMgr_Day", 20261225);
  Start();
  EXPECT_EQ(Task(kLogin)._Progress, 2) << "a daily not reached today advances";
  EXPECT_EQ(Task(kLogin)._Time, 20261225);
}

}  // namespace
