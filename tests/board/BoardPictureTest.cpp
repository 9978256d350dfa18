// The board as a player sees it, from the real program's screenshots: the
// idle hint's glow keeps the hinted cards readable, and the first board frame
// already shows a new game.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

using nlohmann::json;

namespace {

using gametest::Of;
using gametest::Reply;
using gametest::TempDir;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Load(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return {nullptr, SDL_FreeSurface};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return {s, SDL_FreeSurface};
}

Uint32 At(const SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }

int Channel(Uint32 p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

// Pixels whose every channel lies within `tol` of colour `rgb`.
long Near(const SDL_Surface* s, Uint32 rgb, int tol) {
  long n = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = At(s, x, y);
      if (std::abs(Channel(p, 16) - Channel(rgb, 16)) <= tol && std::abs(Channel(p, 8) - Channel(rgb, 8)) <= tol &&
          std::abs(Channel(p, 0) - Channel(rgb, 0)) <= tol)
        ++n;
    }
  return n;
}

struct Box {
  int x0, y0, x1, y1;
};

double Luma(Uint32 p) { return 0.299 * Channel(p, 16) + 0.587 * Channel(p, 8) + 0.114 * Channel(p, 0); }

// How far the ink of a box stands out from its paper: the spread between its
// darkest and its lightest tenth.
double Contrast(const SDL_Surface* s, Box b) {
  std::vector<double> l;
  for (int y = b.y0; y < b.y1; ++y)
    for (int x = b.x0; x < b.x1; ++x) l.push_back(Luma(At(s, x, y)));
  if (l.size() < 10) return 0;
  std::sort(l.begin(), l.end());
  return l[l.size() * 9 / 10] - l[l.size() / 10];
}

// The mean difference per channel between two pictures inside a box.
double MeanDifference(const SDL_Surface* a, const SDL_Surface* b, Box box) {
  double sum = 0;
  long n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x, ++n)
      for (int shift : {16, 8, 0}) sum += std::abs(Channel(At(a, x, y), shift) - Channel(At(b, x, y), shift));
  return n ? sum / (3.0 * n) : 1e9;
}

TEST(BoardPicture, TheIdleHintOutlinesTheRunAndLeavesItsIndexReadable) {
  TempDir dir;
  const std::string glowing = (dir.path / "glow.png").string(), plain = (dir.path / "plain.png").string();
  // A returning player: no launch prompt covers the board.
  std::vector<std::string> lines = {"prefs set AutoFirst 1", "wait 7", "wait 15.3", "board"};
  for (int id = 0; id < 104; ++id) lines.push_back("card " + std::to_string(id));
  lines.insert(lines.end(), {"screenshot " + glowing, "touch down 540 1900", "touch up 540 1900", "frames 2", "board",
                             "screenshot " + plain, "resize 1080x2340"});
  const auto replies = gametest::RunScript(lines, "--size 1080x2340 --inset 80 --seed 7 --draw lazy");
  ASSERT_TRUE(Reply(replies, "board", 0).value("idle", false));
  ASSERT_EQ(Reply(replies, "board", 1).value("glowing", -1), 0) << "the touch did not end the hint";
  const double scale = Reply(replies, "resize").value("scale", 0.0);
  ASSERT_GT(scale, 0);

  // The hinted run, top card first.
  std::vector<json> run;
  for (const json& c : Of(replies, "card"))
    if (c.value("glow", false)) run.push_back(c);
  ASSERT_FALSE(run.empty()) << "seed 7's first idle hint points at a card";
  std::sort(run.begin(), run.end(), [](const json& a, const json& b) { return a["y"] < b["y"]; });

  const Surface a = Load(glowing), b = Load(plain);
  ASSERT_TRUE(a && b);
  // A glow of the amber as a whole block covered about 30,000 pixels; the
  // outline still shows (the Tasks coin has some of this amber too).
  const long amber = Near(a.get(), 0xFFC93D, 10), elsewhere = Near(b.get(), 0xFFC93D, 10);
  EXPECT_LT(amber, 10000);
  EXPECT_GT(amber - elsewhere, 1000);

  for (size_t i = 0; i < run.size(); ++i) {
    const json& c = run[i];
    const double x = c["x"].get<double>(), y = c["y"].get<double>();
    const double w = c["width"].get<double>(), h = c["height"].get<double>();
    // The index corner, down to where the next card of the run covers it.
    double bottom = y + h * 0.3;
    if (i + 1 < run.size()) bottom = std::min(bottom, run[i + 1]["y"].get<double>());
    const Box index{int(std::lround((x + w * 0.04) * scale)), int(std::lround((y + h * 0.03) * scale)),
                    int(std::lround((x + w * 0.55) * scale)), int(std::lround(bottom * scale))};
    ASSERT_GT(index.y1 - index.y0, 4) << c.dump();
    const double with = Contrast(a.get(), index), without = Contrast(b.get(), index);
    EXPECT_GT(without, 100) << "the index shows ink on paper: " << c.dump();
    EXPECT_GT(with, 0.8 * without) << c.dump();
    EXPECT_LT(MeanDifference(a.get(), b.get(), index), 25) << c.dump();
  }
}

}  // namespace

namespace {

bool OnlyTheBoard(const json& windows) {
  if (!windows.contains("windows")) return false;
  bool board = false;
  for (const json& w : windows["windows"]) {
    if (w.value("window", "") == "LoadingWnd") return false;
    if (w.value("window", "") == "Card01") board = true;
  }
  return board;
}

class FirstBoardFrame : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstBoardFrame, ShowsANewGameAndAnEmptyCollectPlace) {
  TempDir dir;
  const int steps = 30;
  std::vector<std::string> lines = {"prefs set AutoFirst 1", std::string("lang ") + GetParam(), "wait 1.4"};
  for (int i = 0; i < steps; ++i) {
    lines.insert(lines.end(),
                 {"wait 0.05", "windows", "state", "find Card01/_BtmPanel/score", "find Card01/_BtmPanel/mode",
                  "find Card01/_Collect", "screenshot " + (dir.path / ("f" + std::to_string(i) + ".png")).string(),
                  "resize 360x780"});
    for (int j = 0; j < 8; ++j) lines.push_back("find Card01/_Collect/c" + std::to_string(j));
    lines.insert(lines.end(), {"find Card01/_Mobang/title", "board"});
  }
  const auto replies = gametest::RunScript(lines, "--size 360x780 --seed 11 --draw lazy");
  int first = -1;
  for (int i = 0; i < steps && first < 0; ++i)
    if (OnlyTheBoard(Reply(replies, "windows", i))) first = i;
  ASSERT_GE(first, 0) << "the loading window never gave way to the board";
  ASSERT_FALSE(Reply(replies, "state", first).value("_Start", true)) << "the deal came with the board";

  const int finds = 12;  // per step
  const json score = Reply(replies, "find", first * finds), mode = Reply(replies, "find", first * finds + 1);
  EXPECT_NE(score.value("text", "").find("1000"), std::string::npos) << score.dump();
  EXPECT_FALSE(mode.value("text", "").empty()) << "the deal kind shows from the first frame";
  for (int j = 0; j < 8; ++j) EXPECT_FALSE(Reply(replies, "find", first * finds + 3 + j).value("visible", true)) << j;
  EXPECT_EQ(Reply(replies, "board", first).value("undo", -1), 1) << "nothing to undo yet: the button is dimmed";
  // The wand's badge shows the player's own count.
  const json state = Reply(replies, "state", first);
  const std::string wands =
      state.value("unlimitedWands", false) ? std::string("∞") : std::to_string(state.value("wands", -1));
  EXPECT_EQ(Reply(replies, "find", first * finds + 11).value("text", ""), wands) << state.dump();

  // In the picture: no card (its white border) in the collect place.
  const json area = Reply(replies, "find", first * finds + 2);
  const double scale = Reply(replies, "resize", first).value("scale", 0.0);
  ASSERT_GT(scale, 0);
  const Surface frame = Load((dir.path / ("f" + std::to_string(first) + ".png")).string());
  ASSERT_TRUE(frame);
  const int x0 = int(area["x"].get<double>() * scale), y0 = int(area["y"].get<double>() * scale);
  const int x1 = std::min(frame->w, int((area["x"].get<double>() + area["width"].get<double>()) * scale));
  const int y1 = std::min(frame->h, int((area["y"].get<double>() + area["height"].get<double>()) * scale));
  ASSERT_GT(x1 - x0, 10);
  ASSERT_GT(y1 - y0, 10);
  long white = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Uint32 p = At(frame.get(), x, y);
      if (Channel(p, 16) > 235 && Channel(p, 8) > 235 && Channel(p, 0) > 235) ++white;
    }
  EXPECT_EQ(white, 0);
}

// Every language of the game (assets/cfg/locales).
INSTANTIATE_TEST_SUITE_P(BoardPicture, FirstBoardFrame,
                         ::testing::Values("ar", "de", "en", "es", "fr", "id", "ja", "ko", "pt", "ru", "vi", "zh-CHS",
                                           "zh-TW"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           std::string name = param.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace

namespace {

double MeanLuma(const SDL_Surface* s, Box b) {
  double sum = 0;
  long n = 0;
  for (int y = std::max(0, b.y0); y < std::min(s->h, b.y1); ++y)
    for (int x = std::max(0, b.x0); x < std::min(s->w, b.x1); ++x, ++n) sum += Luma(At(s, x, y));
  return n ? sum / n : 0;
}

TEST(BoardPicture, AHeldRunCastsAShadowOnTheTable) {
  TempDir dir;
  const std::string held = (dir.path / "held.png").string(), after = (dir.path / "after.png").string();
  // Seed 7's second column ends in a face-up card at (162, 478).
  const auto replies =
      gametest::RunScript({"prefs set AutoFirst 1", "wait 7", "touch down 162 478", "frames 1", "touch move 300 800",
                           "frames 1", "touch move 600 1300", "frames 2", "find DragDropAgent", "screenshot " + held,
                           "touch up 600 1300", "frames 30", "screenshot " + after, "resize 1080x2340"},
                          "--size 1080x2340 --inset 80 --seed 7 --draw lazy");
  const json agent = Reply(replies, "find");
  ASSERT_TRUE(agent.value("visible", false)) << agent.dump();
  const double scale = Reply(replies, "resize").value("scale", 0.0);
  ASSERT_GT(scale, 0);
  const Surface a = Load(held), b = Load(after);
  ASSERT_TRUE(a && b);
  const double x = agent["x"].get<double>(), y = agent["y"].get<double>();
  const double w = agent["width"].get<double>(), h = agent["height"].get<double>();
  // Just under the held card and just right of it the table is darker than
  // once the run is back in its column.
  const Box below{int((x + w * 0.2) * scale), int((y + h) * scale) + 1, int((x + w * 0.8) * scale),
                  int((y + h * 1.03) * scale) + 1};
  const Box right{int((x + w) * scale) + 1, int((y + h * 0.2) * scale), int((x + w * 1.02) * scale) + 1,
                  int((y + h * 0.8) * scale)};
  EXPECT_LT(MeanLuma(a.get(), below), MeanLuma(b.get(), below) - 8);
  EXPECT_LT(MeanLuma(a.get(), right), MeanLuma(b.get(), right) - 4);
}

}  // namespace

namespace {

// Pixels of a box that differ between two pictures by more than `tol` in a
// channel.
long Changed(const SDL_Surface* a, const SDL_Surface* b, Box box, int tol) {
  long n = 0;
  for (int y = std::max(0, box.y0); y < std::min({a->h, b->h, box.y1}); ++y)
    for (int x = std::max(0, box.x0); x < std::min({a->w, b->w, box.x1}); ++x)
      for (int shift : {16, 8, 0})
        if (std::abs(Channel(At(a, x, y), shift) - Channel(At(b, x, y), shift)) > tol) {
          ++n;
          break;
        }
  return n;
}

struct DealInCase {
  const char* name;
  const char* size;    // the phone turned to this before the new deal
  const char* window;  // the layout it shows
};

// The deal-in's cards come from above the screen. They must slide out from
// under the top bar: every frame of a new deal-in leaves the bar's pixels as
// they were before it, although cards do fly through its rectangle.
TEST(BoardPicture, TheDealInsCardsPassUnderTheTopBar) {
  const DealInCase cases[] = {{"portrait", "360x780", "Card01"}, {"landscape", "780x360", "_Card01"}};
  const int frames = 80;  // the deal-in lasts 1.2 s
  for (const DealInCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string bar = std::string("find ") + c.window + "/_BtmPanel/topbar";
    std::vector<std::string> lines = {"prefs set AutoFirst 1",
                                      "prefs set _LockScreen 0",
                                      "wait 7",
                                      std::string("resize ") + c.size,
                                      "wait 0.6",
                                      bar,
                                      "screenshot " + (dir.path / "before.png").string(),
                                      "send CARD01_START 3"};
    for (int i = 0; i < frames; ++i) {
      lines.insert(lines.end(), {"frames 1", "screenshot " + (dir.path / ("f" + std::to_string(i) + ".png")).string()});
      for (int id = 0; id < 104; ++id) lines.push_back("card " + std::to_string(id));
    }
    lines.insert(lines.end(), {"wait 1", "state"});
    const auto replies = gametest::RunScript(lines, "--size 360x780 --seed 11 --draw lazy");
    const json top = Reply(replies, "find");
    ASSERT_TRUE(top.value("found", false)) << top.dump();
    const double scale = Reply(replies, "resize").value("scale", 0.0);
    ASSERT_GT(scale, 0);
    ASSERT_FALSE(Reply(replies, "state").value("_IsTween", true)) << "the deal-in and its turns have ended";
    const double bx = top["x"].get<double>(), by = top["y"].get<double>();
    const double bw = top["width"].get<double>(), bh = top["height"].get<double>();
    const Box box{int(std::ceil(bx * scale)), int(std::ceil(by * scale)), int((bx + bw) * scale),
                  int((by + bh) * scale)};
    ASSERT_GT(box.x1 - box.x0, 100);
    ASSERT_GT(box.y1 - box.y0, 10);

    const Surface before = Load((dir.path / "before.png").string());
    ASSERT_TRUE(before);
    int crossing = 0;  // frames with a card inside the bar's rectangle
    for (int i = 0; i < frames; ++i) {
      bool inside = false;
      for (int id = 0; id < 104; ++id) {
        const json card = Reply(replies, "card", i * 104 + id);
        if (!card.value("visible", false)) continue;
        const double y = card["y"].get<double>(), x = card["x"].get<double>();
        if (y < by + bh && y + card["height"].get<double>() > by && x < bx + bw && x + card["width"].get<double>() > bx)
          inside = true;
      }
      crossing += inside;
      const Surface frame = Load((dir.path / ("f" + std::to_string(i) + ".png")).string());
      ASSERT_TRUE(frame) << i;
      EXPECT_EQ(Changed(before.get(), frame.get(), box, 8), 0)
          << "frame " << i << (inside ? ", a card in the bar" : "");
    }
    EXPECT_GT(crossing, 10) << "the flights cross the bar's rectangle";
  }
}

}  // namespace
