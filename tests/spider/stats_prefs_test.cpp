// The statistics of the three suit counts on the saved values: game start,
// win, persistence across a restart, damaged stored texts, and the wand stock.
#include "stats_fixture.h"

#include <string>

namespace {

using Stats = StatsTest;

// Plays one won game. The suit count is chosen first because GameStart counts the game in the
// current record, and the figures are set after GameStart because it resets time, moves, score and
// the undo flag. In the other order the win would be recorded with 0 seconds and 0 moves.
void PlayGame(COLOR_TYPE color, int seconds, int moves, int score, bool undo) {
  PlayerPrefsGame::_CurColor(color);
  PlayerPrefsGame::GameStart();
  PlayerPrefsGame::_Time(seconds);
  PlayerPrefsGame::_Step(moves);
  PlayerPrefsGame::_Scroe(score);
  PlayerPrefsGame::_Back = undo;
  PlayerPrefsGame::GameSuccess();
}

// Every figure is made dirty beforehand, so a reset that GameStart skipped would show up below.
TEST_F(Stats, GameStartResetsTheFiguresAndCountsTheGame) {
  PlayerPrefsGame::_CurColor(COLOR_TYPE::TWO);
  PlayerPrefsGame::_Time(77);
  PlayerPrefsGame::_Step(12);
  PlayerPrefsGame::_Scroe(5);
  PlayerPrefsGame::_Back = true;
  PlayerPrefsGame::_FreeMobang = false;

  PlayerPrefsGame::GameStart();

  EXPECT_EQ(PlayerPrefsGame::_Time(), 0);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 0);
  // A game opens with 1000 points, not 0.
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 1000);
  EXPECT_FALSE(PlayerPrefsGame::_Back);
  EXPECT_TRUE(PlayerPrefsGame::_FreeMobang);
  EXPECT_EQ(PlayerPrefsGame::_Ds2._GameNumber, 1);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._GameNumber, 0);
  EXPECT_EQ(PlayerPrefsGame::_Ds4._GameNumber, 0);
  // The recorder was created in SetUp, so this is the total for the test: one wand message, sent
  // by GameStart.
  EXPECT_EQ(recorder->mobangNumber, 1);
  // Saved at once: the stored text already counts the game.
  EXPECT_EQ(GameData::FromJson(PlayerPrefsMgr::GetString("_Ds2")).data._GameNumber, 1);
}

TEST_F(Stats, FirstFourSuitWinExample) {
  PlayerPrefsGame::_CurColor(COLOR_TYPE::FOUR);
  PlayerPrefsGame::GameStart();
  PlayerPrefsGame::_Time(100);
  PlayerPrefsGame::_Step(80);
  // 80 moves at 2 points, 8 times 200 points and 9 times 2 points: 1000 - 160 + 1600 - 18 = 2422.
  PlayerPrefsGame::_Scroe(1000 - 80 * 2 + 8 * 200 - 9 * 2);
  const int finalScore = PlayerPrefsGame::_Scroe();

  PlayerPrefsGame::GameSuccess();

  const GameData& d = PlayerPrefsGame::_Ds4;
  EXPECT_EQ(d._GameNumber, 1);
  EXPECT_EQ(d._WinNuber, 1);
  EXPECT_EQ(d._MinTime, 100);
  EXPECT_EQ(d._MaxTime, 100);
  EXPECT_EQ(d._MinStep, 80);
  EXPECT_EQ(d._MaxStep, 80);
  EXPECT_EQ(d._NullBackStep, 1);
  EXPECT_EQ(d._HighScroe, finalScore);
  EXPECT_EQ(d._TotalScroe, finalScore);
  // The win must land in the four-suit record alone; the other two stay all zeros.
  EXPECT_EQ(PlayerPrefsGame::_Ds1, GameData{});
  EXPECT_EQ(PlayerPrefsGame::_Ds2, GameData{});

  ASSERT_EQ(recorder->scores.size(), 1u);
  EXPECT_EQ(recorder->scores[0].board, PlayerPrefsGame::LeaderboardId(COLOR_TYPE::FOUR));
  EXPECT_EQ(recorder->scores[0].value, finalScore);
  // GameSuccess saves at once, so the stored text already equals the record in memory without a
  // flush.
  EXPECT_EQ(GameData::FromJson(PlayerPrefsMgr::GetString("_Ds4")).data, d);
}

// Reports arrive in the order of the wins, so index 2 is the second one-suit game. It carries 1200
// + 1300 = 2500, the running total of _Ds1, while the two-suit win in between reports only its own
// 900.
TEST_F(Stats, LeaderboardGetsTheSuitCountsTotalNotTheGamesScore) {
  PlayGame(COLOR_TYPE::ONE, 300, 120, 1200, false);
  PlayGame(COLOR_TYPE::TWO, 400, 130, 900, false);
  PlayGame(COLOR_TYPE::ONE, 350, 110, 1300, true);
  ASSERT_EQ(recorder->scores.size(), 3u);
  EXPECT_EQ(recorder->scores[2].board, PlayerPrefsGame::LeaderboardId(COLOR_TYPE::ONE));
  EXPECT_EQ(recorder->scores[2].value, 2500);
  EXPECT_EQ(recorder->scores[1].board, PlayerPrefsGame::LeaderboardId(COLOR_TYPE::TWO));
  EXPECT_EQ(recorder->scores[1].value, 900);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._NullBackStep, 1);  // the second one-suit win used undo
  // Three distinct boards.
  EXPECT_NE(PlayerPrefsGame::LeaderboardId(COLOR_TYPE::ONE), PlayerPrefsGame::LeaderboardId(COLOR_TYPE::TWO));
  EXPECT_NE(PlayerPrefsGame::LeaderboardId(COLOR_TYPE::TWO), PlayerPrefsGame::LeaderboardId(COLOR_TYPE::FOUR));
}

TEST_F(Stats, AWinCountsOnceEvenIfTheResultsOpenAgain) {
  PlayGame(COLOR_TYPE::TWO, 300, 120, 1200, false);
  // A second call with no GameStart in between must change no figure and send no further score.
  PlayerPrefsGame::GameSuccess();
  EXPECT_EQ(PlayerPrefsGame::_Ds2._WinNuber, 1);
  EXPECT_EQ(PlayerPrefsGame::_Ds2._TotalScroe, 1200);
  EXPECT_EQ(recorder->scores.size(), 1u);
  // The next game's win counts again; so does a restored game's after a restart.
  PlayGame(COLOR_TYPE::TWO, 200, 100, 1000, false);
  EXPECT_EQ(PlayerPrefsGame::_Ds2._WinNuber, 2);
  Restart();
  // Restart zeroes the records in memory and clears _WinCounted. GameData has to load the two
  // saved wins before GameSuccess adds the third; the suit count comes back from the saved values,
  // so the win still goes to _Ds2.
  PlayerPrefsGame::GameData();
  PlayerPrefsGame::GameSuccess();
  EXPECT_EQ(PlayerPrefsGame::_Ds2._WinNuber, 3);
}

// Addresses are compared, not contents, because the three records are all zeros here and would
// compare equal whichever one was returned.
TEST_F(Stats, CurrentRecordFollowsTheStoredSuitCount) {
  struct Case {
    int stored;
    GameData* expected;
  };
  // Stored 0, 1 and 2 stand for one, two and four suits. Values outside that range, such as 3 and
  // -1, fall back to the one-suit record.
  const Case cases[] = {{0, &PlayerPrefsGame::_Ds1},
                        {1, &PlayerPrefsGame::_Ds2},
                        {2, &PlayerPrefsGame::_Ds4},
                        {3, &PlayerPrefsGame::_Ds1},
                        {-1, &PlayerPrefsGame::_Ds1}};
  for (const Case& c : cases) {
    PlayerPrefsMgr::SetInt("CUR_START_STATUS", c.stored);
    EXPECT_EQ(&PlayerPrefsGame::_Current(), c.expected) << c.stored;
  }
}

TEST_F(Stats, EachSuitCountsRecordSurvivesARestart) {
  PlayGame(COLOR_TYPE::ONE, 300, 120, 1200, false);
  PlayGame(COLOR_TYPE::TWO, 400, 130, 900, true);
  PlayGame(COLOR_TYPE::FOUR, 500, 140, 800, false);
  PlayerPrefsGame::_CurColor(COLOR_TYPE::FOUR);
  PlayerPrefsGame::GameStart();  // a game started and not won
  // Copies are needed because Restart zeroes the static records that they are later compared with.
  const GameData d1 = PlayerPrefsGame::_Ds1, d2 = PlayerPrefsGame::_Ds2, d4 = PlayerPrefsGame::_Ds4;
  // One game won plus one only started.
  ASSERT_EQ(d4._GameNumber, 2);

  Restart();
  // Shows that memory is empty at this point, so the figures checked below can only come from the
  // saved values.
  ASSERT_EQ(PlayerPrefsGame::_Ds4, GameData{});
  PlayerPrefsGame::GameData();

  EXPECT_EQ(PlayerPrefsGame::_Ds1, d1);
  EXPECT_EQ(PlayerPrefsGame::_Ds2, d2);
  EXPECT_EQ(PlayerPrefsGame::_Ds4, d4);
  EXPECT_TRUE(ErrorLines().empty());
  // Reads the platform store directly, past the cache, to check the exact text that was written.
  EXPECT_EQ(engine::PrefsStore::Get().GetString("_Ds2"), d2.ToJson());
}

TEST_F(Stats, FreshInstallLoadsZerosWithoutComplaint) {
  // With no stored text, loading must still overwrite what is in memory; without this leftover, a
  // load that did nothing would pass too.
  PlayerPrefsGame::_Ds1._GameNumber = 5;  // left over from before
  PlayerPrefsGame::GameData();
  EXPECT_EQ(PlayerPrefsGame::_Ds1, GameData{});
  EXPECT_EQ(PlayerPrefsGame::_Ds2, GameData{});
  EXPECT_EQ(PlayerPrefsGame::_Ds4, GameData{});
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(Stats, DamagedRecordIsLoggedKeptAsideAndDoesNotTakeTheOthersWithIt) {
  PlayGame(COLOR_TYPE::ONE, 300, 120, 1200, false);
  PlayGame(COLOR_TYPE::FOUR, 500, 140, 800, false);
  const GameData d1 = PlayerPrefsGame::_Ds1, d4 = PlayerPrefsGame::_Ds4;
  // Empties the cache before the store is changed behind its back; a cached _Ds2 could otherwise
  // hide the damaged text from GameData.
  Restart();
  // Cut off in the middle of a member name, so the text as a whole is unreadable and even the
  // intact _GameNumber of 4 is not kept.
  const std::string damaged = "{\"_GameNumber\":4,\"_WinNu";
  ASSERT_TRUE(engine::PrefsStore::Get().WriteBatch({{"_Ds2", damaged}}));

  PlayerPrefsGame::GameData();

  EXPECT_EQ(PlayerPrefsGame::_Ds1, d1);
  EXPECT_EQ(PlayerPrefsGame::_Ds4, d4);
  EXPECT_EQ(PlayerPrefsGame::_Ds2, GameData{});
  // ErrorLines drains the log, so the check at the end of the test sees only what is logged after
  // this point.
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("_Ds2"), std::string::npos) << errors[0].message;
  EXPECT_NE(errors[0].message.find("damaged"), std::string::npos) << errors[0].message;

  // Playing on overwrites the record, but the damaged text is still there.
  PlayGame(COLOR_TYPE::TWO, 200, 100, 1000, false);
  Restart();
  EXPECT_EQ(engine::PrefsStore::Get().GetString("_Ds2_damaged"), damaged);
  PlayerPrefsGame::GameData();
  // The record began again from zeros, so this is the single win played after the damage. The new
  // text is sound, and loading it logs no error.
  EXPECT_EQ(PlayerPrefsGame::_Ds2._WinNuber, 1);
  EXPECT_EQ(PlayerPrefsGame::_Ds1, d1);
  EXPECT_EQ(PlayerPrefsGame::_Ds4, d4);
  EXPECT_TRUE(ErrorLines().empty());
}

// Unlike a text that is cut short, this one is still a valid object. Only the member with the
// wrong type is dropped to 0, and the error names it.
TEST_F(Stats, PartlyDamagedRecordKeepsItsGoodFigures) {
  GameData d;
  d._GameNumber = 9;
  d._WinNuber = 4;
  d._HighScroe = 1300;
  std::string text = d.ToJson();
  const std::string good = "\"_TotalScroe\":0";
  // Relies on ToJson writing no spaces, so that the pattern is found; replace would throw if find
  // returned npos.
  text.replace(text.find(good), good.size(), "\"_TotalScroe\":\"lots\"");
  ASSERT_TRUE(engine::PrefsStore::Get().WriteBatch({{"_Ds1", text}}));

  PlayerPrefsGame::GameData();

  EXPECT_EQ(PlayerPrefsGame::_Ds1._GameNumber, 9);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._WinNuber, 4);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._HighScroe, 1300);
  EXPECT_EQ(PlayerPrefsGame::_Ds1._TotalScroe, 0);
  auto errors = ErrorLines();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("_TotalScroe"), std::string::npos) << errors[0].message;
}

// The setters turn negative input into 0: -4 moves and a score of -1 both read back as 0 after the
// restart, while 125 seconds is kept as given.
TEST_F(Stats, GameInProgressFiguresSurviveARestartAndNeverGoBelowZero) {
  PlayerPrefsGame::_Time(125);
  PlayerPrefsGame::_Step(-4);
  PlayerPrefsGame::_Scroe(-1);
  PlayerPrefsGame::_CurColor(COLOR_TYPE::FOUR);
  PlayerPrefsGame::_StartStatus(3);
  Restart();
  EXPECT_EQ(PlayerPrefsGame::_Time(), 125);
  EXPECT_EQ(PlayerPrefsGame::_Step(), 0);
  EXPECT_EQ(PlayerPrefsGame::_Scroe(), 0);
  EXPECT_EQ(PlayerPrefsGame::_CurColor(), COLOR_TYPE::FOUR);
  EXPECT_EQ(PlayerPrefsGame::_StartStatus(), 3);
  // Reading the store itself shows that the negative score did not get there either.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("SUPER_SCROE"), 0);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("SUPER_TIME"), 125);
}

// Wand stock. A player is "new" (unlimited) while no suit count has had more
// than one game.
void MakeExperienced() { PlayerPrefsGame::_Ds2._GameNumber = 2; }

TEST_F(Stats, WandCountShownIncludesTheFreeWandUntilUsed) {
  // Without this the player would count as new, and the uses below would take nothing from the
  // stock.
  MakeExperienced();
  PlayerPrefsGame::GameStart();
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 10);  // 9 owned + the free one
  // The setter takes the new shown total, not a difference. Going from 10 to 9 uses up the free
  // wand first, so the 9 owned ones in _SumBoom stay; only the next step, from 9 to 8, takes an
  // owned one.
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);
  EXPECT_EQ(PlayerPrefsGame::_SumBoom, 9);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 9);
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 8);
  // The default of 9 differs from the expected 8, so a stock that was never saved would fail here.
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_MO_BANG", 9), 8);
  // The next game grants a new free wand.
  PlayerPrefsGame::GameStart();
  // 8 owned wands plus the new free one.
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 9);
}

TEST_F(Stats, BuyingWandsAddsTheIncreaseAndKeepsTheFreeWand) {
  MakeExperienced();
  PlayerPrefsGame::GameStart();
  ASSERT_EQ(PlayerPrefsGame::_MoBangNumber(), 10);
  const int before = recorder->mobangNumber;
  // The shown total rises from 10 to 13, and the increase of 3 goes to the owned wands: 9 + 3 =
  // 12. The free wand stays on top of that, which makes 13 shown.
  PlayerPrefsGame::_MoBangNumber(10 + 3);
  EXPECT_EQ(PlayerPrefsGame::_SumBoom, 12);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 13);
  EXPECT_TRUE(PlayerPrefsGame::_FreeMobang);
  EXPECT_EQ(recorder->mobangNumber, before + 1);
  Restart();
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_MO_BANG", 9), 12);
}

// One game in each suit count is the most a new player can have.
TEST_F(Stats, NewPlayersSpendNoWands) {
  PlayerPrefsGame::_Ds1._GameNumber = 1;
  PlayerPrefsGame::_Ds2._GameNumber = 1;
  PlayerPrefsGame::_Ds4._GameNumber = 1;
  ASSERT_TRUE(PlayerPrefsGame::_Unlimited());
  // 15 uses are more than the 10 wands shown, so any real spending would be noticed.
  for (int i = 0; i < 15; ++i) PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 10);
  EXPECT_TRUE(PlayerPrefsGame::_CanUseMobang());
  // A second game in a single suit count is enough to end the unlimited stock.
  PlayerPrefsGame::_Ds4._GameNumber = 2;
  EXPECT_FALSE(PlayerPrefsGame::_Unlimited());
}

TEST_F(Stats, WithNoWandsLeftTheWandCannotBeUsed) {
  MakeExperienced();
  // One owned wand plus the free one gives a shown total of 2, so two uses empty the stock.
  PlayerPrefsMgr::SetInt("_MO_BANG", 1);
  PlayerPrefsGame::_FreeMobang = true;
  EXPECT_TRUE(PlayerPrefsGame::_CanUseMobang());
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);  // the free one
  PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() - 1);  // the owned one
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 0);
  EXPECT_FALSE(PlayerPrefsGame::_CanUseMobang());
  PlayerPrefsGame::_MoBangNumber(-1);  // a stray extra use never goes negative
  EXPECT_EQ(PlayerPrefsGame::_MoBangNumber(), 0);
}

}  // namespace
