// The analytics start-up and the stand-in's event file.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Msg.h"
#include "platform/AnalyseMgr.h"
#include "platform/AnalyseUtils.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

using AnalyticsTest = ServicesTest;

TEST_F(AnalyticsTest, StartsOnlyWithAKeyAndAChannel) {
  struct Case {
    const char* sign;
    bool starts;
    const char* key;
    const char* channel;
  };
  // The text is cut at each '|' into sign, key and channel, and it takes three fields to start.
  // "sign|key" has two and is refused, while "sign|k||extra" starts with key "k", an empty channel
  // from its third field, and its fourth field ignored.
  const Case cases[] = {
      {"", false, "", ""},
      {"sign-only", false, "", ""},
      {"sign|key", false, "", ""},
      {"sign|app-key-1|store-7", true, "app-key-1", "store-7"},
      {"sign|k||extra", true, "k", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sign);
    sdk::Analytics::Reset();
    sdk::Analytics::SetFile(dir / "analytics.jsonl");
    // Without removing the file, the second case would read two events and fail the count of one.
    std::filesystem::remove(dir / "analytics.jsonl");
    EXPECT_EQ(AnalyseUtils::StartWith(c.sign), c.starts);
    EXPECT_EQ(sdk::Analytics::Started(), c.starts);
    // An event is written even when nothing started; its empty key and channel show that a refused
    // string left nothing behind.
    sdk::Analytics::Event("e", "l");
    const auto events = sdk::Analytics::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["appKey"], c.key);
    EXPECT_EQ(events[0]["channel"], c.channel);
  }
}

TEST_F(AnalyticsTest, TallyLogRecordsTheTextsUnchanged) {
  AnalyseMgr mgr;
  mgr.InitMgr();
  EXPECT_EQ(Msg::Send(MsgID::TallyLog, "Brightness", "触发降低屏幕亮度"), nullptr);
  // The file holds one event per line, so the line break in this name has to be escaped on writing
  // and restored on reading.
  Msg::Send(MsgID::TallyLog, "quote\"and\nline", "");
  const auto events = sdk::Analytics::Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "Brightness");
  EXPECT_EQ(events[0]["label"], "触发降低屏幕亮度");
  EXPECT_EQ(events[1]["name"], "quote\"and\nline");
  // A payload of the wrong kind records nothing.
  Msg::Send(MsgID::TallyLog, 5);
  EXPECT_EQ(sdk::Analytics::Events().size(), 2u);
}

TEST_F(AnalyticsTest, TheFileStaysUnderOneMegabyteAndKeepsTheNewest) {
  const std::string label(1000, 'x');
  const int count = 3000;  // about 3 MB of events
  for (int i = 0; i < count; ++i) sdk::Analytics::Event("e" + std::to_string(i), label);
  EXPECT_LE(std::filesystem::file_size(dir / "analytics.jsonl"), sdk::Analytics::kMaxBytes);
  const auto events = sdk::Analytics::Events();
  // Each event takes over 1000 bytes, so more than 500 of them means a trim keeps at least half a
  // megabyte and does not empty the file.
  ASSERT_GT(events.size(), 500u);
  // Whole lines only, newest kept, in order.
  EXPECT_EQ(events.back()["name"], "e" + std::to_string(count - 1));
  for (std::size_t i = 1; i < events.size(); ++i) {
    // Dropping the leading 'e' turns "e2999" into 2999; neighbours must differ by exactly one, so
    // a gap, a repeat or a swap fails.
    const int a = std::stoi(events[i - 1]["name"].get<std::string>().substr(1));
    const int b = std::stoi(events[i]["name"].get<std::string>().substr(1));
    ASSERT_EQ(b, a + 1);
  }
}

TEST_F(AnalyticsTest, ADamagedLineIsSkippedAndTheRestStillRead) {
  sdk::Analytics::Event("a", "1");
  {
    std::ofstream out(dir / "analytics.jsonl", std::ios::app);
    // The closing newline matters: without it event "b" would be joined to the damaged line and
    // lost with it.
    out << "{not json\n";
  }
  sdk::Analytics::Event("b", "2");
  const auto events = sdk::Analytics::Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1]["name"], "b");
}

}  // namespace
}  // namespace servicestest
