/*
 * Opens the two new-game windows in answer to bus messages. Each window is built on its first
 * request and then kept, so a later request opens the same object again, and a screen switch
 * closes whichever is open.
 */
#include "spider_windows/NewGameMgr.h"

#include "core/MsgResults.h"
#include "spider_windows/MagicWnd.h"
#include "spider_windows/NewGameWnd.h"

NewGameMgr::NewGameMgr() = default;
NewGameMgr::~NewGameMgr() = default;

void NewGameMgr::InitSubMgr() {
  Bind(MsgID::OpenCardNewGame, &NewGameMgr::OpenCardNewGame);
  Bind(MsgID::OpenMagicWnd, &NewGameMgr::OpenMagicWnd);
}

void NewGameMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* NewGameMgr::OpenCardNewGame(IMsg*) {
  if (!_NewGameWnd) _NewGameWnd = std::make_unique<NewGameWnd>();
  _NewGameWnd->Open();
  return nullptr;
}

IMsgRst* NewGameMgr::OpenMagicWnd(IMsg*) {
  // The `::` is needed because the member of the same name hides the class in this scope.
  if (!MagicWnd) MagicWnd = std::make_unique<::MagicWnd>();
  MagicWnd->Open();
  return MsgRstInt::One();
}

IMsgRst* NewGameMgr::_ScreenSwith(IMsg* msg) {
  if (_NewGameWnd && _NewGameWnd->_Exist()) _NewGameWnd->Close();
  if (MagicWnd && MagicWnd->_Exist()) MagicWnd->Close();
  return GameCoreBase::_ScreenSwith(msg);
}
