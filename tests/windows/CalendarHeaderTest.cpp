// The daily-challenge calendar's weekday header, in both layouts: one label
// over each column of day cells, and every language's weekday names fit
// their label on one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "../common/PackageFile.h"
#include "data/MText.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "spider_windows/ChallengeWnd.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using gametest::ChildNamed;

std::string Text(const fs::path& file) { return gametest::FileText(file); }

const fs::path kCard = fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/UI/Card";

// Parsing with exceptions off turns a missing or malformed file into a discarded value, which the
// test can assert on instead of ending in a throw.
json Load(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return json::parse(in, nullptr, false);
}

class CalendarHeader : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { gui::Root::Init(); }
  static void TearDownTestSuite() { gui::Root::Shutdown(); }
};

TEST_P(CalendarHeader, OneLabelOverEachColumnAndEveryLanguageFitsIt) {
  // The parameter is the layout's file name, so the same checks run once for each orientation.
  const json wnd = Load(kCard / GetParam());
  ASSERT_FALSE(wnd.is_discarded());
  const json* panel = ChildNamed(wnd, "_BtmPanel");
  ASSERT_TRUE(panel);
  const json* calendar = ChildNamed(*panel, "_Calendar");
  ASSERT_TRUE(calendar);
  const json* week = ChildNamed(*calendar, "week");
  const json* list = ChildNamed(*calendar, "_List");
  ASSERT_TRUE(week && list);

  // The cells the labels stand over: the list's item and column gap.
  const json cell = Load(kCard / "ChallengeDay.json");
  const int cellWidth = cell["size"][0].get<int>();
  const int gap = (*list)["list"].value("columnGap", 0);
  ASSERT_EQ((*list)["list"].value("lineCount", 0), 7);
  // Positions and sizes are [x, y] and [width, height] pairs, so the header's bottom is its y plus
  // its height. It may touch the top of the list but not pass it.
  const int weekBottom = (*week)["xy"][1].get<int>() + (*week)["size"][1].get<int>();
  EXPECT_LE(weekBottom, (*list)["xy"][1].get<int>()) << "the header overlaps the first row";
  // The labels' x is relative to the header and the cells' x to the list. Equal left edges give
  // both the same origin, which the column check below relies on.
  EXPECT_EQ((*week)["xy"][0].get<int>(), (*list)["xy"][0].get<int>());

  struct Label {
    int width, fontSize;
    bool bold;
  };
  std::vector<Label> labels;
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE("w" + std::to_string(i));
    const json* w = ChildNamed(*week, "w" + std::to_string(i));
    ASSERT_TRUE(w);
    // Both centres are compared doubled, so that odd widths need no rounding. With cells 90 wide
    // and a gap of 10, column 2 gives 2 * 2 * 100 + 90 = 490; a label 80 wide must then stand at x
    // 205, as 2 * 205 + 80 = 490.
    const int x = (*w)["xy"][0].get<int>(), width = (*w)["size"][0].get<int>();
    // Centred over its column of cells.
    EXPECT_EQ(2 * x + width, 2 * i * (cellWidth + gap) + cellWidth);
    labels.push_back({width, (*w).value("fontSize", 0), (*w).value("bold", false)});
  }

  const fs::path locales = fs::path(SPIDER_TEST_SOURCE_DIR) / "assets/cfg/locales";
  for (const auto& lang : LgeMgr::Languages()) {
    const MutilLge::Map map = MutilLge::Parse(Text(locales / std::string(lang.file)));
    for (size_t i = 0; i < 7; ++i) {
      // The same index picks the weekday's name and the label measured above, so kWeekdays has to
      // keep the order of the columns.
      const auto it = map.find(ChallengeWnd::kWeekdays[i]);
      ASSERT_NE(it, map.end()) << lang.file << " has no " << ChallengeWnd::kWeekdays[i];
      // Each name is measured with its own label's font size and weight, since bold text can be
      // wider. A label 90 wide accepts at most 82.
      gui::TextField tf;
      tf.SetFontSize(labels[i].fontSize);
      tf.SetBold(labels[i].bold);
      tf.SetText(it->second);
      // A little room either side, so neighbours never touch.
      EXPECT_LE(tf.TextSize().x, labels[i].width - 8) << lang.file << ": " << it->second;
      EXPECT_FALSE(tf.HasMissingGlyphs()) << lang.file << ": " << it->second;
    }
  }
}

// GoogleTest allows no dot in a parameter's test name, so the file name can't serve; its leading
// underscore chooses between the two words instead.
INSTANTIATE_TEST_SUITE_P(Layouts, CalendarHeader, ::testing::Values("ChallengeWnd.json", "_ChallengeWnd.json"),
                         [](const auto& p) { return std::string(p.param[0] == '_' ? "Landscape" : "Portrait"); });

}  // namespace
