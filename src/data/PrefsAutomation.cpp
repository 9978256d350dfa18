/*
 * Reads and writes saved values for the "prefs" command, typing each one by the key index. The
 * registered handler picks Get or Set by verb and argument count, and both start with Lookup,
 * which throws for a key outside the index, so an unknown key never reaches storage. Direct keys
 * go straight to PrefsStore; the others go through the PlayerPrefsMgr cache, where the running
 * game sees a set value at once and the store receives it with a later batch.
 */
#include "data/PrefsAutomation.h"

#include <cstdint>
#include <string>

#include "data/PlayerPrefsMgr.h"
#include "data/PrefsKeys.h"
#include "engine/Automation.h"
#include "engine/PrefsStore.h"

namespace {

using engine::json;

PrefKeyInfo Lookup(const std::string& key) {
  std::optional<PrefKeyInfo> info = PrefsKeys::Find(key);
  if (!info) throw engine::AutomationError("prefs: the game keeps no key \"" + key + "\"");
  return *info;
}

json Get(const std::string& key) {
  const PrefKeyInfo info = Lookup(key);
  json reply{{"key", key}};
  auto& store = engine::PrefsStore::Get();
  if (info.type == PrefType::Int) {
    int value = info.defaultInt;
    if (info.direct) {
      value = static_cast<int>(store.GetInt(key).value_or(info.defaultInt));
    } else {
      value = PlayerPrefsMgr::GetInt(key, info.defaultInt);
    }
    reply["type"] = "int";
    reply["value"] = value;
  } else {
    // A direct string missing from the store reads as empty, since the index holds defaults for
    // ints only.
    std::string value = info.direct ? store.GetString(key).value_or("") : PlayerPrefsMgr::GetString(key);
    reply["type"] = "string";
    reply["value"] = value;
  }
  return reply;
}

json Set(const std::string& key, const std::string& text) {
  const PrefKeyInfo info = Lookup(key);
  auto& store = engine::PrefsStore::Get();
  json reply{{"key", key}};
  if (info.type == PrefType::Int) {
    const long long parsed = engine::Automation::ParseInt(text, "prefs value");
    // Checked before the cast, so 2147483648 is refused instead of wrapping to a negative int.
    if (parsed < INT32_MIN || parsed > INT32_MAX) throw engine::AutomationError("prefs: value out of int range");
    const int value = static_cast<int>(parsed);
    if (info.direct) {
      // A direct key has no pending pool behind it to try again later, so a refused write has to
      // surface as an error.
      if (!store.WriteBatch({{key, static_cast<long long>(value)}})) {
        throw engine::AutomationError("prefs: the store refused the value");
      }
    } else {
      PlayerPrefsMgr::SetInt(key, value, false);
    }
    reply["type"] = "int";
    reply["value"] = value;
  } else {
    if (info.direct) {
      if (!store.WriteBatch({{key, text}})) throw engine::AutomationError("prefs: the store refused the value");
    } else {
      PlayerPrefsMgr::SetString(key, text, false);
    }
    reply["type"] = "string";
    reply["value"] = text;
  }
  return reply;
}

}  // namespace

void RegisterPrefsAutomation() {
  engine::Automation::Register("prefs", [](const std::vector<std::string>& args) -> json {
    if (args.size() == 2 && args[0] == "get") return Get(args[1]);
    if (args.size() == 3 && args[0] == "set") return Set(args[1], args[2]);
    throw engine::AutomationError("usage: prefs get KEY | prefs set KEY VALUE");
  });
}
