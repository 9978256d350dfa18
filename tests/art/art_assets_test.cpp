// The generated card art: every picture the painter, the card component and
// the theme window can ask for exists, has the size of the box that shows it,
// and the generator draws the same set every time.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "spider/board/ThemeCtrl.h"
#include "spider/rules/CardCore01.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Authored files are read from the source tree; the pictures and the generator come from the build
// tree, so both must be built before these tests run.
const fs::path kSource = fs::path(SPIDER_TEST_SOURCE_DIR);
const fs::path kUI = fs::path(SPIDER_TEST_BINARY_DIR) / "assets" / "UI";
const fs::path kGenerator = fs::path(SPIDER_TEST_BINARY_DIR) / "tools" / "cardart" / "cardart";
constexpr int kPx = 2;  // pixels per card unit

// Zero by default, so a file that cannot be read never matches an expected size.
struct PngSize {
  int w = 0, h = 0;
};

// Width and height from the IHDR chunk; 0 x 0 for anything that is not a PNG.
PngSize ReadPngSize(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // 24 bytes are just enough: 8 of signature, 4 of chunk length, 4 of chunk type, then width at
  // offset 16 and height at 20. A shorter file fails the read and gives 0 x 0.
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {};
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, head)) return {};
  // PNG stores integers with the high byte first. Bytes 00 00 04 38 give 4 * 256 + 56 = 1080.
  auto be = [&](int o) { return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3]; };
  return {be(16), be(20)};
}

// A file that cannot be opened gives an empty string, not an error; callers notice it through a
// failed parse or comparison.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool CardImage(const std::string& name) { return fs::is_regular_file(kUI / "Card" / (name + ".png")); }

// A child by name anywhere below a component body of the package format.
const json* FindChild(const json& body, const std::string& name) {
  // Each child is tested before its own descendants, and the first match wins. The result points
  // into body, so the parsed document must outlive it.
  auto it = body.find("children");
  if (it == body.end()) return nullptr;
  for (const json& c : *it) {
    if (c.value("name", "") == name) return &c;
    if (const json* deeper = FindChild(c, name)) return deeper;
  }
  return nullptr;
}

// Turns an authored size in card units into pixels: a box of 40 x 60 units becomes 80 x 120.
// Fractions left after scaling are cut off.
PngSize BoxOf(const json& child) {
  const json& s = child.at("size");
  return {static_cast<int>(s[0].get<double>() * kPx), static_cast<int>(s[1].get<double>() * kPx)};
}

class CardArtAssets : public ::testing::Test {
 protected:
  // The colour type is static and outlives the test, so it is put back for whatever runs next in
  // the process.
  void TearDown() override { CardCore01::_ColorType = COLOR_TYPE::ONE; }
};

}  // namespace

TEST_F(CardArtAssets, EveryFaceTheThemesCanShowExists) {
  // A set, because many cards share a picture and the total below counts distinct names.
  std::set<std::string> names;
  for (COLOR_TYPE colours : {COLOR_TYPE::ONE, COLOR_TYPE::TWO, COLOR_TYPE::FOUR}) {
    CardCore01::_ColorType = colours;
    // one theme past the last: stored values the game no longer offers still paint
    for (int theme = 0; theme <= ThemeCtrl::kFrontCount; ++theme) {
      // 104 ids make two packs of 52; -1 is added as an id below the first.
      for (int id = -1; id < 104; ++id) {
        const ThemeCtrl::Face f = ThemeCtrl::FaceOf(id, theme);
        // An empty name means that this part of the face has no picture, so there is no file to
        // look for.
        for (const std::string* n : {&f.icon, &f.pm, &f.p1, &f.p2})
          if (!n->empty()) names.insert(*n);
      }
    }
  }
  // 5 styles x (26 ranks + 8 suits + 3 court pictures + 3 court portraits),
  // 26 more ranks for the four-colour style's own inks, and 2 bases
  EXPECT_EQ(names.size(), 5u * 40 + 26 + 2);
  for (const std::string& n : names) EXPECT_TRUE(CardImage(n)) << n;
}

TEST_F(CardArtAssets, EveryBackTableAndIconExists) {
  // Runs from one below the first back to one past the last, so out-of-range values must also lead
  // to an existing picture.
  for (int t = -1; t <= ThemeCtrl::kBackCount; ++t) EXPECT_TRUE(CardImage(ThemeCtrl::BackImage(t))) << t;
  for (int n = 0; n < ThemeCtrl::kBackgroundCount; ++n) {
    const std::string pkg = ThemeCtrl::BackgroundPackage(n);
    EXPECT_TRUE(fs::is_regular_file(kUI / pkg / (ThemeCtrl::BackgroundImage(n) + ".png"))) << n;
    if (n > 0) {
      // a table package loads by name, so it needs its package file
      const fs::path file = kUI / pkg / "package.json";
      ASSERT_TRUE(fs::is_regular_file(file)) << pkg;
      // Parsing with exceptions off turns bad or empty text into a discarded value, which fails
      // the check and lets the loop go on.
      EXPECT_FALSE(json::parse(Slurp(file), nullptr, false).is_discarded()) << pkg;
    }
    // the theme window's preview
    EXPECT_TRUE(CardImage("fengjing_" + std::to_string(n + 1))) << n;
  }
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(CardImage("_ButtonIcon_" + std::to_string(i))) << i;
  EXPECT_TRUE(CardImage("_Coin"));
}

TEST_F(CardArtAssets, PicturesHaveTwicePixelsOfTheBoxesThatShowThem) {
  const json card = json::parse(Slurp(kSource / "assets/UI/Card/SingleCard.json"));
  const json* back = FindChild(card, "_Theme");
  const json* pm = FindChild(card, "pm");
  const json* icon = FindChild(card, "icon");
  const json* p1 = FindChild(card, "p1");
  const json* p2 = FindChild(card, "p2");
  const json* arrow = FindChild(card, "jiantou");
  // All six are dereferenced below, so a renamed child has to stop the test here.
  ASSERT_TRUE(back && pm && icon && p1 && p2 && arrow);
  const PngSize pip = BoxOf(*p2);
  // The last loader has a second size for court cards, kept under its gears for the "court" page.
  // Court pictures are measured against that one, pips against the plain size.
  const json& courtPage = p2->at("gears").at("type").at("court");
  const PngSize court{static_cast<int>(courtPage.at("size")[0].get<double>() * kPx),
                      static_cast<int>(courtPage.at("size")[1].get<double>() * kPx)};

  auto expectSize = [](const std::string& name, PngSize want) {
    const PngSize got = ReadPngSize(kUI / "Card" / (name + ".png"));
    EXPECT_EQ(got.w, want.w) << name;
    EXPECT_EQ(got.h, want.h) << name;
  };
  for (int t = 0; t < ThemeCtrl::kBackCount; ++t) expectSize(ThemeCtrl::BackImage(t), BoxOf(*back));
  expectSize("PM_01", BoxOf(*pm));
  expectSize("PM_03", BoxOf(*pm));
  expectSize(arrow->value("url", ""), BoxOf(*arrow));
  // Takes every second theme, the same step the index margin test uses, and builds the file names
  // from its prefix.
  for (int theme = 0; theme < ThemeCtrl::kFrontCount; theme += 2) {
    const std::string P = ThemeCtrl::Prefix(theme);
    // The "p4" style has four sets of 13 ranks and the others two, which is where the 26 extra
    // ranks in the face count come from.
    for (int word = 1; word <= (P == "p4" ? 4 : 2); ++word)
      for (int r = 1; r <= 13; ++r) expectSize(P + "_" + std::to_string(word) + "_" + std::to_string(r), BoxOf(*icon));
    for (int s = 1; s <= 4; ++s) {
      expectSize(P + "_ys_" + std::to_string(s), BoxOf(*p1));
      expectSize(P + "_ys2_" + std::to_string(s), pip);
    }
    for (const char* role : {"J", "Q", "K"}) {
      expectSize(P + "_ys_hua" + role, court);
      expectSize(P + "_ys2_hua" + role, pip);
    }
  }
  // tables: 1.5 px per unit of the 720 x 1280 screen
  for (int n = 0; n < ThemeCtrl::kBackgroundCount; ++n) {
    const PngSize t = ReadPngSize(kUI / ThemeCtrl::BackgroundPackage(n) / (ThemeCtrl::BackgroundImage(n) + ".png"));
    EXPECT_EQ(t.w, 1080) << n;
    EXPECT_EQ(t.h, 1920) << n;
  }
}

TEST_F(CardArtAssets, TheGeneratorDrawsTheSameSetEveryTime) {
  ASSERT_TRUE(fs::is_regular_file(kGenerator));
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path out = fs::temp_directory_path() / ("spider_cardart_" + std::to_string(::getpid()));
  // Leftovers from an earlier process with the same id would otherwise be compared as if just
  // drawn.
  fs::remove_all(out);
  const std::string cmd = "\"" + kGenerator.string() + "\" --out \"" + out.string() + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), out);
    // Compares byte for byte, so even a change in PNG encoding fails. A file missing from the
    // built assets reads as empty and fails as well.
    EXPECT_EQ(Slurp(e.path()), Slurp(kUI / rel)) << rel;
    ++compared;
  }
  // Without a floor, a generator that wrote nothing would pass, since the loop would compare
  // nothing.
  EXPECT_GT(compared, 200);
  fs::remove_all(out);
}

TEST_F(CardArtAssets, ContactSheetIsOnePictureAndBadThemesAreRefused) {
  const fs::path sheet = fs::temp_directory_path() / ("spider_sheet_" + std::to_string(::getpid()) + ".png");
  const std::string gen = "\"" + kGenerator.string() + "\"";
  ASSERT_EQ(std::system((gen + " --contact-sheet \"" + sheet.string() + "\" --theme 7").c_str()), 0);
  // A sheet that is not a PNG reads as 0 x 0 and fails both size checks.
  const PngSize s = ReadPngSize(sheet);
  EXPECT_GT(s.w, 13 * 100) << "thirteen cards a row";
  EXPECT_GT(s.h, 4 * 150) << "four suits";
  // Removed before the refused call, so that a file found afterwards could only come from that
  // call.
  fs::remove(sheet);
  EXPECT_NE(std::system((gen + " --contact-sheet \"" + sheet.string() + "\" --theme 10 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(fs::exists(sheet));
}
