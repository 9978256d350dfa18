/*
 * Stands in for card animations by drawing nothing and only running the completion callbacks on a
 * clock of its own. Most animation calls end in Queue, which stamps the callback with a due time;
 * Tick advances the clock and runs what is due, while RunAll jumps from one due time to the next.
 * When driven by the scheduler, Queue and Tick keep asking for another tick while work remains.
 */
#include <algorithm>
#include <utility>

#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "spider/rules/ICardAnimator.h"

// A negative delay counts as zero. The running order number keeps callbacks with equal due times
// in the order they were queued.
void TickAnimator::Queue(double delay, Done done) {
  if (!done) return;
  _Queue.push_back(Item{_Now + std::max(0.0, delay), _Order++, std::move(done)});
  RequestTick();
}

void TickAnimator::RequestTick() {
  // At most one tick is pending, so queuing many callbacks in one frame does not advance the clock
  // several times.
  if (!_SchedulerDriven || _TickRequested) return;
  _TickRequested = true;
  // The posted callback holds a bare this, so the animator must outlive it.
  engine::Scheduler::Post([this] {
    _TickRequested = false;
    // The first tick of a running game may come before any frame time.
    Tick(std::max(engine::Time::DeltaTime(), 1.0 / 60.0));
  });
}

void TickAnimator::Tick(double seconds) {
  _Now += std::max(0.0, seconds);
  // Only what is due now; work queued by the callbacks waits for a later tick.
  std::vector<Item> due;
  // Due items leave the queue before any runs, because a callback may call Queue and invalidate
  // the iterators.
  for (auto it = _Queue.begin(); it != _Queue.end();) {
    // The small tolerance lets an item fire on time despite rounding in the summed frame times.
    if (it->due <= _Now + 1e-9) {
      due.push_back(std::move(*it));
      it = _Queue.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(),
            [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Item& item : due) item.done();
  if (!_Queue.empty()) RequestTick();
}

// Runs one item at a time, so work a callback adds takes its place by due time; the limit ends
// chains that keep queuing more.
int TickAnimator::RunAll(int limit) {
  int ran = 0;
  while (!_Queue.empty() && ran < limit) {
    auto next = std::min_element(_Queue.begin(), _Queue.end(), [](const Item& a, const Item& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    Item item = std::move(*next);
    _Queue.erase(next);
    // The clock only moves forward, even if the item was already overdue.
    _Now = std::max(_Now, item.due);
    item.done();
    ++ran;
  }
  return ran;
}

void TickAnimator::Deal(const std::vector<int>& ids, Done done) {
  // 0.2 s after the last of the flights (0.05 s apart) has started.
  const double last = ids.empty() ? 0.0 : 0.05 * static_cast<double>(ids.size() - 1);
  // Ten cards give 0.45 + 0.2 = 0.65 s; an empty list gives 0.2 s, as size() - 1 would wrap
  // around.
  Queue(last + 0.2, std::move(done));
}

// Even with no delay the callback runs from a later Tick or RunAll, never inside this call.
void TickAnimator::UndoDeal(const std::vector<std::pair<int, int>>&, Done done) { Queue(0, std::move(done)); }
void TickAnimator::Turn(const CardInfo01&, bool, Done done) { Queue(0, std::move(done)); }
void TickAnimator::FlyRun(const CardInfo01&, const CardInfo01&, double, Done done) { Queue(0, std::move(done)); }
void TickAnimator::FlyFromCollect(const std::vector<int>&, const CardInfo01&, double, Done done) {
  Queue(0, std::move(done));
}
void TickAnimator::HintFlight(const CardInfo01&, const CardInfo01&, double, double, Done done) {
  Queue(0, std::move(done));
}
void TickAnimator::Collect(int kind, int, int, int, Done done) {
  _LastCollectKind = kind;
  Queue(0, std::move(done));
}
void TickAnimator::Landing(int, int) { ++_Landings; }
void TickAnimator::WandGather(const std::vector<const CardInfo01*>&) {}
void TickAnimator::Delay(double seconds, Done done) { Queue(seconds, std::move(done)); }

namespace {
ICardAnimator* g_animator = nullptr;
}

TickAnimator& CardAnimator::Tick() {
  static TickAnimator* tick = new TickAnimator;  // lives as long as the callbacks it holds
  return *tick;
}

ICardAnimator& CardAnimator::Get() { return g_animator != nullptr ? *g_animator : Tick(); }

// Stores the pointer without taking ownership; null brings back the tick animator.
void CardAnimator::Set(ICardAnimator* animator) { g_animator = animator; }
