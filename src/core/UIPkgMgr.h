#pragma once

#include "core/IMgr.h"

// Registry manager; its feature is filled in by its own subsystem.
class UIPkgMgr final : public IMgr {
public:
    void InitMgr() override;
};
