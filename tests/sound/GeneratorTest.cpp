// The clip generator takes its file names from a table: it must put clips
// where the game looks, never outside its output folder, and make the same
// bytes every time.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGenerator = fs::path(SPIDER_TEST_BINARY_DIR) / "tools" / "sfx" / "spider_sfx";

struct Scratch {
  fs::path root;
  Scratch() {
    std::string tmpl = (fs::temp_directory_path() / "spider-sfx-XXXXXX").string();
    root = mkdtemp(tmpl.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

int RunGenerator(const fs::path& out, const fs::path& table) {
  const std::string cmd =
      "'" + kGenerator.string() + "' --out '" + out.string() + "' --table '" + table.string() + "' 2>/dev/null";
  const int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(SoundGenerator, WritesWhereTheTableSaysAndNowhereElse) {
  ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
  Scratch s;
  const fs::path out = s.root / "out";
  const fs::path table = s.root / "sound.txt";
  std::ofstream(table) << "编号\t名称\t路径\r\n"
                          "ID\tName\tURL\r\n"
                          "\r\n"
                          "1\t通用按钮\tClick/tap\r\n"                 // no extension: .wav added
                          "2\t金币\t\"Sound/coin.wav\"\r\n"            // quoted cell
                          "3\t提示\t../escaped.wav\r\n"                // climbs out: refused
                          "4\t撤销\t/tmp/spider-sfx-absolute.wav\r\n"  // absolute: refused
                          "5\t没有的声音\tSound/none.wav\r\n"          // no recipe: skipped
                          "6\t发牌\tSound/deal.ogg\r\n";               // a format we do not make
  EXPECT_EQ(RunGenerator(out, table), 1) << "refused paths make the run fail";

  EXPECT_TRUE(fs::exists(out / "Click" / "tap.wav"));
  EXPECT_TRUE(fs::exists(out / "Sound" / "coin.wav"));
  EXPECT_FALSE(fs::exists(s.root / "escaped.wav"));
  EXPECT_FALSE(fs::exists("/tmp/spider-sfx-absolute.wav"));
  EXPECT_FALSE(fs::exists(out / "Sound" / "none.wav"));
  EXPECT_FALSE(fs::exists(out / "Sound" / "deal.ogg"));

  const std::string wav = Bytes(out / "Sound" / "coin.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
}

TEST(SoundGenerator, SameTableSameBytes) {
  ASSERT_TRUE(fs::exists(kGenerator)) << kGenerator;
  Scratch s;
  const fs::path table = s.root / "sound.txt";
  std::ofstream(table) << "h\nID\tName\tURL\n1\t发牌\tSound/deal.wav\n2\t魔法棒\tSound/magic_wand.wav\n";
  ASSERT_EQ(RunGenerator(s.root / "a", table), 0);
  ASSERT_EQ(RunGenerator(s.root / "b", table), 0);
  for (const char* f : {"Sound/deal.wav", "Sound/magic_wand.wav"}) {
    const std::string a = Bytes(s.root / "a" / f);
    EXPECT_FALSE(a.empty()) << f;
    EXPECT_EQ(a, Bytes(s.root / "b" / f)) << f;
  }
}

}  // namespace
