#include "data/PlayerPrefsMgr.h"

#include <algorithm>
#include <limits>

#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Time.h"

double PlayerPrefsMgr::time = PlayerPrefsMgr::MaxUpdate;
std::unordered_map<std::string, std::unique_ptr<DataKeyInt>> PlayerPrefsMgr::_CacheInt;
std::unordered_map<std::string, std::unique_ptr<DataKeyString>> PlayerPrefsMgr::_CacheString;
std::vector<DataKeyInt*> PlayerPrefsMgr::_PoolKeyInt;
std::vector<DataKeyString*> PlayerPrefsMgr::_PoolKeyString;

namespace {
std::vector<std::pair<std::string, std::function<void()>>>& PendingWriters() {
  static std::vector<std::pair<std::string, std::function<void()>>> writers;
  return writers;
}

int ClampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void PlayerPrefsMgr::Update() { Step(engine::Time::DeltaTime()); }

void PlayerPrefsMgr::OnApplicationFocus(bool focused) {
  if (!focused) SaveNow("focus lost");
}

void PlayerPrefsMgr::OnApplicationPause(bool paused) {
  if (paused) SaveNow("paused");
}

void PlayerPrefsMgr::OnApplicationQuit() { SaveNow("quit"); }

void PlayerPrefsMgr::AddPendingWriter(const std::string& name, std::function<void()> writer) {
  auto& writers = PendingWriters();
  for (auto& w : writers) {
    if (w.first == name) {
      w.second = std::move(writer);
      return;
    }
  }
  writers.emplace_back(name, std::move(writer));
}

void PlayerPrefsMgr::RemovePendingWriter(const std::string& name) {
  auto& writers = PendingWriters();
  writers.erase(std::remove_if(writers.begin(), writers.end(), [&](const auto& w) { return w.first == name; }),
                writers.end());
}

bool PlayerPrefsMgr::SaveNow(const char* why) {
  // A copy: a writer may register or remove writers while it runs.
  const auto writers = PendingWriters();
  for (const auto& w : writers)
    if (w.second) w.second();
  const std::size_t pending = PendingCount();
  // Nothing else runs at these moments, and it may be the last chance to
  // save: a store locked by another program is waited for a little.
  const bool ok = Flush(kLastChanceWaitMs);
  if (pending > 0)
    engine::Log::Debug(std::string("PlayerPrefsMgr: ") + why + ": " + std::to_string(pending) +
                       (ok ? " pending values written" : " pending values kept, the store refused them"));
  // The regular write-through starts its second afresh.
  if (ok) time = MaxUpdate;
  return ok;
}

int PlayerPrefsMgr::GetInt(const std::string& key, int defultInt) {
  auto it = _CacheInt.find(key);
  if (it != _CacheInt.end()) return it->second->value;
  engine::PrefsStore& store = engine::PrefsStore::Get();
  const std::optional<long long> stored = store.GetInt(key);
  // A value no build of the game writes (edited by hand, or another type
  // under the key) reads as the default, said once; the row itself is left
  // alone until the game sets the key.
  int value = defultInt;
  if (stored) {
    const long long v = *stored;
    if (ClampToInt(v) == v) {
      value = static_cast<int>(v);
    } else {
      engine::Log::Warning("PlayerPrefsMgr: " + key + " holds " + std::to_string(v) +
                           ", outside the range of its values; the default " + std::to_string(defultInt) + " is used");
    }
  } else if (store.IsOpen() && store.HasKey(key)) {
    engine::Log::Warning("PlayerPrefsMgr: " + key + " holds a text where a number belongs; the default " +
                         std::to_string(defultInt) + " is used");
  }
  _CacheInt.emplace(key, std::make_unique<DataKeyInt>(DataKeyInt{key, value}));
  return value;
}

void PlayerPrefsMgr::SetInt(const std::string& key, int value, bool _RightNowChange) {
  if (_RightNowChange) time = 0.0;
  auto it = _CacheInt.find(key);
  if (it == _CacheInt.end()) it = _CacheInt.emplace(key, std::make_unique<DataKeyInt>(DataKeyInt{key, value})).first;
  DataKeyInt* record = it->second.get();
  record->value = value;
  if (std::find(_PoolKeyInt.begin(), _PoolKeyInt.end(), record) == _PoolKeyInt.end()) _PoolKeyInt.push_back(record);
}

std::string PlayerPrefsMgr::GetString(const std::string& key) {
  auto it = _CacheString.find(key);
  if (it != _CacheString.end()) return it->second->value;
  engine::PrefsStore& store = engine::PrefsStore::Get();
  std::optional<std::string> stored = store.GetString(key);
  if (!stored && store.IsOpen() && store.HasKey(key))
    engine::Log::Warning("PlayerPrefsMgr: " + key + " holds a number where a text belongs; it reads as empty");
  auto record = std::make_unique<DataKeyString>(DataKeyString{key, stored ? std::move(*stored) : std::string()});
  std::string value = record->value;
  _CacheString.emplace(key, std::move(record));
  return value;
}

void PlayerPrefsMgr::SetString(const std::string& key, const std::string& value, bool _RightNowChange) {
  if (_RightNowChange) time = 0.0;
  auto it = _CacheString.find(key);
  if (it == _CacheString.end()) {
    it = _CacheString.emplace(key, std::make_unique<DataKeyString>(DataKeyString{key, value})).first;
  }
  DataKeyString* record = it->second.get();
  record->value = value;
  if (std::find(_PoolKeyString.begin(), _PoolKeyString.end(), record) == _PoolKeyString.end()) {
    _PoolKeyString.push_back(record);
  }
}

void PlayerPrefsMgr::Step(double deltaSeconds) {
  time -= deltaSeconds;
  if (time >= 0.0) return;
  time = MaxUpdate;
  Flush();
}

bool PlayerPrefsMgr::Flush(int waitMs) {
  if (_PoolKeyInt.empty() && _PoolKeyString.empty()) return true;
  // One batch, one transaction: a crash keeps all of it or none, never a
  // half-written set of related values (the saved game and its score).
  const std::vector<engine::PrefsStore::Entry> batch = BuildBatch();
  static bool warned = false;
  engine::PrefsStore& store = engine::PrefsStore::Get();
  // No store (its directory could not be made): the run plays on defaults,
  // said once at start; asking every second would only repeat it.
  if (!store.IsOpen()) return false;
  // During play the write never waits: another program holding the lock
  // would stall every frame that writes.
  const bool ok = store.WriteBatch(batch, waitMs);
  if (!ok) {
    // Keep the changes pending: the next second tries again instead of
    // losing them. Said once per failing stretch, not every second.
    if (!warned)
      engine::Log::Warning(store.LastWriteBusy()
                               ? "PlayerPrefsMgr: another program holds the store's lock; the values are kept and "
                                 "tried again every second"
                               : "PlayerPrefsMgr: the platform store refused a write-through; kept for the next one");
    warned = true;
    return false;
  }
  warned = false;
  _PoolKeyInt.clear();
  _PoolKeyString.clear();
  return true;
}

std::vector<engine::PrefsStore::Entry> PlayerPrefsMgr::BuildBatch() {
  std::vector<engine::PrefsStore::Entry> batch;
  batch.reserve(_PoolKeyInt.size() + _PoolKeyString.size());
  for (const DataKeyInt* r : _PoolKeyInt) batch.push_back({r->key, static_cast<long long>(r->value)});
  for (const DataKeyString* r : _PoolKeyString) batch.push_back({r->key, r->value});
  return batch;
}

void PlayerPrefsMgr::ClearCache() {
  _PoolKeyInt.clear();
  _PoolKeyString.clear();
  _CacheInt.clear();
  _CacheString.clear();
  time = MaxUpdate;
}

std::size_t PlayerPrefsMgr::PendingCount() { return _PoolKeyInt.size() + _PoolKeyString.size(); }
