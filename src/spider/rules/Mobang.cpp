/*
 * Runs the magic wand, which takes a king-to-ace run of one colour from anywhere in the columns.
 * Action picks the cards through Choose, pays for the wand and starts the gathering, and a delayed
 * call then requests the collection. The end message leads to End, which plays the run or gives
 * the wand back. _Array, _Spent and _StartTween carry the state between those two steps.
 */
#include "spider/rules/Mobang.h"

#include <algorithm>

#include "spider/rules/CardChecking.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/Clips.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/SpiderBus.h"

Mobang::Mobang() { _Inst = this; }

// Clears the pointer only if it is still this object, so a newer instance stays registered.
Mobang::~Mobang() {
  if (_Inst == this) _Inst = nullptr;
}

void Mobang::InitSubMgr() {
  Bind(MsgID::CARD01_MOBANG, &Mobang::OnMobang);
  Bind(MsgID::CARD01_MOBANG_END, &Mobang::OnMobangEnd);
}

IMsgRst* Mobang::OnMobang(IMsg*) {
  Use();
  return nullptr;
}

IMsgRst* Mobang::OnMobangEnd(IMsg*) {
  End();
  return nullptr;
}

// The shop's answer is ignored because Action checks for itself whether a wand can be used.
void Mobang::Use() {
  if (PlayerPrefsGame::_CanUseMobang())
    Action();
  else
    SpiderBus::OpenMagicShop([](bool) { Action(); });
}

// Returns thirteen cards, king first, or nothing. The colour with the most cards in the columns is
// used; on a tie the earlier entry in _Datas wins.
std::vector<const CardInfo01*> Mobang::Choose(int& color) {
  color = -1;
  for (auto& entry : _Datas) entry.second.clear();
  if (!CardCore01::_Cards) return {};
  for (int c = 0; c < CardArea::Columns; ++c) {
    for (const CardInfo01* card : CardCore01::Get(CardArea::DeskTop, c)) {
      const int k = card->Color();
      auto it = std::find_if(_Datas.begin(), _Datas.end(), [k](const auto& e) { return e.first == k; });
      if (it == _Datas.end()) {
        _Datas.emplace_back(k, std::vector<const CardInfo01*>{});
        it = _Datas.end() - 1;
      }
      it->second.push_back(card);
    }
  }
  const std::vector<const CardInfo01*>* most = nullptr;
  for (const auto& entry : _Datas)
    if (most == nullptr || entry.second.size() > most->size()) {
      most = &entry.second;
      color = entry.first;
    }
  // Thirteen cards are necessary but not enough: twenty without one of the ranks still end in the
  // empty return below.
  if (most == nullptr || most->size() < 13) return {};
  std::vector<const CardInfo01*> run;
  run.reserve(13);
  for (int rank = 12; rank >= 0; --rank) {
    const CardInfo01* pick = nullptr;
    for (const CardInfo01* card : *most)
      if (card->Number() == rank && card->_show) {
        pick = card;
        break;
      }
    // A face-up card of the rank is preferred; a face-down one is taken only when there is none.
    if (pick == nullptr)
      for (const CardInfo01* card : *most)
        if (card->Number() == rank) {
          pick = card;
          break;
        }
    if (pick == nullptr) return {};  // that rank is still in the stock
    run.push_back(pick);
  }
  return run;
}

bool Mobang::Action() {
  // A collection under way would fly its own run to the pile this one takes.
  if (!PlayerPrefsGame::_CanUseMobang() || CardCore01::Busy() || _StartTween) return false;
  int color = -1;
  const std::vector<const CardInfo01*> run = Choose(color);
  if (run.empty()) {
    PromptTool::Tips();
    return false;
  }
  // End gets ids instead of pointers, since the store can change while the animation plays.
  _Array.clear();
  for (const CardInfo01* card : run) _Array.push_back(card->_id);
  _Color = color;
  const bool freeBefore = PlayerPrefsGame::_FreeMobang;
  const int shown = PlayerPrefsGame::_MoBangNumber();  // also reads the owned count
  const int ownedBefore = PlayerPrefsGame::_SumBoom;
  PlayerPrefsGame::_MoBangNumber(shown - 1);
  // The setter decides which kind of wand is spent, so this is read off by comparison: an owned
  // count going from 3 to 2 means Owned.
  _Spent = freeBefore && !PlayerPrefsGame::_FreeMobang ? Spent::Free
           : PlayerPrefsGame::_SumBoom < ownedBefore   ? Spent::Owned
                                                       : Spent::None;
  _StartTween = true;
  PlayerPrefsGame::_MobangTween = true;
  CardCore01::_IsTween = true;
  SpiderBus::Sound(Clip::kWand);
  ICardAnimator& animator = CardAnimator::Get();
  animator.WandGather(run);
  const int kingColumn = run.front()->_slot;
  const int kingId = run.front()->_id;
  // Captures plain values, so the call does not depend on the card records 1.18 seconds later.
  animator.Delay(1.18, [kingColumn, kingId, color] { SpiderBus::CollectWand(kingColumn, kingId, color); });
  return true;
}

// Undoes the payment noted by Action. Clearing _Spent at the end keeps a second call from
// returning the wand twice.
void Mobang::GiveBack() {
  switch (_Spent) {
    case Spent::Free:
      PlayerPrefsGame::_FreeMobang = true;
      PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber());  // shows it again
      break;
    case Spent::Owned: PlayerPrefsGame::_MoBangNumber(PlayerPrefsGame::_MoBangNumber() + 1); break;
    case Spent::None: break;
  }
  _Spent = Spent::None;
}

// Does nothing unless Action has started a wand, so a stray end message collects no cards.
void Mobang::End() {
  if (!_StartTween || !CardCore01::_Cards) return;
  // The wand plays for almost three seconds: an undo, a collection or a new
  // game may have taken some of its cards out of the columns meanwhile. A
  // pile holds a whole run or nothing, so then nothing is collected and the
  // wand is given back.
  if (CardCore01::PlayWandRun(_Array) == CardCore01::Refusal::None)
    _Spent = Spent::None;
  else
    GiveBack();
  _Array.clear();
  // Cleared on both outcomes, or Action would refuse every later wand.
  _StartTween = false;
  PlayerPrefsGame::_MobangTween = false;
  CardChecking::Checking();
  SpiderBus::Refresh(1);
}

// Forgets a wand in progress without giving it back; an end message arriving later finds
// _StartTween false and is ignored.
void Mobang::Reset() {
  _Datas.clear();
  _Array.clear();
  _StartTween = false;
  _Spent = Spent::None;
}
