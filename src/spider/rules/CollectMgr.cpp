#include "spider/rules/CollectMgr.h"

#include <algorithm>

#include "core/MsgPayloads.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/Clips.h"
#include "spider/rules/ICardAnimator.h"
#include "spider/rules/SpiderBus.h"

CollectMgr::CollectMgr() { _Inst = this; }

CollectMgr::~CollectMgr() {
  if (_Timer) _Timer->Destroy();
  if (_Inst == this) _Inst = nullptr;
}

void CollectMgr::InitSubMgr() {
  Bind(MsgID::CARD01_COLLECT, &CollectMgr::OnCollect);
  StartTimer();
}

void CollectMgr::OnUpdate(int) {
  // The timer service may start after the registry; pick it up then.
  StartTimer();
}

void CollectMgr::StartTimer() {
  if (_Timer) return;
  _Timer = TimeMgr::AddInterEvent([this](int, float) { OnTimer(); }, 16, -1);
  // Only a queued column needs the poll: an idle window sleeps through it.
  if (_Timer) _Timer->WakesWhen = [this] { return _Slot >= 0; };
}

IMsgRst* CollectMgr::OnCollect(IMsg* msg) {
  if (auto* one = MsgAs<MsgInt>(msg)) {
    Request(one->_Value);
  } else if (auto* three = MsgAs<MsgInt3>(msg)) {
    WandRequest(three->_Value1, three->_Value2, three->_Value3);
  }
  return nullptr;
}

void CollectMgr::Request(int column) {
  // A deal can complete two runs at once, and a move can complete one while
  // another is collected: every column waits its turn, each once. A column
  // reports again at every refresh; Start checks the run again anyway.
  if (column == _OldSlot || column == _Slot) return;
  if (std::find(_Later.begin(), _Later.end(), column) != _Later.end()) return;
  if (_Slot < 0)
    _Slot = column;
  else
    _Later.push_back(column);
}

void CollectMgr::OnTimer() {
  // One collection at a time: the collect animations are one instance per
  // kind, and each collection moves its run onto "the first empty pile".
  // The hold, not _IsTween, says one is under way: a refresh clears the flag.
  if (_Slot < 0 || CardCore01::Busy()) return;
  CardCore01::HoldBoard(CardCore01::HOLD_COLLECT, true);
  const int column = _Slot;
  _Slot = -1;
  if (!_Later.empty()) {
    _Slot = _Later.front();
    _Later.erase(_Later.begin());
  }
  Start(column);
}

int CollectMgr::FindRunKing(int column, int& color) {
  color = -1;
  if (!CardCore01::_Cards) return -1;
  const Cards01::List& list = CardCore01::Get(CardArea::DeskTop, column);
  int kingId = -1;
  int count = 0;
  for (const CardInfo01* card : list) {
    if (card->_status != STATUS::SHOW) continue;
    if (card->Number() == 12) {
      kingId = card->_id;
      color = card->Color();
      count = 0;
    } else {
      ++count;
    }
  }
  if (kingId < 0 || count != 12) return -1;
  return kingId;
}

void CollectMgr::Drop() {
  // Nothing to collect after all: free the column and the board again.
  _OldSlot = -1;
  CardCore01::HoldBoard(CardCore01::HOLD_COLLECT, false);
}

void CollectMgr::Start(int column) {
  _OldSlot = column;
  if (!CardCore01::_Cards) {
    engine::Log::Warning("CollectMgr/_CollectMgr/_Cards=NULL");
    Drop();
    return;
  }
  int color = -1;
  const int kingId = FindRunKing(column, color);
  if (kingId < 0) {
    bool anyKing = false;
    for (const CardInfo01* card : CardCore01::Get(CardArea::DeskTop, column))
      anyKing = anyKing || (card->_status == STATUS::SHOW && card->Number() == 12);
    if (!anyKing) engine::Log::Warning("CollectMgr/_CollectMgr/_START=NULL");
    Drop();
    return;
  }
  CardAnimator::Get().Delay(0.5, [this, column, kingId, color] {
    SpiderBus::Tween(CardArea::DeskTop, column, kingId, 0);
    _Current = engine::Random::Range(0, 4);
    CardAnimator::Get().Collect(_Current, column, kingId, color, [this, column] { Finish(column); });
  });
}

void CollectMgr::Finish(int column) {
  // The player may have dragged part of the run away meanwhile (drags are not
  // blocked while a collection runs): collect only a run that is still whole.
  int color = -1;
  const int kingId = FindRunKing(column, color);
  int pile = -1;
  for (int p = 0; p < CardArea::CollectPiles && pile < 0; ++p)
    if (CardCore01::Get(CardArea::Collect, p).empty()) pile = p;
  if (kingId < 0 || pile < 0) {
    Drop();
    SpiderBus::SingleRefresh(CardArea::DeskTop, column);
    return;
  }
  _OldSlot = -1;
  CardInfo01* king = CardCore01::Get(column, kingId, CardArea::DeskTop);
  CardCore01::Add(king, CardCore01::_EmptyCard(CardArea::Collect, pile));
  CardAnimator::Get().Landing(color, 20);
  SpiderBus::Sound(Clip::kButton);
  SpiderBus::Step(STEP_STATUS::IN_COLLECT);
  CardCore01::SetHold(CardCore01::HOLD_COLLECT, false);
}

void CollectMgr::WandRequest(int column, int kingId, int color) {
  _Current = engine::Random::Range(0, 4);
  CardAnimator::Get().Collect(_Current, column, kingId, color, [color] {
    SpiderBus::MobangEnd();
    SpiderBus::Refresh();
    CardAnimator::Get().Landing(color, 20);
    SpiderBus::Sound(Clip::kButton);
    SpiderBus::Step(STEP_STATUS::IN_COLLECT);
  });
}
