// The statistics record: its stored JSON text, reading damaged texts, and
// what a win does to it.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "spider/rules/GameData.h"

namespace {

GameData Sample() {
  GameData d;
  d._GameNumber = 3;
  d._WinNuber = 1;
  d._MinTime = 512;
  d._MaxTime = 512;
  d._TotalTime = 512;
  d._TotalStep = 140;
  d._MinStep = 140;
  d._MaxStep = 140;
  d._NullBackStep = 1;
  d._HighScroe = 1187;
  d._TotalScroe = 1187;
  return d;
}

TEST(StatsGameData, JsonIsCompactInFieldOrder) {
  EXPECT_EQ(Sample().ToJson(),
            "{\"_GameNumber\":3,\"_WinNuber\":1,\"_MinTime\":512,\"_MaxTime\":512,\"_TotalTime\":512,"
            "\"_TotalStep\":140,\"_MinStep\":140,\"_MaxStep\":140,\"_NullBackStep\":1,"
            "\"_HighScroe\":1187,\"_TotalScroe\":1187}");
  EXPECT_EQ(GameData{}.ToJson(),
            "{\"_GameNumber\":0,\"_WinNuber\":0,\"_MinTime\":0,\"_MaxTime\":0,\"_TotalTime\":0,"
            "\"_TotalStep\":0,\"_MinStep\":0,\"_MaxStep\":0,\"_NullBackStep\":0,\"_HighScroe\":0,"
            "\"_TotalScroe\":0}");
}

TEST(StatsGameData, RoundTripKeepsEveryField) {
  GameData d = Sample();
  d._TotalScroe = INT32_MAX;  // the largest value survives too
  GameDataRead r = GameData::FromJson(d.ToJson());
  EXPECT_FALSE(r.damaged) << r.problem;
  EXPECT_EQ(r.data, d);
}

TEST(StatsGameData, EmptyTextIsAFreshRecordNotDamage) {
  GameDataRead r = GameData::FromJson("");
  EXPECT_FALSE(r.damaged);
  EXPECT_EQ(r.data, GameData{});
}

TEST(StatsGameData, MemberOrderAndWhitespaceOfTheStoredTextDoNotMatter) {
  GameDataRead r = GameData::FromJson(
      " { \"_TotalScroe\" : 1187, \"_HighScroe\":1187,\"_NullBackStep\":1,\"_MaxStep\":140,"
      "\"_MinStep\":140,\"_TotalStep\":140,\"_TotalTime\":512,\"_MaxTime\":512,\"_MinTime\":512,"
      "\"_WinNuber\":1,\"_GameNumber\":3,\"_Extra\":\"ignored\" }\n");
  EXPECT_FALSE(r.damaged) << r.problem;
  EXPECT_EQ(r.data, Sample());
}

// Whole texts that cannot be read give zeros.
TEST(StatsGameData, UnreadableTextsGiveZeros) {
  const char* cases[] = {
      "{",                            // cut short
      "not json",                     //
      "[1,2,3]",                      // not an object
      "42",                           //
      "null",                         //
      "\"{\\\"_GameNumber\\\":3}\"",  // an object quoted as a string
      "{\"_GameNumber\":3,}",         // trailing comma
      "{\"_GameNumber\":3} x",        // junk after the object
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    GameDataRead r = GameData::FromJson(text);
    EXPECT_TRUE(r.damaged);
    EXPECT_FALSE(r.problem.empty());
    EXPECT_EQ(r.data, GameData{});
  }
}

// Nesting far deeper than the flat record is refused before parsing, and a
// string full of brackets is no nesting at all.
TEST(StatsGameData, DeepNestingIsDamageAndBracketsInStringsAreNot) {
  const std::string deep = "{\"_GameNumber\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  GameDataRead r = GameData::FromJson(deep);
  EXPECT_TRUE(r.damaged);
  EXPECT_EQ(r.problem, "nested deeper than 8 levels");
  EXPECT_EQ(r.data, GameData{});

  GameData d;
  d._GameNumber = 3;
  std::string text = d.ToJson();
  text.insert(1, "\"note\":\"" + std::string(100, '[') + "\",");
  r = GameData::FromJson(text);
  EXPECT_FALSE(r.damaged) << r.problem;
  EXPECT_EQ(r.data._GameNumber, 3);
}

// Inside an object, a bad member is 0 and the good ones are kept.
TEST(StatsGameData, BadMembersAreZeroAndTheRestKept) {
  struct Case {
    const char* gameNumber;  // text of the _GameNumber member, or nullptr for missing
    const char* problem;
  };
  const Case cases[] = {
      {nullptr, "_GameNumber missing"},
      {"\"3\"", "_GameNumber not an integer"},
      {"3.5", "_GameNumber not an integer"},
      {"true", "_GameNumber not an integer"},
      {"null", "_GameNumber not an integer"},
      {"-1", "_GameNumber out of range"},
      {"2147483648", "_GameNumber out of range"},
      {"18446744073709551615", "_GameNumber out of range"},
      {"-9223372036854775808", "_GameNumber out of range"},
  };
  for (const Case& c : cases) {
    std::string text = "{";
    if (c.gameNumber) text += std::string("\"_GameNumber\":") + c.gameNumber + ",";
    text +=
        "\"_WinNuber\":1,\"_MinTime\":512,\"_MaxTime\":512,\"_TotalTime\":512,\"_TotalStep\":140,"
        "\"_MinStep\":140,\"_MaxStep\":140,\"_NullBackStep\":1,\"_HighScroe\":1187,\"_TotalScroe\":1187}";
    SCOPED_TRACE(text);
    GameDataRead r = GameData::FromJson(text);
    EXPECT_TRUE(r.damaged);
    EXPECT_EQ(r.problem, c.problem);
    GameData expected = Sample();
    expected._GameNumber = 0;
    EXPECT_EQ(r.data, expected);
  }
}

TEST(StatsGameData, FirstWinExample) {
  // Won after 100 s with 80 moves and no undo, the first win.
  GameData d;
  d._GameNumber = 1;
  d.AddWin(100, 80, 1042, /*usedUndo=*/false);
  EXPECT_EQ(d._WinNuber, 1);
  EXPECT_EQ(d._MinTime, 100);
  EXPECT_EQ(d._MaxTime, 100);
  EXPECT_EQ(d._TotalTime, 100);
  EXPECT_EQ(d._MinStep, 80);
  EXPECT_EQ(d._MaxStep, 80);
  EXPECT_EQ(d._TotalStep, 80);
  EXPECT_EQ(d._NullBackStep, 1);
  EXPECT_EQ(d._HighScroe, 1042);
  EXPECT_EQ(d._TotalScroe, 1042);
  EXPECT_EQ(d._GameNumber, 1);  // counted at game start, not at the win
}

TEST(StatsGameData, LaterWinsMoveMinimumsDownAndMaximumsUp) {
  struct Win {
    int seconds, moves, score;
    bool undo;
  };
  const Win wins[] = {{300, 150, 900, false}, {200, 180, 1100, true}, {400, 120, 700, false}};
  GameData d;
  for (const Win& w : wins) d.AddWin(w.seconds, w.moves, w.score, w.undo);
  EXPECT_EQ(d._WinNuber, 3);
  EXPECT_EQ(d._MinTime, 200);
  EXPECT_EQ(d._MaxTime, 400);
  EXPECT_EQ(d._MinStep, 120);
  EXPECT_EQ(d._MaxStep, 180);
  EXPECT_EQ(d._TotalTime, 900);
  EXPECT_EQ(d._TotalStep, 450);
  EXPECT_EQ(d._HighScroe, 1100);
  EXPECT_EQ(d._TotalScroe, 2700);
  EXPECT_EQ(d._NullBackStep, 2);
}

TEST(StatsGameData, AFirstWinSetsMinimumsEvenWhenLargerThanZero) {
  // A zero minimum is "not set yet", not a record to beat.
  GameData d;
  d.AddWin(500, 200, 800, false);
  d.AddWin(600, 250, 700, false);
  EXPECT_EQ(d._MinTime, 500);
  EXPECT_EQ(d._MinStep, 200);
}

TEST(StatsGameData, SumsSaturateInsteadOfOverflowing) {
  GameData d;
  d._WinNuber = INT32_MAX;
  d._TotalTime = INT32_MAX - 5;
  d._TotalStep = INT32_MAX;
  d._TotalScroe = INT32_MAX - 1;
  d._NullBackStep = INT32_MAX;
  d._MinTime = 10;
  d._MinStep = 10;
  d.AddWin(100, 80, 1000, false);
  EXPECT_EQ(d._WinNuber, INT32_MAX);
  EXPECT_EQ(d._TotalTime, INT32_MAX);
  EXPECT_EQ(d._TotalStep, INT32_MAX);
  EXPECT_EQ(d._TotalScroe, INT32_MAX);
  EXPECT_EQ(d._NullBackStep, INT32_MAX);
}

TEST(StatsGameData, DerivedFigures) {
  struct Case {
    int games, wins, totalTime;
    int losses, rate, average;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0},        // nothing played: no division by zero
      {3, 1, 512, 2, 34, 512},   // 33.3 % rounds up
      {3, 3, 300, 0, 100, 100},  //
      {7, 2, 301, 5, 29, 150},   // 28.57 % rounds up, average rounds down
      {1, 0, 0, 1, 0, 0},        //
      {1, 5, 50, 0, 100, 10},    // damaged counts never show above 100 % or negative losses
      {INT32_MAX, INT32_MAX, INT32_MAX, 0, 100, 1},
  };
  for (const Case& c : cases) {
    GameData d;
    d._GameNumber = c.games;
    d._WinNuber = c.wins;
    d._TotalTime = c.totalTime;
    SCOPED_TRACE(::testing::Message() << c.games << " games, " << c.wins << " wins");
    EXPECT_EQ(d.Losses(), c.losses);
    EXPECT_EQ(d.WinRate(), c.rate);
    EXPECT_EQ(d.AverageTime(), c.average);
  }
}

}  // namespace
