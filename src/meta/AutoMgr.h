#pragma once

#include "core/MessagerBase.h"

// Registry manager; its feature is filled in by its own subsystem.
class AutoMgr final : public MessagerBase {
public:
    void InitMgr() override;
};
