#pragma once
// Owns the settings window and the language window.
#include <memory>

#include "core/MessagerBase.h"

class SettingWnd;
class LanguageWnd;

class SettingMgr final : public MessagerBase {
 public:
  SettingMgr();
  ~SettingMgr() override;

  void InitMgr() override;
  // No payload: open the settings window; an int payload: close it.
  IMsgRst* OpenSettingWnd(IMsg* msg);
  IMsgRst* OpenLanguageWnd(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<SettingWnd> UI;
  std::unique_ptr<::LanguageWnd> LanguageWnd;
};
