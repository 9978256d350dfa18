#pragma once

#include "core/MessagerBase.h"
#include "core/IMgr.h"

// Registry manager; its feature is filled in by its own subsystem.
class PhbMrg final : public MessagerBase, public ITime {
public:
    void InitMgr() override;
    void OnUpdate(int tick) override;
};
