/*
 * Opens the calendar window on the Challenge message, creating it on first use and keeping it for
 * later openings; _ScreenSwith closes an existing window before it calls the base class.
 */
#include "spider_windows/ChallengeMgr.h"

#include "core/MsgResults.h"
#include "spider_windows/ChallengeWnd.h"

ChallengeMgr::ChallengeMgr() = default;
ChallengeMgr::~ChallengeMgr() = default;

void ChallengeMgr::InitSubMgr() { Bind(MsgID::Challenge, &ChallengeMgr::OpenChallenge); }

IMsgRst* ChallengeMgr::OpenChallenge(IMsg*) {
  if (!_Wnd) _Wnd = std::make_unique<ChallengeWnd>();
  _Wnd->Open();
  return MsgRstInt::One();
}

IMsgRst* ChallengeMgr::_ScreenSwith(IMsg* msg) {
  if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
  return GameCoreBase::_ScreenSwith(msg);
}
