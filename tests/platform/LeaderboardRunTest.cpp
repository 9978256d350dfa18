// A win through the real program reports the four-suit total to the four-suit
// board, and the leaderboard screen shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/GameProcess.h"
#include "../reliability/GameProcess.h"

namespace {

using gametest::json;
using reliability::GameProcess;

int Id(int deck, int suit, int rank) { return deck * 52 + rank * 4 + suit; }

json Rec(int id, int type, int slot) {
  return json{{"_id", id}, {"_slot", slot}, {"_show", true}, {"_status", 2}, {"_type", type}};
}

// Seven runs collected; the eighth lies king to two in column 0, its ace in
// column 1: one move from the win.
std::string NearlyWon() {
  json target = json::array();
  int pile = 0;
  for (int deck = 0; deck < 2; ++deck)
    for (int suit = 0; suit < 4; ++suit) {
      const bool last = deck == 1 && suit == 3;
      for (int rank = 12; rank >= 0; --rank) {
        if (!last)
          target.push_back(Rec(Id(deck, suit, rank), 3, pile));
        else
          target.push_back(Rec(Id(deck, suit, rank), 2, rank > 0 ? 0 : 1));
      }
      if (!last) ++pile;
    }
  return json{{"target", target}}.dump();
}

constexpr int kAce = 1 * 52 + 0 * 4 + 3;
constexpr int kScoreBefore = 2992;
// The last move and the collection it sets off cost 2 each; the run earns 200.
constexpr long long kTotal = 2000 + kScoreBefore - 4 + 200;

TEST(LeaderboardRun, AWinReportsToTheBoardOfItsSuitsAndTheScreenShowsIt) {
  gametest::TempDir dir;
  std::vector<std::string> seed = {
      "wait 0.5",
      "prefs set SuperCard01 " + json(NearlyWon()).dump(),
      "prefs set CUR_START_STATUS 2",
      "prefs set _START_STATUS 3",
      "prefs set SUPER_SCROE " + std::to_string(kScoreBefore),
      "prefs set AutoFirst 1",
      R"(prefs set _Ds4 "{\"_GameNumber\":4,\"_WinNuber\":1,\"_MinTime\":400,\"_MaxTime\":400,\"_TotalTime\":400,\"_TotalStep\":150,\"_MinStep\":150,\"_MaxStep\":150,\"_NullBackStep\":1,\"_HighScroe\":2000,\"_TotalScroe\":2000}")",
      "wait 1.2",
      "quit",
  };
  for (auto& l : seed) {
    std::string esc;
    for (char c : l) esc += c == '\'' ? std::string("'\\''") : std::string(1, c);
    l = esc;
  }
  ASSERT_EQ(gametest::RunFed(gametest::PrintfFeed(seed), "--data-dir " + dir.path.string()).status, 0);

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

  const json ace = game.Send("card " + std::to_string(kAce));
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
