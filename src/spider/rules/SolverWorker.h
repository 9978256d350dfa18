#pragma once
// The one thread the solver runs on, so the game never waits for a search.
// Work is posted with the completion that takes its result; the work runs on
// the worker, the completion on the main thread at the next Poll (the solver
// manager polls every frame). Urgent work (the player is waiting) goes before
// background work, and posting it asks the background search under way to
// stop; a stopped background job is told so and may post itself again.

#include <atomic>
#include <cstddef>
#include <functional>

class SolverWorker {
 public:
  // Bytes of tables one search of the game may hold. The whole game has
  // 100 MB on a phone; its canvas, pictures and code take most of it, and
  // the certifier searches under the first windows. Held to this, searches of
  // 1.5 s certify about as many deals as with the solver's own budget
  // (bench_solver --memory-mb: four-suit constructed deals 16 of 24 against
  // 17, two suits the same); at 8 MB four suits fall to a third.
  static constexpr size_t kMemoryBudget = 12u << 20;
  // Runs on the worker; `cancel` is set when it should stop early.
  using Work = std::function<void(const std::atomic<bool>& cancel)>;
  // Runs on the main thread.
  using Done = std::function<void()>;

  static void Post(Work work, Done done, bool urgent);
  // Run the completions of finished work (main thread).
  static int Poll();
  // Whether nothing is queued, running or waiting for Poll.
  static bool Idle();
  // Whether work is queued or running on the thread.
  static bool Working();
  // Poll until idle or `seconds` of real time pass (tests, automation).
  static bool WaitIdle(double seconds);
  // Stop the thread after the work under way; queued work is dropped
  // (program end, tests). A later Post starts it again.
  static void Stop();
};
