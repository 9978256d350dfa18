// Start-up: the root behaviour, GameMain's screen figures, rotation and the
// registry's two lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestLog.h"
#include "core/AppParam.h"
#include "core/MainRoot.h"
#include "core/MainScript.h"
#include "core/MessageCenter.h"
#include "core/MgrCtrl.h"
#include "core/Msg.h"
#include "core/TimeMgr.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace {

// Sees SCREEN_SWITCH and OpenSplash, and when they came.
class Watcher : public MessagerBase {
 public:
  // Joins the bus on construction, so the bus must exist first. The figures are recorded as text
  // at the moment of delivery, which is how a test can tell whether they were in place before the
  // message came.
  Watcher() {
    Bind(MsgID::OpenSplash, [this](IMsg*) -> IMsgRst* {
      ++splashes;
      splashFigures = std::to_string(AppParam::_ScreenWidth) + "," + std::to_string(AppParam::_ScreenHeight);
      return MsgRstInt::Zero();
    });
  }
  IMsgRst* _ScreenSwith(IMsg*) override {
    // -1 marks a switch that arrived while no timer service existed.
    switchTimes.push_back(TimeMgr::Instance ? TimeMgr::Instance->CurrentTime() : -1.0);
    switchFigures = std::to_string(AppParam::_ScreenWidth) + "," + std::to_string(AppParam::_ScreenHeight);
    return nullptr;
  }
  int splashes = 0;
  std::string splashFigures;
  std::vector<double> switchTimes;
  std::string switchFigures;
};

class StartupTest : public ::testing::Test {
 protected:
  // Time, screen and log are shared by the whole process, so they are reset before a test boots
  // anything.
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Time::Reset();
    engine::Screen::Reset(1080, 2340);
    engine::Log::TakeLines();
  }
  void TearDown() override {
    // The watcher goes first, while the bus that came with the scene's main object still exists.
    // The prefs cache is static and outlives the scene, so it is emptied too.
    watcher.reset();
    engine::Scene::Clear();
    PlayerPrefsMgr::ClearCache();
  }
  // Attaching the script brings up the bus, the timer service and the registry. The watcher can be
  // built only after that, and so stands behind the registry in dispatch order.
  MainScript* Boot() {
    engine::GameObject* main = engine::Scene::Create("main");
    MainScript* script = main->AddComponent<MainScript>();
    watcher = std::make_unique<Watcher>();
    return script;
  }
  std::unique_ptr<Watcher> watcher;
};

TEST_F(StartupTest, RootBehaviourFixesTheScreenAndAttachesTheServices) {
  MainScript* script = Boot();
  EXPECT_EQ(MainScript::iinst, script);
  EXPECT_TRUE(engine::Screen::MultiTouch());
  EXPECT_TRUE(engine::Screen::NeverSleep());
  EXPECT_TRUE(engine::Screen::OrientationLocked());
  engine::GameObject* main = engine::Scene::Find("main");
  ASSERT_NE(main, nullptr);
  EXPECT_NE(main->GetComponent<TimeMgr>(), nullptr);
  EXPECT_NE(main->GetComponent<PlayerPrefsMgr>(), nullptr);
  EXPECT_EQ(TimeMgr::Instance, main->GetComponent<TimeMgr>());
  // The registry's tick is the one frame-tick event.
  EXPECT_EQ(TimeMgr::Instance->ChainLength(TimeState::Index), 1);
  ASSERT_NE(MessageCenter::_Inst, nullptr);
}

// The arguments are width, height and top inset. The landscape 2340 x 1080 is swapped to 1080 x
// 2340, then the inset comes off the height: 2340 - 80 = 2260.
TEST_F(StartupTest, GameMainTurnsALandscapeReportAndTakesTheInsetOff) {
  Boot();
  MainScript::iinst->GameMain({2340, 1080, 80});
  EXPECT_EQ(AppParam::_DefultScreenWidth, 1080);
  EXPECT_EQ(AppParam::_DefultScreenHeight, 2340);
  EXPECT_EQ(AppParam::_DefultTopHeight, 80);
  EXPECT_EQ(AppParam::_ScreenWidth, 1080);
  EXPECT_EQ(AppParam::_ScreenHeight, 2260);
  EXPECT_EQ(AppParam::_CurrentOrient, 1);
  const auto lines = TakeLogMessages();
  EXPECT_TRUE(LogHas(lines, "1080,2260"));
  // OpenSplash comes after the figures are in place.
  EXPECT_EQ(watcher->splashes, 1);
  EXPECT_EQ(watcher->splashFigures, "1080,2260");
  // UI scale 1.5: 720 x 1506 UI units, the inset adds 80 / 1.5 to the centre.
  EXPECT_FLOAT_EQ(AppParam::offxy.x, 360.0f);
  // The height is truncated before it is halved: 2260 / 1.5 = 1506.67 becomes 1506, half of that
  // is 753, and 53.33 more gives 806.33.
  EXPECT_FLOAT_EQ(AppParam::offxy.y, 753.0f + 80.0f / 1.5f);
}

TEST_F(StartupTest, EngineMessageCarriesTheThreeFigures) {
  Boot();
  engine::Scene::SendMessage("main", "GameMain", "1080,2340,80");
  EXPECT_EQ(AppParam::_ScreenHeight, 2260);
  // Brackets and spaces are tolerated, a missing third figure counts as 0, and text without
  // numbers gives three zeros instead of an error.
  EXPECT_EQ(MainScript::ParseGameMainArg("[720, 1280, 0]"), (std::array<int, 3>{720, 1280, 0}));
  EXPECT_EQ(MainScript::ParseGameMainArg("720,1280"), (std::array<int, 3>{720, 1280, 0}));
  EXPECT_EQ(MainScript::ParseGameMainArg("junk"), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(StartupTest, WithoutInsetTheCentreIsHalfTheTruncatedUiSize) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1080, 2340}, Case{720, 1280}, Case{1000, 1777}, Case{1242, 2688}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Screen::Reset(c.w, c.h);
    MainScript::SetScreen({c.w, c.h, 0});
    const float scale = AppParam::ScaleFor(c.w, c.h);
    EXPECT_EQ(AppParam::GUIBaseWidth(), static_cast<int>(static_cast<float>(c.w) / scale));
    // Halving is done in floating point after the truncation, so an odd UI width keeps its half
    // unit.
    EXPECT_FLOAT_EQ(AppParam::offxy.x, static_cast<float>(AppParam::GUIBaseWidth()) * 0.5f);
    EXPECT_FLOAT_EQ(AppParam::offxy.y, static_cast<float>(AppParam::GUIBaseHeight()) * 0.5f);
  }
}

// The reaction has two parts: the figures change at once, inside Resize, while SCREEN_SWITCH goes
// out 100 ms later by the service clock, so its receivers already see the new figures.
TEST_F(StartupTest, RotationRecomputesTheFiguresAndSwitches100MsLater) {
  Boot();
  MainScript::iinst->GameMain({1080, 2340, 80});
  engine::Log::TakeLines();
  TimeMgr* clock = TimeMgr::Instance;
  clock->Serve(1000.0);

  // The player lets the screen turn, and turns the phone.
  engine::Screen::SetOrientationLock(false);
  engine::Screen::Resize(2340, 1080);
  EXPECT_EQ(AppParam::_CurrentOrient, 3);
  EXPECT_FALSE(AppParam::IsPortrait());
  // In landscape the inset comes off the width instead: 2340 - 80 = 2260.
  EXPECT_EQ(AppParam::_ScreenWidth, 2260);
  EXPECT_EQ(AppParam::_ScreenHeight, 1080);
  EXPECT_TRUE(LogHas(TakeLogMessages(), "2260,1080"));
  EXPECT_TRUE(watcher->switchTimes.empty());

  // These frames run from 1016 to 1096, all short of the due time 1100.
  for (double t = 1016.0; t < 1100.0; t += 16.0) clock->Serve(t);
  EXPECT_TRUE(watcher->switchTimes.empty());
  clock->Serve(1100.0);
  ASSERT_EQ(watcher->switchTimes.size(), 1u);
  EXPECT_EQ(watcher->switchFigures, "2260,1080");
  for (double t = 1116.0; t < 1500.0; t += 16.0) clock->Serve(t);
  EXPECT_EQ(watcher->switchTimes.size(), 1u);

  // Back to portrait: the first report's figures again.
  engine::Screen::Resize(1080, 2340);
  EXPECT_EQ(AppParam::_CurrentOrient, 1);
  EXPECT_EQ(AppParam::_ScreenWidth, 1080);
  EXPECT_EQ(AppParam::_ScreenHeight, 2260);
  // The last frame served was at 1484, so this second switch was due at 1584.
  clock->Serve(1600.0);
  EXPECT_EQ(watcher->switchTimes.size(), 2u);

  // A resize that keeps the orientation is no rotation.
  engine::Screen::Resize(1000, 2000);
  clock->Serve(2000.0);
  EXPECT_EQ(watcher->switchTimes.size(), 2u);
}

TEST_F(StartupTest, RegistryBindsTheFirstListThenItselfAndBuildsTheSecondOnce) {
  Boot();
  MgrCtrl* ctrl = MainScript::iinst->Root()->Ctrl();
  ASSERT_NE(ctrl, nullptr);
  // Bus: four handlers of the first list, then the registry, then our watcher.
  const auto& bound = MessageCenter::_Inst->Messagers();
  ASSERT_GE(bound.size(), 6u);
  EXPECT_EQ(bound[4], static_cast<IMessager*>(ctrl));
  // Entry 0 of the first list is the bus itself, which is not among its own messagers, so entry 1
  // stands at place 0 here. The cast crosses from the type the registry holds to the manager's
  // messager side.
  EXPECT_EQ(bound[0], dynamic_cast<IMessager*>(ctrl->_FirstData[1].mgr.get()));
  EXPECT_FALSE(ctrl->_Data.has_value());

  // The bus is first and receives the tick; the table loader does not.
  EXPECT_NE(ctrl->_FirstData[0].time, nullptr);
  EXPECT_EQ(ctrl->_FirstData[1].time, nullptr);
  EXPECT_NE(ctrl->_FirstData[2].time, nullptr);

  IMsgRst* table = Msg::Send(MsgID::GetTableStatus);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->_B());

  // The name bound refers to the live list, so the size is copied before the second list makes it
  // grow.
  const std::size_t before = bound.size();
  IMsgRst* r = Msg::Send(MsgID::InitMgrCtrl);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->_I(), 1);
  ASSERT_TRUE(ctrl->_Data.has_value());
  // Twenty-seven managers, of which twenty-five are message handlers.
  EXPECT_EQ(MessageCenter::_Inst->Messagers().size(), before + 25);
  int ticked = 0;
  // An entry has a time pointer when its manager takes the frame tick.
  for (const auto& e : *ctrl->_Data) ticked += e.time ? 1 : 0;
  EXPECT_EQ(ticked, 16);

  // A repeat builds nothing.
  r = Msg::Send(MsgID::InitMgrCtrl);
  EXPECT_EQ(Msg::ResultInt(r), 1);
  EXPECT_EQ(MessageCenter::_Inst->Messagers().size(), before + 25);
}

// Follows the whole chain: the timer service serves a frame, its one tick event runs the registry,
// and the registry ticks the bus, which takes back its results.
TEST_F(StartupTest, RegistryTickRecyclesResultsFirst) {
  Boot();
  IMsgRst* r = Msg::Send(MsgID::GetTableStatus);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->_Reseted);
  // A frame of less than 16 ms still ticks (with 0) and recycles.
  TimeMgr::Instance->Serve(TimeMgr::Instance->CurrentTime() + 5.0);
  EXPECT_TRUE(r->_Reseted);
}

}  // namespace
