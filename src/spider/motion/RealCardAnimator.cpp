/*
 * Carries out the engine's animation requests with pooled card flights and turns, collect
 * animations and a particle burst. Nearly every request first asks BoardUp and, without a board,
 * passes its arguments on to the tick animator, callback included. With a board, places come from
 * PositionMgr, TweenMgr flies and turns the cards, and the CollectBase kinds play a finished run.
 * The card store is only read here; changes to it belong to the callers' callbacks.
 */
#include "spider/motion/RealCardAnimator.h"

#include <memory>

#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/board/PositionMgr.h"
#include "spider/motion/CardStack.h"
#include "spider/motion/Collect1.h"
#include "spider/motion/Collect2.h"
#include "spider/motion/Collect3.h"
#include "spider/motion/Collect4.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardInfo01.h"
#include "spider/rules/CardPools.h"

RealCardAnimator& RealCardAnimator::Inst() {
  // Lives as long as the callbacks its animations hold.
  static RealCardAnimator* inst = new RealCardAnimator;
  return *inst;
}

void RealCardAnimator::Install() { CardAnimator::Set(&Inst()); }

bool RealCardAnimator::BoardUp() { return gui::Root::Initialized() && PositionMgr::_Root != nullptr; }

namespace {
TickAnimator& Tick() { return CardAnimator::Tick(); }

// Where the collected runs are drawn: packed from place 0, so the newest
// is the last non-empty pile.
int LastFilledPile() {
  // Stays -1 when every pile is empty; with piles 0 to 2 filled the result is 2.
  int last = -1;
  for (int p = 0; p < CardArea::CollectPiles; ++p)
    if (!CardCore01::Get(CardArea::Collect, p).empty()) last = p;
  return last;
}
}  // namespace

void RealCardAnimator::Deal(const std::vector<int>& ids, Done done) {
  if (!BoardUp()) return Tick().Deal(ids, std::move(done));
  // From the stock as it is after the deal, face down, all landing together.
  const Vec2 from = PositionMgr::GetPos(CARD_TYPE::DEAL, 0, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    const Vec2 to = PositionMgr::GetPos(CARD_TYPE::DESK_TOP, static_cast<int>(i), ids[i]);
    // The hold shrinks as the start gets later, so all the flying cards go at 0.9 s: card 0
    // arrives at 0.2 and stays 0.7, card 9 starts at 0.45, arrives at 0.65 and stays 0.25.
    const double hold = 0.7 - 0.05 * static_cast<double>(i);
    gui::Tween::DelayedCall(0.05 * static_cast<double>(i),
                            [from, to, hold] { TweenMgr::Tween(from, to, -1, 0.2, hold, nullptr); });
  }
  // The callback comes when the last card arrives, at 0.65 s for ten cards, while the flying cards
  // are still held over their places. With no ids it comes after 0.2 s.
  const double last = ids.empty() ? 0.0 : 0.05 * static_cast<double>(ids.size() - 1);
  gui::Tween::DelayedCall(last + 0.2, std::move(done));
}

void RealCardAnimator::UndoDeal(const std::vector<std::pair<int, int>>& cards, Done done) {
  if (!BoardUp()) return Tick().UndoDeal(cards, std::move(done));
  // With no cards no flight would ever count down to the callback, so it is scheduled here.
  if (cards.empty()) {
    gui::Tween::DelayedCall(0, std::move(done));
    return;
  }
  // Each bottom card turns face down where it lies, then flies to the stock.
  auto left = std::make_shared<int>(static_cast<int>(cards.size()));
  // The flights share one callback and one counter; with three cards the counter goes 3, 2, 1, 0
  // and only the last landing calls back.
  auto shared = std::make_shared<Done>(std::move(done));
  const Vec2 stock = PositionMgr::GetPos(CARD_TYPE::DEAL, 0, 0);
  for (const auto& [column, id] : cards) {
    CardInfo01* record = CardCore01::Get(column, id, CardArea::DeskTop);
    const Vec2 at = PositionMgr::GetPos(CARD_TYPE::DESK_TOP, column, id);
    auto fly = [at, stock, left, shared] {
      TweenMgr::Tween(at, stock, -1, 0.2, 0, [left, shared] {
        if (--*left == 0 && *shared) (*shared)();
      });
    };
    // Only a card lying face up needs the turn; one already face down, or without a usable record,
    // flies straight away.
    if (record && record->_id >= 0 && record->_show)
      TweenMgr::Turn(*record, false, fly);
    else
      fly();
  }
}

void RealCardAnimator::Turn(const CardInfo01& card, bool open, Done done) {
  if (!BoardUp()) return Tick().Turn(card, open, std::move(done));
  // With a stay of 0 the overlay goes back to its pool right after done has run, so what done
  // changes on the board is in place before the overlay disappears.
  TweenMgr::Turn(card, open, std::move(done), 0);
}

void RealCardAnimator::FlyRun(const CardInfo01& from, const CardInfo01& to, double seconds, Done done) {
  if (!BoardUp()) return Tick().FlyRun(from, to, seconds, std::move(done));
  TweenMgr::Tween_3(from, to, seconds, 0, std::move(done));
}

void RealCardAnimator::FlyFromCollect(const std::vector<int>& ids, const CardInfo01& target, double seconds,
                                      Done done) {
  if (!BoardUp()) return Tick().FlyFromCollect(ids, target, seconds, std::move(done));
  // With no filled pile the index -1 is raised to 0 and the cards start from the first collect
  // place.
  const Vec2 from = PositionMgr::GetPos(CARD_TYPE::COLLECT, std::max(0, LastFilledPile()), 0);
  TweenMgr::Tween_2(from, TweenMgr::After(target), ids, seconds, 0, std::move(done));
}

void RealCardAnimator::HintFlight(const CardInfo01& from, const CardInfo01& to, double duration, double pause,
                                  Done done) {
  if (!BoardUp()) return Tick().HintFlight(from, to, duration, pause, std::move(done));
  TweenMgr::TweenTips(from, to, duration, pause, std::move(done));
}

void RealCardAnimator::HideHints() {
  // The tick animator keeps its own count; both may hold hints.
  Tick().HideHints();
  TweenMgr::Hide();
}

CollectBase& RealCardAnimator::CollectKind(int kind) {
  // Out-of-range kinds are pulled to the nearest end, so -1 gives Collect1 and 7 gives Collect4
  // and the array index stays valid.
  kind = std::clamp(kind, 0, 3);
  auto& slot = _Collects[static_cast<size_t>(kind)];
  if (!slot) {
    switch (kind) {
      case 0: slot = std::make_unique<Collect1>(); break;
      case 1: slot = std::make_unique<Collect2>(); break;
      case 2: slot = std::make_unique<Collect3>(); break;
      default: slot = std::make_unique<Collect4>(); break;
    }
  }
  return *slot;
}

void RealCardAnimator::Collect(int kind, int column, int kingId, int color, Done done) {
  if (!BoardUp()) return Tick().Collect(kind, column, kingId, color, std::move(done));
  _LastCollectKind = kind;
  // If this kind is still playing, Set ends that run and calls its callback before the new one
  // starts. Different kinds have separate objects and can overlap.
  CollectKind(kind).Set(PositionMgr::GetPos(CARD_TYPE::DESK_TOP, column, kingId), color, std::move(done));
}

void RealCardAnimator::Landing(int color, int size) {
  if (!BoardUp()) return Tick().Landing(color, size);
  // Called once the run has gone into its pile.
  const int pile = LastFilledPile();
  CardStack::Get()->SetValue(PositionMgr::GetPos(CARD_TYPE::COLLECT, pile, 0), color, static_cast<float>(size));
}

void RealCardAnimator::WandGather(const std::vector<const CardInfo01*>& run) {
  if (!BoardUp()) return Tick().WandGather(run);
  if (run.empty()) return;
  // The king lifted at its place; the others gather under it, each one step
  // below the previous, held until the collection takes over.
  const Vec2 king = TweenMgr::PosOf(*run.front());
  for (size_t i = 0; i < run.size(); ++i) {
    const CardInfo01* card = run[i];
    // The board's own view is hidden so that only the flying copy is seen; a card without a view
    // is simply flown.
    if (ICardView* view = CardPools::Find(card->_id)) view->Hide();
    // Card i lands i steps from the king: run[0] stays on its place and run[3] ends three _Infer
    // steps on. The copies last 0.2 s of flight plus 1 s of hold.
    TweenMgr::Tween(TweenMgr::PosOf(*card), king + PositionMgr::_Infer * static_cast<float>(i), card->_id, 0.2, 1.0,
                    nullptr);
  }
}

void RealCardAnimator::Delay(double seconds, Done done) {
  if (!BoardUp()) return Tick().Delay(seconds, std::move(done));
  gui::Tween::DelayedCall(seconds, std::move(done));
}
