#pragma once

#include "core/GameCoreBase.h"

// Registry manager; its feature is filled in by its own subsystem.
class Mobang final : public GameCoreBase {
public:
    void InitSubMgr() override;
};
