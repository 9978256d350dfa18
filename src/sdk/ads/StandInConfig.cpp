#include "sdk/ads/StandInConfig.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace sdk {
namespace {

constexpr const char* kFile = "cfg/ads_standin.json";

void Warn(const std::string& what) { engine::Log::Warning(std::string(kFile) + ": " + what + "; the default stays"); }

void ReadBool(const nlohmann::json& obj, const char* key, const std::string& path, bool& out) {
  // A missing key is normal and gives no warning; only a value of the wrong type does.
  if (!obj.is_object() || !obj.contains(key)) return;
  if (obj.at(key).is_boolean())
    out = obj.at(key).get<bool>();
  else
    Warn(path + key + " is not true or false");
}

// Seconds from a field in milliseconds, within 0..10 minutes.
void ReadMs(const nlohmann::json& v, const std::string& path, double& out) {
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600000)
    return Warn(path + " is not milliseconds (0..600000)");
  // Reached only for a value in range, so otherwise `out` keeps what it had: 1500 gives 1.5, while
  // -1 changes nothing.
  out = v.get<double>() / 1000.0;
}

void ReadNetwork(const nlohmann::json& obj, const std::string& path, NetworkBehaviour& out) {
  if (!obj.is_object()) return Warn(path + " is not an object");
  if (obj.contains("fill")) {
    const auto& fill = obj.at("fill");
    // One boolean sets all the kinds at once. An object sets only the kinds it names: {"video":
    // false} leaves the other three as they were.
    if (fill.is_boolean())
      out.fill.fill(fill.get<bool>());
    else
      for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Video, AdKind::OpenAd})
        ReadBool(fill, AdKindName(kind), path + ".fill.", out.fill[static_cast<int>(kind)]);
  }
  if (obj.contains("latencyMs")) {
    const auto& l = obj.at("latencyMs");
    // Works on copies so that a backwards pair changes neither bound: [400, 200] gives 0.4 and 0.2
    // and is refused as a whole.
    double lo = out.latencyMin, hi = out.latencyMax;
    if (l.is_array() && l.size() == 2) {
      ReadMs(l[0], path + ".latencyMs[0]", lo);
      ReadMs(l[1], path + ".latencyMs[1]", hi);
    } else {
      ReadMs(l, path + ".latencyMs", lo);
      // A single valid number means a fixed latency: 300 sets both bounds to 0.3 s.
      hi = lo;
    }
    if (lo <= hi) {
      out.latencyMin = lo;
      out.latencyMax = hi;
    } else {
      Warn(path + ".latencyMs runs backwards");
    }
  }
  ReadBool(obj, "failToShow", path + ".", out.failToShow);
  if (obj.contains("expirySeconds")) {
    const auto& e = obj.at("expirySeconds");
    if (e.is_number() && e.get<double>() > 0)
      out.expirySeconds = e.get<double>();
    else
      Warn(path + ".expirySeconds is not a positive number");
  }
  if (obj.contains("initMs")) ReadMs(obj.at("initMs"), path + ".initMs", out.initSeconds);
}

std::optional<StandInConfig>& Cached() {
  static std::optional<StandInConfig> cached;
  return cached;
}

}  // namespace

StandInConfig StandInConfig::Parse(const std::string& text) {
  StandInConfig c;
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so ends in the defaults below.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) {
    engine::Log::Warning(std::string(kFile) + " is not a JSON object; the stand-in networks fill everything");
    return c;
  }
  ReadBool(root, "online", "", c.online);
  if (root.contains("consent")) {
    const auto& consent = root.at("consent");
    if (consent.is_object() && consent.contains("answer") && consent.at("answer").is_string())
      c.consent = consent.at("answer").get<std::string>();
    else if (consent.is_object() && consent.contains("answer"))
      Warn("consent.answer is not a text");
    if (consent.is_object() && consent.contains("delayMs"))
      ReadMs(consent.at("delayMs"), "consent.delayMs", c.consentSeconds);
  }
  if (root.contains("networks") && root.at("networks").is_object()) {
    const auto& networks = root.at("networks");
    if (networks.contains("primary")) ReadNetwork(networks.at("primary"), "networks.primary", c.primary);
    if (networks.contains("mediation")) ReadNetwork(networks.at("mediation"), "networks.mediation", c.mediation);
  }
  return c;
}

StandInConfig& StandInConfig::Get() {
  auto& cached = Cached();
  // Defaults used for a missing file are cached too, so the file is not looked for again until
  // Reload.
  if (!cached) {
    if (auto text = engine::Resources::ReadText(kFile))
      cached = Parse(*text);
    else
      cached = StandInConfig{};
  }
  // Callers share this one object, so a change made through the reference is seen by all of them.
  return *cached;
}

// Destroys the cached object, so references from an earlier Get must not be used afterwards. The
// next Get reads the file again.
void StandInConfig::Reload() { Cached().reset(); }

}  // namespace sdk
