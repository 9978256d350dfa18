// The window sheets' list opens what it names: each entry's commands, run in
// the real program the way the sheet tool runs them, leave a window above the
// board. A message that needs a payload and is sent without one opens nothing,
// and the sheet then shows the bare board under the window's label.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../common/GameProcess.h"

namespace {

using gametest::json;

struct Entry {
  std::string name;
  std::vector<std::string> commands;
};

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::vector<Entry> ReadList() {
  std::ifstream in(SPIDER_TEST_SOURCE_DIR "/tools/windowsheets/windows.txt");
  std::vector<Entry> out;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    Entry e{Trim(line.substr(0, colon)), {}};
    std::stringstream rest(line.substr(colon + 1));
    for (std::string cmd; std::getline(rest, cmd, ';');)
      if (!Trim(cmd).empty()) e.commands.push_back(Trim(cmd));
    out.push_back(std::move(e));
  }
  return out;
}

TEST(WindowSheetList, EveryEntryOpensAWindowAboveTheBoard) {
  const std::vector<Entry> entries = ReadList();
  ASSERT_GT(entries.size(), 20u);
  for (const Entry& e : entries) {
    // The board is shot as it stands; a toast is drawn over it, not a window.
    if (e.name == "Card01" || e.name == "Toast") continue;
    SCOPED_TRACE(e.name);
    gametest::TempDir data;
    std::vector<std::string> script = {"wait 0.3", "prefs set AutoFirst 1", "wait 4.2"};
    script.insert(script.end(), e.commands.begin(), e.commands.end());
    script.insert(script.end(), {"wait 0.8", "windows", "quit"});
    const auto replies =
        gametest::RunScript(script, "--seed 11 --size 720x1280 --lang en --draw lazy --data-dir " + data.path.string());
    for (const json& r : replies) EXPECT_TRUE(r.value("ok", false)) << r.dump().substr(0, 300);
    const json listed = gametest::Reply(replies, "windows");
    ASSERT_TRUE(listed.is_object()) << "the run ended early";
    std::string top;
    for (const json& w : listed.value("windows", json::array()))
      if (!w.value("closing", false)) top = w.value("window", "");
    EXPECT_NE(top, "") << "no window at all";
    EXPECT_NE(top, "Card01") << "the commands opened nothing over the board";
  }
}

}  // namespace
