/*
 * Applies column refreshes and the start of a game to the shared card store. Column turns up a
 * face-down bottom card and leaves the run-status pass to the animation's callback, while the
 * other paths run that pass straight away. StartGame settles the flags, suit count and deal kind
 * before it asks for the deal.
 */
#include "spider/rules/CardRefresh.h"

#include "spider/rules/CardChecking.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/SettingInfo.h"

void CardRefresh::ColumnStatusOnly(int column) {
  if (!CardCore01::_Cards || column < 0 || column >= CardArea::Columns) return;
  CardCore01::SortStatus(column);
}

void CardRefresh::Column(int column) {
  if (!CardCore01::_Cards || column < 0 || column >= CardArea::Columns) return;
  Cards01::List& list = CardCore01::Get(CardArea::DeskTop, column);
  if (list.empty() || list.back()->_show) {
    CardCore01::SortStatus(column);
    return;
  }
  CardInfo01* bottom = list.back();
  CardCore01::_IsTween = true;
  // The record is face up before the animation begins, so another call for this column during the
  // turn takes the branch above and starts no second turn.
  bottom->SetShow(true);
  CardAnimator::Get().Turn(*bottom, true, [column] {
    CardCore01::SortStatus(column);
    CardCore01::_IsTween = false;
    CardChecking::Checking();
  });
}

void CardRefresh::All() {
  for (int c = 0; c < CardArea::Columns; ++c) Column(c);
  CardCore01::_IsTween = false;
}

void CardRefresh::StatusAll() {
  for (int c = 0; c < CardArea::Columns; ++c) ColumnStatusOnly(c);
}

void CardRefresh::StartGame(START_STATUS kind) {
  CardCore01::_Start = true;
  CardCore01::_CanUpdateTime = false;
  CardCore01::_CanCollect = false;
  CardCore01::_Success = false;
  if (kind != START_STATUS::REPLAY)
    PlayerPrefsGame::_CurColor(kind == START_STATUS::CHALLENGE ? COLOR_TYPE::ONE : SettingInfo::_CardColor());
  PlayerPrefsGame::_StartStatus(static_cast<int>(kind));
  CardCore01::ReStart(kind);
  PlayerPrefsGame::GameStart();
}
