/*
 * Turns a usage record into its two text forms and reads the JSON one back. FromJson demands the
 * same seven keys that ToJson writes, so renaming one makes records already stored unreadable.
 */
#include "core/LogUnit.h"

#include <nlohmann/json.hpp>

std::string LogUnit::ToString() const {
  return device_id + "|" + std::to_string(launches) + "|" + update_time + "|" + app_key + "|" +
         std::to_string(channel) + "|" + country + "|" + version;
}

std::string LogUnit::ToJson() const {
  const nlohmann::json j{{"device_id", device_id}, {"launches", launches}, {"update_time", update_time},
                         {"app_key", app_key},     {"channel", channel},   {"country", country},
                         {"version", version}};
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<LogUnit> LogUnit::FromJson(const std::string& text) {
  // With exceptions off, a syntax error gives a discarded value, which is no object and fails the
  // next test.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  const auto str = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  const auto num = [&](const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    // Checked before the cast, so 3000000000 is refused instead of wrapping in an int.
    if (v < 0 || v > 1000000000) return false;
    out = static_cast<int>(v);
    return true;
  };
  LogUnit u;
  if (!str("device_id", u.device_id) || !num("launches", u.launches) || !str("update_time", u.update_time) ||
      !str("app_key", u.app_key) || !num("channel", u.channel) || !str("country", u.country) ||
      !str("version", u.version))
    return std::nullopt;
  return u;
}
