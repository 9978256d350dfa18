/*
 * Lines pass through Write, which under one mutex echoes them to stderr if their level is high
 * enough, appends them to the buffer and notes whether the caller is on the main thread. Delivery
 * to subscribers follows once the lock is released: at once on the main thread, otherwise in a
 * task posted to the Scheduler. TakeLines drains the buffer under the same mutex, whether or not
 * anyone subscribes.
 */
#include "engine/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Scheduler.h"

namespace engine {
namespace {
constexpr std::size_t kMaxBuffered = 20000;

struct State {
  std::mutex mutex;
  std::deque<LogLine> buffered;
  std::map<int, std::shared_ptr<Log::Subscriber>> subscribers;
  int nextId = 1;
  bool echo = true;
  LogLevel echoLeast = LogLevel::Warning;
  // The thread that first uses the log counts as main until SetMainThread names another.
  std::thread::id mainThread = std::this_thread::get_id();
};

State& S() {
  static State* s = new State;  // outlives every static destructor that may log
  return *s;
}

thread_local bool t_dispatching = false;

void Dispatch(LogLevel level, const std::string& message, const std::string& stack) {
  if (t_dispatching) return;
  // Subscribers are called from this copy without the lock, since one that logs or unsubscribes
  // would otherwise deadlock on the mutex. The shared pointer keeps a function alive even if it
  // unsubscribes itself while running.
  std::vector<std::pair<int, std::shared_ptr<Log::Subscriber>>> snapshot;
  {
    std::lock_guard lock(S().mutex);
    snapshot.assign(S().subscribers.begin(), S().subscribers.end());
  }
  t_dispatching = true;
  for (auto& [id, fn] : snapshot) {
    bool alive;
    {
      std::lock_guard lock(S().mutex);
      alive = S().subscribers.count(id) != 0;  // unsubscribed by an earlier subscriber
    }
    if (alive) (*fn)(level, message, stack);
  }
  t_dispatching = false;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "debug";
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stack) {
  LogLine line{level, std::string(message), std::string(stack)};
  bool onMain;
  {
    std::lock_guard lock(S().mutex);
    if (S().echo && level >= S().echoLeast) {
      // A string_view need not end in a null character, so its length is passed along.
      std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()), message.data());
      if (!stack.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(stack.size()), stack.data());
    }
    S().buffered.push_back(line);
    // Each call adds one line, so dropping one is enough to hold the limit.
    if (S().buffered.size() > kMaxBuffered) S().buffered.pop_front();
    onMain = std::this_thread::get_id() == S().mainThread;
    if (S().subscribers.empty()) return;
  }
  if (onMain) {
    Dispatch(level, line.message, line.stack);
  } else {
    // Captures the copied line, because the caller's views may be gone when the task runs.
    Scheduler::Post([line] { Dispatch(line.level, line.message, line.stack); });
  }
}

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Exception(std::string_view message, std::string_view stack) { Write(LogLevel::Exception, message, stack); }

int Log::Subscribe(Subscriber subscriber) {
  std::lock_guard lock(S().mutex);
  const int id = S().nextId++;
  S().subscribers[id] = std::make_shared<Subscriber>(std::move(subscriber));
  return id;
}

void Log::Unsubscribe(int id) {
  std::lock_guard lock(S().mutex);
  S().subscribers.erase(id);
}

std::vector<LogLine> Log::TakeLines() {
  std::lock_guard lock(S().mutex);
  std::vector<LogLine> out(std::make_move_iterator(S().buffered.begin()), std::make_move_iterator(S().buffered.end()));
  S().buffered.clear();
  return out;
}

void Log::SetEcho(bool on) {
  std::lock_guard lock(S().mutex);
  S().echo = on;
}

void Log::SetEchoLevel(LogLevel least) {
  std::lock_guard lock(S().mutex);
  S().echoLeast = least;
}

void Log::SetMainThread() {
  std::lock_guard lock(S().mutex);
  S().mainThread = std::this_thread::get_id();
}

}  // namespace engine
