#include "core/StartScene.h"

#include <string>

#include "core/MainScript.h"
#include "data/PrefsAutomation.h"
#include "engine/App.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "platform/SDKUtils.h"
#include "shell/SoundMgr.h"

void BuildStartScene() {
    RegisterPrefsAutomation();
    RegisterSoundAutomation();
    engine::GameObject* main = engine::Scene::Create("main");
    main->AddComponent<MainScript>();
    // The native bridge measures the inset and hands the screen to
    // MainScript ("GameMain"), within 0.1 s.
    StartNativeBridge();
}

void SendDesktopGameMain() {
    const std::string arg = std::to_string(engine::Screen::Width()) + "," +
                            std::to_string(engine::Screen::Height()) + "," +
                            std::to_string(engine::AppOptions().inset);
    engine::Scene::SendMessage("main", "GameMain", arg);
}
