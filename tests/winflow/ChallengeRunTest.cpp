// The daily challenge through the real program, on a fixed day: opened from
// the new-game choices with today selected, the month arrows keep the start
// buttons honest, and the start deals a one-suit challenge game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

namespace {

using gametest::Of;
using gametest::Reply;
using nlohmann::json;

TEST(ChallengeRun, TodayFromTheNewGameChoicesStartsAOneSuitChallenge) {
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
  const auto replies = gametest::RunScript(script, "--seed 7 --lang en", "SPIDER_TODAY=20261225");

  const auto windows = Of(replies, "windows");
  ASSERT_EQ(windows.size(), 3u);
  const auto top = [](const json& w) { return w["windows"].back().value("window", ""); };
  EXPECT_EQ(top(windows[0]), "ChallengeWnd");
  EXPECT_EQ(windows[0]["windows"].back().value("banner", -1), 0) << "no bottom banner under the calendar";

  const auto finds = Of(replies, "find");
  ASSERT_EQ(finds.size(), 7u);
  EXPECT_EQ(finds[0].value("text", ""), "25/12/2026");
  EXPECT_TRUE(finds[1].value("touchable", false));
  EXPECT_EQ(finds[2].value("text", ""), "December");
  // A future day: the start is shown but cannot be pressed, and pressing
  // it starts nothing.
  EXPECT_TRUE(finds[3].value("visible", false));
  EXPECT_FALSE(finds[3].value("enabled", true));
  EXPECT_EQ(top(windows[1]), "ChallengeWnd");
  // A missed day: only the video start.
  EXPECT_FALSE(finds[4].value("visible", true));
  EXPECT_TRUE(finds[5].value("visible", false));
  EXPECT_EQ(finds[6].value("text", ""), "25/11/2026");

  EXPECT_EQ(top(windows[2]), "Card01");
  const json state = Reply(replies, "state");
  EXPECT_EQ(state.value("dealKind", -1), 2);
  EXPECT_EQ(state.value("suits", -1), 1);
}

}  // namespace

namespace {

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
  EXPECT_EQ(finds[0].value("text", ""), "Total: 3") << "November's win is not December's";
  EXPECT_FALSE(finds[1].value("visible", true));
  const auto coins = Of(replies, "coins");
  ASSERT_EQ(coins.size(), 2u);
  // Credited at the tap (100 on a fresh install, 100 from the chest), the
  // counter catching up when the flight lands; the second tap pays nothing.
  EXPECT_EQ(coins[0].value("coins", -1), 200);
  EXPECT_EQ(coins[1].value("coins", -1), 200);
  EXPECT_EQ(coins[1].value("shown", -1), 200);
  EXPECT_EQ(Of(replies, "prefs").back().value("value", -1), 1);
  EXPECT_FALSE(finds[2].value("visible", true)) << "an opened chest no longer glows";
}

}  // namespace
