#include "engine/Time.h"

#include <chrono>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_realStart = Clock::now();
double g_delta = 0;
double g_since = 0;
long g_frames = 0;
}  // namespace

double Time::DeltaTime() { return g_delta; }
double Time::SinceStart() { return g_since; }
long Time::FrameCount() { return g_frames; }
double Time::RealSinceStart() { return std::chrono::duration<double>(Clock::now() - g_realStart).count(); }

void Time::Advance(double dt) {
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  g_delta = dt;
  g_since += dt;
  ++g_frames;
}

void Time::Reset() {
  g_delta = 0;
  g_since = 0;
  g_frames = 0;
  g_realStart = Clock::now();
}

}  // namespace engine
