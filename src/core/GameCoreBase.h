#pragma once

#include "core/MessagerBase.h"

// Base of the game-side managers. InitMgr calls InitSubMgr, where subclasses
// bind their messages. Subclasses that receive the registry's tick also
// derive from ITime; their OnUpdate override serves both.
class GameCoreBase : public MessagerBase {
 public:
  using MessagerBase::MessagerBase;

  void InitMgr() override { InitSubMgr(); }
  virtual void InitSubMgr() {}
  virtual void OnUpdate(int tick) { (void)tick; }
};
