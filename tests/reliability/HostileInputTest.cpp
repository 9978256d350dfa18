// Hostile assets given over --assets, through the real program: a splash
// package nested thousands of levels deep and a language file with a
// megabyte-long text. Each gets a warning, and the game comes up with a
// legal board.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Board.h"
#include "GameProcess.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

struct Started {
  std::optional<Position> board;
  int status = -1;
  std::string log;
};

// Starts the game on hostile `assets`, waits for the board, quits.
Started StartOn(const fs::path& assets) {
  TempDir dir, logs;
  const fs::path logFile = logs.path / "stderr.log";
  Started s;
  {
    std::vector<std::string> args = RunArgs(dir.path, 21);
    args.insert(args.end(), {"--assets", assets.string(), "--lang", "en"});
    GameProcess game(args, logFile.string());
    Table table{game};
    s.board = table.WaitForBoard();
    game.Send("quit");
    s.status = game.Wait();
  }
  s.log = ReadFile(logFile);
  return s;
}

// 5,500 levels of inline children in the splash window (about 80 KB): the
// depth overflowed the stack of the builders before.
TEST(HostileAssets, DeeplyNestedSplashPackageWarnsAndTheGameStarts) {
  TempDir assets;
  nlohmann::json pkg = nlohmann::json::parse(ReadFile(SPIDER_TEST_SOURCE_DIR "/assets/UI/SplashWnd/package.json"));
  std::string open, close;
  for (int i = 0; i < 5500; ++i) {
    open += R"({"children":[)";
    close += "]}";
  }
  std::string text = pkg.dump();
  const std::string anchor = "\"children\":[";
  const auto at = text.find(anchor);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + anchor.size(), open + close + ",");
  ASSERT_GT(text.size(), 80000u);
  WriteFile(assets.path / "UI/SplashWnd/package.json", text);

  const Started s = StartOn(assets.path);
  ASSERT_TRUE(s.board) << s.log.substr(0, 3000);
  EXPECT_EQ(Illegal(*s.board), "");
  EXPECT_EQ(s.status, 0);
  EXPECT_NE(s.log.find("package SplashWnd nests deeper than 64 levels"), std::string::npos) << s.log.substr(0, 3000);
}

// A language file whose texts run to a megabyte: one long word on the score
// label, many short words on the title. They are cut to what one text may
// cost instead of asking for a picture of gigabytes.
TEST(HostileAssets, MegabyteLocaleTextIsCutAndTheGameStarts) {
  TempDir assets;
  std::istringstream lines(ReadFile(SPIDER_TEST_SOURCE_DIR "/assets/cfg/locales/en"));
  std::string out, line;
  int changed = 0;
  while (std::getline(lines, line)) {
    if (line.rfind("分数 {0}=", 0) == 0) {
      line = "分数 {0}=Score {0} " + std::string(1 << 20, 'x');
      ++changed;
    } else if (line.rfind("蜘蛛纸牌=", 0) == 0) {
      line = "蜘蛛纸牌=";
      for (int i = 0; i < 150000; ++i) line += "Spider ";
      ++changed;
    }
    out += line + "\n";
  }
  ASSERT_EQ(changed, 2);
  WriteFile(assets.path / "cfg/locales/en", out);

  const Started s = StartOn(assets.path);
  ASSERT_TRUE(s.board) << s.log.substr(0, 3000);
  EXPECT_EQ(Illegal(*s.board), "");
  EXPECT_EQ(s.status, 0);
  // "Score 1000 " and the megabyte: the board shows a new game's score from its first frame.
  EXPECT_NE(s.log.find("(1048587 bytes) is cut"), std::string::npos) << s.log.substr(0, 3000);
  EXPECT_NE(s.log.find("(1050000 bytes) is cut"), std::string::npos) << s.log.substr(0, 3000);
}

}  // namespace
}  // namespace reliability
