/*
 * Creates the theme window on the first request and reuses it afterwards.
 */
#include "spider_windows/CardThemeMgr.h"

#include "core/MsgResults.h"
#include "spider_windows/CardThemeWnd.h"

CardThemeMgr::CardThemeMgr() = default;
CardThemeMgr::~CardThemeMgr() = default;

void CardThemeMgr::InitSubMgr() { Bind(MsgID::OpenCardTheme, &CardThemeMgr::OpenCardTheme); }

void CardThemeMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* CardThemeMgr::OpenCardTheme(IMsg*) {
  if (!_Wnd) _Wnd = std::make_unique<CardThemeWnd>();
  _Wnd->Open();
  return MsgRstInt::One();
}

IMsgRst* CardThemeMgr::_ScreenSwith(IMsg* msg) {
  // Closed quietly because the window's own Close may ask for an interstitial, which a screen turn
  // should not trigger.
  if (_Wnd && _Wnd->_Exist()) _Wnd->CloseQuietly();
  return GameCoreBase::_ScreenSwith(msg);
}
