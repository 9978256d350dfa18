// Every text of every window around the board fits its box, in all thirteen
// languages and in both orientations, and no text is squeezed to a size a
// player cannot read beside its neighbours. The windows come from the window
// sheets' list, so a window added there is checked here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

using nlohmann::json;

namespace {

struct Entry {
  std::string name;
  std::vector<std::string> commands;
};

std::string Trim(std::string s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// The windows of the sheets that a message opens (celebrations, toasts and
// advertisements have checks of their own).
std::vector<Entry> SheetWindows() {
  std::ifstream in(std::string(SPIDER_TEST_SOURCE_DIR) + "/tools/windowsheets/windows.txt");
  std::vector<Entry> out;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    const size_t colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    Entry e{Trim(line.substr(0, colon)), {}};
    std::stringstream cmds(line.substr(colon + 1));
    bool plain = true;
    for (std::string c; std::getline(cmds, c, ';');) {
      c = Trim(c);
      if (c.empty()) continue;
      if (c.rfind("send ", 0) != 0 && c.rfind("wait ", 0) != 0) plain = false;
      e.commands.push_back(c);
    }
    if (plain && !e.commands.empty()) out.push_back(e);
  }
  return out;
}

struct Shot {
  const char* lang;
  bool landscape;
};

std::string Name(const ::testing::TestParamInfo<Shot>& i) {
  std::string s = std::string(i.param.lang) + (i.param.landscape ? "_landscape" : "_portrait");
  for (char& c : s)
    if (c == '-') c = '_';
  return s;
}

class WindowTexts : public ::testing::TestWithParam<Shot> {};

// A shrinking text may give up some size to fit; below this share of its
// authored size it no longer reads as the same kind of text as its row.
constexpr double kSmallestShare = 0.6;

TEST_P(WindowTexts, EveryTextFitsItsBoxAtAReadableSize) {
  const Shot shot = GetParam();
  const std::string size = shot.landscape ? "1280x720" : "720x1280";
  const std::string other = shot.landscape ? "720x1280" : "1280x720";
  const std::vector<Entry> windows = SheetWindows();
  ASSERT_GT(windows.size(), 10u) << "the window sheets' list was not read";
  std::vector<std::string> script = {"wait 0.3",
                                     "prefs set _LockScreen 0",
                                     "prefs set AutoFirst 1",
                                     "wait 4.2",
                                     "resize " + size,
                                     "wait 0.5",
                                     std::string("lang ") + shot.lang,
                                     "wait 0.2"};
  for (const Entry& e : windows) {
    for (const std::string& c : e.commands) script.push_back(c);
    // A turn of the phone closes every window: the next one opens alone.
    script.insert(script.end(), {"wait 0.4", "texts", "resize " + other, "wait 0.3", "resize " + size, "wait 0.4"});
  }
  script.push_back("quit");
  const std::vector<json> replies =
      gametest::RunScript(script, "--seed 11 --draw lazy --size " + size + " --lang " + shot.lang);
  const std::vector<json> texts = gametest::Of(replies, "texts");
  ASSERT_EQ(texts.size(), windows.size()) << "the run ended early";
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(windows[i].name);
    const json& w = texts[i];
    EXPECT_NE(w.value("window", ""), "Card01") << "the window did not open";
    for (const json& t : w["texts"]) {
      const std::string mode = t["autoSize"];
      const double width = t["width"], height = t["height"], tw = t["textWidth"], th = t["textHeight"];
      const int font = t["fontSize"], shown = t["shown"];
      std::string text = t["text"];
      if (text.size() > 80) text = text.substr(0, 80) + "...";
      const std::string what = t["path"].get<std::string>() + " \"" + text + "\"";
      // Measured whole, a wrapped line may come out a few pixels over the sum
      // of its words; nothing a player sees.
      const double slack = std::max(2.0, width * 0.01);
      if (mode != "both") {
        EXPECT_LE(tw, width + slack) << what << " is wider than its box";
      }
      if (mode == "none" || mode == "shrink") {
        EXPECT_LE(th, height + 2) << what << " is taller than its box";
      }
      EXPECT_GE(shown, font * kSmallestShare) << what << " shrank from " << font << " to " << shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTexts,
                         ::testing::Values(Shot{"en", false}, Shot{"en", true}, Shot{"zh-CHS", false},
                                           Shot{"zh-CHS", true}, Shot{"zh-TW", false}, Shot{"zh-TW", true},
                                           Shot{"ar", false}, Shot{"ar", true}, Shot{"ru", false}, Shot{"ru", true},
                                           Shot{"de", false}, Shot{"de", true}, Shot{"fr", false}, Shot{"fr", true},
                                           Shot{"es", false}, Shot{"es", true}, Shot{"pt", false}, Shot{"pt", true},
                                           Shot{"ja", false}, Shot{"ja", true}, Shot{"ko", false}, Shot{"ko", true},
                                           Shot{"vi", false}, Shot{"vi", true}, Shot{"id", false}, Shot{"id", true}),
                         Name);

}  // namespace
