#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"

// Kinds of timer events. The game creates the first two only.
enum class TimeState : std::uint8_t {
  InterTimer = 1,
  Index = 16,
  Float = 32,
  Share = 64,
};

using CallBackIntFloat = std::function<void(int, float)>;

class TimeEventBase {
 public:
  TimeEventBase(TimeState type, CallBackIntFloat back) : Type(type), Back(std::move(back)) {}
  virtual ~TimeEventBase() = default;

  const TimeState Type;
  const CallBackIntFloat Back;
  std::shared_ptr<TimeEventBase> Next;
};

class TimeEvent final : public TimeEventBase {
 public:
  TimeEvent(TimeState type, CallBackIntFloat back, double lastTime, int interval, int loops)
      : TimeEventBase(type, std::move(back)), LastTime(lastTime), Interval(interval), loop(loops) {}

  // End the timer: it never runs again and leaves its chain when it next
  // falls due. Never end the sentinel.
  void Destroy() { loop = curLoop = 0; }

  // A timer that polls for work says when it has some. While it answers
  // false the window may sleep past its runs; they go on with the next
  // frame that runs for another reason. Unset: every run is awaited.
  std::function<bool()> WakesWhen;

  double LastTime;  // ms on the service's clock
  int Interval;     // ms; 0 for frame-tick events
  int loop;         // runs allowed; -1 = without limit
  int curLoop = 0;  // runs so far
};

using TimeEventRef = std::shared_ptr<TimeEvent>;

// The clock-driven service on "main": each frame it serves the frame tick
// (whole 16 ms units, remainder carried) and the interval timers.
//
// Events are shared: the chain holds one reference, an owner that keeps the
// returned handle holds another, so ending a timer that has already left its
// chain is safe.
class TimeMgr : public engine::Behaviour {
 public:
  static constexpr int Interval = 16;
  static constexpr int kSentinelInterval = 2147483647;
  // How often frame-tick listeners are served while nothing else is due.
  static constexpr int kIdleTickMs = 100;

  static TimeMgr* Instance;

  TimeMgr();
  ~TimeMgr() override;

  // Start: becomes Instance, registers the sentinel.
  void Awake() override;
  // The same with an explicit start clock (tests); once only.
  void Begin(double nowMs);
  void Update() override;

  // One frame at host clock `nowMs` (what Update does with the host's
  // frame clock × 1000). Public so tests drive the service directly.
  void Serve(double nowMs);

  // Append an event of `kind` (interval 0, loop -1) to that kind's chain.
  TimeEventRef AddEvent(TimeState kind, CallBackIntFloat callback);
  // Append an interval timer on the service (Instance); nullptr before the
  // service has started.
  static TimeEventRef AddInterEvent(CallBackIntFloat callback, int interTime, int loop);
  TimeEventRef AddInter(CallBackIntFloat callback, int interTime, int loop);

  double CurrentTime() const { return currentTime; }
  // Milliseconds until the next awaited event falls due (a frame-tick
  // listener within kIdleTickMs); a huge number when there is none.
  double NextDueMs() const;
  // Number of events linked in the chain of `kind` (head included).
  int ChainLength(TimeState kind) const;

  std::vector<std::shared_ptr<TimeEventBase>> _mgr;
  double currentTime = 0.0;

 private:
  TimeEventRef Append(TimeState kind, CallBackIntFloat callback, int interval, int loop);
  void ServeInter(TimeEventBase& head);
  void ServeIndex(TimeEventBase& head);
  bool started_ = false;
  int wakeSource_ = 0;
};

struct TimeUtils {
  // Today in UTC+8 as "yyyy-MM-dd" (the usage log's day).
  static std::string GetToDay();
  // The same for a given UTC time in seconds since the epoch.
  static std::string FormatDay(std::int64_t utcSeconds);
};
