// A desktop window resized without turning: everything on screen lies where
// a start of the program at the new size would have put it, the game goes on
// and a turn afterwards still works.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"

using nlohmann::json;

namespace {

using gametest::Of;
using gametest::Reply;

const std::vector<std::string> kStart = {"prefs set AutoFirst 1", "prefs set _LockScreen 0", "wait 7"};

// What a player sees of the board: the window, its bars and buttons, the
// column, stock and collect places, every card, the banners and a settled
// toast.
std::vector<std::string> LookLines(const std::string& window) {
  const std::string w = "find " + window + "/";
  std::vector<std::string> lines = {"find " + window};
  for (const char* part : {"_BtmPanel/mode", "_BtmPanel/score", "_BtmPanel/step", "_BtmPanel/t2", "_ButtonGroup",
                           "_Task", "_Mobang", "_CollectCard", "_DeskTop", "_Dealer", "_Collect"})
    lines.push_back(w + part);
  for (int i = 0; i < 5; ++i) lines.push_back(w + "_ButtonGroup/_Button_" + std::to_string(i));
  for (int c = 0; c < 10; ++c) lines.push_back("pos DESK_TOP " + std::to_string(c) + " 200");
  lines.insert(lines.end(), {"pos DEAL", "pos COLLECT -1", "board", "ads"});
  for (int id = 0; id < 104; ++id) lines.push_back("card " + std::to_string(id));
  lines.insert(lines.end(), {"toast \"翻牌\"", "wait 0.5", "find TipText", "state"});
  return lines;
}

// The replies that describe the layout, in script order; the banners of
// `ads` stand for the whole hub reply. Cards are told by their place, not
// their id: which cards a winnable deal holds depends on how fast the solver
// certified one, where each card lies does not.
std::vector<json> Layout(const std::vector<json>& replies) {
  std::vector<json> out;
  std::map<int, json> cards;
  for (const json& r : replies) {
    if (!r.is_object()) continue;
    const std::string cmd = r.value("cmd", "");
    if (cmd == "find" || cmd == "pos" || cmd == "board") out.push_back(r);
    if (cmd == "ads") out.push_back(r.value("banners", json::array()));
    if (cmd == "card") {
      json place = r;
      place.erase("id");
      cards[r.value("id", -1)] = place;
    }
  }
  // The look's state is the last one.
  const std::vector<json> states = Of(replies, "state");
  if (states.empty() || cards.empty()) return out;
  for (const json& column : states.back()["columns"]) {
    json places = json::array();
    for (const json& card : column) places.push_back(cards[card.value("id", -1)]);
    out.push_back(places);
  }
  for (const json& id : states.back()["stock"]) out.push_back(cards[id.get<int>()].value("visible", true));
  return out;
}

// Numbers within a hundredth of a root unit, everything else exactly.
bool Same(const json& a, const json& b, std::string& where) {
  if (a.is_number() && b.is_number()) {
    if (std::fabs(a.get<double>() - b.get<double>()) <= 0.01) return true;
  } else if (a.is_object() && b.is_object() && a.size() == b.size()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !Same(*it, b[it.key()], where)) {
        where = it.key() + (where.empty() ? "" : "." + where);
        return false;
      }
    }
    return true;
  } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i], where)) {
        where = "[" + std::to_string(i) + "]" + where;
        return false;
      }
    return true;
  } else if (a == b) {
    return true;
  }
  where = a.dump() + " vs " + b.dump() + (where.empty() ? "" : " at " + where);
  return false;
}

// Every reply of a look the same; the first few differences are reported.
void ExpectSameLayout(const std::vector<json>& got, const std::vector<json>& want) {
  ASSERT_EQ(got.size(), want.size());
  ASSERT_GT(got.size(), 80u) << "the cards are part of the look";
  int differences = 0;
  for (size_t i = 0; i < got.size() && differences < 5; ++i) {
    std::string where;
    if (!Same(got[i], want[i], where)) {
      ++differences;
      ADD_FAILURE() << "after the resize: " << got[i].dump() << "\nat the start: " << want[i].dump() << "\n(" << where
                    << ")";
    }
  }
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Options(const std::string& size, int inset) {
  return "--size " + size + " --inset " + std::to_string(inset) + " --seed 11 --draw lazy";
}

struct ResizeCase {
  const char* name;
  const char* from;
  const char* to;
  const char* window;  // the board's layout at both sizes
  int inset;
  // Played before the resize (and, at the fresh start, before measuring).
  std::vector<std::string> before;
  // Frames between the step above and the resize: something is in flight.
  int inFlight;
};

TEST(BoardResize, LaysOutAsAFreshStartAtTheNewSize) {
  const std::vector<ResizeCase> cases = {
      {"portrait taller", "360x640", "360x780", "Card01", 0, {}, 0},
      {"portrait shorter", "360x780", "360x640", "Card01", 0, {}, 0},
      {"portrait wider", "360x780", "450x780", "Card01", 30, {}, 0},
      {"portrait narrower, mid-deal", "450x780", "360x780", "Card01", 0, {"key D"}, 6},
      {"landscape narrower", "1170x540", "960x540", "_Card01", 40, {}, 0},
      {"landscape wider, mid-deal", "960x540", "1170x540", "_Card01", 0, {"key D"}, 6},
      {"landscape taller", "1170x540", "1170x720", "_Card01", 0, {}, 0},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> resized = Concat(kStart, c.before);
    resized.insert(resized.end(), {"frames " + std::to_string(c.inFlight + 1), "state"});
    resized.insert(resized.end(), {std::string("resize ") + c.to, "frames 2", "state", "wait 1.5"});
    resized = Concat(resized, LookLines(c.window));
    // The same frames, so that the clock shows the same time.
    std::vector<std::string> fresh = Concat(kStart, c.before);
    fresh.insert(fresh.end(), {"frames " + std::to_string(c.inFlight + 1), "frames 2", "wait 1.5"});
    fresh = Concat(fresh, LookLines(c.window));

    const auto a = gametest::RunScript(resized, Options(c.from, c.inset));
    const auto b = gametest::RunScript(fresh, Options(c.to, c.inset));
    const json reply = Reply(a, "resize");
    ASSERT_TRUE(reply.value("ok", false)) << reply.dump();

    // The game in play goes on: the cards of the moment before are the
    // cards after (a deal in the air adds its cards as they land).
    const json was = Reply(a, "state", 0), now = Reply(a, "state", 1);
    ASSERT_TRUE(was.contains("columns"));
    if (c.inFlight == 0) {
      EXPECT_EQ(now["columns"], was["columns"]);
      EXPECT_EQ(now["stock"], was["stock"]);
    } else {
      EXPECT_TRUE(now.value("busy", false)) << "nothing was in flight at the resize";
    }
    EXPECT_EQ(now.value("score", -1), was.value("score", -2));
    // Flights in the air when the window changed land where they belong.
    const json settled = Reply(a, "state", 2);
    EXPECT_FALSE(settled.value("busy", true));
    EXPECT_EQ(settled.value("flights", -1), 0);
    ASSERT_EQ(settled["columns"].size(), 10u);
    for (size_t col = 0; col < 10; ++col)
      EXPECT_EQ(settled["columns"][col].size(), Reply(b, "state")["columns"][col].size()) << "column " << col;

    const std::vector<json> got = Layout(a);
    ASSERT_TRUE(!got.empty() && got.front().value("found", false)) << "no game window";
    ExpectSameLayout(got, Layout(b));
  }
}

// A window open over the board at the time, its bottom banner and a toast
// still sliding in lie over the new screen too, the way they show at a start
// at that size.
TEST(BoardResize, AnOpenWindowItsBannerAndAToastLayOutAgain) {
  const std::vector<std::string> open = {"send OpenSettingWnd", "wait 1", "toast \"翻牌\"", "frames 3"};
  const std::vector<std::string> look = {"wait 0.5",
                                         "find Set",
                                         "find Set/_BtmPanel",
                                         "find Set/_BtmPanel/_CloseBtn",
                                         "find Set/scroller",
                                         "find TipText",
                                         "find Set/scroller/sound/select",
                                         "find TipText/title",
                                         "ads"};
  const auto a = gametest::RunScript(Concat(Concat(Concat(kStart, open), {"resize 450x780", "frames 2"}), look),
                                     Options("360x780", 0));
  const auto b = gametest::RunScript(Concat(Concat(Concat(kStart, open), {"frames 2"}), look), Options("450x780", 0));
  const std::vector<json> got = Of(a, "find"), want = Of(b, "find");
  ASSERT_EQ(got.size(), look.size() - 2);
  ASSERT_EQ(want.size(), look.size() - 2);
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(look[i + 1]);
    ASSERT_TRUE(want[i].value("found", false)) << want[i].dump();
    std::string where;
    EXPECT_TRUE(Same(got[i], want[i], where)) << got[i].dump() << "\n" << want[i].dump() << "\n" << where;
  }
  // The adaptive banner spans the new width, at the height that goes with it.
  const json banners = Reply(b, "ads")["banners"];
  ASSERT_FALSE(banners.empty()) << "the settings window asks for the bottom banner";
  std::string where;
  EXPECT_TRUE(Same(Reply(a, "ads")["banners"], banners, where)) << Reply(a, "ads")["banners"].dump() << "\n"
                                                                << banners.dump() << "\n"
                                                                << where;
}

// After a resize the phone still turns, into the layout a start at the
// turned size shows, and back.
TEST(BoardResize, ATurnAfterAResizeStillShowsTheOtherLayout) {
  const auto a =
      gametest::RunScript(Concat(Concat(kStart, {"resize 360x640", "frames 2", "resize 640x360", "wait 0.6", "board"}),
                                 Concat(LookLines("_Card01"), {"resize 360x640", "wait 0.6", "board", "state"})),
                          Options("360x780", 0));
  const auto b = gametest::RunScript(Concat(kStart, LookLines("_Card01")), Options("640x360", 0));
  EXPECT_EQ(Reply(a, "board", 0).value("window", ""), "_Card01");
  EXPECT_EQ(Reply(a, "board", 2).value("window", ""), "Card01");
  EXPECT_EQ(Reply(a, "state", 1)["columns"], Reply(a, "state", 0)["columns"]);

  // The look of the turned run: after its first board reply, before the
  // turn back.
  std::vector<json> turned;
  int boards = 0, resizes = 0;
  for (const json& r : a) {
    const std::string cmd = r.is_object() ? r.value("cmd", "") : "";
    resizes += cmd == "resize";
    if (boards > 0 && resizes < 3) turned.push_back(r);
    boards += cmd == "board";
  }
  ExpectSameLayout(Layout(turned), Layout(b));
}

// The desktop window itself (SDL's offscreen stand-in for a display): the
// player drags its edge, the window reports its new drawable size, and the
// board lies as at a start of a window of that size.
TEST(BoardResize, ADesktopWindowDraggedShorterLaysOutAgain) {
  gametest::TempDir dir;
  const std::vector<std::string> lines =
      Concat(Concat(kStart, {"resize 360x640", "frames 2", "screen", "wait 1.5"}), LookLines("Card01"));
  const gametest::GameRun window = gametest::RunCommand(
      "(" + gametest::PrintfFeed(lines) +
      ") | env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" SPIDER_EXE "' --size 360x780 --seed 11 --data-dir '" +
      dir.path.string() + "' --script - 2>/dev/null");
  ASSERT_EQ(window.status, 0);
  const json screen = Reply(window.replies, "screen");
  EXPECT_EQ(screen.value("width", 0), 360);
  EXPECT_EQ(screen.value("height", 0), 640);
  const auto fresh =
      gametest::RunScript(Concat(Concat(kStart, {"frames 2", "wait 1.5"}), LookLines("Card01")), Options("360x640", 0));
  ExpectSameLayout(Layout(window.replies), Layout(fresh));
}

}  // namespace
