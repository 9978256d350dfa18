#pragma once
// Owns the windows that start a new game: the new-game choices (opened on
// OpenCardNewGame by the board's new-game button, the results window when it
// closes and the daily challenge) and the no-moves offer (OpenMagicWnd).
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class MagicWnd;
class NewGameWnd;

class NewGameMgr final : public GameCoreBase, public ITime {
 public:
  NewGameMgr();
  ~NewGameMgr() override;
  void InitSubMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* OpenCardNewGame(IMsg* msg);
  IMsgRst* OpenMagicWnd(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<NewGameWnd> _NewGameWnd;
  std::unique_ptr<::MagicWnd> MagicWnd;
};
