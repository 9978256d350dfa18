/*
 * Answers which type and default a saved key has and whether it bypasses the cache. Find looks
 * through the fixed table first, then tries the composed families, whose keys carry a date, theme
 * or index and so can't be listed one by one. Composed keys are recognised by shape alone: whether
 * the date exists or the word is a known one is not checked.
 */
#include "data/PrefsKeys.h"

#include <array>
#include <cctype>

namespace {

// The array size is spelled out, so it has to change with the rows. A size larger than the list
// would still compile and leave entries with an empty key, which Find("") would then match.
constexpr std::array<PrefKeyInfo, 38> kKeys{{
    {"lge", PrefType::String, 0, false},
    {"LogMgr.Key", PrefType::String, 0, true},
    {"OpenScreenNum", PrefType::Int, 0, true},
    {"_SoundValue", PrefType::Int, 1, false},
    {"_BgSoundValue", PrefType::Int, 1, false},
    {"OpenVibrator", PrefType::Int, 1, false},
    {"ZephCoin", PrefType::Int, 100, false},
    {"TaskDataMgr", PrefType::String, 0, false},
    {"TaskDataMgr_Day", PrefType::Int, 0, false},
    {"TaskDataMgr_damaged", PrefType::String, 0, false},
    {"_OpenedStore", PrefType::Int, 0, false},
    {"AutoFirst", PrefType::Int, 0, false},
    {"RUNE_START_GAME", PrefType::Int, 0, false},
    {"_Card01Theme", PrefType::Int, 0, false},
    {"_Card01FrontTheme", PrefType::Int, 0, false},
    {"_Card01BackgroundTheme", PrefType::Int, 0, false},
    {"SuperCard01", PrefType::String, 0, false},
    {"SUPER_SCROE", PrefType::Int, 0, false},
    {"SUPER_STEP", PrefType::Int, 0, false},
    {"SUPER_TIME", PrefType::Int, 0, false},
    {"_MO_BANG", PrefType::Int, 9, false},
    {"_Ds1", PrefType::String, 0, false},
    {"_Ds2", PrefType::String, 0, false},
    {"_Ds4", PrefType::String, 0, false},
    {"_START_STATUS", PrefType::Int, 0, false},
    {"CUR_START_STATUS", PrefType::Int, 0, false},
    // The date a saved challenge game is played for, restored with it.
    {"_CHALLENGE_ID", PrefType::Int, 0, false},
    {"_CardColor", PrefType::Int, 0, false},
    {"_ClickMove", PrefType::Int, 1, false},
    {"_LeftHand", PrefType::Int, 0, false},
    {"_LockScreen", PrefType::Int, 1, false},
    {"_ShowTime", PrefType::Int, 1, false},
    {"_SucAnimation", PrefType::Int, 1, false},
    {"_UnLimit", PrefType::Int, 1, false},
    {"_AutoTips", PrefType::Int, 1, false},
    {"_ReadyDeal1", PrefType::String, 0, false},
    {"_ReadyDeal2", PrefType::String, 0, false},
    {"_ReadyDeal4", PrefType::String, 0, false},
}};

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

std::span<const PrefKeyInfo> PrefsKeys::All() { return kKeys; }

std::optional<PrefKeyInfo> PrefsKeys::Find(std::string_view key) {
  for (const PrefKeyInfo& info : kKeys) {
    if (info.key == key) return info;
  }
  // Composed keys: all ints with default 0.
  auto suffixAfter = [&](std::string_view prefix) -> std::optional<std::string_view> {
    // The key must be longer than the prefix, so a bare "_ThemeBuy_" belongs to no family.
    if (key.size() > prefix.size() && key.substr(0, prefix.size()) == prefix) return key.substr(prefix.size());
    return std::nullopt;
  };
  if (auto date = suffixAfter("CHALLENGE_DATA"); date && AllDigits(*date)) {
    // The entry's key is a view of the caller's text, not of a literal as in the table, so it must
    // not outlive that text.
    return PrefKeyInfo{key, PrefType::Int, 0, false};
  }
  if (auto theme = suffixAfter("_ThemeBuy_"); theme && AllDigits(*theme)) {
    return PrefKeyInfo{key, PrefType::Int, 0, false};
  }
  // Reward claims: a date number, a word, a chest or day index
  // ("20261218TaskReward0"). The words are the task and challenge windows'.
  std::size_t digits = 0;
  while (digits < key.size() && std::isdigit(static_cast<unsigned char>(key[digits]))) ++digits;
  // The whole leading run of digits is counted, so a key starting with nine digits fails here
  // instead of passing as a date plus one more digit.
  if (digits == 8) {
    std::string_view rest = key.substr(digits);
    // Walk back over the trailing digits to find where the word ends. For "20261218TaskReward0"
    // rest is "TaskReward0" with size 11, and end stops at 10. The test below then demands both a
    // word (end > 0) and an index (end < size), so "20261218" and "20261218TaskReward" are both
    // turned down.
    std::size_t end = rest.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(rest[end - 1]))) --end;
    if (end > 0 && end < rest.size()) {
      bool word = true;
      for (std::size_t i = 0; i < end; ++i) {
        if (!std::isalpha(static_cast<unsigned char>(rest[i])) && rest[i] != '_') word = false;
      }
      if (word) return PrefKeyInfo{key, PrefType::Int, 0, false};
    }
  }
  return std::nullopt;
}
