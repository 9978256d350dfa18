#pragma once

// The one clock of advertising: load times, staleness, the interstitial's
// silent fall-back, the stand-in networks' latency and the absence measured
// at a focus return all read it. In a window it is the wall clock (an
// absence in the background counts in full); headless, and in tests without
// a window, it is the game's virtual clock, so scripted runs repeat exactly.
namespace sdk {

struct AdsClock {
  // Seconds since start.
  static double Now();
  // Whether Now() follows the game clock (headless) rather than the wall.
  static bool Virtual();
  // Tests: force one or the other; Auto goes back to the host's choice.
  enum class Mode { Auto, Virtual, Wall };
  static void SetMode(Mode mode);
};

}  // namespace sdk
