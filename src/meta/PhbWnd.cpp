/*
 * Draws one row per board by matching the stored scores to the identifiers given at construction.
 * SetScores keeps the new list and, if the window exists, redraws through ChangeLge, which writes
 * the scores along with the translated texts.
 */
#include "meta/PhbWnd.h"

#include <array>

#include "data/MText.h"
#include "gui/Component.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "PhbWnd",
    .landscape = true,
    .children = {"_BtmPanel/title", "_BtmPanel/_CloseBtn", "_BtmPanel/row0/name", "_BtmPanel/row0/score",
                 "_BtmPanel/row0/caption", "_BtmPanel/row1/name", "_BtmPanel/row1/score", "_BtmPanel/row1/caption",
                 "_BtmPanel/row2/name", "_BtmPanel/row2/score", "_BtmPanel/row2/caption"},
    .kinds = {{"_BtmPanel/row0/score", "text"}, {"_BtmPanel/row1/score", "text"}, {"_BtmPanel/row2/score", "text"}},
}};

// The boards in the order the rows show them, by their suit count.
const std::array<const char*, 3> kNames = {"单色", "双色", "四色"};
}  // namespace

const gui::DeclaredLookups& PhbWnd::Lookups() const { return kLookups; }

void PhbWnd::SetScores(std::vector<sdk::BoardScore> scores) {
  _Scores = std::move(scores);
  if (_Exist()) ChangeLge();
}

void PhbWnd::ChangeLge() {
  if (!_BtmPanel) return;
  SetTitle(MutilLge::Translate("排行榜"));
  // Row i joins the child "row" + i, the name kNames[i] and the board _Boards[i], so the three
  // orders must agree. For i = 1 these are row1, the two-suit name and the second identifier.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    auto* row = _BtmPanel->GetChild("row" + std::to_string(i));
    if (!row || !row->AsComponent()) continue;
    auto* c = row->AsComponent();
    if (auto* name = c->GetChild("name")) MText(name, kNames[i]);
    if (auto* caption = c->GetChild("caption")) MText(caption, "总分");
    // Stays null when the board has no entry, which shows the "no score yet" text, while a best of
    // 0 is shown as 0. If a board occurs twice in the list, the later entry wins.
    const sdk::BoardScore* found = nullptr;
    if (i < _Boards.size())
      for (const auto& s : _Scores)
        if (s.board == _Boards[i]) found = &s;
    if (auto* score = c->GetChild("score")) {
      if (found)
        MText(score, std::to_string(found->best));
      else
        MText(score, "暂无成绩");
    }
  }
}
