// The winning line through the real binary: a fresh start deals a certified
// winnable deal, `solve` answers "win" with its line, and playing that line
// move by move through automation (drags from the board as it is drawn, the
// stock tapped for a deal) wins the game. After every move `solve` still
// answers "win" with the rest of the line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Board.h"
#include "Play.h"

namespace reliability {
namespace {

TEST(SolveThroughTheBinary, FollowingTheWinningLineWinsAFreshWinnableDeal) {
  TempDir dir;
  GameProcess game(RunArgs(dir.path, 31, "180x320", {"--draw", "lazy"}));
  Table table{game};
  auto pos = table.WaitForBoard();
  ASSERT_TRUE(pos);

  const json first = game.Send("solve");
  ASSERT_TRUE(first.value("ok", false)) << first.dump();
  EXPECT_EQ(first.value("result", ""), "win") << first.dump();
  EXPECT_TRUE(first.value("certified", false));
  std::vector<LineMove> line = LineOf(first);
  ASSERT_FALSE(line.empty());

  size_t played = 0;
  while (!line.empty() && played < 600) {
    const LineMove m = line.front();
    SCOPED_TRACE("move " + std::to_string(played));
    std::string why;
    pos = PlayLineMove(table, *pos, m, &why);
    ASSERT_TRUE(pos) << why;
    ASSERT_EQ(Illegal(*pos), "");
    ++played;
    if (pos->Collected() == 8) break;
    // The rest of the line is still known from here.
    const json next = game.Send("solve");
    ASSERT_EQ(next.value("result", ""), "win") << next.dump();
    line = LineOf(next);
  }
  game.Send("wait 1");
  const json state = game.Send("state");
  std::printf("[ figures  ] winning line of %zu moves played\n", played);
  EXPECT_TRUE(state.value("_Success", false)) << "played " << played << " moves";
  game.Send("quit");
  game.Wait();
}

}  // namespace
}  // namespace reliability
