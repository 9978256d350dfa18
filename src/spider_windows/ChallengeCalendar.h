#pragma once
// The daily-challenge calendar as plain values: month grids, the state of a
// day against today, which start a day allows, and the monthly chests.
// Dates are full keys (year * 10000 + month * 100 + day) so that a day a
// year later is never mistaken for today.
#include <array>
#include <string>
#include <vector>

namespace challenge {

bool IsLeap(int year);
int DaysInMonth(int year, int month);   // 0 for a month outside 1..12
int FirstWeekday(int year, int month);  // weekday of day 1, 0 = Sunday
// One entry per cell: -1 for each blank before day 1, then 1..n.
std::vector<int> Cells(int year, int month);

enum class DayState { Past = 0, Today = 1, Future = 2 };
DayState StateOf(int date, int today);

// What the start buttons allow for a chosen day.
enum class Start { Free, Video, Locked };
// Locked for an invalid date or a future day; Video for a past day not won.
Start StartFor(int date, int today, bool won);

struct Chest {
  int need;
  int coins;
};
inline constexpr std::array<Chest, 4> kChests{{{3, 100}, {7, 200}, {14, 300}, {25, 500}}};
inline constexpr int kBarMax = 25;

// "yyyymm00_Reward<i>": set to 1 once chest i of that month is opened.
std::string ChestKey(int year, int month, int index);
bool ChestOpened(int year, int month, int index);
// A chest may be opened: enough won days and not opened this month.
bool ChestReady(int year, int month, int index, int won);
// Marks chest `index` of the month opened, durably, and returns its coins;
// 0 when it was not ready. The caller pays the coins it is given.
int ClaimChest(int year, int month, int index, int won);

// Won days of a month ("CHALLENGE_DATA<date>" above 0).
int WonDays(int year, int month);

// Moves a month by `delta` (-1 or 1), wrapping the year.
void StepMonth(int& year, int& month, int delta);

}  // namespace challenge
