/*
 * Lays a JSON text over built-in defaults and keeps the result for the whole run. Parse starts
 * from the defaults, and the two readers overwrite a target only when its key is present with the
 * right type, so one bad field costs only itself. Get fills a shared cache on first use, from the
 * file or from the defaults alone, and Reload empties it.
 */
#include "platform/AccountSettings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

constexpr const char* kFile = "cfg/account.json";

AccountSettings Placeholders() {
  AccountSettings s;
  s.privacyUrl = "https://zephyr-games.example/spider-solitaire/privacy.html";
  s.storePageUrl = "https://zephyr-games.example/spider-solitaire/store";
  s.analyticsChannel = "desktop";
  return s;
}

void Warn(const std::string& field, const char* what) {
  engine::Log::Warning(std::string(kFile) + ": " + field + " " + what + "; the placeholder stays");
}

void ReadString(const nlohmann::json& obj, const char* key, const std::string& path, std::string& out) {
  if (!obj.is_object() || !obj.contains(key)) return;
  const auto& v = obj.at(key);
  if (v.is_string())
    out = v.get<std::string>();
  else
    Warn(path + key, "is not a text");
}

// The list is built aside and moved in only once every item has proved to be a text. For ["a", 5]
// the second item ends the call, and the target keeps its old list instead of a lone "a".
void ReadList(const nlohmann::json& obj, const char* key, const std::string& path, std::vector<std::string>& out) {
  if (!obj.is_object() || !obj.contains(key)) return;
  const auto& v = obj.at(key);
  if (!v.is_array()) return Warn(path + key, "is not a list");
  std::vector<std::string> list;
  for (const auto& item : v) {
    if (!item.is_string()) return Warn(path + key, "holds something other than texts");
    list.push_back(item.get<std::string>());
  }
  out = std::move(list);
}

std::optional<AccountSettings>& Cached() {
  static std::optional<AccountSettings> cached;
  return cached;
}

}  // namespace

AccountSettings AccountSettings::Parse(const std::string& text) {
  AccountSettings s = Placeholders();
  // The last argument turns parse exceptions off: malformed text gives a discarded value, which is
  // no object and so ends in the check below.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) {
    engine::Log::Warning(std::string(kFile) + " is not a JSON object; placeholder account settings are used");
    return s;
  }
  // Takes the place of an absent section, so the readers simply find no keys in it. It has to live
  // as long as the references below that may be bound to it.
  const nlohmann::json none = nlohmann::json::object();
  const auto& ads = root.contains("ads") ? root.at("ads") : none;
  ReadString(ads, "publisherId", "ads.", s.publisherId);
  ReadString(ads, "applicationId", "ads.", s.applicationId);
  ReadString(ads, "mediationKey", "ads.", s.mediationKey);
  const auto& units = ads.is_object() && ads.contains("units") ? ads.at("units") : none;
  ReadList(units, "top", "ads.units.", s.units.top);
  ReadList(units, "bottom", "ads.units.", s.units.bottom);
  ReadList(units, "large", "ads.units.", s.units.large);
  ReadList(units, "video1", "ads.units.", s.units.video1);
  ReadList(units, "video2", "ads.units.", s.units.video2);
  ReadList(units, "interstitial", "ads.units.", s.units.interstitial);
  ReadList(units, "mediationBanner", "ads.units.", s.units.mediationBanner);
  ReadString(root, "privacyUrl", "", s.privacyUrl);
  ReadString(root, "storePageUrl", "", s.storePageUrl);
  const auto& analytics = root.contains("analytics") ? root.at("analytics") : none;
  ReadString(analytics, "key", "analytics.", s.analyticsKey);
  ReadString(analytics, "channel", "analytics.", s.analyticsChannel);
  const auto& logHosts = root.contains("logHosts") ? root.at("logHosts") : none;
  ReadString(logHosts, "usage", "logHosts.", s.usageLogHost);
  ReadString(logHosts, "error", "logHosts.", s.errorLogHost);
  return s;
}

// The fallback is cached as well, so a missing file is looked up and warned about once, not at
// each call.
const AccountSettings& AccountSettings::Get() {
  auto& cached = Cached();
  if (!cached) {
    if (auto text = engine::Resources::ReadText(kFile)) {
      cached = Parse(*text);
    } else {
      engine::Log::Warning(std::string(kFile) + " is missing; placeholder account settings are used");
      cached = Placeholders();
    }
  }
  return *cached;
}

// References handed out by Get point into the cache, so none may be used after this.
void AccountSettings::Reload() { Cached().reset(); }
