// `newgame`: a new deal in the running process, the way the game starts one,
// so a long run can play many deals in one process.
#include <gtest/gtest.h>

#include <string>

#include "Play.h"

namespace reliability {
namespace {

TEST(NewGame, EachKindDealsAFreshLegalGameWithTheSettingsSuits) {
  TempDir dir;
  GameProcess game(RunArgs(dir.path, 31, "180x320", {"--draw", "lazy"}));
  Table table{game};
  auto pos = table.WaitForBoard();
  ASSERT_TRUE(pos);
  ASSERT_TRUE(table.Deal());
  pos = table.Settle();
  ASSERT_TRUE(pos);
  ASSERT_GT(pos->undoDepth, 0);  // something the next deal must forget

  struct Case {
    const char* words;
    int color;  // the settings' suit choice before the deal (0 one, 1 two, 2 four)
    int kind, suits;
  };
  const Case cases[] = {
      {"newgame random", 2, 1, 4},
      {"newgame replay", 0, 4, 4},  // the last new deal again, in its own suits
      {"newgame", 1, 3, 2},         // winnable, as the game deals after loading
      {"newgame challenge", 2, 2, 1},
  };
  std::string lastNew;
  for (const Case& c : cases) {
    ASSERT_TRUE(game.Send("prefs set _CardColor " + std::to_string(c.color)).value("ok", false));
    const json r = game.Send(c.words);
    ASSERT_TRUE(r.value("ok", false)) << c.words << ": " << r.dump();
    game.Send("wait 1.5");
    const auto before = pos;
    pos = table.Settle();
    ASSERT_TRUE(pos) << c.words;
    EXPECT_EQ(Illegal(*pos), "") << c.words;
    EXPECT_TRUE(pos->started) << c.words;
    EXPECT_EQ(pos->stock.size(), 50u) << c.words;
    EXPECT_EQ(pos->undoDepth, 0) << c.words;
    EXPECT_EQ(pos->moves, 0) << c.words;
    EXPECT_EQ(pos->suits, c.suits) << c.words;
    EXPECT_EQ(game.Send("state").value("dealKind", -1), c.kind) << c.words;
    if (c.kind == 4)
      EXPECT_EQ(LayoutKey(*pos), lastNew) << "a replay deals the last new deal";
    else
      EXPECT_NE(LayoutKey(*pos), LayoutKey(*before)) << c.words << " dealt the same cards";
    lastNew = LayoutKey(*pos);
    // The new deal plays: a row from the stock is dealt and can be undone.
    ASSERT_TRUE(table.Deal());
    pos = table.Settle();
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->stock.size(), 40u) << c.words;
    EXPECT_EQ(pos->undoDepth, 1) << c.words;
  }

  for (const char* bad : {"newgame sometimes", "newgame random now"}) {
    const json r = game.Send(bad);
    EXPECT_FALSE(r.value("ok", true)) << bad;
    EXPECT_FALSE(r.value("error", "").empty()) << bad;
  }
  game.Send("quit");
  EXPECT_EQ(game.Wait(), 1);  // the refused commands make the exit status 1
}

}  // namespace
}  // namespace reliability
