// The engine's rooms keep one direction of includes: rules <- board <- motion
// <- input <- window. A backward include is how the old circle of fourteen
// files grew, one convenient call at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The order is the rule: a room may include itself and the rooms before it. A new room has to be
// inserted at its proper place.
constexpr std::array<const char*, 5> kRooms{"rules", "board", "motion", "input", "window"};

// Gives -1 for a name that is not a room. Such a folder is skipped as a source and, as a target,
// never ranks above the including room.
int RoomIndex(const std::string& room) {
  auto it = std::find(kRooms.begin(), kRooms.end(), room);
  return it == kRooms.end() ? -1 : static_cast<int>(it - kRooms.begin());
}

// Reads line by line and takes quoted includes only; angle-bracket ones are ignored.
std::vector<std::string> Includes(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  static const std::regex kInclude(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, kInclude)) out.push_back(m[1]);
  return out;
}
}  // namespace

TEST(SpiderRooms, IncludesPointOnlyToEarlierRoomsAndRulesStayOffTheToolkit) {
  const fs::path root = fs::path(SPIDER_TEST_SOURCE_DIR) / "src" / "spider";
  std::vector<std::string> faults;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string room = fs::relative(entry.path(), root).begin()->string();
    const int own = RoomIndex(room);
    if (own < 0) continue;
    ++files;
    for (const std::string& inc : Includes(entry.path())) {
      if (own == 0 && inc.rfind("gui/", 0) == 0) faults.push_back(entry.path().string() + " -> " + inc);
      if (inc.rfind("spider/", 0) != 0) continue;
      // Cuts out the part after "spider/" (7 characters): in "spider/board/X.h" the next slash is
      // at 12, so 5 characters give "board".
      const std::string target = inc.substr(7, inc.find('/', 7) - 7);
      const int other = RoomIndex(target);
      if (other > own) faults.push_back(entry.path().string() + " -> " + inc);
    }
  }
  // Without this a wrong root path could let the test pass with no file examined.
  EXPECT_GT(files, 50) << "the rooms were not found under " << root;
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}
