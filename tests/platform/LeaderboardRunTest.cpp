// A win through the real program reports the four-suit total to the four-suit
// board, and the leaderboard screen shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/GameProcess.h"
#include "../common/NearlyWon.h"
#include "../reliability/GameProcess.h"

namespace {

using gametest::json;
using reliability::GameProcess;

using gametest::kLastAce;
using gametest::kNearlyWonScore;

// The last move and the collection it sets off cost 2 each; the run earns 200.
constexpr long long kTotal = 2000 + kNearlyWonScore - 4 + 200;

TEST(LeaderboardRun, AWinReportsToTheBoardOfItsSuitsAndTheScreenShowsIt) {
  gametest::TempDir dir;
  ASSERT_EQ(gametest::SeedNearlyWon(dir.path, {"prefs set AutoFirst 1"}), 0);

  GameProcess game(
      {"--data-dir", dir.path.string(), "--seed", "7", "--lang", "en", "--size", "720x1280", "--draw", "lazy"});
  ASSERT_TRUE(game.Send("wait 4.5").value("ok", false));
  // The silent sign-in 2 s after start finds a first-time player: signed out.
  json g = game.Send("games");
  EXPECT_EQ(g.value("signIns", 0), 1);
  EXPECT_FALSE(g.value("signedIn", true));
  // The player asks for the leaderboards: signed in, an empty board.
  EXPECT_EQ(game.Send("send OpenSourcePhb").value("result", 0), 1);
  game.Send("wait 1");
  json empty = game.Send("find PhbWnd/_BtmPanel/row2/score");
  ASSERT_TRUE(empty.value("visible", false)) << empty.dump();
  EXPECT_EQ(empty.value("text", ""), "No score yet");
  game.Send("click PhbWnd/_BtmPanel/_CloseBtn");
  game.Send("wait 1");

  const json ace = game.Send("card " + std::to_string(kLastAce));
  ASSERT_TRUE(ace.value("visible", false)) << ace.dump();
  game.Send("tap " + std::to_string(ace.value("x", 0.0) + ace.value("width", 0.0) / 2) + " " +
            std::to_string(ace.value("y", 0.0) + ace.value("height", 0.0) / 2));
  game.Send("wait 5");
  g = game.Send("games");
  ASSERT_TRUE(g.value("signedIn", false));
  const json scores = g.value("scores", json::object());
  ASSERT_EQ(scores.size(), 1u) << g.dump();
  EXPECT_EQ(scores.value("spider_total_score_four_suits", 0LL), kTotal);

  EXPECT_EQ(game.Send("send OpenSourcePhb").value("result", 0), 1);
  game.Send("wait 1");
  const json four = game.Send("find PhbWnd/_BtmPanel/row2/score");
  ASSERT_TRUE(four.value("visible", false)) << four.dump();
  EXPECT_EQ(four.value("text", ""), std::to_string(kTotal));
  EXPECT_EQ(game.Send("find PhbWnd/_BtmPanel/row0/score").value("text", ""), "No score yet");
  EXPECT_EQ(game.Send("games").value("leaderboardShows", 0), 2);
  EXPECT_EQ(game.Send("games").value("signIns", 0), 2) << "signed in once, then shown at once";
}

}  // namespace
