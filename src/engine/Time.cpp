#include "engine/Time.h"

#include <chrono>

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_realStart = Clock::now();
double g_delta = 0;
double g_since = 0;
long g_frames = 0;
// Runs of frames of one length are summed by multiplication, so sixty frames
// of 1/60 s make exactly one second on the virtual clock.
double g_segStart = 0;
double g_segDt = -1;
long g_segCount = 0;
}  // namespace

double Time::DeltaTime() { return g_delta; }
double Time::SinceStart() { return g_since; }
long Time::FrameCount() { return g_frames; }
double Time::RealSinceStart() { return std::chrono::duration<double>(Clock::now() - g_realStart).count(); }

void Time::Advance(double dt) {
  if (!(dt >= 0)) dt = 0;  // also catches NaN
  g_delta = dt;
  if (dt != g_segDt) {
    g_segStart = g_since;
    g_segDt = dt;
    g_segCount = 0;
  }
  ++g_segCount;
  g_since = g_segStart + static_cast<double>(g_segCount) * g_segDt;
  ++g_frames;
}

void Time::Reset() {
  g_delta = 0;
  g_since = 0;
  g_frames = 0;
  g_segStart = 0;
  g_segDt = -1;
  g_segCount = 0;
  g_realStart = Clock::now();
}

}  // namespace engine
