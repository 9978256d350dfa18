#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/PrefsStore.h"
#include "engine/Scene.h"

struct DataKeyInt {
  std::string key;
  int value = 0;
};

struct DataKeyString {
  std::string key;
  std::string value;
};

// The saved values of the game, in front of the platform store: reads come
// from a cache (the first read of a key fixes it for the run), writes land in
// the cache at once and reach the store in one batch at most once a second,
// from the per-frame update on "main". All operations are static.
class PlayerPrefsMgr : public engine::Behaviour {
 public:
  static constexpr double MaxUpdate = 1.0;

  void Update() override;
  // A phone may kill a game in the background without a word, and no frame
  // runs there to write anything: so losing focus, going to the background
  // and quitting hand everything pending to the store at once.
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static int GetInt(const std::string& key, int defultInt = 0);
  static void SetInt(const std::string& key, int value, bool _RightNowChange = false);
  static std::string GetString(const std::string& key);
  static void SetString(const std::string& key, const std::string& value, bool _RightNowChange = false);

  // The per-frame step with the frame's duration in seconds.
  static void Step(double deltaSeconds);
  // Hand every pending change to the store now (one batch); true when the
  // store took it or nothing was pending. A store locked by another program
  // is waited for at most `waitMs`; refused changes stay pending.
  static bool Flush(int waitMs = 0);
  // How long focus loss, pause and quit wait for a locked store.
  static constexpr int kLastChanceWaitMs = 250;
  // The pending changes as one batch: ints in order of first change, then
  // strings.
  static std::vector<engine::PrefsStore::Entry> BuildBatch();

  // Owners that hold a value back before setting it (the saved game waits
  // for its 3 s timer) register a writer under a name; SaveNow runs every
  // writer, then flushes. Registering a name again replaces its writer.
  static void AddPendingWriter(const std::string& name, std::function<void()> writer);
  static void RemovePendingWriter(const std::string& name);
  // Every held-back value into the cache, then one batch to the store;
  // `why` goes to the log. Answers what Flush answers.
  static bool SaveNow(const char* why);

  // Forget the cache and the pending changes (tests, and a store reopened
  // under the game).
  static void ClearCache();
  static std::size_t PendingCount();

  static double time;
  static std::unordered_map<std::string, std::unique_ptr<DataKeyInt>> _CacheInt;
  static std::unordered_map<std::string, std::unique_ptr<DataKeyString>> _CacheString;
  static std::vector<DataKeyInt*> _PoolKeyInt;
  static std::vector<DataKeyString*> _PoolKeyString;
};
