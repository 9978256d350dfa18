// Damaged data from outside the code, through the real program: values in the
// store of the wrong type, out of range or not JSON; a store file that is not
// a database; a data directory that cannot be made; missing and truncated
// asset files. Each gets a log line and a safe default, the game comes up
// with a legal board, and the player's other saved values stay as they were.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Board.h"
#include "GameProcess.h"
#include "engine/PrefsStore.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Entry = engine::PrefsStore::Entry;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Seed(const fs::path& dir, const std::vector<Entry>& rows) {
  engine::PrefsStore& store = engine::PrefsStore::Get();
  if (!store.Open(dir / "prefs.db")) return false;
  const bool ok = store.WriteBatch(rows);
  store.Close();
  return ok;
}

// Values the player must keep whatever else is damaged.
const std::vector<Entry> kPlayersOwn = {{"_ThemeBuy_3", 1LL}, {"CHALLENGE_DATA20240101", 7LL}, {"_LeftHand", 1LL}};

struct RunResult {
  std::optional<Position> board;
  int coins = -1;
  int status = -1;
  std::string log;
};

// Starts the game on `dir`, waits for the board, reads the coins, quits.
RunResult PlayOnce(const fs::path& dir, const std::vector<std::string>& extra = {}) {
  RunResult r;
  TempDir logs;
  const fs::path logFile = logs.path / "stderr.log";
  {
    std::vector<std::string> args = RunArgs(dir, 21);
    args.insert(args.end(), extra.begin(), extra.end());
    GameProcess game(args, logFile.string());
    Table table{game};
    r.board = table.WaitForBoard();
    r.coins = game.Send("prefs get ZephCoin").value("value", -1);
    game.Send("quit");
    r.status = game.Wait();
  }
  r.log = ReadFile(logFile);
  return r;
}

struct Damage {
  const char* name;
  std::vector<Entry> rows;
  const char* logPart;  // a line the log must hold
  int coins;            // what the game must read as its coins
};

class DamagedStore : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStore, DefaultsLogAndKeepsTheRest) {
  const Damage& d = GetParam();
  TempDir dir;
  std::vector<Entry> rows = kPlayersOwn;
  rows.insert(rows.end(), d.rows.begin(), d.rows.end());
  ASSERT_TRUE(Seed(dir.path, rows));

  const RunResult r = PlayOnce(dir.path);
  EXPECT_EQ(r.status, 0) << r.log.substr(0, 2000);
  ASSERT_TRUE(r.board) << "the board never came up";
  EXPECT_EQ(Illegal(*r.board), "");
  EXPECT_EQ(r.coins, d.coins);
  EXPECT_NE(r.log.find(d.logPart), std::string::npos) << "no log line with \"" << d.logPart << "\"";

  engine::PrefsStore& store = engine::PrefsStore::Get();
  ASSERT_TRUE(store.Open(dir.path / "prefs.db")) << "the store no longer opens";
  for (const Entry& e : kPlayersOwn) EXPECT_EQ(store.GetInt(e.key), std::get<long long>(e.value)) << e.key;
  store.Close();
}

const std::string kNotAllCards = [] {
  // A well-formed saved game with card 7 twice and card 8 missing.
  std::string t = "{\"target\":[";
  for (int i = 0; i < 104; ++i) {
    const int id = i == 8 ? 7 : i;
    t += std::string(i ? "," : "") + "{\"_id\":" + std::to_string(id) +
         ",\"_slot\":" + std::to_string(i < 50 ? 0 : (i - 50) % 10) +
         ",\"_show\":false,\"_status\":1,\"_type\":" + (i < 50 ? "1" : "2") + "}";
  }
  return t + "]}";
}();

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedStore,
    ::testing::Values(
        Damage{"CoinsAsText", {{"ZephCoin", std::string("abc")}}, "ZephCoin holds a text where a number belongs", 100},
        Damage{"CoinsHuge", {{"ZephCoin", LLONG_MAX}}, "ZephCoin holds 9223372036854775807, outside the range", 100},
        Damage{"SoundHugeNegative", {{"_SoundValue", LLONG_MIN}, {"ZephCoin", 340LL}}, "_SoundValue holds", 340},
        Damage{"SavedGameNotJson",
               {{"SuperCard01", std::string("{\"target\":[{\"_id\":")}, {"ZephCoin", 340LL}},
               "the saved game is damaged",
               340},
        Damage{"SavedGameAsNumber",
               {{"SuperCard01", 5LL}, {"ZephCoin", 340LL}},
               "SuperCard01 holds a number where a text belongs",
               340},
        Damage{"SavedGameCardTwice",
               {{"SuperCard01", kNotAllCards}, {"ZephCoin", 340LL}},
               "the saved game is damaged",
               340},
        Damage{"StatisticsNotJson", {{"_Ds1", std::string("[[[[")}, {"ZephCoin", 340LL}}, "_Ds1", 340},
        Damage{
            "LanguageAsNumber", {{"lge", 42LL}, {"ZephCoin", 340LL}}, "lge holds a number where a text belongs", 340},
        Damage{"LanguageUnknown", {{"lge", std::string("\xff\xfe")}, {"ZephCoin", 340LL}}, "is not one of ours", 340}),
    [](const auto& param) { return std::string(param.param.name); });

// The damaged statistics text is kept for the player, never overwritten.
TEST(DamagedStoreKeeps, DamagedStatisticsTextSurvives) {
  TempDir dir;
  ASSERT_TRUE(Seed(dir.path, {{"_Ds1", std::string("[[[[")}}));
  const RunResult r = PlayOnce(dir.path);
  ASSERT_TRUE(r.board);
  engine::PrefsStore& store = engine::PrefsStore::Get();
  ASSERT_TRUE(store.Open(dir.path / "prefs.db"));
  const bool kept =
      store.GetString("_Ds1") == std::string("[[[[") || store.GetString("_Ds1_damaged") == std::string("[[[[");
  store.Close();
  EXPECT_TRUE(kept) << "the damaged statistics text was lost";
}

// A prefs.db that is not a database: the game runs on defaults and leaves
// the file exactly as it was (it may be the player's data, damaged by a disk).
TEST(DamagedStoreFile, GarbageFileIsLeftAlone) {
  TempDir dir;
  std::string garbage = "SQLite format 3";
  garbage.push_back('\0');
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 7919) % 251));
  { std::ofstream(dir.path / "prefs.db", std::ios::binary) << garbage; }
  const RunResult r = PlayOnce(dir.path);
  EXPECT_EQ(r.status, 0);
  ASSERT_TRUE(r.board);
  EXPECT_EQ(Illegal(*r.board), "");
  EXPECT_EQ(r.coins, 100);
  EXPECT_NE(r.log.find("preferences store unavailable"), std::string::npos);
  EXPECT_EQ(ReadFile(dir.path / "prefs.db"), garbage) << "the damaged store was written over";
}

// A store cut short (a truncated copy, a full disk): the same.
TEST(DamagedStoreFile, TruncatedFileIsLeftAloneOrRead) {
  TempDir dir;
  ASSERT_TRUE(Seed(dir.path, {{"ZephCoin", 340LL}, {"SuperCard01", std::string(3000, 'x')}}));
  const std::string whole = ReadFile(dir.path / "prefs.db");
  ASSERT_GT(whole.size(), 4096u);
  const std::string cut = whole.substr(0, whole.size() / 2 + 100);
  { std::ofstream(dir.path / "prefs.db", std::ios::binary | std::ios::trunc) << cut; }
  const RunResult r = PlayOnce(dir.path);
  ASSERT_TRUE(r.board) << r.log.substr(0, 2000);
  EXPECT_EQ(Illegal(*r.board), "");
  EXPECT_TRUE(r.coins == 340 || r.coins == 100) << r.coins;
}

// Where the data directory cannot be: below a regular file, or prefs.db a
// folder. The game plays on defaults and says so.
TEST(UnwritableDataDir, GamePlaysOnDefaults) {
  TempDir base;
  { std::ofstream(base.path / "file") << "x"; }
  fs::create_directories(base.path / "db-is-a-dir" / "prefs.db");
  for (const fs::path& dir : {base.path / "file" / "data", base.path / "db-is-a-dir"}) {
    SCOPED_TRACE(dir.string());
    const RunResult r = PlayOnce(dir);
    EXPECT_EQ(r.status, 0);
    ASSERT_TRUE(r.board);
    EXPECT_EQ(Illegal(*r.board), "");
    EXPECT_EQ(r.coins, 100);
    EXPECT_NE(r.log.find("preferences store unavailable"), std::string::npos);
  }
  EXPECT_EQ(ReadFile(base.path / "file"), "x");
}

// Asset files given over --assets, which the loader searches first: a table,
// a language file and a UI package cut short, and a missing sound table.
TEST(DamagedAssets, TruncatedFilesGiveLogLinesAndAPlayableGame) {
  TempDir dir, assets;
  const fs::path src = SPIDER_TEST_SOURCE_DIR "/assets";
  auto cut = [&](const std::string& rel, double fraction) {
    const std::string whole = ReadFile(src / rel);
    fs::create_directories((assets.path / rel).parent_path());
    size_t at = static_cast<size_t>(whole.size() * fraction);
    // A language file is cut inside the first character of a line, so the
    // cut always leaves a broken line, however long the file has grown.
    if (rel.find("locales/") != std::string::npos && whole.find('\n', at) != std::string::npos)
      at = whole.find('\n', at) + 2;
    std::ofstream(assets.path / rel, std::ios::binary) << whole.substr(0, at);
  };
  cut("cfg/Task.txt", 0.01);  // fewer than three lines
  cut("cfg/theme.txt", 0.5);  // a row cut in a cell
  {
    // A line cut inside the first character of its key, wherever the file's
    // lines fall: a fixed fraction may land between two lines.
    const std::string rel = "cfg/locales/en";
    const std::string whole = ReadFile(src / rel);
    const size_t at = whole.find('\n', whole.size() * 37 / 100) + 2;
    fs::create_directories((assets.path / rel).parent_path());
    std::ofstream(assets.path / rel, std::ios::binary) << whole.substr(0, at);
  }
  cut("UI/SplashWnd/package.json", 0.5);  // not JSON any more
  fs::create_directories(assets.path / "cfg");
  std::ofstream(assets.path / "cfg/magic_shop.txt") << "";
  const RunResult r = PlayOnce(dir.path, {"--assets", assets.path.string()});
  ASSERT_TRUE(r.board) << r.log.substr(0, 3000);
  EXPECT_EQ(Illegal(*r.board), "");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.log.find("SplashWnd"), std::string::npos) << "no line about the damaged package";
  EXPECT_NE(r.log.find("goes on without it"), std::string::npos) << "the start-up did not go on without the splash";
  EXPECT_NE(r.log.find("locales/en"), std::string::npos) << "no line about the cut language file";
}

}  // namespace
}  // namespace reliability
