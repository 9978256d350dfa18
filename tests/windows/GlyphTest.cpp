// Every value of every locale file, and every language's own name, draws
// with the toolkit's fonts without a missing glyph (no "tofu" boxes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/MText.h"
#include "gui/Root.h"
#include "gui/TextField.h"

namespace fs = std::filesystem;

namespace {

class GlyphTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gui::Root::Init(); }
  static void TearDownTestSuite() { gui::Root::Shutdown(); }

  // Lays the text out as a label would and reports what no font covers.
  static bool Renders(const std::string& text, std::string& why) {
    gui::TextField tf;
    tf.SetFontSize(30);
    tf.SetText(text);
    const gui::Vec2 size = tf.TextSize();
    if (tf.HasMissingGlyphs()) {
      why = "missing glyph";
      return false;
    }
    if (size.x <= 0 || size.y <= 0) {
      why = "no ink";
      return false;
    }
    return true;
  }
};

TEST_F(GlyphTest, EveryLocaleValueHasItsGlyphs) {
  const fs::path dir = fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/cfg/locales";
  int checked = 0;
  for (const auto& lang : LgeMgr::Languages()) {
    std::ifstream in(dir / std::string(lang.file), std::ios::binary);
    ASSERT_TRUE(in) << lang.file;
    std::stringstream ss;
    ss << in.rdbuf();
    for (const auto& [key, value] : MutilLge::Parse(ss.str())) {
      std::string why;
      EXPECT_TRUE(Renders(value, why)) << lang.file << ": " << key << " = " << value << " (" << why << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 13 * 50);
}

TEST_F(GlyphTest, LanguageNamesAndTheKeysThemselvesHaveTheirGlyphs) {
  for (const auto& lang : LgeMgr::Languages()) {
    std::string why;
    EXPECT_TRUE(Renders(std::string(lang.displayName), why)) << lang.displayName << " (" << why << ")";
  }
  // A missing translation shows the Chinese key: it must draw too.
  std::ifstream in(fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/cfg/locales/en", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  for (const auto& [key, value] : MutilLge::Parse(ss.str())) {
    std::string why;
    EXPECT_TRUE(Renders(key, why)) << key << " (" << why << ")";
  }
}

// The check itself must be able to fail: a private-use character is in no font.
TEST_F(GlyphTest, AMissingGlyphIsNoticed) {
  std::string why;
  EXPECT_FALSE(
      Renders("a\xEE\x80\x80"
              "b",
              why));
  EXPECT_EQ(why, "missing glyph");
}

}  // namespace
