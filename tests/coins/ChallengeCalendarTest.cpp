// The daily-challenge calendar: month grids, what a day allows against
// today, the won-day count and the monthly chests.
#include <cstdlib>

#include "coins_fixture.h"
#include "spider/rules/ChallengeTool.h"
#include "spider_windows/ChallengeCalendar.h"

namespace {

using challenge::DayState;
using challenge::Start;

class ChallengeCalendarTest : public CoinsTest {
 protected:
  static void Win(int date, int times = 1) { PlayerPrefsMgr::SetInt(ChallengeTool::Key(date), times); }
};

TEST_F(ChallengeCalendarTest, MonthsKnowTheirFirstWeekdayAndLength) {
  const struct {
    int year, month, weekday, days;
  } rows[] = {
      {2026, 12, 2, 31},  // a Tuesday
      {2026, 2, 0, 28},   // starts on a Sunday: no blank cell
      {2028, 2, 2, 29},   // leap year
      {1900, 2, 4, 28},   // a century is not leap
      {2000, 2, 2, 29},   // unless it divides by 400
      {2022, 10, 6, 31},  // starts on a Saturday: six blanks
      {2027, 1, 5, 31},  {2026, 4, 3, 30},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(challenge::FirstWeekday(r.year, r.month), r.weekday) << r.year << "-" << r.month;
    EXPECT_EQ(challenge::DaysInMonth(r.year, r.month), r.days) << r.year << "-" << r.month;
    const auto cells = challenge::Cells(r.year, r.month);
    ASSERT_EQ(static_cast<int>(cells.size()), r.weekday + r.days);
    for (int i = 0; i < r.weekday; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)], -1);
    EXPECT_EQ(cells[static_cast<size_t>(r.weekday)], 1);
    EXPECT_EQ(cells.back(), r.days);
  }
  EXPECT_EQ(challenge::DaysInMonth(2026, 13), 0);
  EXPECT_TRUE(challenge::Cells(2026, 0).empty());
}

TEST_F(ChallengeCalendarTest, DayCellsAgainstToday) {
  const int today = 20261225;
  Win(20261201);
  Win(20251225);
  const struct {
    int date;
    DayState state;
    Start start;
  } rows[] = {
      {20261201, DayState::Past, Start::Free},      // past, won: replay freely
      {20261224, DayState::Past, Start::Video},     // past, missed: through a video
      {20261225, DayState::Today, Start::Free},     // today
      {20261226, DayState::Future, Start::Locked},  // future
      {20270101, DayState::Future, Start::Locked},
      {20251225, DayState::Past, Start::Free},    // same day a year earlier is not today
      {20261131, DayState::Past, Start::Locked},  // no 31 November
      {20260229, DayState::Past, Start::Locked},  // 2026 is not leap
      {0, DayState::Past, Start::Locked},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(challenge::StateOf(r.date, today), r.state) << r.date;
    EXPECT_EQ(challenge::StartFor(r.date, today, ChallengeTool::GetValue(r.date) > 0), r.start) << r.date;
  }
}

TEST_F(ChallengeCalendarTest, WonDaysCountEachDayOnceAndStayInTheirMonth) {
  Win(20261201, 2);  // won twice: still one star
  Win(20261215);
  Win(20261231);
  Win(20270101);
  Win(20261130);
  PlayerPrefsMgr::SetInt(ChallengeTool::Key(20261210), 0);
  EXPECT_EQ(challenge::WonDays(2026, 12), 3);
  EXPECT_EQ(challenge::WonDays(2027, 1), 1);
  EXPECT_EQ(challenge::WonDays(2026, 11), 1);
}

TEST_F(ChallengeCalendarTest, ChestsOpenAtTheirNeedOncePerMonthAndAreWrittenAtTheTap) {
  const int needs[4] = {3, 7, 14, 25}, coins[4] = {100, 200, 300, 500};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(challenge::ClaimChest(2026, 12, i, needs[i] - 1), 0) << "chest " << i << " before its need";
    EXPECT_TRUE(challenge::ChestReady(2026, 12, i, needs[i]));
    EXPECT_EQ(challenge::ClaimChest(2026, 12, i, needs[i]), coins[i]);
    // In the store at once, not only in the cache: a kill keeps it.
    EXPECT_EQ(Stored(challenge::ChestKey(2026, 12, i).c_str()).value_or(0), 1);
    EXPECT_EQ(challenge::ClaimChest(2026, 12, i, 25), 0) << "chest " << i << " a second time";
    EXPECT_FALSE(challenge::ChestReady(2026, 12, i, 25));
  }
  EXPECT_EQ(challenge::ChestKey(2026, 12, 3), "20261200_Reward3");
  // Each month has its own chests, past months too.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(challenge::ClaimChest(2027, 1, i, 25), coins[i]);
    EXPECT_EQ(challenge::ClaimChest(2025, 12, i, 25), coins[i]);
  }
  EXPECT_EQ(challenge::ClaimChest(2026, 12, 4, 25), 0);
  EXPECT_EQ(challenge::ClaimChest(2026, 12, -1, 25), 0);
}

TEST_F(ChallengeCalendarTest, MonthStepsWrapTheYear) {
  const struct {
    int year, month, delta, toYear, toMonth;
  } rows[] = {{2026, 1, -1, 2025, 12}, {2026, 12, 1, 2027, 1}, {2026, 6, 1, 2026, 7}, {2026, 6, -1, 2026, 5}};
  for (const auto& r : rows) {
    int y = r.year, m = r.month;
    challenge::StepMonth(y, m, r.delta);
    EXPECT_EQ(y, r.toYear);
    EXPECT_EQ(m, r.toMonth);
  }
}

TEST_F(ChallengeCalendarTest, TodayCanBeFixedForARun) {
  ASSERT_EQ(ChallengeTool::_NowFn, nullptr);
  setenv("SPIDER_TODAY", "20280229", 1);
  EXPECT_EQ(ChallengeTool::GetNowKey(), 20280229);
  setenv("SPIDER_TODAY", "20270229", 1);  // not a date: the clock's day, and a log line
  EXPECT_EQ(ChallengeTool::GetNowKey(), ChallengeTool::DateKeyOf(std::time(nullptr)));
  bool logged = false;
  for (const auto& line : engine::Log::TakeLines()) logged |= line.message.find("SPIDER_TODAY") != std::string::npos;
  EXPECT_TRUE(logged);
  unsetenv("SPIDER_TODAY");
}

}  // namespace
