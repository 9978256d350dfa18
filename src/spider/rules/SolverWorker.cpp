#include "spider/rules/SolverWorker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

struct Job {
  SolverWorker::Work work;
  SolverWorker::Done done;
  bool urgent = false;
};

struct State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Job> urgent, background;
  std::deque<SolverWorker::Done> finished;
  std::thread thread;
  bool running = false;  // a job is on the worker
  bool stop = false;
  std::atomic<bool> cancel{false};
};

// Never destroyed: a completion may be posted during static destruction.
State& S() {
  static State* state = new State;
  return *state;
}

void Loop() {
  State& s = S();
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(s.mutex);
      s.wake.wait(lock, [&s] { return s.stop || !s.urgent.empty() || !s.background.empty(); });
      if (s.stop) return;
      std::deque<Job>& from = s.urgent.empty() ? s.background : s.urgent;
      job = std::move(from.front());
      from.pop_front();
      s.running = true;
      s.cancel.store(false);
    }
    if (job.work) job.work(s.cancel);
#if defined(__GLIBC__)
    // A search's tables are tens of megabytes, freed at its end; give them
    // back to the system, or the allocator keeps them resident for good.
    malloc_trim(0);
#endif
    std::lock_guard<std::mutex> lock(s.mutex);
    s.running = false;
    if (job.done) s.finished.push_back(std::move(job.done));
  }
}

}  // namespace

void SolverWorker::Post(Work work, Done done, bool urgent) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.thread.joinable()) {
#if defined(__GLIBC__)
    // The search's tables are single blocks of megabytes. With a fixed
    // threshold every block that large is mapped on its own and unmapped
    // when freed; the allocator's sliding threshold would otherwise move
    // them into an arena that keeps them resident after the search.
    static const bool fixed = mallopt(M_MMAP_THRESHOLD, 1 << 20) != 0;
    (void)fixed;
#endif
    s.stop = false;
    s.thread = std::thread(Loop);
  }
  // The background search under way gives way to one the player waits for.
  if (urgent && s.running) s.cancel.store(true);
  (urgent ? s.urgent : s.background).push_back(Job{std::move(work), std::move(done), urgent});
  s.wake.notify_one();
}

int SolverWorker::Poll() {
  State& s = S();
  std::deque<Done> ready;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.finished.empty()) return 0;
    ready.swap(s.finished);
  }
  for (Done& done : ready) done();
  return static_cast<int>(ready.size());
}

bool SolverWorker::Idle() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.running && s.urgent.empty() && s.background.empty() && s.finished.empty();
}

bool SolverWorker::Working() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.running || !s.urgent.empty() || !s.background.empty();
}

bool SolverWorker::WaitIdle(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    Poll();
    if (Idle()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void SolverWorker::Stop() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stop = true;
    s.cancel.store(true);
    s.urgent.clear();
    s.background.clear();
    s.wake.notify_all();
  }
  if (s.thread.joinable()) s.thread.join();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.finished.clear();
  s.running = false;
  s.stop = false;
}
