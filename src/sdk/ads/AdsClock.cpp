/*
 * Chooses between game time and real time on each call, so a mode change takes effect at once, and
 * times taken before it may not compare with later ones.
 */
#include "sdk/ads/AdsClock.h"

#include "engine/Host.h"
#include "engine/Time.h"

namespace sdk {
namespace {
AdsClock::Mode g_mode = AdsClock::Mode::Auto;
}

bool AdsClock::Virtual() {
  if (g_mode != Mode::Auto) return g_mode == Mode::Virtual;
  return engine::Host::IsHeadless() || engine::Host::Window() == nullptr;
}

double AdsClock::Now() { return Virtual() ? engine::Time::SinceStart() : engine::Time::RealSinceStart(); }

void AdsClock::SetMode(Mode mode) { g_mode = mode; }

}  // namespace sdk
