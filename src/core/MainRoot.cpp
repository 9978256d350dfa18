#include "core/MainRoot.h"

#include "core/MgrCtrl.h"
#include "core/TimeMgr.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Scene.h"

MainRoot::MainRoot() = default;

MainRoot::~MainRoot() = default;

void MainRoot::Init(engine::GameObject* owner) {
  // The services start as they are attached, the timer service first: the
  // registry registers its tick with it. The host's routine scheduler runs
  // on its own every frame, so there is nothing to attach for it.
  if (owner) {
    owner->GetAddComponent<TimeMgr>();
    owner->GetAddComponent<PlayerPrefsMgr>();
  }
  _MgrCtrl = std::make_unique<MgrCtrl>();
}
