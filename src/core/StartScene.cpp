#include "core/StartScene.h"

#include "core/LogCollect.h"
#include "core/MainScript.h"
#include "data/PrefsAutomation.h"
#include "engine/Scene.h"
#include "platform/AnalyseUtils.h"
#include "platform/SDKUtils.h"
#include "sdk/services/GameServices.h"
#include "shell/SoundMgr.h"
#include "spider/window/SpiderAutomation.h"
#include "spider_windows/AnimationCtrl.h"

void BuildStartScene() {
  RegisterPrefsAutomation();
  RegisterSoundAutomation();
  // `state` answers from the first frame, before the game managers exist.
  SpiderAutomation::Register();
  RegisterCelebrationAutomation();
  engine::GameObject* main = engine::Scene::Create("main");
  main->AddComponent<MainScript>();
  // The native bridge measures the inset and hands the screen to
  // MainScript ("GameMain"), within 0.1 s.
  StartNativeBridge();
  // Beside the bridge, as a phone's start-up scene places them: the
  // analytics start (it asks the bridge for its key) and the error reporter.
  StartAnalytics();
  sdk::GameServices::RegisterAutomation();
  StartErrorReporter();
}
