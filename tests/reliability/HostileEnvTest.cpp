// A hostile environment around the real program: data directories that are
// shared, linked or planted with links; a database that belongs to someone
// else; another program holding the store's write lock; a saved game that
// cannot be read; writes that fail; options that make no sense.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "engine/PrefsStore.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

unsigned Mode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0u;
}

struct GameRun {
  int status = -1;
  std::vector<json> replies;
  std::string log;
};

// The program headless on `args` with `lines` as its script, stderr kept.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& lines) {
  TempDir logs;
  const fs::path logFile = logs.path / "stderr.log";
  GameRun r;
  {
    GameProcess game(args, logFile.string());
    for (const auto& l : lines) r.replies.push_back(game.Send(l));
    r.status = game.Wait();
  }
  r.log = ReadFile(logFile);
  return r;
}

std::optional<long long> StoredInt(const fs::path& dir, const std::string& key) {
  engine::PrefsStore& store = engine::PrefsStore::Get();
  if (!store.Open(dir / "prefs.db")) return std::nullopt;
  auto v = store.GetInt(key);
  store.Close();
  return v;
}

std::optional<std::string> StoredString(const fs::path& dir, const std::string& key) {
  engine::PrefsStore& store = engine::PrefsStore::Get();
  if (!store.Open(dir / "prefs.db")) return std::nullopt;
  auto v = store.GetString(key);
  store.Close();
  return v;
}

const std::vector<std::string> kSetCoinsAndQuit = {"wait 3", "prefs set ZephCoin 4321", "wait 2", "quit"};

// A directory that exists belongs to whoever made it; the program only makes
// its own owner-only.
TEST(DataDirectory, ExistingDirectoriesKeepTheirModeAndNewOnesAreOwnerOnly) {
  TempDir base;
  const fs::path shared = base.path / "shared", target = base.path / "target", link = base.path / "link";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  fs::create_directory(target);
  ::chmod(target.c_str(), 0755);
  fs::create_directory_symlink(target, link);
  const fs::path fresh = base.path / "new" / "data";

  struct Case {
    fs::path dataDir, modeOf;
    unsigned mode;
    const char* logPart;  // nullptr: no warning about the mode
  };
  const Case cases[] = {
      {shared, shared, 01777, "is writable by others (mode 1777)"},
      {link, target, 0755, nullptr},
      {fresh, fresh, 0700, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataDir.string());
    const GameRun r = RunGame({"--data-dir", c.dataDir.string()}, kSetCoinsAndQuit);
    EXPECT_EQ(r.status, 0) << r.log.substr(0, 2000);
    EXPECT_EQ(Mode(c.modeOf), c.mode);
    if (c.logPart)
      EXPECT_NE(r.log.find(c.logPart), std::string::npos) << r.log.substr(0, 2000);
    else
      EXPECT_EQ(r.log.find("writable by others"), std::string::npos);
    EXPECT_EQ(StoredInt(c.dataDir, "ZephCoin"), 4321) << "the store in it does not work";
    EXPECT_EQ(Mode(c.dataDir / "prefs.db"), 0600u);
  }
}

// Links planted inside the data directory are never followed: what they
// point at stays as it was, and the run plays on defaults.
TEST(DataDirectory, PlantedLinksAreNotFollowed) {
  TempDir base;
  const fs::path outside = base.path / "outside";
  { std::ofstream(outside) << "someone else's file"; }
  ::chmod(outside.c_str(), 0644);
  const fs::path dir = base.path / "data";
  fs::create_directory(dir);
  fs::create_symlink(outside, dir / "prefs.db");
  fs::create_symlink(outside, dir / "device-id");

  const GameRun r = RunGame({"--data-dir", dir.string()}, {"wait 3", "prefs get ZephCoin", "quit"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(gametest::Reply(r.replies, "prefs").value("value", -1), 100);
  EXPECT_NE(r.log.find("it is a symbolic link"), std::string::npos) << r.log.substr(0, 2000);
  EXPECT_NE(r.log.find("preferences store unavailable"), std::string::npos);
  EXPECT_EQ(ReadFile(outside), "someone else's file");
  EXPECT_EQ(Mode(outside), 0644u);
}

// A prefs.db made by another program (or another version's layout) is not
// ours to convert: no journal mode, no version stamp, no rows.
TEST(ForeignDatabase, IsLeftByteForByte) {
  TempDir dir;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path / "prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT, value, changed INTEGER);"
                           "INSERT INTO prefs VALUES('ZephCoin', 555, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = ReadFile(dir.path / "prefs.db");
  const unsigned modeBefore = Mode(dir.path / "prefs.db");
  const GameRun r = RunGame({"--data-dir", dir.path.string()},
                            {"wait 3", "prefs get ZephCoin", "prefs set ZephCoin 9", "wait 2", "quit"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(gametest::Reply(r.replies, "prefs").value("value", -1), 100) << "the foreign row was read as ours";
  EXPECT_NE(r.log.find("is not this game's store (its table prefs has the columns key, value, changed)"),
            std::string::npos)
      << r.log.substr(0, 2000);
  EXPECT_EQ(r.log.find("no such column"), std::string::npos) << "the foreign table was used";
  // One reason, said at start: no write later complains of the missing store.
  EXPECT_EQ(r.log.find("no open store"), std::string::npos) << r.log.substr(0, 2000);
  EXPECT_EQ(r.log.find("could not be stored"), std::string::npos) << r.log.substr(0, 2000);
  EXPECT_EQ(ReadFile(dir.path / "prefs.db"), before) << "the foreign database was changed";
  EXPECT_EQ(Mode(dir.path / "prefs.db"), modeBefore);
  EXPECT_FALSE(fs::exists(dir.path / "prefs.db-wal"));
}

// Another program holds the write lock (an open sqlite3 shell in BEGIN
// EXCLUSIVE): the game keeps its values and writes them once the lock is
// released, while it is still running.
TEST(LockedStore, ValuesWaitForTheLockAndAreWrittenAfterIt) {
  TempDir dir, logs;
  {
    // Our store, so the holder below locks a file the game adopts.
    engine::PrefsStore& store = engine::PrefsStore::Get();
    ASSERT_TRUE(store.Open(dir.path / "prefs.db"));
    ASSERT_TRUE(store.WriteBatch({{"ZephCoin", 100LL}}));
    store.Close();
  }
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "prefs.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  const fs::path logFile = logs.path / "stderr.log";
  GameProcess game({"--data-dir", dir.path.string()}, logFile.string());
  ASSERT_TRUE(game.Send("wait 3").value("ok", false));
  ASSERT_TRUE(game.Send("prefs set ZephCoin 4321").value("ok", false));
  const json waited = game.Send("wait 7");
  EXPECT_TRUE(waited.value("ok", false)) << waited.dump();
  EXPECT_EQ(game.Send("prefs get ZephCoin").value("value", -1), 4321) << "the game lost the value it holds";
  EXPECT_EQ(StoredInt(dir.path, "ZephCoin"), 100) << "written through a held lock";

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  game.Send("wait 2");
  EXPECT_EQ(StoredInt(dir.path, "ZephCoin"), 4321) << "not written after the lock was released";
  game.Send("quit");
  EXPECT_EQ(game.Wait(), 0);
  const std::string log = ReadFile(logFile);
  const std::string said = "another program holds the store's lock";
  const auto first = log.find(said);
  EXPECT_NE(first, std::string::npos) << log.substr(0, 2000);
  EXPECT_EQ(log.find(said, first + 1), std::string::npos) << "said more than once";
}

std::string SavedGame() { return ReadFile(SPIDER_TEST_SOURCE_DIR "/fuzz/corpus/saved_game/fresh_deal.json"); }

// A saved game that cannot be read is kept under its own key before the new
// deal's first save replaces it; one with members this version does not know
// is read.
TEST(SavedGame, DamagedTextIsKeptAndExtraMembersAreRead) {
  const std::string valid = SavedGame();
  ASSERT_EQ(valid.rfind("{\"target\":[{", 0), 0u);
  std::string extra = valid;
  extra.insert(1, "\"version\":2,\"note\":{\"by\":[\"a later build\"]},");
  extra.insert(extra.find("\"_type\":"), "\"_face\":\"p3\",");

  struct Case {
    const char* name;
    std::string text;
    bool restored;
  };
  const Case cases[] = {
      {"damaged", valid.substr(0, valid.size() / 2), false},
      {"extra members", extra, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    {
      engine::PrefsStore& store = engine::PrefsStore::Get();
      ASSERT_TRUE(store.Open(dir.path / "prefs.db"));
      ASSERT_TRUE(store.WriteBatch({{"SuperCard01", c.text}}));
      store.Close();
    }
    // Long enough for the loading window to restore or deal.
    const GameRun r = RunGame({"--data-dir", dir.path.string(), "--seed", "5"}, {"wait 6", "quit"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.log.find("loading: saved game restored") != std::string::npos, c.restored) << r.log.substr(0, 3000);
    if (!c.restored) {
      EXPECT_EQ(StoredString(dir.path, "SuperCard01_damaged"), c.text);
      EXPECT_NE(r.log.find("kept under SuperCard01_damaged"), std::string::npos);
    }
  }
}

// Writes that fail are failures: a screenshot to a full disk.
TEST(WriteErrors, ScreenshotToAFullDiskIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  TempDir dir;
  const GameRun r =
      RunGame({}, {"wait 1", "screenshot /dev/full", "screenshot " + (dir.path / "ok.png").string(), "quit"});
  const json full = gametest::Reply(r.replies, "screenshot", 0);
  const json fine = gametest::Reply(r.replies, "screenshot", 1);
  EXPECT_FALSE(full.value("ok", true)) << full.dump();
  EXPECT_TRUE(fine.value("ok", false)) << fine.dump();
  EXPECT_EQ(ReadFile(dir.path / "ok.png").substr(1, 3), "PNG");
}

// Options that would run nothing, or draw for seconds per frame, stop at once.
TEST(BadOptions, ExitWithStatusTwoAndSayWhy) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--script", dir.path.string()}, "not the directory"},
      {{"--size", "16384x16384"}, "each side 1 to 8192"},
      {{"--size", "8193x100"}, "each side 1 to 8192"},
  };
  for (const Case& c : cases) {
    std::string cmd = "'" SPIDER_EXE "' --headless";
    for (const auto& a : c.args) cmd += " '" + a + "'";
    SCOPED_TRACE(cmd);
    const fs::path err = dir.path / "err.txt";
    const int st = std::system((cmd + " </dev/null >/dev/null 2>'" + err.string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 2);
    EXPECT_NE(ReadFile(err).find(c.says), std::string::npos) << ReadFile(err);
  }
}

}  // namespace
}  // namespace reliability
