/*
 * Creates the settings and language windows at their first request, keeps them for reuse and
 * closes them when the screen switches.
 */
#include "shell/SettingMgr.h"

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "shell/LanguageWnd.h"
#include "shell/SettingWnd.h"

SettingMgr::SettingMgr() = default;
SettingMgr::~SettingMgr() = default;

void SettingMgr::InitMgr() {
  Bind(MsgID::OpenSettingWnd, &SettingMgr::OpenSettingWnd);
  Bind(MsgID::OpenLanguageWnd, &SettingMgr::OpenLanguageWnd);
}

IMsgRst* SettingMgr::OpenSettingWnd(IMsg* msg) {
  // The payload's type alone means close; its value is not read, so 0 closes too.
  if (MsgAs<MsgInt>(msg)) {
    if (UI && UI->_Exist()) UI->Close();
    return MsgRstInt::One();
  }
  if (!UI) UI = std::make_unique<SettingWnd>();
  UI->Open();
  return MsgRstInt::One();
}

IMsgRst* SettingMgr::OpenLanguageWnd(IMsg*) {
  if (!LanguageWnd) LanguageWnd = std::make_unique<::LanguageWnd>();
  LanguageWnd->Open();
  return MsgRstInt::One();
}

IMsgRst* SettingMgr::_ScreenSwith(IMsg* msg) {
  if (LanguageWnd && LanguageWnd->_Exist()) LanguageWnd->Close();
  // CloseQuietly skips the interstitial that SettingWnd::Close asks for.
  if (UI && UI->_Exist()) UI->CloseQuietly();
  return MessagerBase::_ScreenSwith(msg);
}
