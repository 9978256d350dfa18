#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "../common/GameProcess.h"
#include "engine/PrefsStore.h"

using engine::PrefsStore;
using Entry = PrefsStore::Entry;

namespace {

std::string Shell(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

TEST(PrefsStore, IntsAndStringsKeepTheirType) {
  gametest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.path / "prefs.db"));
  const std::string odd = "it's \"quoted\"; DROP TABLE prefs; --";
  ASSERT_TRUE(store.WriteBatch({
      {"_Coin", 250LL},
      {"negative", -7LL},
      {"big", 9'000'000'000LL},
      {"_GameData", std::string(R"({"cards":[1,2,3]})")},
      {"empty", std::string()},
      {"digits", std::string("42")},
      {"zh", std::string("蜘蛛纸牌")},
      {odd, odd},
  }));
  EXPECT_EQ(store.GetInt("_Coin"), 250);
  EXPECT_EQ(store.GetInt("negative"), -7);
  EXPECT_EQ(store.GetInt("big"), 9'000'000'000LL);
  EXPECT_EQ(store.GetString("_GameData"), R"({"cards":[1,2,3]})");
  EXPECT_EQ(store.GetString("empty"), "");
  EXPECT_TRUE(store.HasKey("empty"));
  // A string of digits stays a string; each type answers only for itself.
  EXPECT_EQ(store.GetString("digits"), "42");
  EXPECT_EQ(store.GetInt("digits"), std::nullopt);
  EXPECT_EQ(store.GetString("_Coin"), std::nullopt);
  EXPECT_EQ(store.GetString("zh"), "蜘蛛纸牌");
  EXPECT_EQ(store.GetString(odd), odd);
  EXPECT_EQ(store.GetInt("missing"), std::nullopt);
  EXPECT_FALSE(store.HasKey("missing"));

  // Writing the other type replaces the value.
  ASSERT_TRUE(store.WriteBatch({{"_Coin", std::string("many")}}));
  EXPECT_EQ(store.GetInt("_Coin"), std::nullopt);
  EXPECT_EQ(store.GetString("_Coin"), "many");

  EXPECT_TRUE(store.DeleteKey("negative"));
  EXPECT_FALSE(store.DeleteKey("negative"));
  EXPECT_FALSE(store.HasKey("negative"));
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
}

TEST(PrefsStore, ClosedStoreAnswersNothingAndRefusesWrites) {
  PrefsStore store;
  EXPECT_FALSE(store.IsOpen());
  EXPECT_FALSE(store.WriteBatch({{"a", 1LL}}));
  EXPECT_EQ(store.GetInt("a"), std::nullopt);
  EXPECT_FALSE(store.Open("/proc/no-such-dir/prefs.db"));
  EXPECT_FALSE(store.IsOpen());
}

TEST(PrefsStore, LaterEntryOfABatchWinsAndSurvivesReopen) {
  gametest::TempDir dir;
  const auto file = dir.path / "prefs.db";
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_TRUE(store.WriteBatch({{"a", 1LL}, {"b", std::string("x")}, {"a", 2LL}}));
    ASSERT_TRUE(store.WriteBatch({}));
  }
  PrefsStore again;
  ASSERT_TRUE(again.Open(file));
  EXPECT_EQ(again.GetInt("a"), 2);
  EXPECT_EQ(again.GetString("b"), "x");
  EXPECT_EQ(again.Keys(), (std::vector<std::string>{"a", "b"}));
}

TEST(PrefsStore, FilesAreOwnerOnlyAndReadableWithSqlite3) {
  gametest::TempDir dir;
  const auto file = dir.path / "prefs.db";
  const mode_t old = umask(0);  // even a permissive umask must not widen the file
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  umask(old);
  ASSERT_TRUE(store.WriteBatch({{"_Coin", 5LL}, {"_Name", std::string("ann")}}));
  for (const char* suffix : {"", "-wal", "-shm"}) {
    struct stat st {};
    const auto path = file.string() + suffix;
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path;
    EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
  }
  if (system("command -v sqlite3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "sqlite3 command not installed";
  // The query the documentation gives for reading the store.
  EXPECT_EQ(Shell("sqlite3 '" + file.string() + "' \"SELECT key, typeof(value), value FROM prefs ORDER BY key\""),
            "_Coin|integer|5\n_Name|text|ann\n");
  EXPECT_EQ(Shell("sqlite3 '" + file.string() + "' 'PRAGMA journal_mode'"), "wal\n");
}

// A child writes batches in a loop and reports each committed batch number
// through a pipe; it is killed at random moments. Every batch it reported
// must be in the store, whole, and the store must open every time.
TEST(PrefsStore, SurvivesSigkillDuringWrites) {
  gametest::TempDir dir;
  const auto file = dir.path / "prefs.db";
  std::mt19937 rng(12345);
  long long lastReported = 0;
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      PrefsStore store;
      if (!store.Open(file)) _exit(3);
      long long n = store.GetInt("n").value_or(0);
      for (;;) {
        ++n;
        const std::string text(static_cast<std::size_t>(n % 300), 'x');
        if (!store.WriteBatch({{"n", n}, {"k" + std::to_string(n), n}, {"text", text}, {"copy", n}})) _exit(4);
        if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
      }
    }
    close(fds[1]);
    // Kill during the writes, not before the first one: a slow start (under a
    // sanitizer) would otherwise leave nothing to check.
    long long first = 0;
    ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first)) << "round " << round;
    lastReported = std::max(lastReported, first);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 120)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself with " << WEXITSTATUS(status);
    long long n = 0;
    while (read(fds[0], &n, sizeof n) == sizeof n) lastReported = n;
    close(fds[0]);

    PrefsStore store;
    ASSERT_TRUE(store.Open(file)) << "round " << round;
    const long long stored = store.GetInt("n").value_or(0);
    EXPECT_GE(stored, lastReported) << "round " << round;
    EXPECT_EQ(store.GetInt("copy"), stored) << "a batch was torn";
    EXPECT_EQ(store.GetString("text"), std::string(static_cast<std::size_t>(stored % 300), 'x'));
    for (long long k = 1; k <= stored; ++k) ASSERT_EQ(store.GetInt("k" + std::to_string(k)), k) << "round " << round;
    EXPECT_FALSE(store.HasKey("k" + std::to_string(stored + 1)));
    lastReported = stored;
  }
  EXPECT_GT(lastReported, 0) << "the writer never committed a batch";
}

// Another connection holding the write lock: a write is refused, not waited
// for, and says it was the lock; reads still answer; once the lock goes the
// same write goes through.
TEST(PrefsStore, AHeldWriteLockRefusesWritesAndLeavesReads) {
  gametest::TempDir dir;
  PrefsStore store;
  ASSERT_TRUE(store.Open(dir.path / "prefs.db"));
  ASSERT_TRUE(store.WriteBatch({{"ZephCoin", 100LL}}));
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "prefs.db").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  EXPECT_FALSE(store.WriteBatch({{"ZephCoin", 250LL}}));
  EXPECT_TRUE(store.LastWriteBusy());
  EXPECT_EQ(store.GetInt("ZephCoin"), 100);

  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_TRUE(store.WriteBatch({{"ZephCoin", 250LL}}));
  EXPECT_FALSE(store.LastWriteBusy());
  EXPECT_EQ(store.GetInt("ZephCoin"), 250);
}

}  // namespace
