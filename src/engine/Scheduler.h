#pragma once
// The routine scheduler: work posted to run on the main thread in a later
// frame, delayed calls on the game clock, and routines resumed every frame.
#include <functional>

namespace engine {

struct Scheduler {
  // Runs at the next RunDue, on the main thread. Thread-safe.
  static void Post(std::function<void()> fn);
  // Runs at the first RunDue when Time::SinceStart() has moved `seconds` on.
  static int After(double seconds, std::function<void()> fn);
  // A resumable routine: `step` runs once per frame until it answers false.
  static int Start(std::function<bool()> step);
  static void Cancel(int id);  // a delayed call or a routine
  // Host frame step; work posted while running waits for the next frame.
  static void RunDue();
  static void Clear();
  static int PendingCount();
  // Seconds of game time until RunDue has something to do: 0 while work is
  // posted or a routine runs, a large number when nothing waits.
  static double SecondsToNext();
  // Whether work posted (from any thread) waits for the next frame.
  static bool HasPosted();
};

}  // namespace engine
