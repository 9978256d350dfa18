/*
 * Computes the calendar without any window: month lengths, grid cells, what a date permits, and
 * the state of the chests. Dates are compared as integers of the form yyyymmdd, which sort in
 * calendar order. Won days are read from ChallengeTool and opened chests from PlayerPrefsMgr on
 * every call, so nothing is cached here.
 */
#include "spider_windows/ChallengeCalendar.h"

#include "data/PlayerPrefsMgr.h"
#include "spider/rules/ChallengeTool.h"

namespace challenge {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

int FirstWeekday(int year, int month) {
  if (month < 1 || month > 12) return 0;
  // Sakamoto's method on the proleptic Gregorian calendar.
  static constexpr int kT[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the previous year, so that the leap day falls after them.
  // March 2024 gives 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
  int y = year - (month < 3 ? 1 : 0);
  return ((y + y / 4 - y / 100 + y / 400 + kT[month - 1] + 1) % 7 + 7) % 7;
}

std::vector<int> Cells(int year, int month) {
  std::vector<int> cells(static_cast<size_t>(FirstWeekday(year, month)), -1);
  const int n = DaysInMonth(year, month);
  for (int d = 1; d <= n; ++d) cells.push_back(d);
  return cells;
}

DayState StateOf(int date, int today) {
  if (date < today) return DayState::Past;
  return date == today ? DayState::Today : DayState::Future;
}

Start StartFor(int date, int today, bool won) {
  // Tested before the comparison, because an invalid date is still a number: a small one would
  // count as past and be offered for a video.
  if (!ChallengeTool::IsValidDate(date) || !ChallengeTool::IsValidDate(today)) return Start::Locked;
  switch (StateOf(date, today)) {
    case DayState::Future: return Start::Locked;
    case DayState::Today: return Start::Free;
    case DayState::Past: return won ? Start::Free : Start::Video;
  }
  return Start::Locked;
}

std::string ChestKey(int year, int month, int index) {
  // The day digits stay 00: March 2024 and chest 2 give 20240300_Reward2, so every month has its
  // own set of chests.
  return std::to_string(year * 10000 + month * 100) + "_Reward" + std::to_string(index);
}

bool ChestOpened(int year, int month, int index) {
  return PlayerPrefsMgr::GetInt(ChestKey(year, month, index), 0) == 1;
}

bool ChestReady(int year, int month, int index, int won) {
  if (index < 0 || index >= static_cast<int>(kChests.size())) return false;
  return won >= kChests[static_cast<size_t>(index)].need && !ChestOpened(year, month, index);
}

int ClaimChest(int year, int month, int index, int won) {
  if (!ChestReady(year, month, index, won)) return 0;
  // Marked at the tap and written at once: a second tap while the coins
  // fly, or a kill before they land, never pays the chest again.
  PlayerPrefsMgr::SetInt(ChestKey(year, month, index), 1, true);
  return kChests[static_cast<size_t>(index)].coins;
}

int WonDays(int year, int month) {
  int won = 0;
  const int n = DaysInMonth(year, month);
  for (int d = 1; d <= n; ++d)
    if (ChallengeTool::GetValue(ChallengeTool::DateKey(year, month, d)) > 0) ++won;
  return won;
}

void StepMonth(int& year, int& month, int delta) {
  month += delta;
  // Loops rather than a single step, so a larger delta wraps too: month 11 plus 14 gives 25, then
  // 13, then 1 two years on.
  while (month < 1) {
    month += 12;
    --year;
  }
  while (month > 12) {
    month -= 12;
    ++year;
  }
}

}  // namespace challenge
