// The real program, headless: the ads link and load on the virtual clock, a
// video request ends in exactly one answer, banners follow the board, and the
// launch count grows by one per run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/GameProcess.h"

namespace {

using gametest::json;

// Copies the replies whose cmd matches, in script order, so position n in the result is the n-th
// such command in the script. The is_object test comes first because value() throws on any other
// JSON type.
std::vector<json> Of(const std::vector<json>& replies, const std::string& cmd) {
  std::vector<json> out;
  for (const json& r : replies)
    if (r.is_object() && r.value("cmd", "") == cmd) out.push_back(r);
  return out;
}

// Needs a reply that carries a units array. A unit name missing from it counts as not loaded, and
// one loaded entry with the name is enough.
bool HasLoaded(const json& ads, const std::string& unit) {
  for (const json& u : ads["units"])
    if (u["unit"] == unit && u["loaded"].get<bool>()) return true;
  return false;
}

TEST(AdsRun, VideosAnswerOnceBannersFollowTheBoardLaunchesAreCounted) {
  // Both runs share this directory through options, so it must outlive the second run, which
  // expects the launch count left behind by the first.
  gametest::TempDir dir;
  const std::string options = "--draw lazy --size 720x1280 --seed 7 --data-dir '" + dir.path.string() + "'";
  // A returning player: no launch prompt covers the board.
  const auto first = gametest::RunScript({"prefs set AutoFirst 1",
                                          "wait 8",
                                          "ads",  // linked and loaded
                                          "ads request video",
                                          "wait 0.5",
                                          "ads",
                                          "windows",
                                          "ads finish",
                                          "wait 0.5",
                                          "ads",  // watched
                                          "ads request video",
                                          "wait 0.5",
                                          "ads skip",
                                          "wait 0.5",
                                          "ads",  // closed early
                                          "wait 17",
                                          "windows",
                                          "ads",  // the idle board wants a banner
                                          "ads request interstitial",
                                          "wait 1",
                                          "key Escape",
                                          "ads",
                                          "wait 2.5",
                                          "key Escape",
                                          "wait 0.5",
                                          "ads",
                                          "bridge",
                                          "log",
                                          "quit"},
                                         options);
  // Stops at the first failed command, before the fixed positions below are read. A reply without
  // an ok field counts as failed.
  for (const json& r : first) ASSERT_TRUE(r.value("ok", false)) << r.dump();
  // Subcommands answer under the same cmd as plain "ads", so they take positions too: 0 is the
  // first state, 1 the video request, 2 the state during it, 3 the finish, 4 the state after.
  // Adding an "ads" line to the script shifts every later index.
  const auto ads = Of(first, "ads");
  ASSERT_EQ(ads.size(), 12u);

  const json& start = ads[0];
  EXPECT_TRUE(start["linked"].get<bool>());
  EXPECT_EQ(start["consent"], 1) << "the desktop answers non-personalised";
  // Either video unit will do; the test does not depend on which one fills first.
  EXPECT_TRUE(HasLoaded(start, "video1") || HasLoaded(start, "video2")) << start.dump();

  // The number handed out with the request is what ties the later answer to it.
  const int watched = ads[1]["request"].get<int>();
  EXPECT_EQ(ads[2]["showing"], "video");
  const auto windows = Of(first, "windows");
  // The first windows reply is taken while the video shows. back() on an empty array is undefined,
  // hence the assertion ahead of it.
  ASSERT_FALSE(windows[0]["windows"].empty());
  EXPECT_EQ(windows[0]["windows"].back()["window"], "HouseAd") << "the ad is a window over the game";
  EXPECT_EQ(windows[0]["windows"].back()["banner"], 0);
  EXPECT_EQ(ads[3]["ended"], "video");
  EXPECT_EQ(ads[4]["showing"], nullptr);
  // Exactly one entry, so neither a lost nor a doubled answer passes.
  ASSERT_EQ(ads[4]["answers"].size(), 1u) << ads[4].dump();
  EXPECT_EQ(ads[4]["answers"][0], (json{{"request", watched}, {"kind", "video"}, {"answer", true}}));
  EXPECT_EQ(ads[4]["videosWatched"], 1);

  // Position 5 is the second video request, 6 the skip and 7 the state after it.
  const int skipped = ads[5]["request"].get<int>();
  EXPECT_GT(skipped, watched);
  // Still one entry although two videos have been answered by now: the answer already seen at
  // position 4 is not listed again.
  ASSERT_EQ(ads[7]["answers"].size(), 1u) << ads[7].dump();
  EXPECT_EQ(ads[7]["answers"][0], (json{{"request", skipped}, {"kind", "video"}, {"answer", false}}));
  // A skipped video is answered with false and leaves the count of watched ones at 1.
  EXPECT_EQ(ads[7]["videosWatched"], 1);

  // The idle board asks for the bottom banner: a strip across the bottom.
  EXPECT_EQ(windows[1]["windows"].back()["window"], "Card01");
  // The value was 0 while the video was up and is 4 on the idle board.
  EXPECT_EQ(windows[1]["windows"].back()["banner"], 4);
  const json& banners = ads[8]["banners"];
  ASSERT_EQ(banners.size(), 1u) << ads[8].dump();
  EXPECT_EQ(banners[0]["banner"], "bottom");
  EXPECT_DOUBLE_EQ(banners[0]["width"].get<double>(), 720.0);
  // Top plus height must equal the screen height of 1280 given in the options, which puts the
  // strip's lower edge exactly on the screen's.
  EXPECT_DOUBLE_EQ(banners[0]["y"].get<double>() + banners[0]["height"].get<double>(), 1280.0);
  EXPECT_TRUE(ads[8]["answers"].empty()) << "no answer twice";

  // Escape does not close an interstitial before its 3 s; after, it does.
  const int inter = ads[9]["request"].get<int>();
  // The first Escape comes 1 s after the request and leaves the ad open with no answer yet. The
  // second comes 2.5 s later, at about 3.5 s, past the limit.
  EXPECT_EQ(ads[10]["showing"], "interstitial");
  EXPECT_TRUE(ads[10]["answers"].empty());
  EXPECT_EQ(ads[11]["showing"], nullptr);
  ASSERT_EQ(ads[11]["answers"].size(), 1u) << ads[11].dump();
  // Closing an interstitial with Escape still answers true, unlike a skipped video.
  EXPECT_EQ(ads[11]["answers"][0], (json{{"request", inter}, {"kind", "interstitial"}, {"answer", true}}));

  EXPECT_EQ(Of(first, "bridge")[0]["openScreenNum"], 1);
  int noHandler = 0;
  const auto logs = Of(first, "log");
  ASSERT_EQ(logs.size(), 1u);
  // Each comparison adds 1 for a line that contains the text and 0 otherwise, so the sum is the
  // number of such lines.
  for (const json& line : logs[0]["lines"])
    noHandler += line["message"].get<std::string>().find("AdsPos has no handler") != std::string::npos;
  EXPECT_LE(noHandler, 1) << "at most the one report before the ads exist";

  // A second launch: nothing ever loads, so an interstitial is refused at once.
  const auto second = gametest::RunScript({"wait 1.2", "ads fill primary off", "ads fill mediation off", "wait 6",
                                           "ads request interstitial", "ads", "bridge", "quit"},
                                          options);
  // The second run has its own positions: 0 and 1 are the two fill switches, 2 the request and 3
  // the state read straight after it.
  for (const json& r : second) ASSERT_TRUE(r.value("ok", false)) << r.dump();
  const auto ads2 = Of(second, "ads");
  ASSERT_EQ(ads2.size(), 4u);
  // No wait stands between the request and this state, so the refusal has to be there already.
  const json& refused = ads2[3];
  EXPECT_EQ(refused["showing"], nullptr);
  ASSERT_EQ(refused["answers"].size(), 1u) << refused.dump();
  EXPECT_EQ(refused["answers"][0],
            (json{{"request", ads2[2]["request"]}, {"kind", "interstitial"}, {"answer", false}}));
  // The first run reported 1 from the same data directory, so this also shows that the count
  // survives a restart.
  EXPECT_EQ(Of(second, "bridge")[0]["openScreenNum"], 2) << "one more launch";
  EXPECT_FALSE(Of(second, "bridge")[0]["adOpen"].get<bool>()) << "no app-open ad on the first three launches";
}

}  // namespace
