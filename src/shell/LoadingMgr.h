#pragma once
// Owns the loading window and opens it on OpenLoading.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class LoadingWnd;

class LoadingMgr final : public GameCoreBase, public ITime {
 public:
  LoadingMgr();
  ~LoadingMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* OpenLoading(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<LoadingWnd> _Loading;
};
