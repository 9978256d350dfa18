#pragma once

#include <string>

// What the stand-in ad networks deal in: the kinds of placement and the
// events a network reports about an ad, the way the phones' SDKs do.
namespace sdk {

enum class AdKind { Banner, Interstitial, Video, OpenAd };

enum class AdEvent {
  InitComplete,  // the network is ready (answer to Initialize)
  Consent,       // the consent answer; text is the status
  Loaded,
  FailedToLoad,  // errorCode says why
  Opened,
  Impression,
  Reward,
  FailedToShow,  // errorCode says why
  Closed,
  Clicked,
};

// Error codes of FailedToLoad / FailedToShow, as networks number them.
enum AdError : int {
  kErrorNone = 0,
  kErrorInternal = 1,
  kErrorNetwork = 2,
  kErrorNoFill = 3,
  kErrorExpired = 4,
  kErrorNotReady = 5,
  kErrorShowFailed = 6,
};

struct AdEventData {
  AdEvent event = AdEvent::Loaded;
  int handle = 0;  // the ad the event is about (0: the network itself)
  int errorCode = kErrorNone;
  std::string text;
};

const char* AdKindName(AdKind kind);
const char* AdEventName(AdEvent event);

}  // namespace sdk
