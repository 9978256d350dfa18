#pragma once
#include <ctime>
#include <string>

// Daily-challenge completion record: "CHALLENGE_DATA" + date key holds the
// number of wins of the challenge of that date. A date key is
// year * 10000 + month * 100 + day.
class ChallengeTool {
 public:
  // Date key of the challenge being played; set by the calendar window or
  // the challenge task before a CHALLENGE game starts. 0 = none chosen.
  static inline int _ID = 0;

  // Wins recorded for a date key (0 when none).
  static int GetValue(int date);
  // Adds one win to the challenge of `_ID`. When `_ID` is not a valid date
  // the win is credited to today and a warning logged.
  static void SetValue();

  // A challenge game in progress survives a restart (the saved game), so
  // its date does too: Remember() stores `_ID` under "_CHALLENGE_ID" when a
  // challenge game starts; Recall() restores `_ID` from it when a saved
  // challenge game is loaded and no date has been chosen in this run.
  static void Remember();
  static void Recall();
  // Today's date key from the local clock.
  static int GetNowKey();
  // Today's challenge has been won at least once.
  static bool GetNowStatus();

  // Helpers.
  static std::string Key(int date);  // "CHALLENGE_DATA" + decimal date
  static int DateKey(int year, int month, int day);
  static bool IsValidDate(int date);    // a real calendar day, years 1..9999
  static int DateKeyOf(std::time_t t);  // local calendar day of t

  // Clock used by GetNowKey; tests replace it. Null means std::time.
  static inline std::time_t (*_NowFn)() = nullptr;
};
