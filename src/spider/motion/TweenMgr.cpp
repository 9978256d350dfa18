#include "spider/motion/TweenMgr.h"

#include <algorithm>

#include "core/PoolsMgr.h"
#include "gui/Package.h"
#include "spider/board/PositionMgr.h"
#include "spider/motion/Card.h"
#include "spider/motion/CardCom01.h"
#include "spider/motion/CardTurn.h"
#include "spider/motion/SingleCardCom.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardInfo01.h"

namespace {
// Everything taken from the pools and not yet given back, so KillAll can
// end them. Pooled objects live for the whole run.
std::vector<IPool*>& Live() {
  static std::vector<IPool*> live;
  return live;
}
void Track(IPool* p) { Live().push_back(p); }
void Untrack(IPool* p) {
  auto& live = Live();
  live.erase(std::remove(live.begin(), live.end(), p), live.end());
}
// The callbacks of tracked objects, by a key of their own: the wrapper a
// flight carries then holds only the object and the key, small enough for a
// std::function to keep without allocating.
struct Waiting {
  unsigned key;
  TweenMgr::Done cb;
};
std::vector<Waiting>& Waits() {
  static std::vector<Waiting> w;
  return w;
}
// The callback, then forget the object (it goes back to its pool itself).
TweenMgr::Done Tracked(IPool* p, TweenMgr::Done cb) {
  static unsigned serial = 0;
  const unsigned key = ++serial;
  if (cb) Waits().push_back({key, std::move(cb)});
  return [p, key] {
    Untrack(p);
    TweenMgr::Done done;
    auto& w = Waits();
    for (size_t i = 0; i < w.size(); ++i)
      if (w[i].key == key) {
        done = std::move(w[i].cb);
        if (i + 1 != w.size()) w[i] = std::move(w.back());
        w.pop_back();
        break;
      }
    if (done) done();
  };
}
}  // namespace

void TweenMgr::EnsurePackage() {
  static bool registered = false;
  if (!registered) {
    Card::Register();
    registered = true;
  }
  if (!gui::Package::ByName("Card")) gui::Package::Add("UI/Card");
}

Vec2 TweenMgr::PosOf(const CardInfo01& card) { return PositionMgr::GetPos(card._type, card._slot, card._id); }

std::vector<int> TweenMgr::RunOf(const CardInfo01& card) {
  std::vector<int> ids;
  if (!CardCore01::_Cards) return ids;
  const Cards01::List& list = CardCore01::Get(card.Area(), card._slot);
  // From the bottom up to the card itself, each inserted at the front.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    ids.insert(ids.begin(), (*it)->_id);
    if (*it == &card || (*it)->_id == card._id) break;
  }
  return ids;
}

Vec2 TweenMgr::After(const CardInfo01& to) {
  Vec2 end = PosOf(to);
  if (!CardCore01::_Cards || to._id < 0) return end;
  const Cards01::List& list = CardCore01::Get(to.Area(), to._slot);
  if (!list.empty() && (list.back() == &to || list.back()->_id == to._id)) {
    if (to._show)
      end = end + PositionMgr::_Infer;
    else
      end = end + Vec2{0, 8 * PositionMgr::_Size};
  }
  return end;
}

void TweenMgr::Tween(Vec2 start, Vec2 end, int id, double duration, double stay, Done cb) {
  auto* com = PoolsMgr::Get<SingleCardCom>();
  Track(com);
  com->SetValue(start, end, id, duration, stay, Tracked(com, std::move(cb)));
}

void TweenMgr::Tween_2(Vec2 start, Vec2 end, const std::vector<int>& ids, double duration, double stay, Done cb) {
  auto* com = PoolsMgr::Get<CardCom01>();
  Track(com);
  com->SetValue(start, end, ids, duration, stay, Tracked(com, std::move(cb)));
}

void TweenMgr::Tween_3(const CardInfo01& from, const CardInfo01& to, double duration, double stay, Done cb) {
  Tween_2(PosOf(from), After(to), RunOf(from), duration, stay, std::move(cb));
}

void TweenMgr::Tween_4(const CardInfo01& card, double duration, double stay, Done cb, Vec2 start, Vec2 end) {
  Tween_2(start, end, RunOf(card), duration, stay, std::move(cb));
}

void TweenMgr::TweenTips(const CardInfo01& from, const CardInfo01& to, double duration, double stay, Done cb) {
  auto* com = PoolsMgr::Get<CardCom01>();
  Track(com);
  _Tweens.push_back(com);
  com->SetValue(PosOf(from), After(to), RunOf(from), duration, stay, [com, cb = std::move(cb)] {
    Untrack(com);
    if (cb) cb();
    std::erase(_Tweens, com);
  });
}

void TweenMgr::Hide() {
  for (CardCom01* com : _Tweens) com->HideFlight();
}

void TweenMgr::Turn(const CardInfo01& card, bool open, Done cb, double stay) {
  // A turn of this card still playing ends first, completion and all, so
  // the new one starts from the face the board now shows.
  const std::vector<IPool*> live = Live();
  for (IPool* p : live)
    if (p->_PoolType() == PoolType::CardTurn && static_cast<CardTurn*>(p)->CardId() == card._id)
      static_cast<CardTurn*>(p)->Finish();
  auto* turn = PoolsMgr::Get<CardTurn>();
  Track(turn);
  turn->TurnCard(card, open, Tracked(turn, std::move(cb)), stay);
}

void TweenMgr::KillAll() {
  std::vector<IPool*> live;
  live.swap(Live());
  _Tweens.clear();
  Waits().clear();  // no callbacks
  for (IPool* p : live) PoolsMgr::Reset(p);
}

int TweenMgr::Playing() {
  // Hint flights change nothing on the board.
  int n = 0;
  for (IPool* p : Live())
    if (std::find(_Tweens.begin(), _Tweens.end(), p) == _Tweens.end()) ++n;
  return n;
}
