#include "spider_windows/CardResultMgr.h"

#include <utility>

#include "core/Msg.h"
#include "core/MsgResults.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardTypes.h"
#include "spider_windows/AnimationCtrl.h"
#include "spider_windows/CardResultWnd.h"
#include "spider_windows/CardScoreWnd.h"
#include "spider_windows/CardWinWnd.h"
#include "spider_windows/WinRecord.h"

CardResultMgr::CardResultMgr() = default;
CardResultMgr::~CardResultMgr() {
  animationTimer_.Kill();
  turnTimer_.Kill();
}

void CardResultMgr::InitSubMgr() {
  Bind(MsgID::OpenAnimation, &CardResultMgr::OpenAnimation);
  Bind(MsgID::OpenWinWnd, &CardResultMgr::OpenWinWnd);
  Bind(MsgID::OpenResultWnd, &CardResultMgr::OpenResultWnd);
  Bind(MsgID::OpenScoreWnd, &CardResultMgr::OpenScoreWnd);
}

void CardResultMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* CardResultMgr::OpenAnimation(IMsg*) {
  // The saved game has just been cleared: the win is written in the same
  // breath, before anything plays.
  WinRecord::Record();
  animationTimer_.Kill();
  animationTimer_ = gui::Tween::DelayedCall(kAnimationDelay, [] {
    // A new game started within the half second: it is not cleared, and
    // the won one needs no celebration any more.
    if (CardCore01::_Start) return;
    AnimationCtrl::Inst().Run();
  });
  return MsgRstInt::One();
}

IMsgRst* CardResultMgr::OpenWinWnd(IMsg*) {
  if (switching_) {
    pendingWin_ = true;
    return MsgRstInt::One();
  }
  if (!_WinWnd) _WinWnd = std::make_unique<CardWinWnd>();
  _WinWnd->Open();
  return MsgRstInt::One();
}

IMsgRst* CardResultMgr::OpenResultWnd(IMsg*) {
  if (switching_) {
    pendingResults_ = true;
    return MsgRstInt::One();
  }
  if (!_ResultWnd) _ResultWnd = std::make_unique<CardResultWnd>();
  _ResultWnd->Open();
  return MsgRstInt::One();
}

IMsgRst* CardResultMgr::OpenScoreWnd(IMsg*) {
  if (!_ScoreWnd) _ScoreWnd = std::make_unique<CardScoreWnd>();
  _ScoreWnd->Open();
  return MsgRstInt::One();
}

IMsgRst* CardResultMgr::_ScreenSwith(IMsg* msg) {
  if (_ScoreWnd && _ScoreWnd->_Exist()) _ScoreWnd->Close();
  // The results stay up across a turn, shown again in the new layout; the
  // banner hands over to them. Whatever opens now opens on the next frame,
  // once the board (later in the list) has reopened in the new orientation,
  // so it is not buried under the board.
  switching_ = true;
  if (_ResultWnd && _ResultWnd->_Exist()) {
    _ResultWnd->CloseForTurn();
    pendingResults_ = true;
  }
  if (_WinWnd && _WinWnd->_Exist() && !_WinWnd->IsClosing()) {
    _WinWnd->Close();
    pendingBannerEnd_ = true;
  }
  AnimationCtrl::Inst().CloseAsTap();
  turnTimer_.Kill();
  turnTimer_ = gui::Tween::DelayedCall(0.0, [this] {
    switching_ = false;
    const bool win = std::exchange(pendingWin_, false);
    const bool results = std::exchange(pendingResults_, false);
    const bool bannerEnd = std::exchange(pendingBannerEnd_, false);
    if (win) OpenWinWnd(nullptr);
    if (results)
      OpenResultWnd(nullptr);
    else if (bannerEnd)
      Msg::Send(MsgID::CARD01_SUCCESS, static_cast<int>(SUCCESS_STATUS::GREETED));
  });
  return GameCoreBase::_ScreenSwith(msg);
}
