#pragma once
// The platform preferences store: ints and strings in an SQLite database in
// the player's data directory (schema in docs/prefs-store.md).
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace engine {

class PrefsStore {
 public:
  static PrefsStore& Get();

  PrefsStore() = default;
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens (creating when missing) the database; closes any open one first.
  // Never through a symbolic link. A file that is not this game's store (not
  // a database, other tables or columns, a newer schema) is refused and left
  // byte for byte as it is.
  bool Open(const std::filesystem::path& given);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& File() const { return file_; }

  // nullopt when the key is missing or holds the other type.
  std::optional<long long> GetInt(const std::string& key) const;
  std::optional<std::string> GetString(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  std::vector<std::string> Keys() const;

  struct Entry {
    std::string key;
    std::variant<long long, std::string> value;
  };
  // All entries in one transaction: after a crash either all or none are there.
  // When another process holds the write lock, waits at most `waitMs` (by
  // default not at all) and answers false with LastWriteBusy() set.
  bool WriteBatch(const std::vector<Entry>& entries, int waitMs = 0);
  bool LastWriteBusy() const { return lastBusy_; }
  bool DeleteKey(const std::string& key);
  void DeleteAll();

  // The open database for tables of their own whose names start with
  // kServiceTablePrefix: the stand-in services keep data there (the game
  // services' scores). Such tables are part of this store; any other foreign
  // table makes Open refuse the file. nullptr when the store is not open.
  static constexpr const char* kServiceTablePrefix = "svc_";
  sqlite3* Database() const { return db_; }

  // The data directory: --data-dir, else $XDG_DATA_HOME/spider-solitaire,
  // else ~/.local/share/spider-solitaire.
  static std::filesystem::path DefaultDataDir();

 private:
  sqlite3* db_ = nullptr;
  bool lastBusy_ = false;
  std::filesystem::path file_;
};

}  // namespace engine
