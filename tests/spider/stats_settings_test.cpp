// Spider settings, the daily-challenge record and the red markers.
#include "stats_fixture.h"

#include <ctime>
#include <string>

#include "spider/rules/CardTypes.h"
#include "spider/rules/RedSys.h"
#include "spider/rules/SettingInfo.h"

namespace {

using Settings = StatsTest;

// One row for each on/off setting: its storage key, its default as 0 or 1, and its accessors.
// Getter and setter share a name in SettingInfo, and the pointer types here select the right
// overload.
struct Flag {
  const char* key;
  int def;
  bool (*get)();
  void (*set)(bool);
};
// The key is not always the accessor's name: _ShowAnimation is stored under _SucAnimation.
// _LeftHand is the one setting that starts off.
const Flag kFlags[] = {
    {"_UnLimit", 1, &SettingInfo::_UnLimit, &SettingInfo::_UnLimit},
    {"_ShowTime", 1, &SettingInfo::_ShowTime, &SettingInfo::_ShowTime},
    {"_LockScreen", 1, &SettingInfo::_LockScreen, &SettingInfo::_LockScreen},
    {"_ClickMove", 1, &SettingInfo::_ClickMove, &SettingInfo::_ClickMove},
    {"_SucAnimation", 1, &SettingInfo::_ShowAnimation, &SettingInfo::_ShowAnimation},
    {"_AutoTips", 1, &SettingInfo::_AutoTips, &SettingInfo::_AutoTips},
    {"_LeftHand", 0, &SettingInfo::_LeftHand, &SettingInfo::_LeftHand},
};

TEST_F(Settings, DefaultsOnAFreshInstall) {
  for (const Flag& f : kFlags) EXPECT_EQ(f.get(), f.def == 1) << f.key;
  EXPECT_EQ(SettingInfo::_CardColor(), COLOR_TYPE::ONE);
}

TEST_F(Settings, EachSettingIsWrittenAsOneOrZeroAndSurvivesARestart) {
  for (const Flag& f : kFlags) {
    SCOPED_TRACE(f.key);
    // The opposite of the default is written first, because a lost write would read back as the
    // default and go unnoticed. For _LeftHand that means true, stored as 1, and then back to
    // false.
    const bool flipped = f.def != 1;
    f.set(flipped);
    EXPECT_EQ(f.get(), flipped);
    Restart();
    EXPECT_EQ(f.get(), flipped);
    EXPECT_EQ(engine::PrefsStore::Get().GetInt(f.key), flipped ? 1 : 0);
    f.set(!flipped);
    Restart();
    EXPECT_EQ(f.get(), !flipped);
  }
  SettingInfo::_CardColor(COLOR_TYPE::FOUR);
  Restart();
  EXPECT_EQ(SettingInfo::_CardColor(), COLOR_TYPE::FOUR);
  // The stored number is the position of the suit count, not the number of suits: FOUR is 2.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("_CardColor"), 2);
}

// Values go straight into the store and the cache is cleared, so the getters meet numbers that
// their own setters do not write. Even a setting whose default is on reads false for 2 or -1.
TEST_F(Settings, OnlyExactlyOneReadsTrue) {
  for (const Flag& f : kFlags) {
    for (long long stored : {2LL, -1LL, 0LL}) {
      ASSERT_TRUE(engine::PrefsStore::Get().WriteBatch({{f.key, stored}}));
      PlayerPrefsMgr::ClearCache();
      EXPECT_FALSE(f.get()) << f.key << " stored " << stored;
    }
  }
  // A suit count outside the known ones plays as one suit.
  ASSERT_TRUE(engine::PrefsStore::Get().WriteBatch({{"_CardColor", 7LL}}));
  PlayerPrefsMgr::ClearCache();
  EXPECT_EQ(SettingInfo::_CardColor(), COLOR_TYPE::ONE);
}

// Daily challenge.
using Challenge = StatsTest;

// Noon keeps the time well away from midnight, so a clock change cannot move it to another day. tm
// counts years from 1900 and months from 0, and -1 lets mktime work out daylight saving itself.
std::time_t LocalNoon(int y, int m, int d) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// A plain function, so that its address fits _NowFn. ResetEngineState clears that pointer, so a
// test has to install it again after Restart.
std::time_t FakeNow() { return LocalNoon(2026, 12, 18); }

// A date key is year * 10000 + month * 100 + day: 2027, 1, 5 gives 20270000 + 100 + 5 = 20270105,
// which keeps the leading zeros of month and day.
TEST_F(Challenge, DateKeysAndStorageKeys) {
  EXPECT_EQ(ChallengeTool::DateKey(2026, 12, 18), 20261218);
  EXPECT_EQ(ChallengeTool::DateKey(2027, 1, 5), 20270105);
  EXPECT_EQ(ChallengeTool::Key(20261218), "CHALLENGE_DATA20261218");
  EXPECT_EQ(ChallengeTool::DateKeyOf(LocalNoon(2024, 2, 29)), 20240229);
  ChallengeTool::_NowFn = &FakeNow;
  EXPECT_EQ(ChallengeTool::GetNowKey(), 20261218);
}

TEST_F(Challenge, ValidDates) {
  // 2000 is a leap year because it divides by 400, while 1900 divides only by 100. 1011 would be
  // day 11 of month 10 in year 0 and is refused.
  const std::pair<int, bool> cases[] = {
      {20261218, true},  {20240229, true},  {20230229, false},  {20000229, true},  {19000229, false},
      {20261231, true},  {20261232, false}, {20261301, false},  {20260001, false}, {20260100, false},
      {20260431, false}, {0, false},        {-20261218, false}, {1011, false},     {99991231, true},
  };
  for (auto [date, valid] : cases) EXPECT_EQ(ChallengeTool::IsValidDate(date), valid) << date;
}

TEST_F(Challenge, WinsAreCountedPerDateAndTodayTurnsWon) {
  ChallengeTool::_NowFn = &FakeNow;
  EXPECT_FALSE(ChallengeTool::GetNowStatus());

  ChallengeTool::_ID = 20261203;  // an earlier day from the calendar
  // SetValue adds one win to the date in _ID, so two calls give 2. Today's status stays open, as
  // the wins belong to another day.
  ChallengeTool::SetValue();
  ChallengeTool::SetValue();
  EXPECT_EQ(ChallengeTool::GetValue(20261203), 2);
  EXPECT_FALSE(ChallengeTool::GetNowStatus());

  ChallengeTool::_ID = 20261218;
  ChallengeTool::SetValue();
  EXPECT_TRUE(ChallengeTool::GetNowStatus());
  EXPECT_EQ(ChallengeTool::GetValue(20261217), 0);

  Restart();
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("CHALLENGE_DATA20261203"), 2);
  ChallengeTool::_NowFn = &FakeNow;
  EXPECT_TRUE(ChallengeTool::GetNowStatus());
}

TEST_F(Challenge, AWinWithoutAChosenDateGoesToToday) {
  ChallengeTool::_NowFn = &FakeNow;
  // No date, month 13 and a negative number are all unusable. Each win is credited to today
  // instead of being lost, which makes 3 in total.
  for (int id : {0, 20261399, -5}) {
    ChallengeTool::_ID = id;
    ChallengeTool::SetValue();
    EXPECT_EQ(PlayerPrefsMgr::GetString("CHALLENGE_DATA" + std::to_string(id)), "");
  }
  EXPECT_EQ(ChallengeTool::GetValue(20261218), 3);
  bool warned = false;
  for (auto& l : engine::Log::TakeLines())
    warned |= l.level == engine::LogLevel::Warning && l.message.find("ChallengeTool") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(Challenge, AChallengeRestoredAfterARestartIsCreditedToItsOwnDate) {
  ChallengeTool::_NowFn = &FakeNow;
  ChallengeTool::_ID = 20261203;
  // The status and _ID must both be set before GameStart, which saves the date along with the
  // game.
  PlayerPrefsGame::_StartStatus(static_cast<int>(START_STATUS::CHALLENGE));
  PlayerPrefsGame::GameStart();
  Restart();  // _ID is forgotten with the run
  ASSERT_EQ(ChallengeTool::_ID, 0);
  ChallengeTool::_NowFn = &FakeNow;
  // Brings _ID back from the saved values. Without that, SetValue would find 0 and credit the win
  // to today, which the last check rules out.
  PlayerPrefsGame::GameData();  // the loading window restores the saved game
  ChallengeTool::SetValue();    // and the player wins it
  EXPECT_EQ(ChallengeTool::GetValue(20261203), 1);
  EXPECT_EQ(ChallengeTool::GetValue(20261218), 0);
}

TEST_F(Challenge, ADateChosenInThisRunIsNotOverriddenByTheStoredOne) {
  ChallengeTool::_ID = 20261203;
  PlayerPrefsGame::_StartStatus(static_cast<int>(START_STATUS::CHALLENGE));
  PlayerPrefsGame::GameStart();
  ChallengeTool::_ID = 20261210;  // the calendar picked another day
  // The stored date is still 20261203, but GameData leaves an _ID that is already set alone.
  PlayerPrefsGame::GameData();
  EXPECT_EQ(ChallengeTool::_ID, 20261210);
  // A game in progress that is not a challenge brings back no date.
  PlayerPrefsGame::_StartStatus(static_cast<int>(START_STATUS::LIVING));
  PlayerPrefsGame::GameStart();
  ChallengeTool::_ID = 0;
  PlayerPrefsGame::GameData();
  EXPECT_EQ(ChallengeTool::_ID, 0);
}

// Red markers.
using Markers = StatsTest;

// Records how often each sink was called and its latest values. The -1 start values cannot be
// mistaken for a reported count or type.
struct Shown {
  int taskCalls = 0, challengeCalls = 0, mobangCalls = 0;
  bool task = false, challenge = false;
  int count = -1, type = -1;
  // The sinks capture this object's address, so it must stay in place for as long as the RedSys
  // may call them.
  void Attach(RedSys& red) {
    red._OnTaskRed = [this](bool v) { ++taskCalls, task = v; };
    red._OnChallengeRed = [this](bool v) { ++challengeCalls, challenge = v; };
    red._OnMobang = [this](int c, int t) { ++mobangCalls, count = c, type = t; };
  }
};

TEST_F(Markers, TaskAndChallengeDots) {
  ChallengeTool::_NowFn = &FakeNow;
  RedSys red;
  Shown shown;
  shown.Attach(red);

  // Refresh calls the task and challenge sinks once each. The counts further down build on that: a
  // TASK request makes taskCalls 2, and a CHALLENGE request makes challengeCalls 2.
  red.Refresh();
  EXPECT_FALSE(shown.task);
  EXPECT_TRUE(shown.challenge);  // today not won yet

  // An unclaimed count above zero turns the task dot on.
  CardCore01::_TaskClaim = 2;
  red.OnRedSys(static_cast<int>(REDSYS::TASK));
  EXPECT_TRUE(shown.task);
  EXPECT_EQ(shown.challengeCalls, 1);  // only the named marker is refreshed

  ChallengeTool::_ID = 20261218;
  ChallengeTool::SetValue();
  red.OnRedSys(static_cast<int>(REDSYS::CHALLENGE));
  EXPECT_FALSE(shown.challenge);
  EXPECT_EQ(shown.taskCalls, 2);

  red.OnRedSys(9);  // unknown marker: nothing
  EXPECT_EQ(shown.taskCalls, 2);
  EXPECT_EQ(shown.challengeCalls, 2);
}

TEST_F(Markers, WandButtonShowsUnlimitedWhileEverySuitCountIsNew) {
  RedSys red;
  Shown shown;
  shown.Attach(red);
  // One game in each suit count leaves all three at 1, so the player still counts as new. The loop
  // ends with four suits selected.
  for (COLOR_TYPE c : {COLOR_TYPE::ONE, COLOR_TYPE::TWO, COLOR_TYPE::FOUR}) {
    PlayerPrefsGame::_CurColor(c);
    PlayerPrefsGame::GameStart();
  }
  red.OnMobangNumber();
  EXPECT_EQ(shown.type, 1);
  EXPECT_EQ(shown.count, 10);

  // Raises _Ds4 to 2 games, which ends the unlimited display and makes the next use count: the
  // free wand goes and 10 becomes 9.
  PlayerPrefsGame::GameStart();  // a second four-suit game
  red.OnMobangNumber();
  EXPECT_EQ(shown.type, 0);
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);
  red.OnMobangNumber();
  EXPECT_EQ(shown.count, 9);
}

// The callbacks are left empty, and each of these calls must cope with that. The step is still
// counted although no panel shows it.
TEST_F(Markers, NoSinksInstalledIsFine) {
  RedSys red;
  red.Refresh();
  red.OnRedSys(0);
  red.OnMobangNumber();
  CardStep panel;
  panel.OnStep(0);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 1);
}

}  // namespace
