#pragma once

#include <string>

#include "engine/Scene.h"

// Starts the analytics SDK once at launch with the key and channel the native
// bridge supplies ("sign|key|channel"). Fewer than three fields start nothing.
class AnalyseUtils final : public engine::Behaviour {
 public:
  void Start() override;
  // What Start does, with the bridge's answer given: true when it started.
  static bool StartWith(const std::string& sign);
};

// Places the behaviour in the start-up scene.
void StartAnalytics();
