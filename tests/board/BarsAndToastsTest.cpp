// The board's bars and toasts in every language, portrait and landscape, as
// the real program lays them out: one run of the game switches through the
// thirteen languages in each orientation and measures what a player sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../common/GameProcess.h"
#include "spider/rules/WinningLine.h"

using nlohmann::json;

namespace {

const char* const kLanguages[] = {"en", "zh-CHS", "zh-TW", "ru", "fr", "es", "ja", "ar", "ko", "pt", "de", "id", "vi"};

// Every toast the game shows, with the longest value it fills in.
struct Toast {
  std::string key, value;
};
const std::vector<Toast>& Toasts() {
  static const std::vector<Toast> toasts = {
      {"翻牌", ""},
      {"提示 {0}", "12/12"},
      {"必须所有列都有牌才能发牌。当前无限制发牌选项为关闭状态 ", ""},
      {"游戏难度将在下一局新游戏中生效", ""},
      {WinningLine::kTextMove, ""},
      {WinningLine::kTextDeal, ""},
      {WinningLine::kTextSearching, ""},
      {WinningLine::kTextNotFound, ""},
      {WinningLine::kTextLost, ""},
  };
  return toasts;
}

const char* const kTopBar[] = {"mode", "score", "step", "t2"};
constexpr int kButtons = 5;
// Moments of a toast's show-in measured: its first frame (lowest, still
// sliding up), mid-way, and settled.
constexpr int kToastLooks = 3;

struct Box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  explicit Box(const json& j)
      : x0(j.value("x", 0.0)), y0(j.value("y", 0.0)), x1(x0 + j.value("width", 0.0)), y1(y0 + j.value("height", 0.0)) {}
  bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

std::string Quoted(const std::string& s) { return json(s).dump(); }

// What one language shows in one orientation.
struct Look {
  std::vector<json> topBar, titles;
  json task, wand, bar, finish;
  std::vector<std::vector<json>> toasts;  // per toast: kToastLooks panels
  std::vector<json> toastTitles;          // per toast, settled
};

struct Orientation {
  const char* name;
  const char* window;
  const char* bar;  // the bottom bar's background
  std::vector<Look> looks;
  std::vector<json> cards;  // the opening deal and the stock
};

void AddLanguageLines(std::vector<std::string>& lines, const char* window, const char* bar) {
  const std::string w = std::string(window) + "/";
  for (const char* lang : kLanguages) {
    lines.push_back(std::string("lang ") + lang);
    lines.push_back("frames 2");
    for (const char* t : kTopBar) lines.push_back("find " + w + "_BtmPanel/" + t);
    for (int i = 0; i < kButtons; ++i)
      lines.push_back("find " + w + "_ButtonGroup/_Button_" + std::to_string(i) + "/title");
    lines.push_back("find " + w + "_Task");
    lines.push_back("find " + w + "_Mobang");
    lines.push_back("find " + w + bar);
    lines.push_back("find " + w + "_CollectCard");
    for (const Toast& t : Toasts()) {
      lines.push_back("toast " + Quoted(t.key) + (t.value.empty() ? "" : " " + Quoted(t.value)));
      lines.insert(lines.end(), {"frames 1", "find TipText", "frames 8", "find TipText", "wait 0.5", "find TipText",
                                 "find TipText/title"});
    }
  }
}

class BarsAndToasts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> lines = {"prefs set AutoFirst 1", "prefs set _LockScreen 0", "wait 7"};
    AddLanguageLines(lines, "Card01", "_ButtonGroup");
    lines.insert(lines.end(), {"lang en", "resize 2340x1080", "wait 1"});
    AddCardLines(lines);
    AddLanguageLines(lines, "_Card01", "bar");
    replies_ = gametest::RunScript(lines, "--size 1080x2340 --inset 80 --seed 7 --draw lazy");
    // A 16:9 phone held sideways from the start: the narrowest landscape,
    // where the toast comes closest to the auto-finish button.
    std::vector<std::string> narrow = {"prefs set AutoFirst 1", "prefs set _LockScreen 0", "wait 7"};
    AddCardLines(narrow);
    AddLanguageLines(narrow, "_Card01", "bar");
    narrowReplies_ = gametest::RunScript(narrow, "--size 1920x1080 --inset 80 --seed 7 --draw lazy");

    Read(replies_, {&portrait_, &landscape_});
    Read(narrowReplies_, {&narrow_});
  }

  static void AddCardLines(std::vector<std::string>& lines) {
    for (int id = 0; id < 104; ++id) lines.push_back("card " + std::to_string(id));
  }

  static void Read(const std::vector<json>& replies, std::initializer_list<Orientation*> orientations) {
    const std::vector<json> finds = gametest::Of(replies, "find");
    size_t at = 0;
    auto next = [&] { return at < finds.size() ? finds[at++] : json(); };
    for (Orientation* o : orientations) {
      if (o != &portrait_)
        for (const json& c : gametest::Of(replies, "card"))
          if (c.value("visible", false)) o->cards.push_back(c);
      for (size_t l = 0; l < std::size(kLanguages); ++l) {
        Look look;
        for (size_t i = 0; i < std::size(kTopBar); ++i) look.topBar.push_back(next());
        for (int i = 0; i < kButtons; ++i) look.titles.push_back(next());
        look.task = next();
        look.wand = next();
        look.bar = next();
        look.finish = next();
        for (size_t t = 0; t < Toasts().size(); ++t) {
          std::vector<json> panels;
          for (int k = 0; k < kToastLooks; ++k) panels.push_back(next());
          look.toasts.push_back(panels);
          look.toastTitles.push_back(next());
        }
        o->looks.push_back(std::move(look));
      }
    }
  }

  static void TearDownTestSuite() {
    replies_.clear();
    narrowReplies_.clear();
  }

  static void ExpectFound(const json& j, const std::string& what) {
    EXPECT_TRUE(j.value("found", false)) << what << ": " << j.dump();
  }

  static std::vector<json> replies_, narrowReplies_;
  static Orientation portrait_, landscape_, narrow_;
};

std::vector<json> BarsAndToasts::replies_;
std::vector<json> BarsAndToasts::narrowReplies_;
Orientation BarsAndToasts::portrait_{"portrait", "Card01", "_ButtonGroup", {}, {}};
Orientation BarsAndToasts::landscape_{"landscape", "_Card01", "bar", {}, {}};
Orientation BarsAndToasts::narrow_{"landscape 16:9", "_Card01", "bar", {}, {}};

TEST_F(BarsAndToasts, TheScriptRanThrough) {
  ASSERT_FALSE(replies_.empty());
  ASSERT_FALSE(narrowReplies_.empty());
  for (const auto* run : {&replies_, &narrowReplies_})
    for (const json& r : *run) EXPECT_TRUE(r.value("ok", false)) << r.dump();
  EXPECT_EQ(landscape_.cards.size(), 54u) << "the opening deal shows";
  EXPECT_EQ(narrow_.cards.size(), 54u);
}

// Each row's labels are drawn at one size, and no language needs to shrink
// them to a size a player would notice.
TEST_F(BarsAndToasts, TheLabelsOfARowShareOneFontSizeInEveryLanguage) {
  for (const Orientation* o : {&portrait_, &landscape_, &narrow_}) {
    ASSERT_EQ(o->looks.size(), std::size(kLanguages));
    for (size_t l = 0; l < o->looks.size(); ++l) {
      const Look& look = o->looks[l];
      const std::string where = std::string(o->name) + " " + kLanguages[l];
      for (const auto* row : {&look.topBar, &look.titles}) {
        const int size = row->front().value("fontSize", 0);
        EXPECT_GE(size, 20) << where << ": " << row->front().dump();
        for (const json& label : *row) {
          ExpectFound(label, where);
          EXPECT_EQ(label.value("fontSize", -1), size) << where << ": " << label.dump();
          EXPECT_FALSE(label.value("text", "").empty()) << where << ": " << label.dump();
          EXPECT_LE(label.value("textWidth", 1e9), label.value("width", 0.0) + 0.5) << where << ": " << label.dump();
        }
      }
    }
  }
}

// Toasts stay clear of the bottom bar and the buttons beside it from their
// first frame on, keep to three lines, and in landscape leave the opening
// deal's cards visible.
TEST_F(BarsAndToasts, ToastsNeverMeetTheBarsButtonsOrTheDealInEveryLanguage) {
  for (const Orientation* o : {&portrait_, &landscape_, &narrow_}) {
    for (size_t l = 0; l < o->looks.size(); ++l) {
      const Look& look = o->looks[l];
      const std::string where = std::string(o->name) + " " + kLanguages[l];
      for (const json* j : {&look.task, &look.wand, &look.bar, &look.finish}) ExpectFound(*j, where);
      // The auto-finish button shows only near the end of a game, but where
      // it would show is kept clear too.
      const Box task(look.task), wand(look.wand), bar(look.bar), finish(look.finish);
      for (size_t t = 0; t < look.toasts.size(); ++t) {
        const std::string what = where + " toast \"" + Toasts()[t].key + "\"";
        const json& title = look.toastTitles[t];
        EXPECT_FALSE(title.value("text", "").empty()) << what;
        EXPECT_GE(title.value("lines", 0), 1) << what;
        EXPECT_LE(title.value("lines", 99), 3) << what << ": " << title.dump();
        EXPECT_GE(title.value("fontSize", 0), 24) << what << ": " << title.dump();
        for (const json& panel : look.toasts[t]) {
          ExpectFound(panel, what);
          EXPECT_TRUE(panel.value("visible", false)) << what;
          const Box b(panel);
          EXPECT_FALSE(b.Meets(task)) << what << " covers the Tasks button: " << panel.dump();
          EXPECT_FALSE(b.Meets(wand)) << what << " covers the wand: " << panel.dump();
          EXPECT_FALSE(b.Meets(bar)) << what << " covers the bottom bar: " << panel.dump();
          EXPECT_FALSE(b.Meets(finish)) << what << " covers the auto-finish button: " << panel.dump();
          for (const json& c : o->cards)
            EXPECT_FALSE(b.Meets(Box(c))) << what << " covers card " << c.dump() << ": " << panel.dump();
        }
        // A longer toast keeps its bottom edge and grows upward.
        const Box settled(look.toasts[t].back()), oneLine(look.toasts[0].back());
        EXPECT_NEAR(settled.y1, oneLine.y1, 1.0) << what;
        EXPECT_NEAR((settled.x0 + settled.x1) / 2, (oneLine.x0 + oneLine.x1) / 2, 1.0) << what;
      }
    }
  }
}

// In Arabic the top bar reads from the right: the deal kind first, then
// the score, the moves and the time; the bottom bar and the board stay.
TEST_F(BarsAndToasts, TheArabicTopBarRunsRightToLeft) {
  const size_t en = 0, ar = 7;
  ASSERT_STREQ(kLanguages[ar], "ar");
  for (const Orientation* o : {&portrait_, &landscape_, &narrow_}) {
    for (size_t l : {en, ar}) {
      const std::vector<json>& bar = o->looks[l].topBar;
      std::vector<double> centres;
      for (const json& j : bar) centres.push_back(j.value("x", 0.0) + j.value("width", 0.0) / 2);
      const std::string where = std::string(o->name) + " " + kLanguages[l];
      for (size_t i = 1; i < centres.size(); ++i) {
        if (l == ar)
          EXPECT_LT(centres[i], centres[i - 1]) << where << ": " << bar[i].dump();
        else
          EXPECT_GT(centres[i], centres[i - 1]) << where << ": " << bar[i].dump();
      }
      // The bottom bar keeps its order in both.
      const std::vector<json>& titles = o->looks[l].titles;
      for (size_t i = 1; i < titles.size(); ++i) EXPECT_GT(titles[i].value("x", 0.0), titles[i - 1].value("x", 0.0));
    }
    // Mirrored about the bar's middle: each label's box in Arabic is its
    // English box seen from the other edge.
    const std::vector<json>&enBar = o->looks[en].topBar, &arBar = o->looks[ar].topBar;
    const double width = enBar[0].value("x", 0.0) + arBar[0].value("x", 0.0) + arBar[0].value("width", 0.0);
    EXPECT_GT(width, 700) << o->name;
    for (size_t i = 0; i < enBar.size(); ++i) {
      EXPECT_NEAR(enBar[i].value("x", 0.0) + arBar[i].value("x", 0.0) + arBar[i].value("width", 0.0), width, 1.0)
          << o->name << ": " << arBar[i].dump();
      EXPECT_NEAR(enBar[i].value("y", 0.0), arBar[i].value("y", 0.0), 0.5) << o->name;
    }
  }
}

// In landscape the five buttons use the bar from the Tasks button to the
// wand, evenly.
TEST_F(BarsAndToasts, TheLandscapeButtonsSpreadOverTheBar) {
  for (const Orientation* o : {&landscape_, &narrow_}) {
    const Look& look = o->looks[0];
    const Box task(look.task), wand(look.wand), bar(look.bar);
    std::vector<double> centres;
    for (const json& t : look.titles) {
      const Box b(t);
      centres.push_back((b.x0 + b.x1) / 2);
      EXPECT_GT(b.x0, task.x1) << o->name << ": " << t.dump();
      EXPECT_LT(b.x1, wand.x0) << o->name << ": " << t.dump();
    }
    const double step = (centres.back() - centres.front()) / (centres.size() - 1);
    for (size_t i = 1; i < centres.size(); ++i)
      EXPECT_NEAR(centres[i] - centres[i - 1], step, 1.0) << o->name << " " << i;
    // The row is centred on the bar and takes most of it.
    EXPECT_NEAR((centres.front() + centres.back()) / 2, (bar.x0 + bar.x1) / 2, 1.0) << o->name;
    EXPECT_GT(centres.back() - centres.front(), 0.6 * (bar.x1 - bar.x0)) << o->name;
  }
}

}  // namespace

namespace {

// Rows of buttons in windows read as one set: one size, two lines at most,
// never tiny. The new-game window's four choices (a column in portrait, two
// rows in landscape) and the result window's buttons under the reward.
struct ButtonRow {
  const char* open;    // the message that opens the window
  const char* window;  // its component in this orientation
  bool landscape;
  std::vector<const char*> buttons;
  int smallest;  // the least size any language may need
};

TEST(ButtonRows, ShareOneSizeAndWrapInEveryLanguage) {
  const ButtonRow rows[] = {
      {"OpenCardNewGame", "new_game", false, {"btn1", "btn2", "btn4", "btn3"}, 24},
      {"OpenCardNewGame", "_new_game", true, {"btn1", "btn2", "btn4", "btn3"}, 24},
      {"OpenResultWnd", "ResultWnd", false, {"rank", "goShop"}, 20},
      {"OpenResultWnd", "_ResultWnd", true, {"rank", "goShop", "close"}, 20},
  };
  for (const ButtonRow& row : rows) {
    std::vector<std::string> lines = {"prefs set AutoFirst 1", "prefs set _LockScreen 0", "wait 7"};
    if (row.landscape) lines.insert(lines.end(), {"resize 2340x1080", "wait 1"});
    lines.insert(lines.end(), {std::string("send ") + row.open, "wait 1"});
    for (const char* lang : kLanguages) {
      lines.insert(lines.end(), {std::string("lang ") + lang, "frames 2"});
      for (const char* b : row.buttons)
        lines.push_back(std::string("find ") + row.window + "/_BtmPanel/" + b + "/title");
    }
    const auto replies = gametest::RunScript(lines, "--size 1080x2340 --seed 7 --draw lazy");
    const std::vector<json> finds = gametest::Of(replies, "find");
    ASSERT_EQ(finds.size(), std::size(kLanguages) * row.buttons.size()) << row.window;
    for (size_t l = 0; l < std::size(kLanguages); ++l) {
      const std::string where = std::string(row.window) + " " + kLanguages[l];
      const json* first = &finds[l * row.buttons.size()];
      const int size = first->value("fontSize", 0);
      EXPECT_GE(size, row.smallest) << where << ": " << first->dump();
      for (size_t i = 0; i < row.buttons.size(); ++i) {
        const json& t = first[i];
        EXPECT_TRUE(t.value("visible", false)) << where << ": " << t.dump();
        EXPECT_EQ(t.value("fontSize", -1), size) << where << ": " << t.dump();
        EXPECT_GE(t.value("lines", 0), 1) << where << ": " << t.dump();
        EXPECT_LE(t.value("lines", 99), 2) << where << ": " << t.dump();
        EXPECT_LE(t.value("textWidth", 1e9), t.value("width", 0.0) + 0.5) << where << ": " << t.dump();
      }
    }
  }
}

}  // namespace
