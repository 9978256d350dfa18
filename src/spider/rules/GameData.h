#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Lifetime statistics of one suit count. The field names are the stored JSON
// member names (stored under "_Ds1", "_Ds2", "_Ds4"), so they keep their
// historical spelling.
struct GameData {
  int32_t _GameNumber = 0;    // games started
  int32_t _WinNuber = 0;      // games won
  int32_t _MinTime = 0;       // shortest won game, seconds
  int32_t _MaxTime = 0;       // longest won game, seconds
  int32_t _TotalTime = 0;     // seconds of all won games
  int32_t _TotalStep = 0;     // moves of all won games
  int32_t _MinStep = 0;       // fewest moves in a won game
  int32_t _MaxStep = 0;       // most moves in a won game
  int32_t _NullBackStep = 0;  // wins without undo
  int32_t _HighScroe = 0;     // best score
  int32_t _TotalScroe = 0;    // sum of the scores of won games

  bool operator==(const GameData&) const = default;

  // Compact JSON, members in field order, no whitespace:
  // {"_GameNumber":3,"_WinNuber":1,"_MinTime":512,...}
  std::string ToJson() const;

  // Reads a stored text; see GameDataRead.
  static struct GameDataRead FromJson(std::string_view text);

  // Records a won game (time in seconds, moves, final score, undo used).
  // Sums saturate at INT32_MAX instead of overflowing.
  void AddWin(int seconds, int moves, int score, bool usedUndo);

  // Derived figures shown by the statistics windows; 0 when nothing counts.
  int Losses() const;       // _GameNumber - _WinNuber, never below 0
  int WinRate() const;      // ceiling of _WinNuber * 100 / _GameNumber
  int AverageTime() const;  // _TotalTime / _WinNuber
};

// Result of reading a stored text. An empty text is a fresh record (not
// damaged). A text that is not a JSON object is damaged and yields zeros.
// Inside an object, each member that is missing, not an integer or outside
// 0..INT32_MAX counts as 0 and marks the record damaged; the other members
// are kept. Unknown members are ignored.
struct GameDataRead {
  GameData data;
  bool damaged = false;
  std::string problem;  // first problem found, for the log line
};
