#pragma once

#include "core/IMgr.h"
#include "core/MessagerBase.h"

// Registry manager; its feature is filled in by its own subsystem.
class TaskMgr final : public MessagerBase, public ITime {
 public:
  void InitMgr() override;
  void OnUpdate(int tick) override;
};
