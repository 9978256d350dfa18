/*
 * Fills the statistics window from the three stored game records, one panel per number of suits. A
 * small panel table drives both the list of declared child paths and the filling, and Figures
 * turns a record into strings in the order of kLabels. The tables are matched by position, so they
 * must be changed together.
 */
#include "spider_windows/CardScoreWnd.h"

#include "data/MText.h"
#include "gui/Component.h"
#include "spider/rules/CardStep.h"
#include "spider/rules/PlayerPrefsGame.h"

namespace {
// Child name of the panel, child name of its heading, and the heading's text.
struct Panel {
  const char* name;
  const char* heading;
  const char* text;
};
// The order must match the records array in ChangeLge: one, two, then four suits, although the
// second panel is named pice3.
constexpr Panel kPanels[] = {
    {"pice1", "one_pice", "单色"}, {"pice3", "two_pice", "双色"}, {"pice4", "four_pice", "四色"}};

// Builds paths such as _BtmPanel/scroller/pice1/win/head. Each panel gives 19: its heading plus a
// head and a title for nine labels.
std::vector<std::string> PanelChildren() {
  std::vector<std::string> out;
  for (const Panel& p : kPanels) {
    const std::string base = std::string("_BtmPanel/scroller/") + p.name + "/";
    out.push_back(base + p.heading);
    for (const char* label : CardScoreWnd::kLabels) {
      out.push_back(base + label + "/head");
      out.push_back(base + label + "/title");
    }
  }
  out.push_back("_BtmPanel/title");
  out.push_back("_BtmPanel/_CloseBtn");
  return out;
}

const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "ScoreWnd",
    .landscape = true,
    .children = PanelChildren(),
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/title", "text"}},
}};
}  // namespace

const gui::DeclaredLookups& CardScoreWnd::Lookups() const { return kLookups; }

std::array<std::string, 9> CardScoreWnd::Figures(const GameData& d) {
  const int wins = std::max(d._WinNuber, 0);
  std::string win = "0";
  // With no games played the text stays a plain 0. Three wins at a rate of 75 read "3( 75% )".
  if (d._GameNumber > 0) win = std::to_string(wins) + "( " + std::to_string(d.WinRate()) + "% )";
  return {win,
          std::to_string(d.Losses()),
          CardStep::_STime(d._MinTime),
          CardStep::_STime(d._MaxTime),
          CardStep::_STime(d.AverageTime()),
          std::to_string(d._MinStep),
          std::to_string(d._MaxStep),
          std::to_string(d._NullBackStep),
          std::to_string(d._HighScroe)};
}

void CardScoreWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("统计！"));
  const GameData* records[] = {&PlayerPrefsGame::_Ds1, &PlayerPrefsGame::_Ds2, &PlayerPrefsGame::_Ds4};
  for (size_t i = 0; i < std::size(kPanels); ++i) {
    auto* panel = _Wnd->GetChildByPath(std::string("_BtmPanel/scroller/") + kPanels[i].name);
    auto* comp = panel ? panel->AsComponent() : nullptr;
    // A missing panel is skipped and the others are still filled.
    if (!comp) continue;
    MText(comp->GetChild(kPanels[i].heading), kPanels[i].text);
    const auto values = Figures(*records[i]);
    for (size_t k = 0; k < kLabels.size(); ++k) {
      auto* label = comp->GetChild(kLabels[k]);
      auto* lc = label ? label->AsComponent() : nullptr;
      if (!lc) continue;
      MText(lc->GetChild("head"), kHeads[k]);
      SetElementText(lc->GetChild("title"), values[k]);
    }
  }
}
