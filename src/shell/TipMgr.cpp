/*
 * Turns a TipWnd message into a question on the one dialog, which is made on first use and then
 * kept.
 */
#include "shell/TipMgr.h"

#include "core/MsgPayloads.h"
#include "shell/TipWnd.h"

TipMgr::TipMgr() = default;
TipMgr::~TipMgr() = default;

void TipMgr::InitSubMgr() { Bind(MsgID::TipWnd, &TipMgr::OpenTip); }

void TipMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* TipMgr::OpenTip(IMsg* msg) {
  if (!_Tips) _Tips = std::make_unique<TipWnd>();
  // A message of neither kind asks question -1, which the dialog shows as an empty text.
  if (auto* m = MsgAs<MsgInt2Cb>(msg))
    _Tips->Ask(m->_Value1, m->_Value2, m->_Cb);
  else if (auto* q = MsgAs<MsgInt2>(msg))
    _Tips->Ask(q->_Value1, q->_Value2, nullptr);  // a question with nothing to do on OK (scripts, pictures)
  else
    _Tips->Ask(-1, 0, nullptr);
  return nullptr;
}

IMsgRst* TipMgr::_ScreenSwith(IMsg* msg) {
  if (_Tips && _Tips->_Exist()) _Tips->Close();
  return GameCoreBase::_ScreenSwith(msg);
}
