// A celebration in the real program: turning the phone ends it the way a tap
// does, through the interstitial, and the win window follows once, in the
// new orientation.
#include <gtest/gtest.h>

#include <string>

#include "../reliability/GameProcess.h"

namespace {

using reliability::GameProcess;
using reliability::json;

int Count(const json& windows, const std::string& name) {
  int n = 0;
  for (const auto& w : windows.value("windows", json::array())) n += w.value("window", "") == name ? 1 : 0;
  return n;
}

}  // namespace

TEST(CelebrationRun, TurningThePhoneEndsItAsATapAndTheWinWindowFollowsOnce) {
  gametest::TempDir dir;
  GameProcess game({"--data-dir", dir.path.string(), "--seed", "5", "--size", "720x1280", "--draw", "lazy"});
  ASSERT_TRUE(game.Started());
  game.Send("prefs set _LockScreen 0");
  game.Send("wait 4");
  ASSERT_EQ(game.Send("celebration open 2").value("kind", 0), 2);
  game.Send("wait 1");
  json cel = game.Send("celebration");
  EXPECT_EQ(cel.value("kind", 0), 2);
  EXPECT_GT(cel.value("frames", 0), 50);
  game.Send("ads");  // forget earlier answers

  game.Send("resize 1280x720");
  game.Send("wait 0.5");
  cel = game.Send("celebration");
  EXPECT_EQ(cel.value("kind", -1), 0) << cel.dump();
  EXPECT_EQ(cel.value("layerCards", -1), 0);
  EXPECT_EQ(Count(game.Send("windows"), "AnimationWnd2"), 0);
  // The interstitial is asked for; shown or not, its answer opens the win window.
  json ads = game.Send("ads");
  if (ads.value("showing", json()).is_string()) {
    game.Send("ads finish");
    game.Send("wait 0.2");
    ads = game.Send("ads");
  }
  int interstitials = 0;
  for (const auto& a : ads.value("answers", json::array())) interstitials += a.value("kind", "") == "interstitial";
  EXPECT_EQ(interstitials, 1) << ads.dump().substr(0, 600);
  game.Send("wait 0.5");
  const json windows = game.Send("windows");
  EXPECT_EQ(Count(windows, "SuccessWnd"), 1) << windows.dump();
  EXPECT_EQ(game.Send("screen").value("orientation", ""), "landscape");
  game.Send("quit");
  EXPECT_EQ(game.Wait(), 0);
}
