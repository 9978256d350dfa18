/*
 * Simulates a game service from a few settings, a shared in-memory state and two tables in the
 * preferences database. SignIn decides its result at once but applies and reports it through the
 * scheduler after the configured delay; only then does ReportScore accept scores. Database access
 * goes through Db, which creates the tables when needed and gives null while the store has no
 * database, so that scores read as empty and writes fail without throwing. Automation changes the
 * same settings that SignIn reads and answers with the state and the scores.
 */
#include "sdk/services/GameServices.h"

#include <sqlite3.h>

#include <cstdlib>

#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Scheduler.h"

namespace sdk {
namespace {

constexpr const char* kTable = "svc_game_scores";
constexpr const char* kSignedBefore = "svc_game_signed_in";

struct State {
  bool active = false;
  bool signedIn = false;
  int signIns = 0;
  int shows = 0;
  GameServices::Presenter presenter;
};

State& S() {
  static State s;
  return s;
}

// Starts from the defaults, and a value that is not understood leaves its default in place with a
// warning.
GameServices::Config FromEnvironment() {
  GameServices::Config c;
  if (const char* v = std::getenv("SPIDER_GAMES_SIGNIN")) {
    const std::string s = v;
    if (s == "ok")
      c.interactive = GameServices::Outcome::Success;
    else if (s == "fail")
      c.interactive = GameServices::Outcome::Failure;
    else if (s == "cancel")
      c.interactive = GameServices::Outcome::Cancelled;
    else
      engine::Log::Warning("SPIDER_GAMES_SIGNIN must be ok, fail or cancel, not \"" + s + "\"");
  }
  if (const char* v = std::getenv("SPIDER_GAMES_DELAY")) {
    char* end = nullptr;
    const double d = std::strtod(v, &end);
    // The whole text must be a number: "1.5" is taken, while "1.5s" stops at the "s" and an empty
    // text converts nothing, so both are refused. NaN fails the range comparisons.
    if (end != v && *end == '\0' && d >= 0 && d <= 60)
      c.signInDelay = d;
    else
      engine::Log::Warning(std::string("SPIDER_GAMES_DELAY must be seconds between 0 and 60, not \"") + v + "\"");
  }
  return c;
}

// Tables are created once per connection: prepared remembers the last one set up, and a different
// handle from the store runs the SQL again. After a failure prepared is unchanged, so the next
// call tries again.
sqlite3* Db() {
  sqlite3* db = engine::PrefsStore::Get().Database();
  if (!db) return nullptr;
  static sqlite3* prepared = nullptr;
  if (prepared != db) {
    char* err = nullptr;
    // The CHECK allows only id 1, so the signed-in table holds at most one row and works as a flag
    // that outlives the run.
    const std::string sql = std::string("CREATE TABLE IF NOT EXISTS ") + kTable +
                            " (board TEXT PRIMARY KEY NOT NULL, best INTEGER NOT NULL) WITHOUT ROWID;"
                            "CREATE TABLE IF NOT EXISTS " +
                            kSignedBefore + " (id INTEGER PRIMARY KEY CHECK (id = 1)) WITHOUT ROWID;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      engine::Log::Warning(std::string("game services: cannot create the score table: ") + (err ? err : "?"));
      sqlite3_free(err);
      return nullptr;
    }
    prepared = db;
  }
  return db;
}

// Runs one statement that returns no rows; success means SQLITE_DONE, so a SELECT that finds a row
// would count as failed. The statement is finalized on success and failure alike, since an open
// one would keep the connection from closing.
bool Exec(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
  sqlite3* db = Db();
  if (!db) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  if (bind) bind(st);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) engine::Log::Warning(std::string("game services: ") + sqlite3_errmsg(db));
  return rc == SQLITE_DONE;
}

bool SignedInBefore() {
  sqlite3* db = Db();
  if (!db) return false;
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT 1 FROM ") + kSignedBefore;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  const bool found = sqlite3_step(st) == SQLITE_ROW;
  sqlite3_finalize(st);
  return found;
}

}  // namespace

// The environment is read once, at the first call; later changes go through the returned
// reference.
GameServices::Config& GameServices::Settings() {
  static Config c = FromEnvironment();
  return c;
}

void GameServices::Activate() { S().active = true; }
bool GameServices::IsSignedIn() { return S().signedIn; }

void GameServices::SignIn(bool interactive, std::function<void(bool)> done) {
  ++S().signIns;
  // A copy taken now fixes outcome and delay, so changing the settings during the wait does not
  // affect this sign-in. A silent one ignores the interactive outcome and looks for the stored
  // flag instead; Failure and Cancelled both reach the caller as false.
  const Config c = Settings();
  const bool ok = interactive ? c.interactive == Outcome::Success : (!c.silentNeedsEarlier || SignedInBefore());
  engine::Scheduler::After(c.signInDelay, [ok, done = std::move(done)] {
    if (ok) {
      S().signedIn = true;
      // OR IGNORE makes a repeated sign-in harmless, as the row is already there. The write's
      // result is not used: the player counts as signed in even if the flag could not be stored.
      const std::string sql = std::string("INSERT OR IGNORE INTO ") + kSignedBefore + " (id) VALUES (1)";
      Exec(sql.c_str(), nullptr);
    }
    if (done) done(ok);
  });
}

// The write happens within this call; only the answer is posted for later. With 500 stored,
// reporting 300 keeps max(500, 300) = 500 and still answers true, because ok means the statement
// ran, not that a record was beaten.
void GameServices::ReportScore(const std::string& board, std::int64_t score, std::function<void(bool)> done) {
  bool ok = false;
  if (S().signedIn) {
    const std::string sql = std::string("INSERT INTO ") + kTable +
                            " (board, best) VALUES (?1, ?2) ON CONFLICT(board) DO UPDATE SET best = max(best, ?2)";
    ok = Exec(sql.c_str(), [&](sqlite3_stmt* st) {
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
      // depend on the string's lifetime.
      sqlite3_bind_text(st, 1, board.c_str(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 2, score);
    });
  }
  engine::Scheduler::Post([ok, done = std::move(done)] {
    if (done) done(ok);
  });
}

std::vector<BoardScore> GameServices::Scores() {
  std::vector<BoardScore> out;
  sqlite3* db = Db();
  if (!db) return out;
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT board, best FROM ") + kTable + " ORDER BY board";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return out;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out.push_back({text ? text : "", sqlite3_column_int64(st, 1)});
  }
  sqlite3_finalize(st);
  return out;
}

void GameServices::ShowLeaderboards() {
  // Counted even when no presenter is installed.
  ++S().shows;
  if (S().presenter)
    S().presenter(Scores());
  else
    engine::Log::Warning("game services: no leaderboard screen installed");
}

void GameServices::SetPresenter(Presenter presenter) { S().presenter = std::move(presenter); }
int GameServices::SignInsStarted() { return S().signIns; }
int GameServices::LeaderboardShows() { return S().shows; }

void GameServices::Reset() {
  // The presenter is program wiring rather than player state, so it is moved out before the state
  // is overwritten. The settings return to the built-in defaults, not to the environment's values.
  Presenter keep = std::move(S().presenter);
  S() = State{};
  S().presenter = std::move(keep);
  Settings() = Config{};
}

void GameServices::RegisterAutomation() {
  // "games signin cancel 2" sets the interactive outcome to Cancelled and the delay to 2 s; it
  // starts no sign-in. With or without arguments the answer is the current state.
  engine::Automation::Register("games", [](const std::vector<std::string>& args) -> engine::json {
    if (!args.empty()) {
      if (args[0] != "signin" || args.size() < 2 || args.size() > 3)
        throw engine::AutomationError("usage: games [signin ok|fail|cancel [SECONDS]]");
      const std::string& o = args[1];
      Outcome out;
      if (o == "ok")
        out = Outcome::Success;
      else if (o == "fail")
        out = Outcome::Failure;
      else if (o == "cancel")
        out = Outcome::Cancelled;
      else
        throw engine::AutomationError("sign-in outcome must be ok, fail or cancel");
      Settings().interactive = out;
      if (args.size() == 3) {
        const double d = engine::Automation::ParseNumber(args[2], "seconds");
        if (d < 0 || d > 60) throw engine::AutomationError("seconds must be between 0 and 60");
        Settings().signInDelay = d;
      }
    }
    engine::json scores = engine::json::object();
    for (const BoardScore& s : Scores()) scores[s.board] = s.best;
    return engine::json{{"active", S().active},
                        {"signedIn", S().signedIn},
                        {"signIns", S().signIns},
                        {"leaderboardShows", S().shows},
                        {"signInDelay", Settings().signInDelay},
                        {"scores", scores}};
  });
}

}  // namespace sdk
