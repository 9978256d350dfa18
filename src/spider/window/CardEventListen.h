#pragma once
// Owns the two game windows (portrait and landscape) and turns the engine's
// CARD01_* messages into board updates on the window that matches the
// orientation.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"

class CardMainWnd;
class CardMainHorizontalWnd;

class CardEventListen final : public GameCoreBase, public ITime {
 public:
  static inline CardEventListen* _Inst = nullptr;

  CardEventListen();
  ~CardEventListen() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;

  // The window of the current orientation, and the other one.
  CardMainWnd* Current() const;
  CardMainWnd* Old() const;

  IMsgRst* OnOpen(IMsg* msg);
  IMsgRst* OnStart(IMsg* msg);
  IMsgRst* OnRefresh(IMsg* msg);
  IMsgRst* OnSingleRefresh(IMsg* msg);
  IMsgRst* OnDealer(IMsg* msg);
  IMsgRst* OnTween(IMsg* msg);
  IMsgRst* OnSuccess(IMsg* msg);
  IMsgRst* OnStep(IMsg* msg);
  IMsgRst* OnTishi(IMsg* msg);
  IMsgRst* OnMobangNumber(IMsg* msg);
  IMsgRst* OnRedSys(IMsg* msg);
  IMsgRst* OnSetting(IMsg* msg);
  IMsgRst* OnScreenResize(IMsg* msg);
  IMsgRst* OnRefreshTheme(IMsg* msg);
  IMsgRst* OnBreak(IMsg* msg);
  IMsgRst* OnClickCard(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<CardMainWnd> _CardMain;
  std::unique_ptr<CardMainHorizontalWnd> _HorizontalWnd;

 private:
  void RegisterAutomation();
  int keys_ = -1;
};
