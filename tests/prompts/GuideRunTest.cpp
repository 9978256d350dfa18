// The first launch through the real program: the guide opens by itself a few
// seconds after the board, and its start button deals a winnable game.
#include <gtest/gtest.h>

#include "../common/GameProcess.h"

namespace {

using gametest::Of;
using gametest::Reply;
using gametest::RunScript;
using gametest::TempDir;
using nlohmann::json;

// The defaults make a reply without a window list count as "not listed" instead of throwing. A
// test that expects a window to be absent should therefore check the reply itself as well.
bool Listed(const json& windows, const std::string& name) {
  for (const json& w : windows.value("windows", json::array()))
    if (w.value("window", "") == name) return true;
  return false;
}

TEST(GuideRun, AFreshInstallOpensTheGuideAndItsStartButtonDealsAWinnableGame) {
  TempDir data;
  std::vector<std::string> lines;
  // Polls for 8 s in steps of 0.25 s, because the guide opens by itself at a moment the script
  // cannot know. This produces window lists 0 to 31, so the list asked for after the start button
  // is number 32.
  for (int i = 0; i < 32; ++i) lines.insert(lines.end(), {"wait 0.25", "windows"});
  lines.insert(lines.end(), {"state", "click RuleWnd/right", "wait 0.5", "click RuleWnd/play", "wait 1.5", "windows",
                             "state", "prefs get RUNE_START_GAME", "prefs get AutoFirst", "quit"});
  const auto replies = RunScript(lines, "--draw lazy --size 360x640 --seed 3 --data-dir " + data.path.string());
  // Stays at -1 until the first list that shows the guide, then takes the program's time from the
  // wait just before that list, which also ends the loop.
  double openedAt = -1;
  for (int i = 0; i < 32 && openedAt < 0; ++i)
    if (Listed(Reply(replies, "windows", i), "RuleWnd")) openedAt = Reply(replies, "wait", i).value("time", 0.0);
  ASSERT_GT(openedAt, 0) << "no guide within 8 s";
  EXPECT_LE(openedAt, 8.0);
  const json before = Reply(replies, "state", 0);
  // Click 0 turned a page and click 1 is the start button, so this is the reply that the rest of
  // the test depends on.
  ASSERT_TRUE(Reply(replies, "click", 1).value("ok", false)) << Reply(replies, "click", 1).dump();
  const json after = Reply(replies, "state", 1);
  EXPECT_FALSE(Listed(Reply(replies, "windows", 32), "RuleWnd"));
  EXPECT_TRUE(after.value("_Start", false));
  EXPECT_EQ(after.value("dealKind", -1), 3) << "a winnable deal";
  EXPECT_EQ(after.value("undoDepth", -1), 0);
  // Spider is played with 104 cards. A fresh deal lays out 54 and leaves 50 in the stock, so
  // together with the empty undo list this shows an untouched game.
  EXPECT_EQ(after["stock"].size(), 50u);
  EXPECT_NE(after["columns"], before["columns"]) << "a new deal, not the one under the guide";
  EXPECT_EQ(Reply(replies, "prefs", 0).value("value", 0), 1);
  EXPECT_EQ(Reply(replies, "prefs", 1).value("value", 0), 1);

  // The next launch shows no prompt.
  const auto again =
      RunScript({"wait 9", "windows", "quit"}, "--draw lazy --size 360x640 --seed 3 --data-dir " + data.path.string());
  const json w = Reply(again, "windows");
  // The three checks below would also pass on a reply without a list, so the list has to be there
  // first.
  ASSERT_TRUE(w.contains("windows"));
  EXPECT_FALSE(Listed(w, "RuleWnd"));
  EXPECT_FALSE(Listed(w, "GoodWnd"));
  EXPECT_FALSE(Listed(w, "ShareFriendWnd"));
}

TEST(GuideRun, TheGuideTurnsWithThePhoneAndKeepsItsPage) {
  // Two clicks on the right arrow lead from the first page to the third before the window is
  // turned from 360x640 to 640x360. The guide is then inspected without being closed.
  const auto replies = RunScript(
      {"prefs set _LockScreen 0", "wait 8", "click RuleWnd/right", "click RuleWnd/right", "wait 0.5", "resize 640x360",
       "wait 1", "windows", "find _RuleWnd/play", "find _RuleWnd/d2", "state", "prefs get RUNE_START_GAME", "quit"},
      "--draw lazy --size 360x640 --seed 3");
  const json w = Reply(replies, "windows");
  ASSERT_TRUE(Listed(w, "RuleWnd")) << w.dump();
  for (const json& win : w["windows"]) {
    if (win.value("window", "") == "RuleWnd") {
      // The window keeps its name but is now built from the component with the underscore, so
      // turning swaps the layout instead of stretching the old one.
      EXPECT_EQ(win.value("component", ""), "_RuleWnd");
    }
  }
  EXPECT_TRUE(Reply(replies, "find").value("visible", false)) << "the guide face";
  // The page dots: the third page is the one shown.
  EXPECT_TRUE(Reply(replies, "find", 1).value("visible", false));
  EXPECT_EQ(Reply(replies, "state").value("dealKind", -1), 3) << "turning deals nothing new";
  // The flag is still 0, so turning did not pass for closing the guide or pressing start. The
  // default of -1 tells a missing answer from a real 0.
  EXPECT_EQ(Reply(replies, "prefs").value("value", -1), 0);
}

}  // namespace
