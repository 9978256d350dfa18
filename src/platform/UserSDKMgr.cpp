/*
 * InitMgr publishes the manager through inst, and the destructor clears inst only while it still
 * points here.
 */
#include "platform/UserSDKMgr.h"

#include "engine/Scene.h"
#include "platform/GoogleSDK.h"

UserSDKMgr* UserSDKMgr::inst = nullptr;

UserSDKMgr::~UserSDKMgr() {
  if (inst == this) inst = nullptr;
}

void UserSDKMgr::InitMgr() {
  inst = this;
  _UserSDK = engine::Scene::Create("UserSDK")->AddComponent<GoogleSDK>();
}
