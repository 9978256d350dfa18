#include "spider_windows/CardResultMgr.h"

#include "core/MsgResults.h"
#include "spider_windows/AnimationCtrl.h"
#include "spider_windows/CardResultWnd.h"
#include "spider_windows/CardScoreWnd.h"
#include "spider_windows/CardWinWnd.h"
#include "spider_windows/WinRecord.h"

CardResultMgr::CardResultMgr() = default;
CardResultMgr::~CardResultMgr() { animationTimer_.Kill(); }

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
    animationTimer_ = gui::Tween::DelayedCall(kAnimationDelay, [] { AnimationCtrl::Inst().Run(); });
    return MsgRstInt::One();
}

IMsgRst* CardResultMgr::OpenWinWnd(IMsg*) {
    if (!_WinWnd) _WinWnd = std::make_unique<CardWinWnd>();
    _WinWnd->Open();
    return MsgRstInt::One();
}

IMsgRst* CardResultMgr::OpenResultWnd(IMsg*) {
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
    // The results stay up across a turn: shown again in the new layout.
    if (_ResultWnd && _ResultWnd->_Exist()) {
        _ResultWnd->CloseForTurn();
        _ResultWnd->Open();
    }
    // The banner hands over to the results in the new orientation.
    if (_WinWnd && _WinWnd->_Exist()) _WinWnd->Finish();
    AnimationCtrl::Inst().CloseAsTap();
    return GameCoreBase::_ScreenSwith(msg);
}
