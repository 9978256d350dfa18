/*
 * Maps ad kinds and events to fixed short names.
 */
#include "sdk/ads/AdTypes.h"

namespace sdk {

// StandInConfig uses these names as the keys under "fill", so changing one changes which setting
// is read.
const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Video: return "video";
    case AdKind::OpenAd: return "openad";
  }
  // Reached only by a value outside the enum, such as one cast from an unlisted integer.
  return "?";
}

const char* AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::InitComplete: return "init";
    case AdEvent::Consent: return "consent";
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failedToLoad";
    case AdEvent::Opened: return "opened";
    case AdEvent::Impression: return "impression";
    case AdEvent::Reward: return "reward";
    case AdEvent::FailedToShow: return "failedToShow";
    case AdEvent::Closed: return "closed";
    case AdEvent::Clicked: return "clicked";
  }
  return "?";
}

}  // namespace sdk
