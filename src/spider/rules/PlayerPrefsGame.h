#pragma once
#include <string>

#include "spider/rules/GameData.h"
#include "spider/rules/StatsEnums.h"

// Class-level statistics and game-in-progress figures of the Spider engine,
// all kept in PlayerPrefsMgr. One game at a time.
class PlayerPrefsGame {
 public:
  // Statistics per suit count ("_Ds1", "_Ds2", "_Ds4").
  static inline ::GameData _Ds1{}, _Ds2{}, _Ds4{};
  // An undo was used in this game (cleared at game start, read at a win).
  static inline bool _Back = false;

  // Wand stock: the free wand of this game is still unused (true at program
  // start and at every game start); the owned count as last read/written;
  // a wand action is animating.
  static inline bool _FreeMobang = true;
  static inline int _SumBoom = 0;
  static inline bool _MobangTween = false;

  // Loads the three records (and the date of a challenge in progress). A damaged stored text is logged, kept under
  // "<key>_damaged" so nothing is lost, and read as zeros (or, for a JSON
  // object with some bad members, with the good members kept).
  static void GameData();
  // Writes the three records.
  static void Save();
  // The record of the current suit count ("CUR_START_STATUS").
  static ::GameData& _Current();

  // Right after a new deal: clears _Back, grants the free wand, time 0,
  // moves 0, score 1000, counts the game, saves, sends CARD01_MOBANG_NUMBER.
  static void GameStart();
  // At a win (the results window): updates the current record, sends
  // ReportScore with the suit count's leaderboard and _TotalScroe, saves.
  // A game's win counts once: a second call before the next GameStart
  // (the results window opened again) is ignored.
  static void GameSuccess();
  static inline bool _WinCounted = false;

  // Game in progress: "SUPER_TIME" (seconds), "SUPER_STEP" (moves),
  // "SUPER_SCROE" (score). Written values below 0 are stored as 0.
  static int _Time();
  static void _Time(int seconds);
  static int _Step();
  static void _Step(int moves);
  static int _Scroe();
  static void _Scroe(int score);

  // Suit count of the game in progress ("CUR_START_STATUS").
  static COLOR_TYPE _CurColor();
  static void _CurColor(COLOR_TYPE value);
  // Deal kind of the game in progress ("_START_STATUS", a START_STATUS value).
  static int _StartStatus();
  static void _StartStatus(int kind);

  // Wands. Unlimited while every suit count has had at most one game started.
  static bool _Unlimited();
  // Count shown: owned ("_MO_BANG", default 9) + 1 while the free wand is unused.
  static int _MoBangNumber();
  // Writes a new count shown: above the owned count it is a purchase (owned
  // rises by the increase over the count shown); otherwise a use (nothing
  // when unlimited, else the free wand first, else owned = value). Stores
  // "_MO_BANG" and sends CARD01_MOBANG_NUMBER.
  static void _MoBangNumber(int shown);
  // Unlimited, or the count shown is above 0.
  static bool _CanUseMobang();

  // Leaderboard identifiers of the game-services account, one per suit count.
  static std::string LeaderboardId(COLOR_TYPE color);

  static constexpr int kStartScore = 1000;
};
