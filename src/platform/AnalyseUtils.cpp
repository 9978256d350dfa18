/*
 * Starts analytics from the bridge's sign when the scene starts the component that StartAnalytics
 * creates, after the automation is registered.
 */
#include "platform/AnalyseUtils.h"

#include <vector>

#include "engine/Log.h"
#include "platform/SDKUtils.h"
#include "sdk/analytics/Analytics.h"

void AnalyseUtils::Start() { StartWith(SDKUtils::inst().RequestSign()); }

bool AnalyseUtils::StartWith(const std::string& sign) {
  if (sign.empty()) return false;
  const std::vector<std::string> fields = ISDKUtils::SplitBar(sign);
  if (fields.size() < 3) {
    engine::Log::Warning("analytics: the bridge's sign \"" + sign + "\" has no key and channel; not started");
    return false;
  }
  // Field 0 goes unused: "|k|c" starts with key "k" and channel "c".
  sdk::Analytics::Start(fields[1], fields[2]);
  return true;
}

void StartAnalytics() {
  sdk::Analytics::RegisterAutomation();
  engine::Scene::Create("AnalyseUtils")->AddComponent<AnalyseUtils>();
}
