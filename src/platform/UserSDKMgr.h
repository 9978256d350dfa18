#pragma once

#include "core/IMgr.h"

class UserSDK;

// Creates the player-services layer at start: a GoogleSDK behaviour on an
// object of its own.
class UserSDKMgr final : public IMgr {
 public:
  ~UserSDKMgr() override;
  void InitMgr() override;

  static UserSDKMgr* inst;
  UserSDK* _UserSDK = nullptr;
};
