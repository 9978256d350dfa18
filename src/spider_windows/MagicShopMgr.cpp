/*
 * Answers OpenMagicShop by creating the shop window on first use and opening it with the sender's
 * callback; _ScreenSwith closes an existing window before it calls the base class.
 */
#include "spider_windows/MagicShopMgr.h"

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "spider_windows/MagicShopWnd.h"

MagicShopMgr::MagicShopMgr() = default;
MagicShopMgr::~MagicShopMgr() = default;

void MagicShopMgr::InitSubMgr() { Bind(MsgID::OpenMagicShop, &MagicShopMgr::OpenMagicShop); }

void MagicShopMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* MagicShopMgr::OpenMagicShop(IMsg* msg) {
  if (!_Wnd) _Wnd = std::make_unique<MagicShopWnd>();
  auto* m = MsgAs<MsgCallBackBool>(msg);
  // Without a payload null is passed on, which also clears a callback held from an earlier
  // opening.
  _Wnd->OpenFor(m ? m->_Cb : nullptr);
  return MsgRstInt::One();
}

IMsgRst* MagicShopMgr::_ScreenSwith(IMsg* msg) {
  if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
  return GameCoreBase::_ScreenSwith(msg);
}
