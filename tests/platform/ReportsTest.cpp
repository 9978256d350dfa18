// The usage record and the error reports, sent over real HTTP to a server on
// the loopback address.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include "../common/LoopbackServer.h"
#include "core/LogCollect.h"
#include "core/LogMgr.h"
#include "core/LogUnit.h"
#include "core/LogUpdate.h"
#include "core/ReportEndpoints.h"
#include "engine/Device.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

using gametest::LoopbackServer;

// The table is used in both directions: Encode must produce the right column and the server's
// Decode must turn it back. Letters, digits and "-._~" pass unchanged. Other bytes become "%" and
// two uppercase hex digits, so a space is "%20" rather than "+", and a Chinese character takes
// three escapes, one for each UTF-8 byte.
TEST(ReportWireForm, ValuesArePercentEncodedAsQueryComponents) {
  struct Case {
    std::string value, encoded;
  };
  // The value with the NUL needs its length, 5, spelled out: a std::string built from the bare
  // literal would stop at "nul" and the %00 would go untested.
  const Case cases[] = {
      {"abcXYZ019-._~", "abcXYZ019-._~"},
      {"a b", "a%20b"},
      {"a+b=c&d", "a%2Bb%3Dc%26d"},
      {"x|1|2024-01-02", "x%7C1%7C2024-01-02"},
      {"100%", "100%25"},
      {"line\nnext\ttab", "line%0Anext%09tab"},
      {"?#/", "%3F%23%2F"},
      {"触发", "%E8%A7%A6%E5%8F%91"},
      {std::string("nul\0x", 5), "nul%00x"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportEndpoints::Encode(c.value), c.encoded) << c.value;
    EXPECT_EQ(LoopbackServer::Decode(c.encoded), c.value);
  }
  // WithQuery picks the separator from the URL it is given: "?" when there is no query yet, "&"
  // when one is present. Calls can therefore be chained to add a second parameter.
  EXPECT_EQ(ReportEndpoints::WithQuery("http://h/p", "log", "a b"), "http://h/p?log=a%20b");
  EXPECT_EQ(ReportEndpoints::WithQuery("http://h/p?log=1", "apkName", "Tessel/1.0"),
            "http://h/p?log=1&apkName=Tessel%2F1.0");
}

TEST(ReportWireForm, TheRecordIsSevenFieldsJoinedByBars) {
  LogUnit u{"id", 3, "2024-05-06", "key", 0, "CN", "1.0.0"};
  EXPECT_EQ(u.ToString(), "id|3|2024-05-06|key|0|CN|1.0.0");
  // The JSON form is what the store keeps and the bar form is what goes out. Comparing both
  // through ToString covers the seven fields at once.
  auto back = LogUnit::FromJson(u.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToString(), u.ToString());
  // FromJson has to give an empty result, not a half-filled record, for text that is empty or cut
  // off, for JSON that is no object, for missing fields, for a number where a string belongs, and
  // for a negative launch count.
  for (const char* bad :
       {"", "{", "[]", "42", R"({"device_id":"a"})",
        R"({"device_id":1,"launches":1,"update_time":"d","app_key":"","channel":0,"country":"","version":""})",
        R"({"device_id":"a","launches":-4,"update_time":"d","app_key":"","channel":0,"country":"","version":""})"})
    EXPECT_FALSE(LogUnit::FromJson(bad)) << bad;
}

// Puts LogMgr on a fake date and a fake device id. The replacements read the members today and
// deviceId at call time, so a test can change either one after SetUp and the next call sees the
// new value.
class UsageTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    setenv("SPIDER_USAGE_URL", server.Url("/usage").c_str(), 1);
    // Today and DeviceId are static and the lambdas capture this. TearDown has to put the saved
    // functions back, or later calls would reach into a destroyed fixture.
    savedToday = LogMgr::Today;
    savedId = LogMgr::DeviceId;
    LogMgr::Today = [this] { return today; };
    LogMgr::DeviceId = [this] { return deviceId; };
  }
  void TearDown() override {
    unsetenv("SPIDER_USAGE_URL");
    LogMgr::Today = savedToday;
    LogMgr::DeviceId = savedId;
    ServicesTest::TearDown();
  }
  // The "log" values the server received, decoded.
  std::vector<std::string> Logs(std::size_t expect) {
    // The server can hold a request before the client has handled its reply, so the wait is
    // followed by a pump that runs the completions. The count is a minimum for the wait; the
    // returned list holds whatever had arrived.
    server.WaitFor(expect, 5);
    PumpWeb();
    std::vector<std::string> out;
    for (const auto& t : server.Targets()) {
      EXPECT_EQ(t.rfind("/usage?log=", 0), 0u) << t;
      out.push_back(LoopbackServer::Query(t, "log"));
    }
    return out;
  }
  // Builds the expected bar form. The fourth field is fixed to "app-key", so tests that compare
  // against it first set the bridge's sign to "sign|app-key|channel", whose middle part is that
  // key.
  std::string Record(int launches, const std::string& day) const {
    return deviceId + "|" + std::to_string(launches) + "|" + day + "|app-key|0|CN|" + engine::Device::AppVersion();
  }

  std::function<std::string()> savedToday, savedId;
  LoopbackServer server;
  std::string today = "2024-03-01";
  std::string deviceId = "0123456789abcdef0123456789abcdef";
};

TEST_F(UsageTest, FirstStartSendsOneRecordWithOneLaunchAndStoresIt) {
  bridge.sign = "sign|app-key|channel";
  LogMgr mgr;
  mgr.InitMgr();
  EXPECT_EQ(Logs(1), std::vector<std::string>{Record(1, "2024-03-01")});
  // A missing entry becomes "", which FromJson refuses, so an unsaved record fails the assertion
  // below instead of being dereferenced.
  const auto stored = LogUnit::FromJson(engine::PrefsStore::Get().GetString("LogMgr.Key").value_or(""));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ToString(), Record(1, "2024-03-01"));
  // The bridge's hardware ids never leave the machine.
  for (const auto& t : server.Targets()) EXPECT_EQ(t.find("hardware"), std::string::npos);
}

TEST_F(UsageTest, ANewDaySendsYesterdaysCountThenTodaysFirst) {
  bridge.sign = "sign|app-key|channel";
  {
    // The first manager is gone before the date changes. The next one has just the stored record
    // to learn yesterday's count from, as after a real restart.
    LogMgr mgr;
    mgr.InitMgr();
    mgr.Login();
    mgr.Login();
  }
  today = "2024-03-02";
  LogMgr next;
  next.InitMgr();
  // The start and two logins send 1, 2 and 3 on March 1. The start on March 2 finds the stored
  // record of the day before, sends its 3 once more and begins again at 1. The sorted comparison
  // keeps duplicates, so the record with 3 must arrive twice.
  const std::vector<std::string> expected{Record(1, "2024-03-01"), Record(2, "2024-03-01"), Record(3, "2024-03-01"),
                                          Record(3, "2024-03-01"), Record(1, "2024-03-02")};
  auto logs = Logs(expected.size());
  // Requests of one moment may overtake each other on the wire.
  std::sort(logs.begin(), logs.end());
  auto sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(logs, sorted);
}

TEST_F(UsageTest, ADamagedRecordIsReplacedByAFreshOne) {
  bridge.sign = "sign|app-key|channel";
  // The text breaks off inside the object, so it cannot be parsed. The manager must treat it like
  // no record at all: one launch is sent and a readable record takes its place.
  engine::PrefsStore::Get().WriteBatch({{"LogMgr.Key", std::string("{\"launches\":")}});
  LogMgr mgr;
  mgr.InitMgr();
  EXPECT_EQ(Logs(1), std::vector<std::string>{Record(1, "2024-03-01")});
  EXPECT_TRUE(LogUnit::FromJson(engine::PrefsStore::Get().GetString("LogMgr.Key").value_or("")));
}

TEST_F(UsageTest, NoDeviceIdSendsAndStoresNothing) {
  deviceId.clear();
  LogMgr mgr;
  mgr.InitMgr();
  PumpWeb();
  // Proving that nothing was sent needs some waiting: WaitFor gives up after 0.3 s and returns the
  // number of requests seen, which must still be 0.
  EXPECT_EQ(server.WaitFor(1, 0.3), 0u);
  EXPECT_FALSE(engine::PrefsStore::Get().HasKey("LogMgr.Key"));
}

TEST_F(UsageTest, NoEndpointSendsNothingButStillCounts) {
  unsetenv("SPIDER_USAGE_URL");
  LogMgr mgr;
  mgr.InitMgr();
  // Checked before any pump, so a request that had been queued would still show here. The count is
  // stored regardless of whether there is an address to send it to.
  EXPECT_EQ(engine::Web::Pending(), 0);
  EXPECT_EQ(server.WaitFor(1, 0.3), 0u);
  EXPECT_EQ(LogUnit::FromJson(engine::PrefsStore::Get().GetString("LogMgr.Key").value_or(""))->launches, 1);
}

TEST_F(UsageTest, OnlyAReturnAfterMoreThanTwentySecondsCountsAsALaunch) {
  bridge.sign = "sign|app-key|channel";
  LogMgr mgr;
  mgr.InitMgr();
  LogUpdate update;
  struct Step {
    bool focused;
    double at;
  };
  // The focus of the start is no return; 10 s and exactly 20 s away are
  // not; 30 s and 20.5 s away are.
  const Step steps[] = {{true, 0.5}, {false, 5}, {true, 15},  {false, 20},  {true, 40},
                        {false, 50}, {true, 80}, {false, 90}, {true, 110.5}};
  // The times are passed in, so the test does not really wait. The start sends 1, then the returns
  // at 80 (30 s away) and 110.5 (20.5 s away) send 2 and 3, which makes the three records awaited
  // below.
  for (const Step& s : steps) update.Focus(s.focused, s.at);
  // Each report is its own request; they may reach the server in any order.
  std::vector<std::string> logs = Logs(3);
  std::sort(logs.begin(), logs.end());
  EXPECT_EQ(logs,
            (std::vector<std::string>{Record(1, "2024-03-01"), Record(2, "2024-03-01"), Record(3, "2024-03-01")}));
}

// Replaces the network sender with one that appends to sent, so the filtering can be checked
// without a server. The original is kept in saved, both for TearDown and for the test that sends
// over HTTP.
class ErrorReportTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // LogCollect is static, and whether a line is reported depends on the reports before it.
    // Without the reset, the repeat rule and the limit per minute would carry over from another
    // test.
    LogCollect::Reset();
    LogCollect::mIsCollcetLog = true;
    LogCollect::mIsShowStackTrace = true;
    saved = LogCollect::Sender;
    LogCollect::Sender = [this](const std::string& r) { sent.push_back(r); };
  }
  void TearDown() override {
    LogCollect::Sender = saved;
    LogCollect::Reset();
    ServicesTest::TearDown();
  }
  // Returns the report text, or an empty string when the line was skipped. The time is in seconds
  // and is what the limit per minute is measured against.
  std::string Handle(engine::LogLevel level, const std::string& text, const std::string& stack = "", double at = 0) {
    return LogCollect::Handle(level, text, stack, at);
  }
  std::function<void(const std::string&)> saved;
  std::vector<std::string> sent;
};

TEST_F(ErrorReportTest, SkipRules) {
  using L = engine::LogLevel;
  struct Case {
    L level;
    std::string text, stack;
    bool reported;
  };
  // The order matters, since a line is compared with the last one reported. Four of these cases
  // are reported, so the limit of ten cannot influence the results.
  const Case cases[] = {
      {L::Error, "boom", "at a()", true},
      {L::Error, "boom", "at a()", false},     // the same line again
      {L::Exception, "boom", "at a()", true},  // same texts, other kind
      {L::Error, "boom", "at a()", true},      // not the last one any more
      {L::Debug, "plain", "", false},
      {L::Warning, "careful", "", false},
      {L::Error, "", "", false},
      {L::Exception, "EGL_BAD_ALLOC in swap", "", false},
      {L::Error, "lost EGL_BAD_NATIVE_WINDOW", "", false},
      {L::Error, "LogCollect: its own line", "", false},
      {L::Error, "", "only a stack", true},
  };
  int i = 0;
  for (const Case& c : cases) {
    // The counter labels the case and then serves as its time: it is raised here, so the first
    // case is handled at second 1.
    SCOPED_TRACE(i++);
    EXPECT_EQ(!Handle(c.level, c.text, c.stack, i).empty(), c.reported);
  }
  // The two kinds differ in form: an error starts directly with its text, while an exception is
  // preceded by a description of the device. Index 1 is the third case, because the repeated line
  // added nothing to sent.
  EXPECT_EQ(sent[0], "Error: boom\nstack trace: at a()");
  EXPECT_EQ(sent[1].rfind("device: deviceName: ", 0), 0u);
  EXPECT_NE(sent[1].find("\nException: boom\nstack trace: at a()"), std::string::npos);

  LogCollect::mIsCollcetLog = false;
  EXPECT_TRUE(Handle(L::Error, "while off").empty());
}

TEST_F(ErrorReportTest, AtMostTenReportsAMinute) {
  // Errors come at 1.0, 1.1 and so on up to 3.4 s; the ten up to 1.9 s use up the limit. The texts
  // differ so that the repeat rule does not drop them first.
  for (int i = 0; i < 25; ++i) Handle(engine::LogLevel::Error, "distinct " + std::to_string(i), "", 1 + i * 0.1);
  EXPECT_EQ(sent.size(), 10u);
  // The window slides: a minute after the first report there is room again.
  EXPECT_TRUE(Handle(engine::LogLevel::Error, "later", "", 60.5).empty());
  // At 60.5 the first report is 59.5 s old and still counts. At 61.05 it is 60.05 s old and has
  // left the window, which frees one place.
  EXPECT_FALSE(Handle(engine::LogLevel::Error, "later still", "", 61.05).empty());
  EXPECT_EQ(sent.size(), 11u);
}

TEST_F(ErrorReportTest, AReportIsCutToFourKilobytesBetweenCharacters) {
  std::string text;
  while (text.size() < 10000) text += "错误";
  const std::string report = Handle(engine::LogLevel::Error, text);
  EXPECT_LE(report.size(), LogCollect::kMaxReport);
  // The characters here take three bytes each, so stepping back from a split one costs at most two
  // bytes. A much shorter report would mean that text was dropped needlessly.
  EXPECT_GE(report.size(), LogCollect::kMaxReport - 3);
  // Whole UTF-8 characters: the report ends on a complete "错" or "误".
  const std::string tail = report.substr(report.size() - 3);
  EXPECT_TRUE(tail == "错" || tail == "误") << tail;
  EXPECT_EQ(LogCollect::Cut("short", 4096), "short");
}

TEST_F(ErrorReportTest, ReportsReachTheServerEncodedWithTheApkName) {
  LoopbackServer server;
  setenv("SPIDER_ERROR_URL", server.Url("/php/public/").c_str(), 1);
  // Puts the real sender back, so this report takes the whole way through the web layer to the
  // local server.
  LogCollect::Sender = saved;
  Handle(engine::LogLevel::Error, "bad value: 50% & more?", "f()\ng()");
  ASSERT_EQ(server.WaitFor(1), 1u);
  PumpWeb();
  unsetenv("SPIDER_ERROR_URL");
  const std::string target = server.Targets()[0];
  EXPECT_EQ(target.rfind("/php/public/?log=", 0), 0u) << target;
  EXPECT_EQ(target.find(' '), std::string::npos);
  // The text holds the characters that would break a query. Left raw, its "&" would end the log
  // value after "50% ", so getting the full text back shows that it was encoded before being
  // joined to apkName.
  EXPECT_EQ(LoopbackServer::Query(target, "log"), "Error: bad value: 50% & more?\nstack trace: f()\ng()");
  EXPECT_EQ(LoopbackServer::Query(target, "apkName"), "Tessel/" + engine::Device::AppVersion());
}

}  // namespace
}  // namespace servicestest
