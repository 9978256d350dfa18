// The native bridge's start-up on the desktop: the inset answer races the
// 0.1 s timer for the one "GameMain", and the version answer arrives after
// the first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "platform/DesktopUtils.h"
#include "platform/SDKUtils.h"

namespace {

// Stands in for the root behaviour: keeps what "main" was told.
class GameMainProbe final : public engine::Behaviour {
 public:
  void OnMessage(const std::string& method, const std::string& arg) override {
    if (method == "GameMain") calls.push_back(arg);
  }
  std::vector<std::string> calls;
};

class BridgeStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Scene::Clear();
    engine::Scheduler::Clear();
    engine::Time::Reset();
    DesktopUtils::Settings() = DesktopUtils::Config{};
    probe_ = engine::Scene::Create("main")->AddComponent<GameMainProbe>();
    engine::Log::TakeLines();
  }
  void TearDown() override {
    engine::Scene::Clear();
    engine::Scheduler::Clear();
    engine::Time::Reset();
    DesktopUtils::Settings() = DesktopUtils::Config{};
    engine::Log::SetEcho(true);
  }

  // The host's frame: clock, behaviours, then the scheduler.
  static void RunFor(double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) {
      engine::Time::Advance(1.0 / 60.0);
      engine::Scene::Update();
      engine::Scheduler::RunDue();
    }
  }

  static std::string Expected(int inset) {
    return std::to_string(engine::Screen::Width()) + "," + std::to_string(engine::Screen::Height()) + "," +
           std::to_string(inset);
  }

  GameMainProbe* probe_ = nullptr;
};

TEST_F(BridgeStartupTest, InsetAnswerWithinTheTimeoutIsUsedLaterOneIgnored) {
  struct Case {
    double answerDelay;
    int insetUsed;
  };
  for (const Case& c : {Case{0.0, 96}, Case{0.05, 96}, Case{0.1, 96}, Case{0.12, 0}, Case{0.2, 0}, Case{1.0, 0}}) {
    SCOPED_TRACE("answer after " + std::to_string(c.answerDelay) + " s");
    TearDown();
    SetUp();
    DesktopUtils::Settings().inset = 96;
    DesktopUtils::Settings().fitAnswerDelay = c.answerDelay;
    StartNativeBridge();
    ASSERT_NE(SDKUtils::_inst, nullptr);
    EXPECT_TRUE(probe_->calls.empty()) << "the screen is handed over later, not at creation";

    RunFor(2.0);
    ASSERT_EQ(probe_->calls.size(), 1u) << "GameMain exactly once";
    EXPECT_EQ(probe_->calls[0], Expected(c.insetUsed));
    EXPECT_TRUE(SDKUtils::_inst->isInitScreen);
    EXPECT_EQ(SDKUtils::_inst->ScreenInset(), c.insetUsed);
  }
}

TEST_F(BridgeStartupTest, NoAnswerStartsTheScreenAfterATenthOfASecond) {
  DesktopUtils::Settings().fitAnswerDelay = 30;  // effectively never
  StartNativeBridge();
  RunFor(5.0 / 60.0);
  EXPECT_TRUE(probe_->calls.empty()) << "not before 0.1 s";
  RunFor(1.0 / 60.0);
  ASSERT_EQ(probe_->calls.size(), 1u);
  EXPECT_EQ(probe_->calls[0], Expected(0));
}

TEST_F(BridgeStartupTest, BridgeLivesOnMainAndIsTheInstance) {
  StartNativeBridge();
  engine::GameObject* main = engine::Scene::Find("main");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetComponent<ISDKUtils>(), SDKUtils::_inst);
  EXPECT_EQ(&SDKUtils::inst(), SDKUtils::_inst);

  // Once the scene is gone the bridge is too; callers get a harmless stand-in.
  engine::Scene::Clear();
  EXPECT_EQ(SDKUtils::_inst, nullptr);
  ISDKUtils& standIn = SDKUtils::inst();
  standIn.SetVibrator(30, 100);
  EXPECT_FALSE(standIn.IsOpenAdAvailable());
  RunFor(1.0);  // the start-up timer of the destroyed bridge must not fire on it
}

TEST_F(BridgeStartupTest, FitAnswerIsLoggedAndSplitAtBars) {
  struct Case {
    const char* text;
    int inset;
  };
  for (const Case& c : {Case{"0|0|96", 96}, Case{"12|34|80|7", 80}, Case{"0|0", 0}, Case{"", 0}, Case{"0|0|abc", 0},
                        Case{"0|0|9x", 0}, Case{"0|0| 44 ", 44}, Case{"0|0|-20", 0}, Case{"0|0|99999999999", 0}}) {
    SCOPED_TRACE(c.text);
    TearDown();
    SetUp();
    DesktopUtils* bridge = engine::Scene::Find("main")->AddComponent<DesktopUtils>();
    engine::Scene::SendMessage("main", "GetFitHeight", c.text);
    EXPECT_EQ(bridge->ScreenInset(), c.inset);
    ASSERT_EQ(probe_->calls.size(), 1u);
    EXPECT_EQ(probe_->calls[0], Expected(c.inset));

    bool logged = false;
    for (const engine::LogLine& line : engine::Log::TakeLines())
      logged |= line.level == engine::LogLevel::Debug && line.message == std::string("高度适配:") + c.text;
    EXPECT_TRUE(logged);

    // a second answer changes nothing
    bridge->GetFitHeight("0|0|50");
    bridge->InitScreen(70);
    EXPECT_EQ(probe_->calls.size(), 1u);
    EXPECT_EQ(bridge->ScreenInset(), c.inset);
  }
}

TEST_F(BridgeStartupTest, VersionIsAskedOnTheFirstFrameAndAnsweredLater) {
  DesktopUtils::Settings().osVersionAnswer = "29";
  StartNativeBridge();
  EXPECT_EQ(SDKUtils::_inst->_VersionNum, -1) << "no answer before the first frame";
  RunFor(1.0 / 60.0);
  // asked during the first frame; the answer is posted to a later one
  RunFor(1.0 / 60.0);
  EXPECT_EQ(SDKUtils::_inst->_VersionNum, 29);
}

TEST_F(BridgeStartupTest, VersionTextThatIsNotANumberGivesZero) {
  DesktopUtils bridge;
  struct Case {
    const char* text;
    int version;
  };
  for (const Case& c : {Case{"29", 29}, Case{"34", 34}, Case{" 31 ", 31}, Case{"+24", 24}, Case{"abc", 0}, Case{"", 0},
                        Case{"29abc", 0}, Case{"2.9", 0}, Case{"99999999999", 0}, Case{"-1", -1}}) {
    bridge._VersionNum = -1;
    bridge.ResultOsVersion(c.text);
    EXPECT_EQ(bridge._VersionNum, c.version) << '"' << c.text << '"';
  }

  // and end to end, through the message to "main"
  DesktopUtils::Settings().osVersionAnswer = "Android";
  StartNativeBridge();
  RunFor(0.1);
  EXPECT_EQ(SDKUtils::_inst->_VersionNum, 0);
}

TEST_F(BridgeStartupTest, DesktopVersionIsTheSystemsNumber) {
  const std::string number = DesktopUtils::SystemVersionNumber();
  ASSERT_FALSE(number.empty());
  EXPECT_TRUE(ISDKUtils::ParseDecimal(number).has_value()) << number;

  StartNativeBridge();
  RunFor(0.1);
  EXPECT_EQ(SDKUtils::_inst->_VersionNum, *ISDKUtils::ParseDecimal(number));
}

}  // namespace
