// `--draw lazy`: headless frames that skip the drawing must leave the game
// exactly where drawing frames leave it, and a screenshot must show the very
// same pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../common/GameProcess.h"
#include "engine/App.h"

namespace {

using gametest::json;

TEST(DrawMode, OptionIsHeadlessOnlyAndNamesItsMode) {
  struct Case {
    std::vector<std::string> args;
    bool ok, lazy;
  };
  const Case cases[] = {
      {{"--headless"}, true, false},
      {{"--headless", "--draw", "always"}, true, false},
      {{"--headless", "--draw", "lazy"}, true, true},
      {{"--draw", "always"}, true, false},
      {{"--draw", "lazy"}, false, false},  // a window is looked at
      {{"--headless", "--draw", "sometimes"}, false, false},
      {{"--headless", "--draw"}, false, false},
  };
  for (const Case& c : cases) {
    std::string all;
    for (const auto& a : c.args) all += a + " ";
    engine::Options o;
    std::string error;
    EXPECT_EQ(engine::ParseOptions(c.args, o, error), c.ok) << all;
    if (c.ok) {
      EXPECT_EQ(o.lazyDraw, c.lazy) << all;
    } else {
      EXPECT_FALSE(error.empty()) << all;
    }
  }
}

std::string Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same play in both modes: after the first deal, mid-flight of a tap,
// mid-deal from the stock, just after a turn of the phone and settled again.
TEST(DrawMode, LazyFramesPlayAndPictureTheSameAsDrawnOnes) {
  gametest::TempDir dir;
  std::vector<json> states[2];
  std::vector<std::string> pictures[2];
  const char* const modes[] = {"always", "lazy"};
  for (int m = 0; m < 2; ++m) {
    const std::string shot = (dir.path / (std::string(modes[m]) + "-")).string();
    // A returning player: no launch prompt covers the board.
    const std::vector<std::string> lines = {"prefs set AutoFirst 1",
                                            "wait 6",
                                            "state",
                                            "screenshot " + shot + "1.png",
                                            "tap 360 900",
                                            "frames 5",
                                            "state",
                                            "screenshot " + shot + "2.png",
                                            "tap 653 120",
                                            "frames 20",
                                            "state",
                                            "screenshot " + shot + "3.png",
                                            "resize 320x180",
                                            "frames 3",
                                            "screenshot " + shot + "4.png",
                                            "wait 2",
                                            "state",
                                            "screenshot " + shot + "5.png"};
    gametest::TempDir data;
    const auto replies = gametest::RunScript(
        lines, "--data-dir '" + data.path.string() + "' --seed 5 --lang en --size 180x320 --draw " + modes[m]);
    states[m] = gametest::Of(replies, "state");
    ASSERT_EQ(states[m].size(), 4u) << modes[m];
    for (const json& s : states[m]) ASSERT_TRUE(s.value("ok", false)) << s.dump();
    for (int i = 1; i <= 5; ++i) {
      pictures[m].push_back(Bytes(shot + std::to_string(i) + ".png"));
      ASSERT_FALSE(pictures[m].back().empty()) << modes[m] << " picture " << i;
    }
  }
  // The stock dealt a row between the pictures, so they prove something.
  EXPECT_NE(states[0][1]["columns"], states[0][2]["columns"]);
  EXPECT_NE(pictures[0][1], pictures[0][2]);
  for (size_t i = 0; i < states[0].size(); ++i) EXPECT_EQ(states[0][i], states[1][i]) << "state " << i;
  for (size_t i = 0; i < pictures[0].size(); ++i) EXPECT_TRUE(pictures[0][i] == pictures[1][i]) << "picture " << i + 1;
}

}  // namespace
