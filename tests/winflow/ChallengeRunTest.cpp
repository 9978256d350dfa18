// The daily challenge through the real program, on a fixed day: opened from
// the new-game choices with today selected, the month arrows keep the start
// buttons honest, the start deals a one-suit challenge game whose win stars
// its day, and a chest pays once, also across a kill during its flight.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"
#include "../reliability/Board.h"

namespace {

using gametest::Of;
using gametest::Reply;
using nlohmann::json;

TEST(ChallengeRun, TodayFromTheNewGameChoicesStartsAOneSuitChallenge) {
  // The arrows walk December, January, December, November and back to December, so the last press
  // on the start button is for today again. The presses in between only probe the two neighbouring
  // months, and each wait lets the calendar settle before it is read.
  const std::vector<std::string> script = {"prefs set AutoFirst 1",
                                           "wait 4",
                                           "send OpenCardNewGame",
                                           "wait 0.6",
                                           "click new_game/_BtmPanel/btn3",
                                           "wait 0.6",
                                           "windows",
                                           "find ChallengeWnd/_BtmPanel/date",       // 0: today
                                           "find ChallengeWnd/_BtmPanel/_StartBtn",  // 1: today starts freely
                                           "find ChallengeWnd/_BtmPanel/_Calendar/_MonthLab",
                                           "click ChallengeWnd/_BtmPanel/_Calendar/_RightBtn",
                                           "wait 0.2",
                                           "find ChallengeWnd/_BtmPanel/_StartBtn",  // 2: 25 January 2027 lies ahead
                                           "click ChallengeWnd/_BtmPanel/_StartBtn",
                                           "wait 0.3",
                                           "windows",
                                           "click ChallengeWnd/_BtmPanel/_Calendar/_LeftBtn",
                                           "click ChallengeWnd/_BtmPanel/_Calendar/_LeftBtn",
                                           "wait 0.2",
                                           "find ChallengeWnd/_BtmPanel/_StartBtn",  // 3: 25 November was missed
                                           "find ChallengeWnd/_BtmPanel/_AdsStartBtn",
                                           "find ChallengeWnd/_BtmPanel/date",
                                           "click ChallengeWnd/_BtmPanel/_Calendar/_RightBtn",
                                           "wait 0.2",
                                           "click ChallengeWnd/_BtmPanel/_StartBtn",
                                           "wait 2",
                                           "windows",
                                           "state"};
  // The day is passed as year, month and day in one number, for this run of the program alone. The
  // language is fixed too, because the checks below compare visible texts such as the month's
  // name.
  const auto replies = gametest::RunScript(script, "--seed 7 --lang en", "SPIDER_TODAY=20261225");

  // Replies are picked by command and keep the order of the script: the windows after opening the
  // calendar, after pressing the start of a future day, and after the real start.
  const auto windows = Of(replies, "windows");
  // Must be fatal: the checks below index into the list, and a shorter one would be read past its
  // end.
  ASSERT_EQ(windows.size(), 3u);
  // The last entry of the list is the window on top. The list must not be empty, since back() on
  // an empty array is undefined.
  const auto top = [](const json& w) { return w["windows"].back().value("window", ""); };
  EXPECT_EQ(top(windows[0]), "ChallengeWnd");
  EXPECT_EQ(windows[0]["windows"].back().value("banner", -1), 0) << "no bottom banner under the calendar";

  const auto finds = Of(replies, "find");
  // By position: 0 is today's date, 1 its start button, 2 the month's name, 3 the start in
  // January, 4 and 5 the free and the video start in November, 6 November's date.
  ASSERT_EQ(finds.size(), 7u);
  EXPECT_EQ(finds[0].value("text", ""), "25/12/2026");
  EXPECT_TRUE(finds[1].value("touchable", false));
  EXPECT_EQ(finds[2].value("text", ""), "December");
  // A future day: the start is shown but cannot be pressed, and pressing
  // it starts nothing.
  EXPECT_TRUE(finds[3].value("visible", false));
  // The fallback given to value() is the opposite of what is expected, here true against
  // EXPECT_FALSE, so a reply that lacks the field fails the check instead of passing it by
  // accident.
  EXPECT_FALSE(finds[3].value("enabled", true));
  EXPECT_EQ(top(windows[1]), "ChallengeWnd");
  // A missed day: only the video start.
  EXPECT_FALSE(finds[4].value("visible", true));
  EXPECT_TRUE(finds[5].value("visible", false));
  // The arrows change the month and keep the day: 25 December, two months' steps around January,
  // then 25 November.
  EXPECT_EQ(finds[6].value("text", ""), "25/11/2026");

  EXPECT_EQ(top(windows[2]), "Card01");
  const json state = Reply(replies, "state");
  // Kind 2 is what a challenge deal reports; the ordinary new game in WinFlowTest.cpp reports 1.
  // The fallback -1 matches neither.
  EXPECT_EQ(state.value("dealKind", -1), 2);
  EXPECT_EQ(state.value("suits", -1), 1);
}

}  // namespace

namespace {

// From the last day of March back to February: the selection becomes the
// month's last day, a missed one, so only the video starts it, and the game
// is played for 28 February, never for a 31st that does not exist.
TEST(ChallengeRun, AMonthArrowFromA31stToFebruaryStartsItsLastDayThroughAVideo) {
  // Opens the calendar directly by its message instead of through the new-game choices. The date,
  // the cell and both buttons are read before the video starts, and "ads" is asked before "ads
  // finish", while the video is still showing.
  const std::vector<std::string> script = {"prefs set AutoFirst 1",
                                           "wait 4",
                                           "send Challenge",
                                           "wait 0.6",
                                           "click ChallengeWnd/_BtmPanel/_Calendar/_LeftBtn",
                                           "wait 0.2",
                                           "find ChallengeWnd/_BtmPanel/date",
                                           "find ChallengeWnd/_BtmPanel/_Calendar/_List/day28",
                                           "find ChallengeWnd/_BtmPanel/_StartBtn",
                                           "find ChallengeWnd/_BtmPanel/_AdsStartBtn",
                                           "click ChallengeWnd/_BtmPanel/_AdsStartBtn",
                                           "wait 0.3",
                                           "ads",
                                           "ads finish",
                                           "wait 2",
                                           "windows",
                                           "state",
                                           "prefs get _CHALLENGE_ID"};
  // 2027 is not a leap year, so one step left from 31 March has to end on 28 February.
  const auto replies = gametest::RunScript(script, "--seed 7 --lang en", "SPIDER_TODAY=20270331");
  const auto finds = Of(replies, "find");
  ASSERT_EQ(finds.size(), 4u);
  EXPECT_EQ(finds[0].value("text", ""), "28/02/2027");
  // The cell in the grid has to agree with the date label; the two are checked separately because
  // either could lag behind the other.
  EXPECT_TRUE(finds[1].value("selected", false));
  EXPECT_FALSE(finds[2].value("visible", true)) << "a missed day has no free start";
  EXPECT_TRUE(finds[3].value("visible", false));
  // Compared as JSON text, hence the quotes inside the string. With a JSON null as fallback, a
  // reply with no ad showing gives "null" and fails the check, where asking for a string could
  // throw on a null value.
  EXPECT_EQ(Reply(replies, "ads").value("showing", json()).dump(), "\"video\"");
  const json windows = Reply(replies, "windows");
  EXPECT_EQ(windows["windows"].back().value("window", ""), "Card01");
  const json state = Reply(replies, "state");
  EXPECT_EQ(state.value("dealKind", -1), 2);
  EXPECT_EQ(state.value("suits", -1), 1);
  // The last prefs command of the script is the get, so back() is its reply and not that of the
  // earlier set. The day is stored as one number: 2027, 02 and 28 give 20270228.
  EXPECT_EQ(Of(replies, "prefs").back().value("value", -1), 20270228);
}

// Covers both chests with three won days in the month: the second one must ignore a tap, the first
// must pay for one of two taps sent with no wait between them.
TEST(ChallengeRun, AChestTappedTwiceDuringItsFlightPaysOnce) {
  const std::vector<std::string> script = {"prefs set AutoFirst 1",
                                           "prefs set CHALLENGE_DATA20261201 1",
                                           "prefs set CHALLENGE_DATA20261202 2",
                                           "prefs set CHALLENGE_DATA20261224 1",
                                           "prefs set CHALLENGE_DATA20261124 1",
                                           "wait 4",
                                           "send Challenge",
                                           "wait 0.6",
                                           "find ChallengeWnd/_BtmPanel/st",
                                           "find ChallengeWnd/_BtmPanel/_Libao1/_Effect",
                                           "click ChallengeWnd/_BtmPanel/_Libao1",  // needs 7: nothing
                                           "click ChallengeWnd/_BtmPanel/_Libao0",
                                           "click ChallengeWnd/_BtmPanel/_Libao0",
                                           "coins",
                                           "wait 2",
                                           "coins",
                                           "prefs get 20261200_Reward0",
                                           "find ChallengeWnd/_BtmPanel/_Libao0/_Effect"};
  const auto replies = gametest::RunScript(script, "--seed 7 --lang en", "SPIDER_TODAY=20261225");
  const auto finds = Of(replies, "find");
  ASSERT_EQ(finds.size(), 3u);
  // Counts the won days, not their stored values: 1, 2 and 1 in December would add up to 4, and
  // the day in November would make it four days.
  EXPECT_EQ(finds[0].value("text", ""), "Total: 3") << "November's win is not December's";
  EXPECT_FALSE(finds[1].value("visible", true));
  const auto coins = Of(replies, "coins");
  // The first reading comes right after the taps, the second 2 s later, once the flight has had
  // time to land.
  ASSERT_EQ(coins.size(), 2u);
  // Credited at the tap (100 on a fresh install, 100 from the chest), the
  // counter catching up when the flight lands; the second tap pays nothing.
  EXPECT_EQ(coins[0].value("coins", -1), 200);
  // A second payment arriving late would show here as 300.
  EXPECT_EQ(coins[1].value("coins", -1), 200);
  EXPECT_EQ(coins[1].value("shown", -1), 200);
  // The mark's key holds the year and month with 00 in place of the day, then the chest's number,
  // so it belongs to one chest of one month.
  EXPECT_EQ(Of(replies, "prefs").back().value("value", -1), 1);
  EXPECT_FALSE(finds[2].value("visible", true)) << "an opened chest no longer glows";
}

}  // namespace

namespace {

using reliability::GameProcess;

// "Today" for the programs a test starts: they inherit the variable.
struct FixedToday {
  // Has to be constructed before the GameProcess, because a program gets its environment when it
  // is started. The 1 replaces a value that is already set.
  explicit FixedToday(const char* date) { ::setenv("SPIDER_TODAY", date, 1); }
  // Runs as well when a failed ASSERT leaves the test early, so the date does not leak into later
  // tests. The variable is removed, not put back to an earlier value.
  ~FixedToday() { ::unsetenv("SPIDER_TODAY"); }
  // A copy's destructor would unset the variable while the original still counts on it.
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;
};

std::string TopWindow(GameProcess& game) {
  std::string top;
  // Keeps overwriting `top`, so the last window that is not closing wins. value() returns its own
  // copy of the list, which the loop keeps alive after the reply itself is gone.
  for (const json& w : game.Send("windows").value("windows", json::array()))
    if (!w.value("closing", false)) top = w.value("window", "");
  // Empty when no window is open, which then fails a comparison with a window's name.
  return top;
}

// Looks through the whole stack, not just its top. A window that is playing its closing counts as
// gone.
bool IsOpen(GameProcess& game, const std::string& name) {
  for (const json& w : game.Send("windows").value("windows", json::array()))
    if (!w.value("closing", false) && w.value("window", "") == name) return true;
  return false;
}

// The cell of the 25th, which has to match the day given to FixedToday in the test that uses it.
const std::string kDay = "ChallengeWnd/_BtmPanel/_Calendar/_List/day25";

TEST(ChallengeRun, TodaysChallengeWonStarsItsDayAndClosingTheResultsReturnsToTheCalendar) {
  // Declared first and so destroyed last: the date is set before the game starts, and the game is
  // gone before its directory.
  FixedToday today("20261225");
  gametest::TempDir dir;
  GameProcess game(reliability::RunArgs(dir.path, 7, "180x320", {"--draw", "lazy"}));
  reliability::Table table{game};
  ASSERT_TRUE(table.WaitForBoard());
  // Straight from the win to the results, as a player who turned the
  // celebrations off.
  game.Send("prefs set _SucAnimation 0");

  game.Send("send OpenCardNewGame");
  game.Send("wait 0.6");
  EXPECT_EQ(game.Send("find new_game/_BtmPanel/btn3").value("text", ""), "Daily Challenge");
  game.Send("click new_game/_BtmPanel/btn3");
  game.Send("wait 0.6");
  ASSERT_EQ(TopWindow(game), "ChallengeWnd");
  const json day = game.Send("find " + kDay);
  ASSERT_TRUE(day.value("found", false));
  EXPECT_TRUE(day.value("selected", false)) << "today is the selected cell";
  // Checked before the game so that the star found at the end can only come from this win.
  EXPECT_FALSE(game.Send("find " + kDay + "/star").value("visible", true));
  EXPECT_EQ(game.Send("find ChallengeWnd/_BtmPanel/date").value("text", ""), "25/12/2026");
  EXPECT_EQ(game.Send("find ChallengeWnd/_BtmPanel/_Calendar/week/w0").value("text", ""), "Sun");
  EXPECT_EQ(game.Send("find ChallengeWnd/_BtmPanel/_Calendar/week/w6").value("text", ""), "Sat");

  ASSERT_TRUE(game.Send("click ChallengeWnd/_BtmPanel/_StartBtn").value("ok", false));
  auto pos = table.WaitForBoard();
  ASSERT_TRUE(pos);
  EXPECT_FALSE(IsOpen(game, "ChallengeWnd"));
  EXPECT_EQ(pos->suits, 1);
  // No moves yet, so this is the challenge's new deal.
  EXPECT_EQ(pos->moves, 0);
  EXPECT_EQ(game.Send("state").value("dealKind", -1), 2);
  // The day played is kept for a restart in the middle of the game.
  EXPECT_EQ(game.Send("prefs get _CHALLENGE_ID").value("value", -1), 20261225);

  // Won by its winning line, the way the W key shows it.
  const json solved = game.Send("solve");
  ASSERT_EQ(solved.value("result", ""), "win") << solved.dump().substr(0, 300);
  int played = 0;
  for (const reliability::LineMove& m : reliability::LineOf(solved)) {
    SCOPED_TRACE("move " + std::to_string(played));
    std::string why;
    // Each move is played on the position the previous one returned. An empty result means the
    // move failed, with the reason in `why`, and the check after it keeps the next round from
    // dereferencing it.
    pos = reliability::PlayLineMove(table, *pos, m, &why);
    ASSERT_TRUE(pos) << why;
    ++played;
    // Eight runs of 13 are all 104 cards, so the game is won and whatever is left of the line has
    // no board to be played on.
    if (pos->Collected() == 8) break;
  }
  ASSERT_EQ(pos->Collected(), 8) << "the line of " << played << " moves did not win";
  // Polls for at most 20 times 0.5 s, 10 s of waiting, and stops as soon as the results open; the
  // check below reports a timeout.
  for (int i = 0; i < 20 && !IsOpen(game, "ResultWnd"); ++i) game.Send("wait 0.5");
  ASSERT_TRUE(IsOpen(game, "ResultWnd"));
  EXPECT_EQ(game.Send("prefs get CHALLENGE_DATA20261225").value("value", -1), 1);

  game.Send("click ResultWnd/_BtmPanel/close");
  game.Send("wait 1");
  EXPECT_FALSE(IsOpen(game, "ResultWnd"));
  EXPECT_FALSE(IsOpen(game, "new_game")) << "a challenge's results go back to the calendar";
  ASSERT_EQ(TopWindow(game), "ChallengeWnd");
  EXPECT_TRUE(game.Send("find " + kDay + "/star").value("visible", false)) << "today's star";
  EXPECT_TRUE(game.Send("find " + kDay).value("selected", false));
  EXPECT_EQ(game.Send("find ChallengeWnd/_BtmPanel/st").value("text", ""), "Total: 1");
  // Won, today replays freely.
  EXPECT_TRUE(game.Send("find ChallengeWnd/_BtmPanel/_StartBtn").value("touchable", false));
}

// The chest's coins and its opened mark are written together at the tap, so
// a kill at any moment of the flight leaves either both or (had the store
// refused the write) neither: never the coins lost, never a second payment.
TEST(ChallengeRun, AKillDuringTheChestsFlightNeitherLosesNorRepaysTheChest) {
  FixedToday today("20261225");
  // Each pass uses a fresh directory, so the chest is unopened again. With 0.0 no wait is sent at
  // all, and only the reading of the coins lies between tap and kill.
  for (const double killAfter : {0.0, 0.4}) {
    SCOPED_TRACE("killed " + std::to_string(killAfter) + " s after the tap");
    gametest::TempDir dir;
    // Shared by both processes, so the second one starts on the data the first left behind.
    const auto args = reliability::RunArgs(dir.path, 7, "180x320", {"--draw", "lazy"});
    {
      GameProcess game(args);
      for (const char* won : {"20261201", "20261202", "20261224"})
        game.Send(std::string("prefs set CHALLENGE_DATA") + won + " 1");
      game.Send("wait 4");
      game.Send("send Challenge");
      game.Send("wait 0.6");
      ASSERT_TRUE(game.Send("find ChallengeWnd/_BtmPanel/_Libao0/_Effect").value("visible", false));
      ASSERT_TRUE(game.Send("click ChallengeWnd/_BtmPanel/_Libao0").value("ok", false));
      if (killAfter > 0) game.Send("wait " + std::to_string(killAfter));
      const json flying = game.Send("coins");
      ASSERT_EQ(flying.value("coins", -1), 200);
      // Proves that the kill falls inside the flight. Had the coins already landed, the rest of
      // the test would say nothing about an interrupted one.
      ASSERT_EQ(flying.value("held", -1), 100) << "the chest's coins are still in the air";
      game.Kill();
      // Waits for the killed process to end before another one opens the same directory.
      game.Wait();
    }
    GameProcess again(args);
    again.Send("wait 4");
    const json coins = again.Send("coins");
    // 100 from the start and 100 from the chest: a lost reward would read 100, a repeated one 300.
    // The counter must agree at once, since no flight is left to wait for.
    EXPECT_EQ(coins.value("coins", -1), 200);
    EXPECT_EQ(coins.value("shown", -1), 200);
    EXPECT_EQ(again.Send("prefs get 20261200_Reward0").value("value", -1), 1);
    again.Send("send Challenge");
    again.Send("wait 0.6");
    EXPECT_FALSE(again.Send("find ChallengeWnd/_BtmPanel/_Libao0/_Effect").value("visible", true));
    again.Send("click ChallengeWnd/_BtmPanel/_Libao0");
    // Leaves time for a wrongly repeated payment to show up before the balance is read.
    again.Send("wait 2");
    EXPECT_EQ(again.Send("coins").value("coins", -1), 200) << "an opened chest pays nothing more";
  }
}

}  // namespace
