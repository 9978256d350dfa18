#pragma once

#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class RuleWnd;

// Owns the rules window: `OpenRuleWnd` opens the text page, or with an
// integer the first launch's guide.
class RuleMgr final : public GameCoreBase, public ITime {
 public:
  RuleMgr();
  ~RuleMgr() override;
  void InitSubMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  RuleWnd* Wnd() const { return _Wnd.get(); }

 private:
  IMsgRst* OpenRuleWnd(IMsg* msg);
  std::unique_ptr<RuleWnd> _Wnd;
};
