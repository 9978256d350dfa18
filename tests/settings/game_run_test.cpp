// The real program, headless, driven as a player would: the settings button,
// the sound switch across a restart, the orientation lock and the turn of the
// phone, the language window re-texting the board, and the no-moves offer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

namespace {

using gametest::Of;
using gametest::Reply;
using gametest::TempDir;
using nlohmann::json;

// As a returning player: no launch prompt covers the board. The set-up
// line's reply is dropped, so the replies are the script's own.
std::vector<json> RunScript(std::vector<std::string> lines, const std::string& options) {
  // The preference goes in ahead of the script's own lines, so it is set before anything the
  // script waits for or clicks.
  lines.insert(lines.begin(), "prefs set AutoFirst 1");
  auto replies = gametest::RunScript(lines, options);
  // Dropping the set-up reply keeps the numbering simple: Reply(r, "prefs", 0) is the script's own
  // first "prefs". Erasing from an empty vector is undefined, hence the check for a run that gave
  // no replies.
  if (!replies.empty()) replies.erase(replies.begin());
  return replies;
}

// Runs given the same dir share one data directory, so a second run reads what the first one
// stored; that is how the tests stage a restart. A new TempDir gives a new player.
std::string Options(const TempDir& dir) { return "--lang en --draw lazy --data-dir '" + dir.path.string() + "'"; }

// An empty component accepts whatever component the window has. A window that is already closing
// counts as gone, so a check during its closing gives the same answer as one after it. A reply
// that is not an object gives false.
bool HasWindow(const json& windows, const std::string& name, const std::string& component = "") {
  if (!windows.is_object()) return false;
  for (const json& w : windows["windows"])
    if (w.value("window", "") == name && (component.empty() || w.value("component", "") == component) &&
        !w.value("closing", false))
      return true;
  return false;
}

// Sounds flagged as looping are left out, and an entry without the flag counts as an effect. A
// reply that is not an object counts as 0.
int Effects(const json& sounds) {
  int n = 0;
  if (sounds.is_object())
    for (const json& s : sounds["sounds"])
      if (!s.value("loop", false)) ++n;
  return n;
}

// The translation of a key in a locale file.
std::string Translation(const std::string& file, const std::string& key) {
  // The "=" is part of the match at the start of the line, so a key does not pick up a longer key
  // that begins with it. The first matching line wins; a missing file or key gives an empty
  // string.
  std::ifstream in(std::string(SPIDER_TEST_SOURCE_DIR) + "/assets/cfg/locales/" + file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "";
}

// Two runs share dir: the first turns the sound off and deals, the second must find the switch
// still off. In both, "sounds" is asked before and after the deal, so index 1 is the list that
// could hold the deal's effects.
TEST(SettingsGameRun, TheSoundSwitchSilencesTheNextDealAndSurvivesARestart) {
  TempDir dir;
  const auto first = RunScript(
      {"wait 6", "click Card01/_ButtonGroup/_Button_0", "wait 0.6", "windows", "find Set/scroller/sound/select",
       "click Set/scroller/sound/select", "find Set/scroller/sound/select", "key Escape", "wait 0.6", "ads finish",
       "wait 0.3", "sounds", "click Card01/_Dealer", "wait 1.5", "sounds", "state", "wait 1.2", "quit"},
      Options(dir));
  EXPECT_TRUE(HasWindow(Reply(first, "windows"), "Set", "Set")) << "the Settings button opens Set";
  // The default passed to value() is the opposite of the expected answer, so a reply without the
  // field fails the check. The other checks on flags below follow the same rule.
  EXPECT_TRUE(Reply(first, "find", 0).value("selected", false)) << "sound starts on";
  EXPECT_FALSE(Reply(first, "find", 1).value("selected", true));
  EXPECT_EQ(Reply(first, "ads").value("ended", ""), "interstitial") << "closing the settings shows an interstitial";
  EXPECT_EQ(Effects(Reply(first, "sounds", 1)), 0) << "the deal after the switch plays no effect";
  ASSERT_TRUE(Reply(first, "state").is_object());
  // A new game leaves 50 cards in the stock and a deal takes one for each of the ten columns: 50 -
  // 10 = 40.
  EXPECT_EQ(Reply(first, "state")["stock"].size(), 40u) << "the deal did happen";

  const auto second = RunScript({"wait 6", "prefs get _SoundValue", "click Card01/_ButtonGroup/_Button_0", "wait 0.6",
                                 "find Set/scroller/sound/select", "key Escape", "wait 0.6", "ads finish", "wait 0.3",
                                 "sounds", "click Card01/_Dealer", "wait 1.5", "sounds", "state", "quit"},
                                Options(dir));
  EXPECT_EQ(Reply(second, "prefs").value("value", -1), 0);
  EXPECT_FALSE(Reply(second, "find").value("selected", true)) << "the window shows the kept choice";
  EXPECT_EQ(Effects(Reply(second, "sounds", 1)), 0);
  // The second run starts from the saved 40, and its own deal leaves 30. A new game would have
  // shown 40 here, so this also proves the restore.
  EXPECT_EQ(Reply(second, "state")["stock"].size(), 30u) << "the restored game, dealt once more";

  // The check can see effects: with sound on, the same deal is heard.
  TempDir fresh;
  // A separate directory is needed because dir now holds the sound switched off. The deal and the
  // 1.5 s wait match the runs above.
  const auto control =
      RunScript({"wait 6", "sounds", "click Card01/_Dealer", "wait 1.5", "sounds", "quit"}, Options(fresh));
  EXPECT_GT(Effects(Reply(control, "sounds", 1)), 0);
}

TEST(SettingsGameRun, WithTheLockOffTheTurnedPhoneShowsTheLandscapeBoard) {
  TempDir dir;
  // The phone is turned once with the lock on, then back to portrait, because the paths that
  // follow name the portrait window Card01. After the lock is switched off the same turn is made
  // again, so the two "windows" replies differ by the lock alone.
  const auto r = RunScript(
      {"wait 6", "resize 1280x720", "wait 0.5", "windows", "resize 720x1280", "wait 0.5",
       "click Card01/_ButtonGroup/_Button_0", "wait 0.6", "click Set/scroller/lockScreen/select",
       "find Set/scroller/lockScreen/select", "resize 1280x720", "wait 0.5", "windows", "screen", "wait 1.2", "quit"},
      Options(dir));
  EXPECT_TRUE(HasWindow(Reply(r, "windows", 0), "Card01", "Card01")) << "locked: the board stays portrait";
  EXPECT_FALSE(Reply(r, "find").value("selected", true));
  const json after = Reply(r, "windows", 1);
  // The landscape board is a window with its own name, and HasWindow compares whole names, so
  // "_Card01" cannot be mistaken for "Card01".
  EXPECT_TRUE(HasWindow(after, "_Card01", "_Card01")) << after.dump();
  EXPECT_FALSE(HasWindow(after, "Set")) << "the turn closes the settings window";
  EXPECT_EQ(Reply(r, "screen").value("orientation", ""), "landscape");

  // The choice is kept: the next run turns too.
  const auto next =
      RunScript({"wait 6", "resize 1280x720", "wait 0.5", "windows", "prefs get _LockScreen", "quit"}, Options(dir));
  // This run never opens the settings, so the turn can only come from the value stored in dir.
  EXPECT_TRUE(HasWindow(Reply(next, "windows"), "_Card01", "_Card01"));
  EXPECT_EQ(Reply(next, "prefs").value("value", -1), 0);
}

TEST(SettingsGameRun, TheLanguageWindowReTextsTheBoard) {
  TempDir dir;
  // The first "find" runs in English; the three after the tap on "ja" read the board button, the
  // language row and the score without a restart or a wait in between.
  const auto r = RunScript(
      {"wait 6", "find Card01/_ButtonGroup/_Button_1", "click Card01/_ButtonGroup/_Button_0", "wait 0.6",
       "click Set/scroller/language", "wait 0.6", "click SetLanguage/list/ja", "find Card01/_ButtonGroup/_Button_1",
       "find Set/scroller/language/desc", "find Card01/_BtmPanel/score", "wait 1.2", "quit"},
      Options(dir));
  EXPECT_EQ(Reply(r, "find", 0).value("text", ""), "Themes");
  EXPECT_EQ(Reply(r, "find", 1).value("text", ""), Translation("ja", "主题"));
  EXPECT_EQ(Reply(r, "find", 2).value("text", ""), "日本語");
  const std::string score = Translation("ja", "分数 {0}");
  // The expected score is the text before the placeholder followed by 1000, the score of an
  // untouched board. Without a placeholder, substr would keep the whole string and the comparison
  // below would mean nothing.
  ASSERT_NE(score.find("{0}"), std::string::npos);
  EXPECT_EQ(Reply(r, "find", 3).value("text", ""), score.substr(0, score.find("{0}")) + "1000");
}

TEST(SettingsGameRun, TheHandAndTheClockSwitchesChangeTheBoardAtOnce) {
  TempDir dir;
  // The settings window is not closed before the second "board", so the changes must reach the
  // board behind an open window.
  const auto r = RunScript({"wait 6", "board", "find Card01/_BtmPanel/t2", "click Card01/_ButtonGroup/_Button_0",
                            "wait 0.6", "click Set/scroller/leftStatus/select", "click Set/scroller/showStatus/select",
                            "wait 0.3", "board", "find Card01/_BtmPanel/t2", "wait 1.2", "quit"},
                           Options(dir));
  EXPECT_EQ(Reply(r, "board", 0)["buttons"], json({0, 1, 2, 3, 4}));
  EXPECT_TRUE(Reply(r, "find", 0).value("visible", false));
  const json after = Reply(r, "board", 1);
  EXPECT_EQ(after["buttons"], json({4, 3, 2, 1, 0})) << "the left hand swaps the row while the window is open";
  // The defaults pull against the check: a missing value becomes 999 on the left side or 0 on the
  // right, and the comparison then fails.
  EXPECT_LT(after.value("dealerX", 999.0), Reply(r, "board", 0).value("dealerX", 0.0)) << "the stock moves left";
  EXPECT_FALSE(Reply(r, "find", 1).value("visible", true)) << "the clock hides";
}

// A restored game with the stock empty and no move: ten columns, each with
// one card face up on top, eight kings and two jacks (no queen to take them).
std::string NoMoveGame() {
  // The ids fit a numbering of four per rank and 52 per deck: 48 / 4 = 12 and 100 / 4 = 25 = 13 +
  // 12 give kings, 40 / 4 = 10 gives jacks. A king goes on no card, a jack needs a queen, and no
  // column is empty.
  std::vector<int> tops = {48, 49, 50, 51, 100, 101, 102, 103, 40, 41};
  std::vector<int> rest;
  for (int id = 0; id < 104; ++id)
    if (std::find(tops.begin(), tops.end(), id) == tops.end()) rest.push_back(id);
  json target = json::array();
  // Runs on across the columns, so no card is used twice: column 0 takes rest[0] to rest[9],
  // column 1 rest[10] to rest[19], and the last column ends at rest[93].
  std::size_t next = 0;
  for (int c = 0; c < 10; ++c) {
    const std::size_t down = c < 4 ? 10 : 9;  // 4 x 10 + 6 x 9 = 94 face down
    for (std::size_t k = 0; k < down; ++k)
      target.push_back({{"_id", rest[next++]}, {"_slot", c}, {"_show", false}, {"_status", 1}, {"_type", 2}});
    // Added after the column's face-down cards, so the open card is the last entry of its slot.
    target.push_back(
        {{"_id", tops[static_cast<std::size_t>(c)]}, {"_slot", c}, {"_show", true}, {"_status", 2}, {"_type", 2}});
  }
  return json{{"target", target}}.dump();
}

TEST(SettingsGameRun, TheHintWithNoMoveAndAnEmptyStockOpensTheNoMovesOffer) {
  TempDir dir;
  // NoMoveGame() is already JSON text. Wrapping it in json and dumping it again adds the quotes
  // and escapes the inner ones, so the command carries it as one string on one line.
  const std::string seed = "prefs set SuperCard01 " + json(NoMoveGame()).dump();
  RunScript({"wait 0.5", seed, "wait 1.2", "quit"}, Options(dir));
  // The key H asks for the hint. The wand button is read while the offer is open, since btn2
  // closes it and starts another game; index 1 of "windows" and "state" is what follows that
  // click.
  const auto r = RunScript({"wait 6", "state", "key H", "wait 0.6", "windows", "find new_game_magic/btn5",
                            "click new_game_magic/btn2", "wait 2", "windows", "state", "quit"},
                           Options(dir));
  const json before = Reply(r, "state");
  ASSERT_TRUE(before.is_object());
  ASSERT_TRUE(before["stock"].empty()) << "the saved game was restored";
  EXPECT_TRUE(HasWindow(Reply(r, "windows", 0), "new_game_magic")) << Reply(r, "windows", 0).dump();
  EXPECT_EQ(Reply(r, "find").value("text", ""), "Wand x10") << "a new player's wands";
  EXPECT_FALSE(HasWindow(Reply(r, "windows", 1), "new_game_magic"));
  EXPECT_EQ(Reply(r, "state", 1).value("dealKind", -1), 3) << "the winnable button dealt a winnable game";
  // A full stock shows a new deal, as the restored game had none left.
  EXPECT_EQ(Reply(r, "state", 1)["stock"].size(), 50u);
}

}  // namespace

namespace {

// The video theme through the real advertising: a skipped video leaves it
// locked, a watched one unlocks it, makes it current and shows the effect
// for 2 s; closing after the unlock shows an interstitial.
TEST(ThemeGameRun, AVideoThemeUnlocksOnlyForAWatchedVideo) {
  TempDir dir;
  // The "prefs" replies are the purchase flag after the skipped video, the same flag after the
  // watched one, and the current face. The two looks at the effect come about 0.5 s and 2.7 s
  // after the video ends, on either side of its 2 s.
  const auto r = RunScript({"wait 8",
                            "click Card01/_ButtonGroup/_Button_1",
                            "wait 0.6",
                            "windows",
                            "click ThemeWnd/list/theme3",
                            "wait 0.5",
                            "ads skip",
                            "wait 0.5",
                            "prefs get _ThemeBuy_3",
                            "wait 4",
                            "click ThemeWnd/list/theme3",
                            "wait 0.5",
                            "ads finish",
                            "wait 0.5",
                            "prefs get _ThemeBuy_3",
                            "prefs get _Card01FrontTheme",
                            "find ThemeWnd/Effect",
                            "wait 2.2",
                            "find ThemeWnd/Effect",
                            "find ThemeWnd/list/theme3/coin",
                            "key Escape",
                            "wait 0.6",
                            "windows",
                            "quit"},
                           Options(dir));
  EXPECT_TRUE(HasWindow(Reply(r, "windows", 0), "ThemeWnd")) << "the Themes button opens ThemeWnd";
  EXPECT_EQ(Reply(r, "ads", 0).value("ended", ""), "video");
  EXPECT_EQ(Reply(r, "prefs").value("value", -1), 0) << "a skipped video unlocks nothing";
  EXPECT_EQ(Reply(r, "ads", 1).value("ended", ""), "video");
  EXPECT_EQ(Reply(r, "prefs", 1).value("value", -1), 1);
  EXPECT_EQ(Reply(r, "prefs", 2).value("value", -1), 3) << "the unlocked theme is the current face";
  EXPECT_TRUE(Reply(r, "find", 0).value("visible", false)) << "the unlock effect";
  EXPECT_FALSE(Reply(r, "find", 1).value("visible", true)) << "gone after 2 s";
  EXPECT_FALSE(Reply(r, "find", 2).value("visible", true)) << "no badge on an unlocked theme";
  // No "ads finish" follows the Escape here, so the interstitial is still on screen when the
  // windows are listed.
  EXPECT_TRUE(HasWindow(Reply(r, "windows", 1), "HouseAd")) << "an interstitial after a change";
}

}  // namespace
