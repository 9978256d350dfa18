// The platform services through the real program, headless, with the reports
// going to a server on the loopback address.
#include <gtest/gtest.h>

#include "../common/GameProcess.h"
#include "../common/LoopbackServer.h"

namespace {

using gametest::LoopbackServer;
using gametest::Reply;
using gametest::RunScript;
using gametest::TempDir;
using nlohmann::json;

// Splits at the bars and keeps empty fields: "a||b" gives three, and an empty record gives one
// empty field. A usage record of seven fields therefore has six bars, even if some values are
// blank.
std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> out(1);
  for (char c : record) {
    if (c == '|')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

TEST(ServicesRun, AFreshStartSendsOneUsageRecordWithOneLaunch) {
  LoopbackServer server;
  // Both runs use this directory. The second start can find the install id and the launch count of
  // the first one nowhere else.
  TempDir data;
  const auto replies = RunScript({"wait 3", "quit"}, "--draw lazy --data-dir " + data.path.string(),
                                 "SPIDER_USAGE_URL=" + server.Url("/index.php/api/index/index2"));
  // An answer to the last command shows that the program got through the script; a crash on the
  // way would fail here rather than as a missing request.
  ASSERT_FALSE(Reply(replies, "quit").is_null());
  ASSERT_EQ(server.WaitFor(1, 2), 1u);
  const std::string target = server.Targets()[0];
  EXPECT_EQ(target.rfind("/index.php/api/index/index2?log=", 0), 0u) << target;
  const auto f = Fields(LoopbackServer::Query(target, "log"));
  ASSERT_EQ(f.size(), 7u) << target;
  EXPECT_EQ(f[0].size(), 32u) << "the random install id";
  EXPECT_EQ(f[1], "1");
  EXPECT_EQ(f[2].size(), 10u);  // yyyy-MM-dd
  EXPECT_EQ(f[4], "0");
  EXPECT_EQ(f[6], SPIDER_VERSION);

  // The next start of the same day counts 2.
  RunScript({"wait 3", "quit"}, "--draw lazy --data-dir " + data.path.string(), "SPIDER_USAGE_URL=" + server.Url("/u"));
  // The same server takes both runs, so 2 is the total. The first request had arrived before the
  // second run began, which makes index 1 the record of the second start.
  ASSERT_EQ(server.WaitFor(2, 2), 2u);
  const auto g = Fields(LoopbackServer::Query(server.Targets()[1], "log"));
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(g[0], f[0]);
  EXPECT_EQ(g[1], "2");
}

TEST(ServicesRun, ALoggedErrorArrivesPercentEncoded) {
  LoopbackServer server;
  // Damaged statistics are logged as an error when the game reads them.
  const auto replies = RunScript({R"(prefs set _Ds2 "{broken & 50%?")", "wait 4", "quit"}, "--draw lazy",
                                 "SPIDER_ERROR_URL=" + server.Url("/php/public/"));
  ASSERT_FALSE(Reply(replies, "quit").is_null());
  // Other errors may be reported in the same run, so at least one request is required instead of
  // exactly one. The loop picks those that name the damaged key, and found makes sure that it
  // checked something.
  ASSERT_GE(server.WaitFor(1, 2), 1u);
  bool found = false;
  for (const auto& t : server.Targets()) {
    const std::string log = LoopbackServer::Query(t, "log");
    if (log.find("_Ds2") == std::string::npos) continue;
    found = true;
    EXPECT_EQ(log.rfind("Error: ", 0), 0u) << log;
    EXPECT_NE(log.find("\nstack trace: "), std::string::npos);
    // Every character that means something in a query went encoded.
    const std::string raw = t.substr(t.find("log=") + 4);
    // raw runs to the end of the target, so it also contains the "&" in front of apkName and the
    // "%" of the escapes. Those two are left out of the search; the other characters must not
    // appear.
    for (char c : std::string(" &?%()\n;")) {
      if (c == '&' || c == '%') continue;  // the separator and the escapes themselves
      EXPECT_EQ(raw.find(c), std::string::npos) << "unencoded '" << c << "' in " << t;
    }
    EXPECT_EQ(LoopbackServer::Query(t, "apkName"), std::string("Tessel/") + SPIDER_VERSION);
  }
  EXPECT_TRUE(found);
}

// The idle limit is 240 s. The first reading at 239 s lies just before it, the second at 241.1 s
// just after, and the tap then counts as activity.
TEST(ServicesRun, FourIdleMinutesDimTheScreenAndATouchRestoresIt) {
  const auto replies = RunScript({"wait 239", "analytics", "wait 2.1", "analytics", "bridge", "tap 360 640", "frames 1",
                                  "bridge", "analytics", "quit"},
                                 "--draw lazy");
  // Events accumulate over the run, so the third reading must still be 1: the dimming stays listed
  // and the touch has added no second entry.
  const auto count = [](const json& r) {
    int n = 0;
    for (const auto& e : r["events"])
      if (e["name"] == "Brightness" && e["label"] == "触发降低屏幕亮度") ++n;
    return n;
  };
  EXPECT_EQ(count(Reply(replies, "analytics", 0)), 0);
  EXPECT_EQ(count(Reply(replies, "analytics", 1)), 1);
  EXPECT_EQ(count(Reply(replies, "analytics", 2)), 1) << "restoring records nothing";
  // The index counts replies to the same command from 0, so these two lie on either side of the
  // tap.
  const json dimmed = Reply(replies, "bridge", 0);
  const json restored = Reply(replies, "bridge", 1);
  ASSERT_TRUE(dimmed.contains("brightness")) << dimmed.dump();
  EXPECT_FLOAT_EQ(dimmed["brightness"].get<float>(), 0.01f);
  EXPECT_FLOAT_EQ(restored["brightness"].get<float>(), -1.0f);
}

}  // namespace
