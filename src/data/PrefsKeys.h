#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The index of the saved keys: type, the default of the first read, and
// whether the owner uses the platform store directly (bypassing the cache).
// Tools (the automation's "prefs" command) type values by this table.
enum class PrefType { Int, String };

struct PrefKeyInfo {
  std::string_view key;
  PrefType type;
  int defaultInt;  // for Int keys
  bool direct;     // read and written in the platform store without the cache
};

struct PrefsKeys {
  static std::span<const PrefKeyInfo> All();
  // The entry of a key: a listed key, or one of the composed families
  // ("CHALLENGE_DATA" + date, "_ThemeBuy_" + theme, date + "TaskReward" +
  // chest, ...). nullopt for a key the game does not keep.
  static std::optional<PrefKeyInfo> Find(std::string_view key);
};
