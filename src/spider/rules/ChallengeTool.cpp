/*
 * Counts wins per calendar day in the preferences, under a key built from the date number. _ID
 * names the day being played; SetValue credits it, and Remember and Recall carry it across a
 * restart. An _ID that is no real date, such as 0, counts as no choice.
 */
#include "spider/rules/ChallengeTool.h"

#include <climits>
#include <cstdlib>
#include <string>

#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"

namespace {
constexpr const char* kPrefix = "CHALLENGE_DATA";
constexpr const char* kPlayingKey = "_CHALLENGE_ID";

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
}  // namespace

std::string ChallengeTool::Key(int date) { return kPrefix + std::to_string(date); }

int ChallengeTool::DateKey(int year, int month, int day) { return year * 10000 + month * 100 + day; }

bool ChallengeTool::IsValidDate(int date) {
  if (date <= 0) return false;
  // 20240229 splits into 2024, 2 and 29 and passes because 2024 is a leap year; 20230229 fails
  // because the last day is 28.
  const int year = date / 10000, month = date / 100 % 100, day = date % 100;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int last = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  return day <= last;
}

int ChallengeTool::DateKeyOf(std::time_t t) {
  std::tm local{};
  // 0 is no valid date, so IsValidDate turns a failed conversion away.
  if (!localtime_r(&t, &local)) return 0;
  return DateKey(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int ChallengeTool::GetNowKey() {
  if (_NowFn) return DateKeyOf(_NowFn());
  // Runs that test the calendar fix the day: SPIDER_TODAY=yyyymmdd.
  if (const char* fixed = std::getenv("SPIDER_TODAY")) {
    const int date = std::atoi(fixed);
    if (IsValidDate(date)) return date;
    engine::Log::Warning(std::string("ChallengeTool: SPIDER_TODAY is not a date: ") + fixed);
  }
  return DateKeyOf(std::time(nullptr));
}

int ChallengeTool::GetValue(int date) { return PlayerPrefsMgr::GetInt(Key(date), 0); }

void ChallengeTool::SetValue() {
  int date = _ID;
  if (!IsValidDate(date)) {
    date = GetNowKey();
    engine::Log::Warning("ChallengeTool: no valid challenge date (" + std::to_string(_ID) +
                         "); the win is credited to today, " + std::to_string(date));
  }
  const int wins = GetValue(date);
  // A negative stored count is treated as none and becomes 1, and INT_MAX stays put because adding
  // one would overflow.
  const int next = wins < 0 ? 1 : wins == INT_MAX ? wins : wins + 1;
  PlayerPrefsMgr::SetInt(Key(date), next, false);
}

bool ChallengeTool::GetNowStatus() { return GetValue(GetNowKey()) > 0; }

void ChallengeTool::Remember() { PlayerPrefsMgr::SetInt(kPlayingKey, _ID, false); }

void ChallengeTool::Recall() {
  if (IsValidDate(_ID)) return;
  const int stored = PlayerPrefsMgr::GetInt(kPlayingKey, 0);
  // A missing or invalid entry leaves _ID as it was, so a later SetValue falls back to today.
  if (IsValidDate(stored)) _ID = stored;
}
