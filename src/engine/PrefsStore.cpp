#include "engine/PrefsStore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/DataDir.h"
#include "engine/Log.h"

namespace engine {
namespace {
// The schema is documented in docs/prefs-store.md; bump user_version on change.
constexpr int kSchemaVersion = 1;
// Opening happens once, before the first frame: another process briefly in
// the file may be waited for there. Writes never wait unless asked to.
constexpr int kOpenWaitMs = 500;
// A read meets a lock only in rare moments (another program recovering the
// journal); a short wait keeps such a read from passing for a missing key,
// whose default would then be cached and later written over the real value.
constexpr int kReadWaitMs = 100;
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

void LogSqlError(sqlite3* db, const char* what) {
  Log::Error(std::string("prefs store: ") + what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error(std::string("prefs store: ") + sql + ": " + (err ? err : "?"));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// A prepared statement that finalizes itself.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      LogSqlError(db, "prepare");
      s = nullptr;
    }
  }
  ~Stmt() { sqlite3_finalize(s); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;
  void BindText(int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
};

// Opens or creates the file owner-only before SQLite touches it, never
// through a symbolic link (a planted prefs.db -> /etc/something would
// otherwise be opened, or created, wherever it points).
bool PrepareFile(const std::filesystem::path& file) {
  if (file.has_parent_path() && !PrepareDataDir(file.parent_path())) return false;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int err = errno;
    Log::Error("prefs store: cannot open " + file.string() + ": " +
               (err == ELOOP ? std::string("it is a symbolic link") : std::strerror(err)));
    return false;
  }
  ::close(fd);
  return true;
}

// Tightens our own file and SQLite's side files (they take the main file's
// mode when SQLite creates them; an older copy may be looser).
void Tighten(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const auto path = file.string() + suffix;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    ::fchmod(fd, 0600);
    ::close(fd);
  }
}

// Why the file is not this game's store, or empty when it is (or is still
// empty). Read through a read-only connection, so nothing of a foreign file
// changes: no journal mode, no version stamp, no checkpoint at close.
std::string Foreign(const std::filesystem::path& file, bool& unreadable) {
  unreadable = false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    LogSqlError(db, "open");
    sqlite3_close(db);
    unreadable = true;
    return "it cannot be opened";
  }
  sqlite3_busy_timeout(db, kOpenWaitMs);
  std::string why;
  int version = 0;
  {
    Stmt q(db, "PRAGMA user_version");
    if (!q.s || sqlite3_step(q.s) != SQLITE_ROW) {
      unreadable = true;
      why = "it is not a database";
    } else {
      version = sqlite3_column_int(q.s, 0);
    }
  }
  if (why.empty() && version > kSchemaVersion) why = "it was written by a newer version";
  if (why.empty()) {
    Stmt q(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite_%'");
    int rc = q.s ? sqlite3_step(q.s) : SQLITE_ERROR;
    for (; rc == SQLITE_ROW && why.empty(); rc = sqlite3_step(q.s)) {
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
      const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 1));
      // "svc_" tables belong to the stand-in services that keep their data
      // beside the preferences (PrefsStore::Database).
      const bool own = name == "prefs" || name.rfind(PrefsStore::kServiceTablePrefix, 0) == 0;
      if (type != "table" || !own) why = "it holds " + type + " " + name;
    }
    if (why.empty() && rc != SQLITE_DONE) {
      unreadable = true;
      why = "its schema cannot be read";
    }
  }
  if (why.empty()) {
    Stmt q(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    std::string columns;
    while (q.s && sqlite3_step(q.s) == SQLITE_ROW)
      columns += std::string(columns.empty() ? "" : ", ") + reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
    if (!columns.empty() && columns != "key, value") why = "its table prefs has the columns " + columns;
  }
  sqlite3_close(db);
  return why;
}
}  // namespace

PrefsStore& PrefsStore::Get() {
  static PrefsStore store;
  return store;
}

PrefsStore::~PrefsStore() { Close(); }

bool PrefsStore::Open(const std::filesystem::path& given) {
  Close();
  if (!PrepareFile(given)) return false;
  // The directory may be a link the player chose; the file in it may not.
  // SQLite's no-follow check covers the whole path, so it gets the
  // directory resolved.
  std::error_code ec;
  const std::filesystem::path dir = given.has_parent_path() ? given.parent_path() : std::filesystem::path(".");
  const std::filesystem::path real = std::filesystem::canonical(dir, ec);
  const std::filesystem::path file = ec ? given : real / given.filename();
  bool unreadable = false;
  if (const std::string why = Foreign(file, unreadable); !why.empty()) {
    if (!unreadable)
      Log::Error("prefs store: " + file.string() + " is not this game's store (" + why +
                 "); it is left as it is and nothing is saved in this run");
    else
      Log::Error("prefs store: " + file.string() + " cannot be read (" + why + "); it is left as it is");
    return false;
  }
  // Before our connection opens: closing a descriptor of the file later
  // would drop the locks SQLite holds on it in this process.
  Tighten(file);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    LogSqlError(db, "open");
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, kOpenWaitMs);
  // WAL: a commit is one append, and a process killed mid-write leaves the
  // last committed state. FULL syncs each commit, so a batch that was
  // reported written survives a power cut as well; one batch a second is cheap.
  bool ok = Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=FULL") && Exec(db, kSchema);
  if (ok) {
    Stmt version(db, "PRAGMA user_version");
    int current = 0;
    if (version.s && sqlite3_step(version.s) == SQLITE_ROW) current = sqlite3_column_int(version.s, 0);
    if (current < kSchemaVersion) ok = Exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  }
  if (!ok) {
    sqlite3_close(db);
    return false;
  }
  // From here on the main thread never waits for another process's write
  // lock: a write that finds the store locked is refused at once and kept
  // pending (WriteBatch sets its own wait).
  sqlite3_busy_timeout(db, kReadWaitMs);
  db_ = db;
  file_ = given;
  return true;
}

void PrefsStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  file_.clear();
}

std::optional<long long> PrefsStore::GetInt(const std::string& key) const {
  if (!db_) return std::nullopt;
  Stmt q(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!q.s) return std::nullopt;
  q.BindText(1, key);
  if (sqlite3_step(q.s) != SQLITE_ROW || sqlite3_column_type(q.s, 0) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(q.s, 0);
}

std::optional<std::string> PrefsStore::GetString(const std::string& key) const {
  if (!db_) return std::nullopt;
  Stmt q(db_, "SELECT value FROM prefs WHERE key = ?1");
  if (!q.s) return std::nullopt;
  q.BindText(1, key);
  if (sqlite3_step(q.s) != SQLITE_ROW || sqlite3_column_type(q.s, 0) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0));
  return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(q.s, 0)));
}

bool PrefsStore::HasKey(const std::string& key) const {
  if (!db_) return false;
  Stmt q(db_, "SELECT 1 FROM prefs WHERE key = ?1");
  if (!q.s) return false;
  q.BindText(1, key);
  return sqlite3_step(q.s) == SQLITE_ROW;
}

std::vector<std::string> PrefsStore::Keys() const {
  std::vector<std::string> keys;
  if (!db_) return keys;
  Stmt q(db_, "SELECT key FROM prefs ORDER BY key");
  if (!q.s) return keys;
  while (sqlite3_step(q.s) == SQLITE_ROW)
    keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q.s, 0)),
                      static_cast<std::size_t>(sqlite3_column_bytes(q.s, 0)));
  return keys;
}

bool PrefsStore::WriteBatch(const std::vector<Entry>& entries, int waitMs) {
  if (!db_) {
    Log::Error("prefs store: write with no open store");
    return false;
  }
  if (entries.empty()) return true;
  sqlite3_busy_timeout(db_, std::max(0, waitMs));
  const int begin = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, kReadWaitMs);
  if (begin != SQLITE_OK) {
    // Busy is another process holding the write lock: the caller keeps the
    // batch and tries again later. Anything else is worth a line.
    lastBusy_ = (begin & 0xff) == SQLITE_BUSY;
    if (!lastBusy_) LogSqlError(db_, "begin");
    return false;
  }
  lastBusy_ = false;
  bool ok = true;
  {
    Stmt up(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    ok = up.s != nullptr;
    for (const auto& e : entries) {
      if (!ok) break;
      sqlite3_reset(up.s);
      up.BindText(1, e.key);
      if (const auto* i = std::get_if<long long>(&e.value))
        sqlite3_bind_int64(up.s, 2, *i);
      else
        up.BindText(2, std::get<std::string>(e.value));
      if (sqlite3_step(up.s) != SQLITE_DONE) {
        LogSqlError(db_, "write");
        ok = false;
      }
    }
  }
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  if (ok) LogSqlError(db_, "commit");
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool PrefsStore::DeleteKey(const std::string& key) {
  if (!db_) return false;
  Stmt del(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!del.s) return false;
  del.BindText(1, key);
  if (sqlite3_step(del.s) != SQLITE_DONE) {
    LogSqlError(db_, "delete");
    return false;
  }
  return sqlite3_changes(db_) > 0;
}

void PrefsStore::DeleteAll() {
  if (db_) Exec(db_, "DELETE FROM prefs");
}

std::filesystem::path PrefsStore::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "spider-solitaire";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local/share/spider-solitaire";
  return std::filesystem::current_path() / "spider-solitaire";
}

}  // namespace engine
