#pragma once
// Carries a won game to the next one: records the win at once, then after
// 0.5 s the celebration (or straight the results), the win banner, the
// results and the statistics window.
#include <memory>

#include "core/GameCoreBase.h"
#include "core/IMgr.h"
#include "gui/Tween.h"

class CardResultWnd;
class CardScoreWnd;
class CardWinWnd;

class CardResultMgr final : public GameCoreBase, public ITime {
 public:
  static constexpr double kAnimationDelay = 0.5;

  CardResultMgr();
  ~CardResultMgr() override;

  void InitSubMgr() override;
  void OnUpdate(int tick) override;

  IMsgRst* OpenAnimation(IMsg* msg);
  IMsgRst* OpenWinWnd(IMsg* msg);
  IMsgRst* OpenResultWnd(IMsg* msg);
  IMsgRst* OpenScoreWnd(IMsg* msg);
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<CardResultWnd> _ResultWnd;
  std::unique_ptr<CardScoreWnd> _ScoreWnd;
  std::unique_ptr<CardWinWnd> _WinWnd;

 private:
  gui::TweenRef animationTimer_;
  gui::TweenRef turnTimer_;
  // A turn of the phone is being handled: windows asked for now open on
  // the next frame, above the board's new layout.
  bool switching_ = false;
  bool pendingWin_ = false;
  bool pendingResults_ = false;
  bool pendingBannerEnd_ = false;
};
