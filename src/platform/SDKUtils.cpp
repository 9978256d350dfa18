/*
 * Creates the bridge at start-up and publishes it through _inst before Init and Fit run. A delayed
 * call then makes sure the game gets its screen size even without an inset answer.
 */
#include "platform/SDKUtils.h"

#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/DesktopUtils.h"

ISDKUtils* SDKUtils::_inst = nullptr;

ISDKUtils& SDKUtils::inst() {
  if (_inst) return *_inst;
  static DesktopUtils standIn;
  return standIn;
}

void SDKUtils::Awake() {
  engine::GameObject* main = engine::Scene::Find("main");
  if (!main) {
    engine::Log::Error("SDKUtils: no object \"main\"; the bridge goes on its own object");
    main = Owner();
  }
  // The Android bridge needs the phone's plug-in; the desktop one stands in.
  ISDKUtils* bridge = main->AddComponent<DesktopUtils>();
  _inst = bridge;
  bridge->Init();
  bridge->Fit();
  // The token is tested before the raw pointer is used, because the bridge may be gone by then.
  // After an earlier inset answer, InitScreen(0) does nothing.
  engine::Scheduler::After(kFitTimeout, [alive = bridge->AliveToken(), bridge] {
    if (!alive.expired()) bridge->InitScreen(0);
  });
}

void SDKUtils::Start() {
  if (_inst) _inst->GetOSVersion();
}

void StartNativeBridge() {
  RegisterBridgeAutomation();
  engine::Scene::Create("SDKUtils")->AddComponent<SDKUtils>();
}
