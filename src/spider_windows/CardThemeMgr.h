#pragma once
// Owns the card theme window and opens it on OpenCardTheme.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class CardThemeWnd;

class CardThemeMgr final : public GameCoreBase, public ITime {
 public:
  CardThemeMgr();
  ~CardThemeMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* OpenCardTheme(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<CardThemeWnd> _Wnd;
};
