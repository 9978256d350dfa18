#pragma once

#include <array>
#include <string>

#include "sdk/ads/AdTypes.h"

// How the stand-in networks behave: read once from cfg/ads_standin.json
// (format in docs/ads.md) and changed at run time by automation. Read and
// written on the main thread only; a network copies what a load needs into
// the request it hands its thread.
namespace sdk {

struct NetworkBehaviour {
  // Whether a load of each kind (AdKind order) fills.
  std::array<bool, 4> fill{true, true, true, true};
  // A load answers after a latency drawn evenly from this range.
  double latencyMin = 1.0;
  double latencyMax = 3.0;
  // Every show fails (FailedToShow) instead of opening.
  bool failToShow = false;
  // An ad loaded longer ago than this can no longer be shown.
  double expirySeconds = 3600;
  // Initialize answers after this long.
  double initSeconds = 0.3;

  bool Fills(AdKind kind) const { return fill[static_cast<int>(kind)]; }
};

struct StandInConfig {
  NetworkBehaviour primary;
  NetworkBehaviour mediation;
  // The consent dialog's answer on the desktop (no dialog is shown).
  std::string consent = "NON_PERSONALIZED";
  double consentSeconds = 0.5;
  // The device has network access; without it nothing links.
  bool online = true;

  NetworkBehaviour& Of(const std::string& network) { return network == "mediation" ? mediation : primary; }

  // The configuration of this run (read on first use).
  static StandInConfig& Get();
  // Parse a text over the defaults; problems go to the log.
  static StandInConfig Parse(const std::string& text);
  // Back to the file's values on the next Get (tests).
  static void Reload();
};

}  // namespace sdk
