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

struct LineMove {
  bool deal = false;
  int from = -1, to = -1, count = 0;
};

std::vector<LineMove> LineOf(const json& reply) {
  std::vector<LineMove> out;
  for (const json& m : reply.value("moves", json::array())) {
    LineMove lm;
    lm.deal = m.value("deal", false);
    lm.from = m.value("from", -1);
    lm.to = m.value("to", -1);
    lm.count = m.value("count", 0);
    out.push_back(lm);
  }
  return out;
}

// The game drops a dragged run on the first column under the run's left
// edge; the drag grabs near the card's left edge and lets go near the far
// edge of the target's span (as the winning player of WinTest does).
bool DragRun(GameProcess& game, const Position& p, const LineMove& m) {
  const auto& src = p.columns[static_cast<size_t>(m.from)];
  const json from = game.Send("card " + std::to_string(src[src.size() - static_cast<size_t>(m.count)].id));
  if (!from.value("view", false)) return false;
  const double width = from.value("width", 0.0);
  const double grab = 6, x1 = from.value("x", 0.0) + grab, y1 = from.value("y", 0.0) + 12;
  double left, top;
  const auto& dst = p.columns[static_cast<size_t>(m.to)];
  if (dst.empty()) {
    const json at = game.Send("pos DESK_TOP " + std::to_string(m.to));
    left = at.value("x", 0.0) - width / 2;
    top = at.value("y", 0.0) - from.value("height", 0.0) / 2;
  } else {
    const json at = game.Send("card " + std::to_string(dst.back().id));
    if (!at.value("view", false)) return false;
    left = at.value("x", 0.0);
    top = at.value("y", 0.0) + 20;
  }
  const double x2 = grab + (left > from.value("x", 0.0) ? left + width - 10 : left + 10), y2 = top + 12;
  return game
      .Send("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
            std::to_string(y2) + " 0.3")
      .value("ok", false);
}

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
    const Position before = *pos;
    bool sent = false;
    for (int attempt = 0; attempt < 3 && !sent; ++attempt) {
      if (m.deal) {
        ASSERT_TRUE(table.Deal());
      } else {
        ASSERT_GE(m.from, 0);
        ASSERT_LE(static_cast<size_t>(m.count), before.columns[static_cast<size_t>(m.from)].size());
        ASSERT_TRUE(DragRun(game, before, m));
      }
      pos = table.Settle();
      ASSERT_TRUE(pos);
      sent = !pos->SameLayout(before);
      if (!sent) game.Send("wait 0.25");
    }
    ASSERT_TRUE(sent) << "the board refused the line's move";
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
