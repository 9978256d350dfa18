/*
 * Creates the loading window at the first OpenLoading and reuses it afterwards; a screen switch
 * closes it if it exists, before the base class handles the message.
 */
#include "shell/LoadingMgr.h"

#include "shell/LoadingWnd.h"

LoadingMgr::LoadingMgr() = default;
LoadingMgr::~LoadingMgr() = default;

void LoadingMgr::InitSubMgr() { Bind(MsgID::OpenLoading, &LoadingMgr::OpenLoading); }

void LoadingMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* LoadingMgr::OpenLoading(IMsg* /*msg*/) {
  if (!_Loading) _Loading = std::make_unique<LoadingWnd>();
  _Loading->Open();
  return nullptr;
}

IMsgRst* LoadingMgr::_ScreenSwith(IMsg* msg) {
  if (_Loading && _Loading->_Exist()) _Loading->Close();
  return GameCoreBase::_ScreenSwith(msg);
}
