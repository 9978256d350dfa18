#include "spider_windows/RuleMgr.h"

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "spider_windows/RuleWnd.h"

RuleMgr::RuleMgr() = default;
RuleMgr::~RuleMgr() = default;

void RuleMgr::InitSubMgr() { Bind(MsgID::OpenRuleWnd, &RuleMgr::OpenRuleWnd); }

void RuleMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* RuleMgr::OpenRuleWnd(IMsg* msg) {
  if (!_Wnd) _Wnd = std::make_unique<RuleWnd>();
  // Any integer asks for the guide; no payload is the settings' text page.
  _Wnd->SetGuide(dynamic_cast<MsgInt*>(msg) != nullptr);
  _Wnd->Open();
  return MsgRstInt::One();
}

IMsgRst* RuleMgr::_ScreenSwith(IMsg* msg) {
  if (_Wnd && _Wnd->_Exist()) {
    // The guide is a first-launch explanation: it comes back in the new
    // layout on its page instead of vanishing. The text page just closes.
    if (_Wnd->IsGuide())
      _Wnd->Reopen();
    else
      _Wnd->Close();
  }
  return GameCoreBase::_ScreenSwith(msg);
}
