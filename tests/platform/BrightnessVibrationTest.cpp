// Dimming after four idle minutes and vibration through the bridge.
#include <gtest/gtest.h>

#include <optional>

#include "core/Msg.h"
#include "data/PlayerPrefsMgr.h"
#include "platform/AnalyseMgr.h"
#include "platform/AutoBrightness.h"
#include "platform/VibratorMgr.h"
#include "services_fixture.h"

namespace servicestest {
namespace {

// Steps the idle timer by hand, with frame lengths and touch counts, and checks what reaches the
// fixture's bridge and the event file. A dimming travels two ways at once: a brightness value to
// the bridge and a TallyLog text that the AnalyseMgr created here stores as an event. The
// vibration test uses the same fixture but goes through a message to VibratorMgr and the stored
// switch.
class BrightnessTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    analytics = std::make_unique<AnalyseMgr>();
    analytics->InitMgr();
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp, so the manager goes while the base fixture it works
    // with still stands.
    analytics.reset();
    ServicesTest::TearDown();
  }
  int BrightnessEvents() {
    int n = 0;
    for (const auto& e : sdk::Analytics::Events())
      if (e.value("name", "") == "Brightness" && e.value("label", "") == "触发降低屏幕亮度") ++n;
    return n;
  }
  // Idle frames of a quarter second: sums of them are exact, so "exactly
  // 240 s" is exactly that.
  void Idle(AutoBrightness& b, int quarters) {
    for (int i = 0; i < quarters; ++i) b.Step(0.25, 0);
  }
  std::unique_ptr<AnalyseMgr> analytics;
};

TEST_F(BrightnessTest, DimsOnlyPastFourMinutesAndOnceUntilATouch) {
  AutoBrightness b;
  Idle(b, 960);  // exactly 240 s
  // 960 quarters are 240 s and the limit itself does not dim; the next quarter, at 240.25 s, does.
  EXPECT_FALSE(b.isAuto);
  EXPECT_TRUE(bridge.brightness.empty());
  Idle(b, 1);
  EXPECT_TRUE(b.isAuto);
  ASSERT_EQ(bridge.brightness.size(), 1u);
  EXPECT_FLOAT_EQ(bridge.brightness[0], 0.01f);
  EXPECT_EQ(BrightnessEvents(), 1);

  // Dimmed: time goes on, nothing more happens.
  Idle(b, 2000);
  // Another 500 s is more than two further limits, so a timer that started over by itself would
  // have dimmed again.
  EXPECT_EQ(bridge.brightness.size(), 1u);
  EXPECT_EQ(BrightnessEvents(), 1);

  // A touch restores the system brightness and records nothing.
  b.Step(0.25, 1);
  EXPECT_FALSE(b.isAuto);
  ASSERT_EQ(bridge.brightness.size(), 2u);
  EXPECT_FLOAT_EQ(bridge.brightness[1], -1.0f);
  EXPECT_EQ(BrightnessEvents(), 1);

  // The next idle stretch dims again and records a second event.
  Idle(b, 961);
  // 961 quarters are again 240.25 s, which is enough only because counting restarted at zero on
  // the touch.
  EXPECT_TRUE(b.isAuto);
  EXPECT_EQ(BrightnessEvents(), 2);
}

TEST_F(BrightnessTest, ARestingFingerKeepsTheScreenBright) {
  AutoBrightness b;
  // 36000 frames of a sixtieth are ten minutes, well past the limit. Each touched frame sets the
  // timer back to zero, hence the exact comparison below.
  for (int i = 0; i < 60 * 600; ++i) b.Step(1.0 / 60, 1);
  EXPECT_FALSE(b.isAuto);
  EXPECT_EQ(b._Current, 0.0);
  EXPECT_TRUE(bridge.brightness.empty());
  EXPECT_EQ(BrightnessEvents(), 0);
}

TEST_F(BrightnessTest, ATouchInTheDimmingFrameDimsAndRestoresAtOnce) {
  AutoBrightness b;
  Idle(b, 960);
  // The timer stands at 240 s, so this frame both crosses the limit and carries touches. The limit
  // is handled before the touch: 0.01 goes out, then -1, and the event is still recorded.
  b.Step(0.25, 2);
  EXPECT_FALSE(b.isAuto);
  ASSERT_EQ(bridge.brightness.size(), 2u);
  EXPECT_FLOAT_EQ(bridge.brightness[0], 0.01f);
  EXPECT_FLOAT_EQ(bridge.brightness[1], -1.0f);
  EXPECT_EQ(BrightnessEvents(), 1);
}

TEST_F(BrightnessTest, VibrationFollowsTheStoredSwitchAndAlwaysAnswersOne) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    bool vibrates;
  };
  // Only a stored 1, or no stored value, vibrates; 2 counts as off. The unset case runs first,
  // before another case has stored the key.
  const Case cases[] = {{"unset", std::nullopt, true}, {"on", 1, true}, {"off", 0, false}, {"other", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefsMgr::ClearCache();
    if (c.stored) PlayerPrefsMgr::SetInt("OpenVibrator", *c.stored);
    bridge.vibrations.clear();
    VibratorMgr mgr;
    mgr.InitMgr();
    const IMsgRst* rst = Msg::Send(MsgID::SetVibrator, 15, 170);
    // The fallback of -1 keeps a missing answer from passing as the expected 1, which must come
    // even when nothing vibrates.
    EXPECT_EQ(Msg::ResultInt(rst, -1), 1);
    if (c.vibrates) {
      ASSERT_EQ(bridge.vibrations.size(), 1u);
      EXPECT_EQ(bridge.vibrations[0], std::make_pair(15LL, 170));
    } else {
      EXPECT_TRUE(bridge.vibrations.empty());
    }
  }
}

}  // namespace
}  // namespace servicestest
