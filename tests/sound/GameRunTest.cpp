// The real program, headless: the bridge's start-up with --inset, and the
// music with the effect switch kept across two runs on one data directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

using nlohmann::json;

namespace {

using gametest::Reply;
using gametest::RunScript;
using gametest::TempDir;

TEST(SoundGameRun, InsetAnswerRacesTheTimeout) {
  struct Case {
    const char* delay;
    int inset;
  };
  for (const Case& c : {Case{"0.05", 96}, Case{"0.3", 0}}) {
    SCOPED_TRACE(std::string("answer after ") + c.delay + " s");
    TempDir data;
    const auto replies = RunScript({"wait 0.5", "bridge", "quit"}, "--inset 96 --data-dir '" + data.path.string() + "'",
                                   std::string("SPIDER_INSET_DELAY=") + c.delay);
    const json bridge = Reply(replies, "bridge");
    ASSERT_TRUE(bridge.is_object()) << "no reply to bridge";
    EXPECT_EQ(bridge.value("isInitScreen", false), true);
    EXPECT_EQ(bridge.value("inset", -1), c.inset);
    EXPECT_GE(bridge.value("versionNum", -1), 0) << "the version answer arrived";
  }
}

TEST(SoundGameRun, MusicStartsAfterTheSplashAndTheSwitchIsKept) {
  TempDir data;
  const std::string options = "--data-dir '" + data.path.string() + "'";

  auto first = RunScript({"wait 3", "sounds", "prefs set _SoundValue 0", "wait 1.2", "quit"}, options);
  json sounds = Reply(first, "sounds");
  ASSERT_TRUE(sounds.is_object()) << "no reply to sounds";
  int music = 0;
  for (const json& s : sounds["sounds"]) {
    if (s.value("loop", false)) {
      ++music;
      EXPECT_EQ(s.value("name", ""), "背景音乐");
      EXPECT_EQ(s.value("volume", 0.0), 1.0);
    }
  }
  EXPECT_EQ(music, 1);

  auto second = RunScript({"wait 3", "prefs get _SoundValue", "sounds", "quit"}, options);
  const json stored = Reply(second, "prefs");
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored.value("value", -1), 0);
  sounds = Reply(second, "sounds");
  ASSERT_TRUE(sounds.is_object());
  music = 0;
  for (const json& s : sounds["sounds"]) {
    if (s.value("loop", false))
      ++music;
    else
      EXPECT_EQ(s.value("volume", 0.0), 0.0) << "an effect was heard with the switch off: " << s.dump();
  }
  EXPECT_EQ(music, 1) << "the music plays on with effects off";
}

}  // namespace
