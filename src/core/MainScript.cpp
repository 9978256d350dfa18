#include "core/MainScript.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "core/AppParam.h"
#include "core/MainRoot.h"
#include "core/Msg.h"
#include "core/TimeMgr.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "platform/AutoBrightness.h"

MainScript* MainScript::iinst = nullptr;

namespace {
// The rotation entry runs before GameMain has reported a screen (a window
// turned during start-up): there are no figures to recompute yet.
bool gScreenReported = false;
// SCREEN_RESIZE is on its way to the next frame.
bool gResizePending = false;
}  // namespace

MainScript::MainScript() = default;

MainScript::~MainScript() {
  if (screenListener_ >= 0) engine::Screen::RemoveOnChange(screenListener_);
  if (iinst == this) iinst = nullptr;
}

void MainScript::Awake() {
  iinst = this;
  gScreenReported = false;
  gResizePending = false;
  engine::Screen::SetMultiTouch(true);
  engine::Screen::SetNeverSleep(true);
  engine::Screen::SetOrientation(engine::Orientation::Portrait);
  // The UI scale (720 x 1280, match width or height) is derived from the
  // screen whenever it is needed: AppParam::Scale.
  lastLandscape_ = engine::Screen::Width() > engine::Screen::Height();
  screenListener_ = engine::Screen::OnChange([this] { OnScreenChanged(); });
  // The screen never sleeps, so the game dims itself when left alone.
  Owner()->GetAddComponent<AutoBrightness>();

  _MainRoot = std::make_unique<MainRoot>();
  _MainRoot->Init(Owner());
}

void MainScript::OnMessage(const std::string& method, const std::string& arg) {
  if (method == "GameMain") GameMain(ParseGameMainArg(arg));
}

std::array<int, 3> MainScript::ParseGameMainArg(const std::string& arg) {
  std::array<int, 3> value{0, 0, 0};
  std::string text = arg;
  for (char& c : text) {
    if (c == ',' || c == '[' || c == ']' || c == ';') c = ' ';
  }
  std::istringstream in(text);
  for (int& v : value) {
    long long n = 0;
    if (!(in >> n)) break;
    v = static_cast<int>(n);
  }
  return value;
}

void MainScript::GameMain(std::array<int, 3> value) {
  if (value[1] < value[0]) value = {value[1], value[0], value[2]};
  AppParam::_DefultScreenWidth = value[0];
  AppParam::_DefultScreenHeight = value[1];
  AppParam::_DefultTopHeight = value[2];
  gScreenReported = true;

  const bool landscape = engine::Screen::Width() > engine::Screen::Height();
  lastLandscape_ = landscape;
  if (landscape) {
    // Started turned (the orientation lock is the player's setting):
    // take the landscape figures at once, so windows never lay out on
    // portrait numbers. Nothing is open yet, so no SCREEN_SWITCH.
    MeasureScreen();
  } else {
    AppParam::_CurrentOrient = 1;
    SetScreen(value);
  }
  Msg::Send(MsgID::OpenSplash);
}

void MainScript::SetScreen(std::array<int, 3> value) {
  AppParam::_ScreenWidth = value[0];
  AppParam::_ScreenHeight = value[1] - value[2];
  const float scale = AppParam::Scale();
  AppParam::offxy = Vec2{static_cast<float>(AppParam::GUIBaseWidth()) * 0.5f,
                         static_cast<float>(AppParam::GUIBaseHeight()) * 0.5f + static_cast<float>(value[2]) / scale};
  char line[32];
  std::snprintf(line, sizeof line, "%d,%d", AppParam::_ScreenWidth, AppParam::_ScreenHeight);
  engine::Log::Debug(line);
}

void MainScript::MeasureScreen() {
  const int w = engine::Screen::Width();
  const int h = engine::Screen::Height();
  if (h < w) {
    AppParam::_CurrentOrient = 3;
    SetScreen({AppParam::_DefultScreenHeight - AppParam::_DefultTopHeight, AppParam::_DefultScreenWidth, 0});
  } else {
    AppParam::_CurrentOrient = 1;
    SetScreen({AppParam::_DefultScreenWidth, AppParam::_DefultScreenHeight, AppParam::_DefultTopHeight});
  }
}

void MainScript::SetRotateScreen(int orientation) {
  (void)orientation;
  MeasureScreen();
  // Windows are closed and the board swapped only once the new figures
  // are in place.
  auto send = [](int, float) { Msg::Send(MsgID::SCREEN_SWITCH); };
  if (TimeMgr::Instance) {
    TimeMgr::AddInterEvent(send, 100, 1);
  } else {
    engine::Scheduler::After(0.1, [send] { send(0, 0.0f); });
  }
}

void MainScript::TakeScreenSize() {
  // The desktop window is resized freely, so the size reported at start-up
  // soon goes stale; the current screen in portrait order is what a start at
  // this size would have been told. The inset is the device's and stays.
  const int w = engine::Screen::Width();
  const int h = engine::Screen::Height();
  if (w <= 0 || h <= 0) return;
  AppParam::_DefultScreenWidth = std::min(w, h);
  AppParam::_DefultScreenHeight = std::max(w, h);
}

void MainScript::ResizeScreen() {
  TakeScreenSize();
  MeasureScreen();
  // The UI root takes the new size in its own screen listener, which may run
  // after this one: windows and the board lay out on the next frame, once,
  // however many sizes a dragged window edge reported meanwhile.
  if (gResizePending) return;
  gResizePending = true;
  engine::Scheduler::Post([] {
    gResizePending = false;
    if (iinst) Msg::Send(MsgID::SCREEN_RESIZE);
  });
}

void MainScript::OnScreenChanged() {
  const bool landscape = engine::Screen::Width() > engine::Screen::Height();
  const bool turned = landscape != lastLandscape_;
  lastLandscape_ = landscape;
  if (!gScreenReported) return;
  if (!turned) {
    ResizeScreen();
    return;
  }
  // A phone's turn only swaps the sides; a desktop window may also have
  // changed size on the way.
  TakeScreenSize();
  SetRotateScreen();
}
