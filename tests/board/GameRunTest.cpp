// The real program, headless: start-up through the splash and the loading
// window to the board, the saved game, turning the phone, the left-handed
// layout and the idle hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

using nlohmann::json;

namespace {

using gametest::Reply;
using gametest::TempDir;

// A small phone keeps the software drawing cheap.
const std::string kPhone = "--size 360x780 --seed 11";

// As a returning player: no launch prompt covers the board.
std::vector<json> RunGame(std::vector<std::string> lines, const std::string& options = kPhone) {
  // The line goes first so that it takes effect before the caller's first wait. Replies are looked
  // up by command name and position, so this extra command does not shift the indexes the tests
  // use for other commands.
  lines.insert(lines.begin(), "prefs set AutoFirst 1");
  return gametest::RunScript(lines, options);
}

// The last entry of the list is taken as the window on top. The key is checked before it is read,
// because reading an absent key of a const json is undefined; a reply without windows gives "",
// which equals no window name.
std::string TopWindow(const json& windows) {
  if (!windows.contains("windows") || windows["windows"].empty()) return "";
  return windows["windows"].back().value("window", "");
}

// Searches the whole list, so it also finds a window that lies under others. A reply without a
// list counts as not listed, so a negative check says something only next to a positive one on the
// same reply.
bool Listed(const json& windows, const std::string& name) {
  if (!windows.contains("windows")) return false;
  for (const json& w : windows["windows"])
    if (w.value("window", "") == name) return true;
  return false;
}

// The reply must hold "columns". On a new deal the sum is 54, which with the 50 stock cards makes
// the full 104.
int ColumnCards(const json& state) {
  int n = 0;
  for (const json& c : state["columns"]) n += static_cast<int>(c.size());
  return n;
}

// Ids of every column, top first.
std::vector<std::vector<int>> Columns(const json& state) {
  std::vector<std::vector<int>> out;
  for (const json& c : state["columns"]) {
    // The entry is opened before its cards are read, so an empty column keeps its place and a
    // comparison also notices a card that moved to another column.
    out.emplace_back();
    for (const json& card : c) out.back().push_back(card["id"].get<int>());
  }
  return out;
}

TEST(BoardStartUp, SplashThenLoadingThenANewWinnableDealAtTwoSeconds) {
  std::vector<std::string> lines;
  // The 28 steps of 0.25 s cover the first 7 s. Each step asks for windows and state right after
  // its wait, so reply i of all three commands describes the same moment.
  for (int i = 0; i < 28; ++i) {
    lines.push_back("wait 0.25");
    lines.push_back("windows");
    lines.push_back("state");
  }
  lines.insert(lines.end(), {"wait 1.5", "windows", "state", "board", "pos DEAL", "pos COLLECT -1", "log"});
  const auto replies = RunGame(lines);
  // A value of -1 means not seen yet, and only the first sighting is kept. Both times fall on 0.25
  // s samples, so their difference can be one sample out; the 0.3 allowed below accepts one step
  // but not two.
  double loadingAt = -1, startedAt = -1;
  bool splashSeen = false;
  for (int i = 0; i < 28; ++i) {
    const double t = Reply(replies, "wait", i).value("time", 0.0);
    const json w = Reply(replies, "windows", i);
    const json s = Reply(replies, "state", i);
    // This stands before the loading check so that a sample listing both windows still counts as a
    // sighting of the splash. Later samples no longer count.
    if (Listed(w, "SplashWnd") && loadingAt < 0) splashSeen = true;
    if (Listed(w, "LoadingWnd") && loadingAt < 0) loadingAt = t;
    if (s.value("_Start", false) && startedAt < 0) startedAt = t;
  }
  EXPECT_TRUE(splashSeen);
  ASSERT_GT(loadingAt, 0) << "the loading window never opened";
  ASSERT_GT(startedAt, 0) << "no game started";
  // Measured in steps of 0.25 s: the deal comes 2 s after the loading window.
  EXPECT_NEAR(startedAt - loadingAt, 2.0, 0.3);

  // The loop used replies 0 to 27, so index 28 is the one asked for after the closing wait of 1.5
  // s.
  const json windows = Reply(replies, "windows", 28);
  EXPECT_EQ(TopWindow(windows), "Card01");
  EXPECT_FALSE(Listed(windows, "LoadingWnd"));
  EXPECT_FALSE(Listed(windows, "SplashWnd"));
  const json state = Reply(replies, "state", 28);
  EXPECT_EQ(state.value("dealKind", -1), 3) << "a winnable deal";
  EXPECT_EQ(state["stock"].size(), 50u);
  EXPECT_EQ(ColumnCards(state), 54);
  EXPECT_FALSE(state.value("_IsTween", true)) << "the deal-in has ended";
  for (const json& c : state["columns"]) EXPECT_TRUE(c.back()["up"].get<bool>());

  const json board = Reply(replies, "board");
  EXPECT_EQ(board.value("window", ""), "Card01");
  EXPECT_EQ(board["buttons"], json::array({0, 1, 2, 3, 4}));
  // Both sides default to the same 0.0, so a reply without these values fails the strict
  // comparison instead of passing it.
  EXPECT_LT(board.value("collectX", 0.0), board.value("dealerX", 0.0)) << "collect left, stock right";
  EXPECT_LT(board.value("taskX", 0.0), board.value("wandX", 0.0));
  // One view for each of the 104 cards, including the stock cards whose views stay hidden.
  EXPECT_EQ(board.value("views", 0), 104);

  // The stock's top pile is the fifth one, at the right of the stock area;
  // the first collect place is at the left of the screen.
  const json deal = Reply(replies, "pos");
  const json collect = Reply(replies, "pos", 1);
  EXPECT_GT(deal.value("x", 0.0), 360.0);
  EXPECT_LT(collect.value("x", 999.0), 200.0);
  EXPECT_LT(deal.value("y", 999.0), 250.0);
}

TEST(BoardStartUp, CardViewsShowTheColumnsAndHideTheStock) {
  // Seeded: the same deal as every other run with this seed.
  const auto first = RunGame({"wait 7", "state"});
  const json state = Reply(first, "state");
  ASSERT_TRUE(state.contains("columns"));
  // Columns are listed top first: index 0 is the covered card under the others and back() is the
  // open card at the bottom.
  const int bottom = state["columns"][0].back()["id"].get<int>();
  const int top = state["columns"][0][0]["id"].get<int>();
  const int stock = state["stock"][0].get<int>();
  // A script is complete before its run starts, so ids learnt from a deal can only be used in a
  // second run. The shared seed makes them name the same cards there.
  const auto replies =
      RunGame({"wait 7", "card " + std::to_string(bottom), "card " + std::to_string(top),
               "card " + std::to_string(stock), "pos DESK_TOP 0 " + std::to_string(bottom), "pos DESK_TOP 0 -1"});
  const json b = Reply(replies, "card", 0), t = Reply(replies, "card", 1), s = Reply(replies, "card", 2);
  EXPECT_TRUE(b.value("visible", false));
  EXPECT_EQ(b.value("status", -1), 1) << "face up";
  EXPECT_TRUE(t.value("visible", false));
  EXPECT_EQ(t.value("status", -1), 0) << "face down";
  EXPECT_FALSE(s.value("visible", true)) << "stock cards are drawn by the stock view";
  // The bottom card lies five face-down steps (8 card units at 0.7) below the anchor.
  const json pb = Reply(replies, "pos", 0), pa = Reply(replies, "pos", 1);
  // The first column has five face-down cards above its open one, so the expected distance is 5 *
  // 8 * 0.7 = 28.
  EXPECT_NEAR(pb.value("y", 0.0) - pa.value("y", 0.0), 5 * 8 * 0.7, 0.01);
  // The card reply gives the top edge while the layout position is the card's centre, hence the
  // added half height.
  EXPECT_NEAR(b.value("y", 0.0) + b.value("height", 0.0) / 2, pb.value("y", 0.0), 0.5) << "drawn where laid out";
}

TEST(BoardSavedGame, TheNextRunShowsTheSameGame) {
  TempDir dir;
  const std::string opts = kPhone + " --data-dir " + dir.path.string();
  // Dealing a row makes the saved game differ from any untouched deal: the stock drops from 50 to
  // 40.
  const auto first = RunGame({"wait 7", "key D", "wait 3.5", "state"}, opts);
  const json before = Reply(first, "state");
  ASSERT_EQ(before["stock"].size(), 40u) << "one row dealt";
  // Another seed with the same data directory: a fresh deal here would have 50 stock cards in
  // another order, so equality can only come from the save. The directory object must outlive both
  // runs.
  const auto second =
      RunGame({"wait 7", "state", "windows"}, "--size 360x780 --seed 99 --data-dir " + dir.path.string());
  const json after = Reply(second, "state");
  EXPECT_EQ(after["stock"], before["stock"]);
  EXPECT_EQ(Columns(after), Columns(before));
  EXPECT_TRUE(after.value("_Start", false));
  EXPECT_EQ(TopWindow(Reply(second, "windows")), "Card01");
}

// A hint on show holds the board; the deal and undo keys end it first, as a
// touch does, instead of being refused while it plays.
TEST(BoardKeys, DealAndUndoKeysEndAHintOnShow) {
  // The pause of 0.1 s after each H is short enough for the hint to be still playing when the next
  // key arrives. The three state replies are taken during the first hint, after the deal and after
  // the undo.
  const auto replies = RunGame({"wait 7", "key H", "wait 0.1", "state", "key D", "wait 1.5", "state", "key H",
                                "wait 0.1", "key ctrl+Z", "wait 1.5", "state"});
  // Without this check the deal below could succeed simply because no hint was running.
  ASSERT_TRUE(Reply(replies, "state", 0).value("busy", false)) << "the hint holds the board";
  EXPECT_EQ(Reply(replies, "state", 1)["stock"].size(), 40u) << "dealt during the hint";
  EXPECT_EQ(Reply(replies, "state", 2)["stock"].size(), 50u) << "the deal undone during the next hint";
}

TEST(BoardTurn, LandscapeShowsTheSameGameScoreAndClock) {
  const auto replies = RunGame({"prefs set _LockScreen 0", "wait 7", "key D", "wait 1.5", "state", "resize 780x360",
                                "wait 0.6", "state", "board", "windows", "resize 360x780", "wait 0.6", "board"});
  const json before = Reply(replies, "state", 0), after = Reply(replies, "state", 1);
  ASSERT_TRUE(before.contains("columns"));
  EXPECT_EQ(Columns(after), Columns(before));
  EXPECT_EQ(after["stock"], before["stock"]);
  // The two defaults differ on purpose: if both replies lacked the score, equal defaults would
  // compare as equal. The moves are compared the same way.
  EXPECT_EQ(after.value("score", -1), before.value("score", -2));
  EXPECT_EQ(after.value("moves", -1), before.value("moves", -2));
  // The clock runs on during the 0.6 s between the replies and may pass one whole second, for
  // example from 12.7 to 13.3, which reads 12 and then 13. A restart at zero or a larger jump
  // fails.
  EXPECT_GE(after.value("seconds", -1), before.value("seconds", 0));
  EXPECT_LE(after.value("seconds", 99), before.value("seconds", 0) + 1);
  const json board = Reply(replies, "board", 0);
  // Each orientation has its own window, so the values compared above had to carry over from one
  // to the other.
  EXPECT_EQ(board.value("window", ""), "_Card01");
  EXPECT_TRUE(board.value("showing", false));
  EXPECT_EQ(Reply(replies, "board", 1).value("window", ""), "Card01");
}

TEST(BoardHand, LeftHandMirrorsTheButtonsAndAreas) {
  const auto replies = RunGame({"prefs set _LeftHand 1", "wait 7", "board"});
  const json board = Reply(replies, "board");
  // The exact reverse of the order the start-up test expects for the right-handed board.
  EXPECT_EQ(board["buttons"], json::array({4, 3, 2, 1, 0})) << "undo first, settings last";
  EXPECT_LT(board.value("wandX", 999.0), board.value("taskX", 0.0)) << "the wand on the left";
  EXPECT_LT(board.value("dealerX", 999.0), board.value("collectX", 0.0)) << "the stock on the left";
}

TEST(BoardIdle, AHintGlowsAfterFifteenSecondsAndATouchRemovesIt) {
  const auto replies =
      RunGame({"wait 7", "board", "wait 15.3", "board", "touch down 180 560", "touch up 180 560", "frames 2", "board"});
  const json calm = Reply(replies, "board", 0), idle = Reply(replies, "board", 1), touched = Reply(replies, "board", 2);
  EXPECT_FALSE(calm.value("idle", true));
  EXPECT_EQ(calm.value("glowing", -1), 0);
  EXPECT_TRUE(idle.value("idle", false));
  // A hint can point at cards or at the stock, so either glow is accepted. The calm reply above
  // shows that neither the idle state nor a card glow was there before the wait.
  EXPECT_TRUE(idle.value("glowing", 0) > 0 || idle.value("stockGlow", false)) << idle.dump();
  EXPECT_FALSE(touched.value("idle", true));
  EXPECT_EQ(touched.value("glowing", -1), 0);
  EXPECT_FALSE(touched.value("stockGlow", true));
}

// A tap on the stock clicks like every button and deals; the undo button is
// lit from the frame the deal is recorded and dimmed from the frame an undo
// has landed, not at its next once-a-second check.
TEST(BoardUndo, TheStockClicksAndTheUndoButtonFollowsEveryStepAtOnce) {
  // This run only finds out where to tap. Positions come in layout units and touches in pixels, so
  // the resize to the size already in use is sent for the scale in its reply.
  const auto where = RunGame({"wait 7", "pos DEAL", "resize 360x780"});
  const double scale = Reply(where, "resize").value("scale", 0.0);
  ASSERT_GT(scale, 0);
  const std::string x = std::to_string(int(Reply(where, "pos")["x"].get<double>() * scale));
  const std::string y = std::to_string(int(Reply(where, "pos")["y"].get<double>() * scale));

  const int frames = 60;
  std::vector<std::string> lines = {"wait 7", "board", "sounds", "touch down " + x + " " + y,
                                    "touch up " + x + " " + y};
  // State and board are read after every single frame, so a button that lags its state by even one
  // frame is caught.
  for (int i = 0; i < frames; ++i) lines.insert(lines.end(), {"frames 1", "state", "board"});
  lines.insert(lines.end(), {"sounds", "key ctrl+Z"});
  for (int i = 0; i < frames; ++i) lines.insert(lines.end(), {"frames 1", "state", "board"});
  const auto replies = RunGame(lines);

  EXPECT_EQ(Reply(replies, "board", 0).value("undo", -1), 1) << "nothing to undo on a new board";
  const json tapped = Reply(replies, "sounds", 1);
  std::vector<std::string> clips;
  // The two names looked for mean "common button" and "deal cards".
  for (const json& c : tapped["sounds"]) clips.push_back(c.value("name", ""));
  EXPECT_NE(std::find(clips.begin(), clips.end(), "通用按钮"), clips.end()) << tapped.dump();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "发牌"), clips.end()) << tapped.dump();

  int recorded = 0, undone = 0;
  // Frames 0 to 59 follow the tap and 60 to 119 follow the undo key. The board reply is one ahead
  // because one was already taken before the tap. An "undo" of 0 means lit and 1 means dimmed;
  // frames before the deal is recorded or while the undo is under way with depth 0 are not judged.
  for (int i = 0; i < 2 * frames; ++i) {
    const json state = Reply(replies, "state", i), board = Reply(replies, "board", i + 1);
    const int depth = state.value("undoDepth", -1);
    ASSERT_GE(depth, 0) << state.dump();
    if (depth > 0) {
      ++recorded;
      EXPECT_EQ(board.value("undo", -1), 0) << "frame " << i << ": the deal can be undone";
    } else if (i >= frames && !state.value("undoing", true)) {
      ++undone;
      EXPECT_EQ(board.value("undo", -1), 1) << "frame " << i << ": the undo has landed";
    }
  }
  // The first half can supply at most 60 such frames, so more than 60 requires the depth to stay
  // above zero for a while after the undo key.
  EXPECT_GT(recorded, frames) << "the deal was recorded at once and the undo took a while";
  EXPECT_GT(undone, frames / 2) << "the undo landed";
}

}  // namespace
