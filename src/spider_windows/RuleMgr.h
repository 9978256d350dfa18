#pragma once

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

// Registry manager; its feature is filled in by its own subsystem.
class RuleMgr final : public GameCoreBase, public ITime {
public:
    void InitSubMgr() override;
    void OnUpdate(int tick) override;
};
