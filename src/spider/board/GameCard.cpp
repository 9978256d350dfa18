/*
 * Ties a card record to a touchable button and keeps its picture, place and hint glow. Get takes a
 * view from the pool and Build gives it a button if it lacks a live one; SetValue then renders the
 * record and SetPosition places it. _Pos is the laid-out place, valid while _HasPos is set, and
 * can run ahead of the button during a glide. Reset drops the record but keeps the button for the
 * next use.
 */
#include "spider/board/GameCard.h"

#include <any>

#include "core/PoolsMgr.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Transition.h"
#include "gui/Tween.h"
#include "spider/board/BoardGestures.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/rules/CardInfo01.h"

GameCard::GameCard() = default;

GameCard::~GameCard() {
  if (_Com) _Com->Dispose();
}

void GameCard::Build() {
  // A view whose window was destroyed under it is built again.
  if (_Com && !_Com->IsDisposed()) return;
  if (!gui::Package::ByName("Card")) gui::Package::Add("UI/Card");
  auto obj = gui::Package::Create("Card", "SingleCard");
  _Com = std::dynamic_pointer_cast<gui::Button>(obj);
  if (!_Com) {
    // A layout without the card still gets a touchable box, so the board
    // keeps working (and tests of the rules with views) without the art.
    _Com = std::make_shared<gui::Button>();
    _Com->SetSize(100, 150);
  }
  _Com->SetPivot(0.5f, 0.5f, true);
  _Com->SetVisible(false);
  _Controller = _Com->GetController("status");
  _Tran = _Com->GetTransition("rotate");
  _Effect = _Com->GetChild("effect");
  if (auto* eff = _Effect ? _Effect->AsComponent() : nullptr) _Jiantou = eff->GetChild("jiantou");
  // The handler is looked up at each tap, so BoardGestures may install or replace it after the
  // view is built.
  _Com->OnClick([this](gui::EventContext& ctx) {
    if (BoardGestures::OnClick) BoardGestures::OnClick(this, ctx);
  });
  _Com->On(gui::EventType::DragStart, [this](gui::EventContext& ctx) {
    if (BoardGestures::OnDragStart) BoardGestures::OnDragStart(this, ctx);
  });
}

GameCard* GameCard::Get(CardInfo01* record) {
  GameCard* card = PoolsMgr::Get<GameCard>();
  card->Build();
  card->_CardInfo = record;
  // A reused view has no place yet, so its first SetPosition jumps instead of gliding from where
  // the last card lay.
  card->_HasPos = false;
  return card;
}

void GameCard::SetValue() {
  Build();
  if (!_Com || !_CardInfo) return;
  _Com->SetVisible(true);
  _Com->SetDraggable(false);
  _Com->SetScale(1, 1);
  _Com->SetRotation(0);
  if (PositionMgr::_Root) {
    // On top of what was rendered before: a column renders from its top
    // card down, so each card covers the one above it.
    const bool moved = _Com->Parent() != PositionMgr::_Root;
    PositionMgr::_Root->AddChild(_Com);
    // Coming from another parent, the button still holds coordinates of that parent, so the
    // laid-out place is set again.
    if (moved && _HasPos) _Com->SetPosition(_Pos);
  }
  _Com->SetData(std::any(_CardInfo));
  int page = -1;
  switch (_CardInfo->_status) {
    case STATUS::HIDE: page = 0; break;
    case STATUS::SHOW:
      page = 1;
      _Com->SetDraggable(true);
      break;
    case STATUS::SHOW_MASK: page = 2; break;
    default: break;
  }
  if (page >= 0) ThemeCtrl::SetCard(_Com.get(), _CardInfo->_id);
  // A card that isn't shown gets the back page whatever its run status says.
  if (!_CardInfo->_show) page = 0;
  if (page >= 0 && _Controller) _Controller->SetSelectedIndex(page);
}

void GameCard::SetPosition(float x, float y) {
  // Worked out before _Pos and _HasPos change below. The x must match exactly: a step from y 50 to
  // 58 in one column glides, a change of column jumps.
  const bool glide = _Com && _Com->Visible() && _HasPos && _Com->Parent() == PositionMgr::_Root && _Com->X() == x;
  _Pos = {x, y};
  _HasPos = true;
  if (!_Com) return;
  // A glide still running would go on pulling the card to its old target.
  gui::Tween::Kill(_Com.get());
  if (glide && _Com->Y() != y)
    _Com->TweenMove(_Pos, 0.2);
  else
    _Com->SetPosition(_Pos);
}

void GameCard::SetEffect(bool glow, bool arrow) {
  if (_Effect) _Effect->SetVisible(glow);
  if (_Jiantou) _Jiantou->SetVisible(glow && arrow);
}

bool GameCard::EffectVisible() const { return _Effect && _Effect->Visible(); }

void GameCard::Hide() {
  if (_Com) _Com->SetVisible(false);
}

void GameCard::Release() { PoolsMgr::Reset(this); }

void GameCard::Reset() {
  _CardInfo = nullptr;
  _HasPos = false;
  if (!_Com) return;
  gui::Tween::Kill(_Com.get());
  if (_Tran) _Tran->Stop(true, false);
  SetEffect(false, false);
  _Com->SetVisible(false);
  _Com->SetDraggable(false);
  _Com->SetData({});
  // Rest above the screen, where dealt cards come from.
  if (_Com->Parent())
    _Com->SetPosition(_Com->Parent()->RootToLocal(PositionMgr::_Zero));
  else
    _Com->SetPosition(PositionMgr::_Zero);
}

void GameCard::Dispose() {
  if (_Com) _Com->Dispose();
  _Com.reset();
}
