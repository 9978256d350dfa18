#pragma once

#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class MagicWnd;

// Owns the windows that start a new game; the no-moves offer opens on OpenMagicWnd.
class NewGameMgr final : public GameCoreBase, public ITime {
public:
    NewGameMgr();
    ~NewGameMgr() override;
    void InitSubMgr() override;
    void OnUpdate(int tick) override;
    IMsgRst* OpenMagicWnd(IMsg* msg);
    IMsgRst* _ScreenSwith(IMsg* msg) override;

    std::unique_ptr<::MagicWnd> MagicWnd;
};
