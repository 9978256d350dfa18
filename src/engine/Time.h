#pragma once
// The frame clock. In a window it follows the wall clock; headless it is a
// virtual clock advanced only by the automation script (1/60 s per frame), so
// every headless run is repeatable.
namespace engine {

struct Time {
  static double DeltaTime();       // seconds of the current frame
  static double SinceStart();      // seconds of game time since start
  static long FrameCount();        // frames started so far
  static double RealSinceStart();  // wall-clock seconds since start

  // Host side: begins a frame of `dt` seconds. Tests use it to drive time.
  static void Advance(double dt);
  static void Reset();
};

}  // namespace engine
