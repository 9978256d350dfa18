/*
 * Checks the script commands that drive the game, at two levels. The AutomationRunner tests start
 * the real program, feed it lines from a shell command and read one JSON reply per command plus
 * the exit status. The AutomationRegistry tests call Execute inside the test process, where
 * handlers and key listeners can be watched directly. That registry and the input listeners are
 * shared state, so a test that registers something also removes it before its captured locals go
 * away.
 */
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"
#include "engine/Automation.h"
#include "engine/Input.h"
#include "engine/Time.h"

using nlohmann::json;

namespace {

using SpiderRun = gametest::GameRun;

// Runs the real program headless on a fresh data directory with the output of
// shell command `shellFeed` as its script.
SpiderRun RunSpider(const std::string& shellFeed, const std::string& options = "") {
  // Each run gets its own directory, held until RunFed has returned, so no saved state passes from
  // one run to the next.
  gametest::TempDir data;
  return gametest::RunFed(shellFeed, "--data-dir '" + data.path.string() + "' " + options);
}

TEST(AutomationRunner, OneReplyPerCommandAndErrorsMakeTheExitNonZero) {
  const SpiderRun run = RunSpider(gametest::PrintfFeed(
      {"wait 1", "# a comment", "", "bogus 1 2", "wait soon", "frames -1", "frames 3", "quit", "wait 5"}));
  // Nine lines go in and six replies come out: the comment, the empty line and the "wait 5" after
  // quit produce none.
  ASSERT_EQ(run.replies.size(), 6u);
  for (const auto& r : run.replies) ASSERT_TRUE(r.is_object()) << "not a JSON line";
  EXPECT_EQ(run.replies[0]["ok"], true);
  // One game second is 60 fixed frames, whatever the real time taken.
  EXPECT_EQ(run.replies[0]["frames"], 60);
  EXPECT_DOUBLE_EQ(run.replies[0]["time"].get<double>(), 1.0);
  EXPECT_EQ(run.replies[1]["ok"], false);
  EXPECT_EQ(run.replies[1]["error"], "unknown command: bogus");
  EXPECT_EQ(run.replies[2]["ok"], false);
  EXPECT_EQ(run.replies[3]["ok"], false);
  EXPECT_EQ(run.replies[4]["frames"], 3);
  EXPECT_EQ(run.replies[5]["cmd"], "quit");  // nothing after quit runs
  // A failed command does not stop the script, as "frames 3" still ran, but it is remembered in
  // the exit status.
  EXPECT_EQ(run.status, 1);
}

TEST(AutomationRunner, CleanScriptExitsZeroAndEndOfInputQuits) {
  const SpiderRun run = RunSpider(gametest::PrintfFeed({"frames 2", "screen"}), "--size 1080x2340 --inset 80");
  // The feed has no quit. The end of input closes the program without adding a reply of its own.
  ASSERT_EQ(run.replies.size(), 2u);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.replies[1]["width"], 1080);
  EXPECT_EQ(run.replies[1]["height"], 2340);
  EXPECT_EQ(run.replies[1]["orientation"], "portrait");
  EXPECT_EQ(run.replies[1]["inset"], 80);
}

TEST(AutomationRunner, HeadlessClockMovesOnlyWithTheScript) {
  // Real time passes between the commands; the game clock must not see it.
  const SpiderRun run = RunSpider("echo 'wait 0.5'; sleep 0.5; echo 'frames 0'; echo 'log'");
  ASSERT_EQ(run.replies.size(), 3u);
  EXPECT_DOUBLE_EQ(run.replies[0]["time"].get<double>(), 0.5);
  // "frames 0" advances nothing and just reports the clock, so the half second slept by the shell
  // would show up here.
  EXPECT_DOUBLE_EQ(run.replies[1]["time"].get<double>(), 0.5);
  EXPECT_TRUE(run.replies[2]["lines"].is_array());
}

TEST(AutomationRunner, BadOptionsAreRefused) {
  for (const char* opt : {"--size 12", "--size 0x5", "--inset -3", "--seed x", "--frobnicate"}) {
    const SpiderRun run = RunSpider("echo quit", opt);
    // Status 2 means the options were refused before any command was read, unlike 1 for a script
    // with failed commands.
    EXPECT_EQ(run.status, 2) << opt;
    EXPECT_TRUE(run.replies.empty()) << opt;
  }
}

// In-process: the registry and word splitting, without the program.
TEST(AutomationRegistry, GameCommandsQuotedWordsAndHandlerErrors) {
  std::vector<std::string> got;
  // The handler writes to got by reference, so it has to be unregistered before this test returns.
  engine::Automation::Register("echo", [&](const std::vector<std::string>& args) {
    got = args;
    if (args.empty()) throw engine::AutomationError("echo needs words");
    return json{{"count", args.size()}};
  });
  // The raw string holds a backslash and a t, which the word splitter turns into a real tab inside
  // the quotes. Quoted words stay whole, giving four arguments without the command name.
  json r = engine::Automation::Execute(R"(echo _Name "two words" "tab\there" plain)");
  EXPECT_EQ(r["ok"], true);
  EXPECT_EQ(r["count"], 4);
  EXPECT_EQ(got, (std::vector<std::string>{"_Name", "two words", "tab\there", "plain"}));
  r = engine::Automation::Execute("echo");
  EXPECT_EQ(r["ok"], false);
  EXPECT_EQ(r["error"], "echo needs words");
  r = engine::Automation::Execute(R"(echo "unterminated)");
  EXPECT_EQ(r["ok"], false);
  engine::Automation::Unregister("echo");
  EXPECT_EQ(engine::Automation::Execute("echo x")["ok"], false);
  // A blank line yields null instead of an object, so the caller can tell that there is nothing to
  // answer.
  EXPECT_TRUE(engine::Automation::Execute("   ").is_null());
}

TEST(AutomationRegistry, KeysCarryTheirModifiers) {
  std::vector<engine::KeyEvent> seen;
  const int id = engine::Input::SubscribeKey([&](const engine::KeyEvent& k) { seen.push_back(k); });
  struct Case {
    const char* line;
    int key;
    int mods;
  };
  // Letter case matters neither in the modifiers nor in the key. The last case needs quotes for
  // its space, and its plus sign belongs to the key name instead of joining a modifier.
  const Case cases[] = {
      {"key Z", SDLK_z, 0},
      {"key ctrl+Z", SDLK_z, KMOD_CTRL},
      {"key Ctrl+Shift+z", SDLK_z, KMOD_CTRL | KMOD_SHIFT},
      {"key cmd+D", SDLK_d, KMOD_GUI},
      {"key \"Keypad +\"", SDLK_KP_PLUS, 0},
  };
  for (const Case& c : cases) {
    seen.clear();
    const json r = engine::Automation::Execute(c.line);
    ASSERT_EQ(r["ok"], true) << c.line << ": " << r.dump();
    ASSERT_EQ(seen.size(), 2u) << c.line << ": pressed and released";
    EXPECT_EQ(seen[0].key, c.key) << c.line;
    EXPECT_EQ(seen[0].mods, c.mods) << c.line;
    EXPECT_TRUE(seen[0].down);
    EXPECT_FALSE(seen[1].down);
  }
  for (const char* bad : {"key ctrl+", "key nosuchkey", "key ctrl+nosuchkey"}) {
    seen.clear();
    EXPECT_EQ(engine::Automation::Execute(bad)["ok"], false) << bad;
    // A line that fails must send no event at all, not even a press for the part that was
    // understood.
    EXPECT_TRUE(seen.empty()) << bad;
  }
  engine::Input::Unsubscribe(id);
}

TEST(AutomationRegistry, WaitRunsFramesOfASixtieth) {
  // Frames run by earlier tests would otherwise be included in FrameCount. A quarter of a second
  // is 0.25 * 60 = 15 frames.
  engine::Time::Reset();
  const json r = engine::Automation::Execute("wait 0.25");
  EXPECT_EQ(r["frames"], 15);
  EXPECT_EQ(engine::Time::FrameCount(), 15);
  EXPECT_NEAR(engine::Time::DeltaTime(), 1.0 / 60, 1e-12);
}

}  // namespace
