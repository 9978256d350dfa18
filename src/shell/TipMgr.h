#pragma once
// Owns the confirmation dialog and opens it on TipWnd.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class TipWnd;

class TipMgr final : public GameCoreBase, public ITime {
 public:
  TipMgr();
  ~TipMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;
  // MsgInt2Cb: question number, the value for "{0}", the action on OK
  // (MsgInt2: the same question with no action).
  IMsgRst* OpenTip(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<TipWnd> _Tips;
};
