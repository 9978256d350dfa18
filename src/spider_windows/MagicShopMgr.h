#pragma once
// Owns the magic-wand shop and opens it on OpenMagicShop.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class MagicShopWnd;

class MagicShopMgr final : public GameCoreBase, public ITime {
 public:
  MagicShopMgr();
  ~MagicShopMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;
  // Payload: optionally a callback (yes/no) held for this opening.
  IMsgRst* OpenMagicShop(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<MagicShopWnd> _Wnd;
};
