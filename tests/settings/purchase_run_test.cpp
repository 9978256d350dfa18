// The real program, headless: spending coins on a theme through the
// confirmation dialog, and on a wand pack when the last wand is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

namespace {

using gametest::Reply;
using gametest::RunScript;
using gametest::TempDir;
using nlohmann::json;

// A returning player: the first launch's guide would cover the board.
// Its reply is each run's first "prefs" reply.
const char* const kReturning = "prefs set AutoFirst 1";

// Seed() and the run after it must get the same dir, or the seeded values are not found.
std::string Options(const TempDir& dir) { return "--lang en --draw lazy --data-dir '" + dir.path.string() + "'"; }

// Values written by a short first run, read by the next as a player's own.
void Seed(const TempDir& dir, const std::vector<std::string>& sets) {
  // The values are set in a process of their own, so the run under test finds them in place when
  // it starts.
  std::vector<std::string> lines = {kReturning, "wait 0.5"};
  // Each entry is a key, a space and a value. Numbers are written bare; a string value must come
  // already quoted and escaped, as json(text).dump() gives it.
  for (const std::string& s : sets) lines.push_back("prefs set " + s);
  lines.push_back("wait 1.2");
  lines.push_back("quit");
  RunScript(lines, Options(dir));
}

// A window that is closing counts as gone, so the check after a purchase does not depend on the
// closing animation having ended.
bool HasWindow(const json& windows, const std::string& name) {
  if (!windows.is_object()) return false;
  for (const json& w : windows["windows"])
    if (w.value("window", "") == name && !w.value("closing", false)) return true;
  return false;
}

// Adds up the cards in the collected piles. A finished run is thirteen cards, so the total goes up
// in steps of 13.
std::size_t Collected(const json& state) {
  std::size_t n = 0;
  if (state.is_object())
    for (const json& pile : state["collect"]) n += pile.size();
  return n;
}

TEST(PurchaseGameRun, ACoinThemeIsPaidOnceThroughTheDialogAndTheTableRepaints) {
  TempDir dir;
  Seed(dir, {"ZephCoin 500"});
  // The click on btn2 turns the list to the table themes, whose choice is kept in _Card01Theme;
  // without it a tap in the list chooses a card face. Of the four "find" replies, the first and
  // the last read the table picture, before the purchase and after the window and the interstitial
  // are gone.
  const auto r = RunScript({kReturning,
                            "wait 6",
                            "find Card01/_BtmPanel/_Theme",
                            "click Card01/_ButtonGroup/_Button_1",
                            "wait 0.6",
                            "click ThemeWnd/btn2",
                            "wait 0.3",
                            "click ThemeWnd/list/theme2",
                            "wait 0.5",
                            "windows",
                            "find Tips/title",
                            "prefs get ZephCoin",
                            "click Tips/ok",
                            "wait 0.5",
                            "find ThemeWnd/_CoinBtn",
                            "prefs get ZephCoin",
                            "prefs get _Card01Theme",
                            "click ThemeWnd/list/theme2",
                            "wait 2.2",
                            "prefs get ZephCoin",
                            "key Escape",
                            "wait 0.6",
                            "ads finish",
                            "wait 0.3",
                            "find Card01/_BtmPanel/_Theme",
                            "wait 1.2",
                            "quit"},
                           Options(dir));
  EXPECT_TRUE(HasWindow(Reply(r, "windows"), "Tips")) << "a coin theme asks first";
  EXPECT_EQ(Reply(r, "find", 1).value("text", ""), "Spend 300 coins to buy this item?");
  EXPECT_EQ(Reply(r, "prefs", 1).value("value", -1), 500) << "nothing is spent before OK";
  EXPECT_EQ(Reply(r, "find", 2).value("text", ""), "200") << "the counter falls by the price";
  // 500 - 300 = 200, now in the store as well as on the counter.
  EXPECT_EQ(Reply(r, "prefs", 2).value("value", -1), 200);
  EXPECT_EQ(Reply(r, "prefs", 3).value("value", -1), 2) << "the bought table is chosen";
  EXPECT_EQ(Reply(r, "prefs", 4).value("value", -1), 200) << "a tap on the bought theme costs nothing more";
  EXPECT_EQ(Reply(r, "ads").value("ended", ""), "interstitial");
  const std::string before = Reply(r, "find", 0).value("url", ""), after = Reply(r, "find", 3).value("url", "");
  EXPECT_NE(before, after) << "the table behind the board repaints";
  // Two different pictures alone would not show that the right one came up; this ties the new one
  // to the table that was bought.
  EXPECT_NE(after.find("fengjingtu_3"), std::string::npos) << after;
}

// A restored game with the stock empty and every card in the columns, so a
// wand always finds a run.
std::string AllInColumns() {
  json target = json::array();
  // Cards go round the ten columns, and the last ten ids, 94 to 103, fall one to each: 94 in
  // column 4, 99 in column 9, 100 in column 0, 103 in column 3. Ids rise within a column, so the
  // open card is its last entry. Columns 0 to 3 hold 11 cards, the others 10.
  for (int id = 0; id < 104; ++id) {
    const int c = id % 10;
    const bool top = id >= 94;
    target.push_back({{"_id", id}, {"_slot", c}, {"_show", top}, {"_status", top ? 2 : 1}, {"_type", 2}});
  }
  return json{{"target", target}}.dump();
}

std::string PastFirstGames() {
  json d = json::object();
  // The names are the keys of the saved record and must keep this spelling.
  for (const char* k : {"_GameNumber", "_WinNuber", "_MinTime", "_MaxTime", "_TotalTime", "_TotalStep", "_MinStep",
                        "_MaxStep", "_NullBackStep", "_HighScroe", "_TotalScroe"})
    d[k] = 0;
  // Five games played takes the player out of the first games, where wands are unlimited and the
  // shop would not be needed.
  d["_GameNumber"] = 5;
  return d.dump();
}

TEST(PurchaseGameRun, TheLastWandThenABoughtPackRunsTheWand) {
  TempDir dir;
  // The first two values are JSON texts stored as strings, hence the second dump(). With no wands
  // in store, the game's free one is all the player has.
  Seed(dir, {"SuperCard01 " + json(AllInColumns()).dump(), "_Ds1 " + json(PastFirstGames()).dump(), "_MO_BANG 0",
             "ZephCoin 500"});
  // A wand's run flies its thirteen cards for up to about 4 s.
  const auto r = RunScript(
      {kReturning, "wait 6", "state", "click Card01/_Mobang", "wait 6", "state", "click Card01/_Mobang", "wait 0.6",
       "windows", "click MagicShopWnd/btn1/click", "wait 6", "state", "prefs get ZephCoin", "windows", "quit"},
      Options(dir));
  const json start = Reply(r, "state", 0);
  ASSERT_TRUE(start.is_object());
  // With unlimited wands the count would not fall and the checks below would lose their meaning,
  // so the test stops here.
  ASSERT_FALSE(start.value("unlimitedWands", true)) << "a player past the first games";
  EXPECT_EQ(start.value("wands", -1), 1) << "the free wand of the game is the last one";
  EXPECT_EQ(Collected(start), 0u);
  const json used = Reply(r, "state", 1);
  EXPECT_EQ(Collected(used), 13u) << "the last wand ran";
  EXPECT_EQ(used.value("wands", -1), 0);
  EXPECT_TRUE(HasWindow(Reply(r, "windows", 0), "MagicShopWnd")) << "no wand left: the wand shop";
  const json bought = Reply(r, "state", 2);
  EXPECT_EQ(Collected(bought), 26u) << "the bought pack runs the wand the player asked for";
  // 0 + 3 - 1 = 2. The script does not click the wand again after buying, so the purchase itself
  // must have run it.
  EXPECT_EQ(bought.value("wands", -1), 2) << "three bought, one used";
  // Index 0 is the reply to kReturning, so this is the coin count: 500 less 150 for the pack.
  EXPECT_EQ(Reply(r, "prefs", 1).value("value", -1), 350);
  EXPECT_FALSE(HasWindow(Reply(r, "windows", 1), "MagicShopWnd"));
}

}  // namespace
