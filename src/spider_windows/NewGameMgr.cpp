#include "spider_windows/NewGameMgr.h"

#include "core/MsgResults.h"
#include "spider_windows/MagicWnd.h"

NewGameMgr::NewGameMgr() = default;
NewGameMgr::~NewGameMgr() = default;

void NewGameMgr::InitSubMgr() { Bind(MsgID::OpenMagicWnd, &NewGameMgr::OpenMagicWnd); }

void NewGameMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* NewGameMgr::OpenMagicWnd(IMsg*) {
  if (!MagicWnd) MagicWnd = std::make_unique<::MagicWnd>();
  MagicWnd->Open();
  return MsgRstInt::One();
}

IMsgRst* NewGameMgr::_ScreenSwith(IMsg* msg) {
  if (MagicWnd && MagicWnd->_Exist()) MagicWnd->Close();
  return GameCoreBase::_ScreenSwith(msg);
}
