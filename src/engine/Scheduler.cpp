#include "engine/Scheduler.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "engine/Host.h"
#include "engine/Time.h"

namespace engine {
namespace {
struct Delayed {
  double due;
  std::function<void()> fn;
};

struct State {
  std::mutex mutex;  // guards `posted` only; the rest is main-thread state
  std::vector<std::function<void()>> posted;
  std::map<int, Delayed> delayed;  // id order = the order they were asked for
  std::map<int, std::function<bool()>> routines;
  int nextId = 1;
};

State& S() {
  static State* s = new State;
  return *s;
}
}  // namespace

void Scheduler::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(S().mutex);
    S().posted.push_back(std::move(fn));
  }
  // A worker's completion must not wait for the sleeping window loop's next
  // timer.
  Host::WakeUp();
}

bool Scheduler::HasPosted() {
  std::lock_guard lock(S().mutex);
  return !S().posted.empty();
}

double Scheduler::SecondsToNext() {
  if (HasPosted() || !S().routines.empty()) return 0;
  double next = 1e9;
  const double now = Time::SinceStart();
  for (auto& [id, d] : S().delayed) next = std::min(next, d.due - now);
  return std::max(0.0, next);
}

int Scheduler::After(double seconds, std::function<void()> fn) {
  const int id = S().nextId++;
  S().delayed[id] = Delayed{Time::SinceStart() + (seconds > 0 ? seconds : 0), std::move(fn)};
  return id;
}

int Scheduler::Start(std::function<bool()> step) {
  const int id = S().nextId++;
  S().routines[id] = std::move(step);
  return id;
}

void Scheduler::Cancel(int id) {
  S().delayed.erase(id);
  S().routines.erase(id);
}

void Scheduler::RunDue() {
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(S().mutex);
    posted.swap(S().posted);
  }
  for (auto& fn : posted) fn();

  // Only what was due when this step began, so a call that schedules another
  // with no delay runs it next frame rather than looping here.
  const double now = Time::SinceStart();
  std::vector<int> due;
  for (auto& [id, d] : S().delayed)
    if (d.due <= now) due.push_back(id);
  for (int id : due) {
    auto it = S().delayed.find(id);
    if (it == S().delayed.end()) continue;  // cancelled by an earlier call
    auto fn = std::move(it->second.fn);
    S().delayed.erase(it);
    fn();
  }

  std::vector<int> ids;
  for (auto& [id, r] : S().routines) ids.push_back(id);
  for (int id : ids) {
    auto it = S().routines.find(id);
    if (it == S().routines.end()) continue;
    auto step = it->second;  // the routine may cancel itself while running
    if (!step()) S().routines.erase(id);
  }
}

void Scheduler::Clear() {
  {
    std::lock_guard lock(S().mutex);
    S().posted.clear();
  }
  S().delayed.clear();
  S().routines.clear();
}

int Scheduler::PendingCount() {
  std::lock_guard lock(S().mutex);
  return static_cast<int>(S().posted.size() + S().delayed.size() + S().routines.size());
}

}  // namespace engine
