#pragma once

#include <optional>
#include <string>

// The daily usage record: starts and resumes of one day (UTC+8) of one
// installation. Stored as a JSON object with these member names.
struct LogUnit {
  std::string device_id;
  int launches = 0;
  std::string update_time;  // "yyyy-MM-dd", UTC+8
  std::string app_key;
  int channel = 0;
  std::string country;
  std::string version;

  // The wire form: the seven members joined by "|", in this order.
  std::string ToString() const;
  std::string ToJson() const;
  // nullopt for text that is not such an object (damaged or foreign).
  static std::optional<LogUnit> FromJson(const std::string& text);
};
