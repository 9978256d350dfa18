#pragma once

#include "engine/Scene.h"
#include "platform/ISDKUtils.h"

// The start-up behaviour that creates the bridge once at launch. It puts the
// platform's bridge on "main", asks for the inset (the screen is handed to the
// game 0.1 s later at the latest) and, on its first frame, for the system
// version.
class SDKUtils final : public engine::Behaviour {
 public:
  // The one bridge; nullptr before start-up (and after its object is gone).
  static ISDKUtils* _inst;
  // The bridge for callers: never null. Before start-up it is a stand-in
  // on no object that does nothing and receives no answers.
  static ISDKUtils& inst();

  void Awake() override;
  void Start() override;

  // Seconds after start-up at which the screen is handed over without an
  // inset if the answer has not come.
  static constexpr double kFitTimeout = 0.1;
};

// Places the bridge's start-up behaviour in the scene (after "main" exists).
void StartNativeBridge();
