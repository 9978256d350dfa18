/*
 * Routes board messages to the window of the current orientation. InitSubMgr ties message ids to
 * handlers; each handler then looks its window up again through Current, checks the parts it needs
 * and unpacks the payload with As. The rules' state changes through CardRefresh, CardStep and the
 * flags of CardCore01, and the window's views are redrawn from it. A null result generally means
 * that a window, a part or a payload was missing, though some handlers answer One with nothing to
 * update. On a turn of the screen, _ScreenSwith hides one window and lays the other out afresh.
 */
#include "spider/window/CardEventListen.h"

#include "core/AppParam.h"
#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/UIBase.h"
#include "engine/Input.h"
#include "gui/Component.h"
#include "spider/board/CardArray.h"
#include "spider/board/CardCollect.h"
#include "spider/board/CardDealer.h"
#include "spider/board/GameCard.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/input/KeyboardShortcuts.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/CardRefresh.h"
#include "spider/rules/CardStep.h"
#include "spider/rules/PlayerPrefsStep.h"
#include "spider/rules/RedSys.h"
#include "spider/rules/StatsEnums.h"
#include "spider/window/CardMainHorizontalWnd.h"
#include "spider/window/CardUI.h"
#include "spider/window/CardUpdate.h"

namespace {
// Gives null for a payload of another type and for a null message alike, since dynamic_cast passes
// null through. Handlers therefore test only the result.
template <class T>
T* As(IMsg* msg) {
  return dynamic_cast<T*>(msg);
}
}  // namespace

CardEventListen::CardEventListen() { _Inst = this; }

// The windows are members, destroyed after this body, so the key subscription and the card factory
// are gone before they are. A negative keys_ means InitSubMgr never subscribed.
CardEventListen::~CardEventListen() {
  if (keys_ >= 0) engine::Input::Unsubscribe(keys_);
  if (CardPools::HasFactory()) CardPools::SetFactory(nullptr);
  // A later instance may have taken over the pointer; it is cleared only while it still names this
  // one.
  if (_Inst == this) _Inst = nullptr;
}

void CardEventListen::InitSubMgr() {
  Bind(MsgID::CARD01_OPEN, &CardEventListen::OnOpen);
  Bind(MsgID::CARD01_START, &CardEventListen::OnStart);
  Bind(MsgID::CARD01_REFRESH, &CardEventListen::OnRefresh);
  Bind(MsgID::CARD01_SINGLE_REFRESH, &CardEventListen::OnSingleRefresh);
  Bind(MsgID::CARD01_DEALER, &CardEventListen::OnDealer);
  Bind(MsgID::CARD01_TWEEN, &CardEventListen::OnTween);
  Bind(MsgID::CARD01_SUCCESS, &CardEventListen::OnSuccess);
  Bind(MsgID::CARD01_STEP, &CardEventListen::OnStep);
  Bind(MsgID::CARD01_TISHI, &CardEventListen::OnTishi);
  Bind(MsgID::CARD01_MOBANG_NUMBER, &CardEventListen::OnMobangNumber);
  Bind(MsgID::RED_SYS, &CardEventListen::OnRedSys);
  Bind(MsgID::Setting, &CardEventListen::OnSetting);
  Bind(MsgID::RefreshTheme, &CardEventListen::OnRefreshTheme);
  Bind(MsgID::CARD01_BREAK, &CardEventListen::OnBreak);
  Bind(MsgID::CARDO1_CLICK_CARD, &CardEventListen::OnClickCard);
  Bind(MsgID::SCREEN_RESIZE, &CardEventListen::OnScreenResize);
  // The board draws the cards: views exist from now on.
  CardPools::SetFactory(&GameCard::Factory);
  // A painter that is already set stays in place.
  if (!UIBase::ThemeBackgroundPainter) UIBase::ThemeBackgroundPainter = &ThemeCtrl::__SetBlackground;
  // The test accepts CardMainWnd and the classes derived from it, so both orientations take the
  // shortcuts.
  keys_ = KeyboardShortcuts::Install([](const IUI* w) { return dynamic_cast<const CardMainWnd*>(w) != nullptr; });
  RegisterAutomation();
}

void CardEventListen::OnUpdate(int tick) { (void)tick; }

// Null until OnOpen has built the windows, which is why the handlers check it. The orientation is
// read on every call, so don't keep the pointer across a turn; ownership stays with the unique_ptr
// members.
CardMainWnd* CardEventListen::Current() const {
  if (AppParam::IsPortrait()) return _CardMain.get();
  return _HorizontalWnd.get();
}

CardMainWnd* CardEventListen::Old() const {
  if (AppParam::IsPortrait()) return _HorizontalWnd.get();
  return _CardMain.get();
}

// Builds both windows at the first open but opens just the matching one, so a later turn finds its
// window ready. Opening again reuses them.
IMsgRst* CardEventListen::OnOpen(IMsg*) {
  if (!_CardMain) _CardMain = std::make_unique<CardMainWnd>();
  if (!_HorizontalWnd) _HorizontalWnd = std::make_unique<CardMainHorizontalWnd>();
  Current()->Open();
  return MsgRstInt::One();
}

// The payload carries a START_STATUS as an int. Everything needed is checked before StartGame, so
// a null answer means the deal in play was left alone.
IMsgRst* CardEventListen::OnStart(IMsg* msg) {
  CardMainWnd* wnd = Current();
  auto* m = As<MsgInt>(msg);
  if (!wnd || !wnd->_CardArray || !m) return nullptr;
  wnd->HideStockAndCollected();
  CardRefresh::StartGame(static_cast<START_STATUS>(m->_Value));
  // Hidden again because StartGame has replaced the deal since the first call; the panels and the
  // deal-in start from there.
  wnd->HideStockAndCollected();
  wnd->RefreshPanels();
  wnd->_CardUI->ShowCollectBtn(false);
  // The deal-in holds the board until its cards have landed and turned.
  wnd->_CardArray->DealIn();
  return MsgRstInt::One();
}

// Three cases: a payload that isn't a MsgInt redraws the whole window, the value 1 redraws the
// columns and ends the tween state, and any other value, say 0, just ends the tween state. The
// stock and collected cards are hidden first in each case.
IMsgRst* CardEventListen::OnRefresh(IMsg* msg) {
  CardMainWnd* wnd = Current();
  if (!wnd || !wnd->_CardArray) return nullptr;
  wnd->HideStockAndCollected();
  if (auto* m = As<MsgInt>(msg)) {
    if (m->_Value == 1) wnd->_CardArray->RefreshAll();
    CardCore01::_IsTween = false;
  } else {
    wnd->FullRefresh();
  }
  return MsgRstInt::One();
}

// The payload's type picks the redraw: MsgInt3 goes to OnlyRefresh for a column, MsgInt2 to the
// full Refresh of an area. So a MsgInt2 of (DeskTop, 4) calls Refresh(4) on the columns. The tween
// flag is cleared before the payload is examined, hence even when the answer is null.
IMsgRst* CardEventListen::OnSingleRefresh(IMsg* msg) {
  CardMainWnd* wnd = Current();
  if (!wnd || !wnd->_CardArray) return nullptr;
  CardCore01::_IsTween = false;
  if (auto* m3 = As<MsgInt3>(msg)) {
    if (m3->_Value1 == CardArea::DeskTop) wnd->_CardArray->OnlyRefresh(m3->_Value2);
    return MsgRstInt::One();
  }
  auto* m = As<MsgInt2>(msg);
  if (!m) return nullptr;
  switch (m->_Value1) {
    case CardArea::Deal: wnd->_CardDealer->Refresh(); break;
    case CardArea::DeskTop: wnd->_CardArray->Refresh(m->_Value2); break;
    case CardArea::Collect: wnd->_CardCollect->Refresh(); break;
    default: break;
  }
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnDealer(IMsg*) {
  CardMainWnd* wnd = Current();
  if (!wnd || !wnd->_CardArray) return nullptr;
  wnd->HideStockAndCollected();
  wnd->_CardArray->Dealer();
  wnd->_CardDealer->Refresh();
  return MsgRstInt::One();
}

// Animation is for the columns; a message for another area is still answered with One, but nothing
// moves.
IMsgRst* CardEventListen::OnTween(IMsg* msg) {
  CardMainWnd* wnd = Current();
  auto* m = As<MsgInt4>(msg);
  if (!wnd || !wnd->_CardArray || !m) return nullptr;
  if (m->_Value1 == CardArea::DeskTop) wnd->_CardArray->StartTween(m->_Value2, m->_Value3);
  return MsgRstInt::One();
}

// The first two statuses only switch the collect button while play goes on. The three ending ones
// stop the game and hide the button before sending for the next window, so that window's handlers
// meet a finished board. WON alone also clears the saved steps.
IMsgRst* CardEventListen::OnSuccess(IMsg* msg) {
  CardMainWnd* wnd = Current();
  auto* m = As<MsgInt>(msg);
  if (!wnd || !wnd->_CardUI || !m) return nullptr;
  wnd->HideStockAndCollected();
  switch (static_cast<SUCCESS_STATUS>(m->_Value)) {
    case SUCCESS_STATUS::IN_ORDER: wnd->_CardUI->ShowCollectBtn(true); break;
    case SUCCESS_STATUS::OUT_OF_ORDER: wnd->_CardUI->ShowCollectBtn(false); break;
    case SUCCESS_STATUS::WON:
      CardCore01::_Start = false;
      wnd->_CardUI->ShowCollectBtn(false);
      PlayerPrefsStep::Clear();
      Msg::Send(MsgID::OpenAnimation);
      break;
    case SUCCESS_STATUS::CELEBRATED:
      CardCore01::_Start = false;
      wnd->_CardUI->ShowCollectBtn(false);
      Msg::Send(MsgID::OpenWinWnd);
      break;
    case SUCCESS_STATUS::GREETED:
      CardCore01::_Start = false;
      wnd->_CardUI->ShowCollectBtn(false);
      Msg::Send(MsgID::OpenResultWnd);
      break;
    default: break;
  }
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnStep(IMsg* msg) {
  CardMainWnd* wnd = Current();
  auto* m = As<MsgInt>(msg);
  if (!m) return nullptr;
  // A step must count even with no window to show it, so the static ApplyStep stands in when there
  // is no _CardStep. Only a missing payload is refused.
  if (wnd && wnd->_CardStep)
    wnd->_CardStep->OnStep(m->_Value);
  else
    CardStep::ApplyStep(m->_Value);
  // Comes after the step, so that the undo button reflects the new state.
  if (wnd && wnd->_CardUI) wnd->_CardUI->RefreshUndo();
  return MsgRstInt::One();
}

// The first value names the area of the hint, and 0 clears the hints of both stock and columns.
// The fourth value is the switch, read differently by each: the columns take any non-zero value as
// on, the stock only 1, so a 2 lights a column but not the stock.
IMsgRst* CardEventListen::OnTishi(IMsg* msg) {
  CardMainWnd* wnd = Current();
  auto* m = As<MsgInt4>(msg);
  if (!wnd || !wnd->_CardArray || !m) return nullptr;
  switch (m->_Value1) {
    case CardArea::DeskTop: wnd->_CardArray->_Tishi(m->_Value2, m->_Value3, m->_Value4 != 0); break;
    case CardArea::Deal:
      wnd->_CardDealer->_ShowEffect = m->_Value4 == 1;
      wnd->_CardDealer->Refresh();
      break;
    case 0:
      wnd->_CardDealer->_ShowEffect = false;
      wnd->_CardDealer->Refresh();
      wnd->_CardArray->_Tishi(0, 0, false);
      break;
    default: break;
  }
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnMobangNumber(IMsg*) {
  if (CardMainWnd* wnd = Current(); wnd && wnd->_RedSys) wnd->_RedSys->OnMobangNumber();
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnRedSys(IMsg* msg) {
  auto* m = As<MsgInt>(msg);
  if (CardMainWnd* wnd = Current(); wnd && wnd->_RedSys && m) wnd->_RedSys->OnRedSys(m->_Value);
  return MsgRstInt::One();
}

// The window is required for every setting, even for the orientation lock, whose call is static.
IMsgRst* CardEventListen::OnSetting(IMsg* msg) {
  auto* m = As<MsgInt>(msg);
  CardMainWnd* wnd = Current();
  if (!m || !wnd || !wnd->_CardUI) return nullptr;
  switch (static_cast<SETTING_STATUS>(m->_Value)) {
    case SETTING_STATUS::SHOW_TIME: wnd->_CardUI->SetShowTime(); break;
    case SETTING_STATUS::HAND:
      // Rebind changes what the views are tied to, so a full redraw has to follow it. With the
      // window not yet existing this is skipped and the answer is still One.
      if (wnd->_Exist()) {
        wnd->Rebind();
        wnd->HideStockAndCollected();
        wnd->FullRefresh();
      }
      break;
    case SETTING_STATUS::LOCK_SCREEN: CardUI::ApplyOrientationLock(); break;
    default: break;
  }
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnRefreshTheme(IMsg*) {
  if (CardMainWnd* wnd = Current(); wnd && wnd->_Exist()) wnd->RepaintTheme();
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnBreak(IMsg*) {
  if (CardMainWnd* wnd = Current(); wnd && wnd->_CardUpdate) wnd->_CardUpdate->Restart();
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnClickCard(IMsg*) {
  if (CardMainWnd* wnd = Current(); wnd && wnd->_CardUpdate) wnd->_CardUpdate->SetIdle(true);
  return MsgRstInt::One();
}

IMsgRst* CardEventListen::OnScreenResize(IMsg*) {
  // Same layout, new size: the window of this orientation stays open (no
  // opening transition) and its board is laid out as a turn would lay it
  // out. The window of the other orientation, hidden, is laid out at the
  // next turn.
  CardMainWnd* wnd = Current();
  if (!wnd || !wnd->_Exist() || !wnd->_CardUI) return nullptr;
  // The new size comes first, so that the rebind and the redraw work from it; _ScreenSwith keeps
  // the same order.
  wnd->FitScreen();
  wnd->Rebind();
  wnd->HideStockAndCollected();
  wnd->FullRefresh();
  return MsgRstInt::One();
}

// By now the orientation has changed: Current is the window turning in and Old the one being left.
// Old is hidden before the other opens, so the two never show together. The base class is told in
// any case, even before there are windows.
IMsgRst* CardEventListen::_ScreenSwith(IMsg* msg) {
  CardMainWnd* wnd = Current();
  if (wnd) {
    if (CardMainWnd* old = Old(); old && old->_Exist()) old->Hide();
    wnd->Open();
    wnd->FitScreen();
    wnd->Rebind();
    wnd->HideStockAndCollected();
    wnd->FullRefresh();
  }
  return GameCoreBase::_ScreenSwith(msg);
}
