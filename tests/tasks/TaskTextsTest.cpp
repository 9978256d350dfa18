// Every task's description, in every language, fits its row's box: wrapped
// at the rows' font size, a long one a step smaller, never below the least
// size; and the row's other words fit their fields on one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../common/PackageFile.h"
#include "data/MText.h"
#include "data/Tables.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "meta/TaskWnd.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using gametest::ChildNamed;

std::string Text(const fs::path& file) { return gametest::FileText(file); }

class TaskTexts : public ::testing::Test {
 protected:
  // The toolkit is started once for the whole suite and shut down after its last test, so every
  // text field below lives between these two calls.
  static void SetUpTestSuite() { gui::Root::Init(); }
  static void TearDownTestSuite() { gui::Root::Shutdown(); }
};

TEST_F(TaskTexts, EveryDescriptionAndLabelFitsInEveryLanguage) {
  const json item = json::parse(Text(fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/UI/Card/TaskItem.json"));
  const json* desc = ChildNamed(item, "desc");
  const json* reward = ChildNamed(item, "reward");
  ASSERT_TRUE(desc && reward);
  // Ties the row's layout file to the constant in the code: if one is changed without the other,
  // the sizes measured below are no longer those of the real row.
  ASSERT_EQ(desc->value("fontSize", 0), TaskWnd::kDescFont);
  const int w = (*desc)["size"][0], h = (*desc)["size"][1];
  const fs::path locales = fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/cfg/locales";
  ASSERT_FALSE(TaskManager::GetDatas().empty());
  for (const auto& lang : LgeMgr::Languages()) {
    const MutilLge::Map map = MutilLge::Parse(Text(locales / std::string(lang.file)));
    for (const Task& row : TaskManager::GetDatas()) {
      const auto it = map.find(row.Desc);
      ASSERT_NE(it, map.end()) << lang.file << " has no " << row.Desc;
      std::string text = it->second;
      // The placeholder takes the row's number, or its string when the number is 0: with IntParams
      // 3, "{0}" becomes "3". Only the first one is replaced, and a text without any is measured
      // as it stands.
      const auto at = text.find("{0}");
      if (at != std::string::npos)
        text.replace(at, 3, row.IntParams != 0 ? std::to_string(row.IntParams) : row.StrParams);
      // A new field for each text, so no size or wrapping carries over from the last one. Its box
      // is fixed and may wrap, as automatic sizing would let the field grow instead of showing
      // that the text is too long.
      gui::TextField tf;
      tf.SetSize(static_cast<float>(w), static_cast<float>(h));
      tf.SetAutoSize(gui::AutoSize::None);
      tf.SetSingleLine(false);
      const int size = TaskWnd::FitDesc(&tf, text);
      EXPECT_GE(size, TaskWnd::kDescFontMin) << lang.file << ": " << text;
      EXPECT_FALSE(tf.HasMissingGlyphs()) << lang.file << ": " << text;
    }
    // The reward label is looked up by its Chinese key and measured at the layout's own font size;
    // only its width is compared.
    const auto label = map.find("奖励");
    ASSERT_NE(label, map.end()) << lang.file;
    gui::TextField tf;
    tf.SetFontSize(reward->value("fontSize", 0));
    tf.SetText(label->second);
    EXPECT_LE(tf.TextSize().x, (*reward)["size"][0].get<int>()) << lang.file << ": " << label->second;
  }
}

}  // namespace
