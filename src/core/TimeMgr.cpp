#include "core/TimeMgr.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Time.h"

TimeMgr* TimeMgr::Instance = nullptr;

TimeMgr::TimeMgr() = default;

TimeMgr::~TimeMgr() {
  if (wakeSource_) engine::Host::RemoveWakeSource(wakeSource_);
  if (Instance == this) Instance = nullptr;
}

void TimeMgr::Awake() { Begin(engine::Time::SinceStart() * 1000.0); }

void TimeMgr::Begin(double nowMs) {
  if (started_) return;
  started_ = true;
  Instance = this;
  _mgr.clear();
  currentTime = nowMs;
  // The frame rate follows the display: the host's loop already runs at
  // the screen's refresh rate, so there is nothing to set here.
  //
  // The sentinel heads the interval chain so that every real timer has a
  // predecessor to be unlinked from. It has no callback and never runs.
  Append(TimeState::InterTimer, nullptr, kSentinelInterval, 1);
  // Between frames the window sleeps until something here is due; asked
  // after the frame, so a timer started by a late callback counts too.
  wakeSource_ = engine::Host::AddWakeSource([this] { return NextDueMs() / 1000.0; });
}

double TimeMgr::NextDueMs() const {
  double next = 1e13;
  for (const auto& head : _mgr) {
    if (head->Type == TimeState::Index) {
      next = std::min(next, static_cast<double>(kIdleTickMs));
      continue;
    }
    if (head->Type != TimeState::InterTimer) continue;
    for (const TimeEventBase* e = head->Next.get(); e; e = e->Next.get()) {
      const auto* t = static_cast<const TimeEvent*>(e);
      if (!t->Back || (t->loop != -1 && t->curLoop >= t->loop)) continue;
      if (t->WakesWhen && !t->WakesWhen()) continue;
      next = std::min(next, std::max(0.0, t->LastTime + t->Interval - currentTime));
    }
  }
  return next;
}

void TimeMgr::Update() { Serve(engine::Time::SinceStart() * 1000.0); }

void TimeMgr::Serve(double nowMs) {
  currentTime = nowMs;
  // A head added while serving is served from the next frame on.
  const std::size_t heads = _mgr.size();
  for (std::size_t i = 0; i < heads; ++i) {
    TimeEventBase& head = *_mgr[i];
    switch (head.Type) {
      case TimeState::InterTimer: ServeInter(head); break;
      case TimeState::Index: ServeIndex(head); break;
      case TimeState::Float:
      case TimeState::Share: break;
    }
  }
}

void TimeMgr::ServeInter(TimeEventBase& head) {
  TimeEventBase* prev = &head;
  while (prev->Next) {
    auto* cur = static_cast<TimeEvent*>(prev->Next.get());
    if (currentTime - cur->LastTime < cur->Interval) {
      prev = cur;
      continue;
    }
    // One interval per run: a timer that fell behind catches up one run
    // per frame instead of firing a burst.
    cur->LastTime += cur->Interval;
    if (!cur->Back) {
      prev = cur;
      continue;
    }
    if (cur->loop == -1 || cur->curLoop++ < cur->loop) {
      cur->Back(0, static_cast<float>(currentTime));
      prev = cur;
      continue;
    }
    // Spent or ended: unlink. The chain's reference goes; an owner that
    // still holds the handle keeps the object alive.
    prev->Next = std::move(cur->Next);
  }
}

void TimeMgr::ServeIndex(TimeEventBase& headBase) {
  auto& head = static_cast<TimeEvent&>(headBase);
  const double elapsed = currentTime - head.LastTime;
  const int units = elapsed > 0.0 ? static_cast<int>(elapsed / Interval) : 0;
  head.LastTime += static_cast<double>(units) * Interval;
  const int tick = units * Interval;
  for (TimeEventBase* e = &head; e; e = e->Next.get()) {
    if (e->Back) e->Back(tick, 0.0f);
  }
}

TimeEventRef TimeMgr::Append(TimeState kind, CallBackIntFloat callback, int interval, int loops) {
  auto event = std::make_shared<TimeEvent>(kind, std::move(callback), currentTime, interval, loops);
  for (auto& head : _mgr) {
    if (head->Type != kind) continue;
    TimeEventBase* last = head.get();
    while (last->Next) last = last->Next.get();
    last->Next = event;
    return event;
  }
  _mgr.push_back(event);
  return event;
}

TimeEventRef TimeMgr::AddEvent(TimeState kind, CallBackIntFloat callback) {
  return Append(kind, std::move(callback), 0, -1);
}

TimeEventRef TimeMgr::AddInter(CallBackIntFloat callback, int interTime, int loop) {
  return Append(TimeState::InterTimer, std::move(callback), interTime, loop);
}

TimeEventRef TimeMgr::AddInterEvent(CallBackIntFloat callback, int interTime, int loop) {
  if (!Instance) {
    engine::Log::Error("TimeMgr: interval timer added before the timer service started");
    return nullptr;
  }
  return Instance->AddInter(std::move(callback), interTime, loop);
}

int TimeMgr::ChainLength(TimeState kind) const {
  for (const auto& head : _mgr) {
    if (head->Type != kind) continue;
    int n = 0;
    for (const TimeEventBase* e = head.get(); e; e = e->Next.get()) ++n;
    return n;
  }
  return 0;
}

std::string TimeUtils::FormatDay(std::int64_t utcSeconds) {
  const std::time_t shifted = static_cast<std::time_t>(utcSeconds + 8 * 3600);
  std::tm parts{};
  gmtime_r(&shifted, &parts);
  char buffer[16];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &parts);
  return buffer;
}

std::string TimeUtils::GetToDay() { return FormatDay(static_cast<std::int64_t>(std::time(nullptr))); }
