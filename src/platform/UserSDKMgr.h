#pragma once

#include "core/IMgr.h"

// Registry manager; its feature is filled in by its own subsystem.
class UserSDKMgr final : public IMgr {
public:
    void InitMgr() override;
};
