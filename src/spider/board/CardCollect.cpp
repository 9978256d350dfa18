/*
 * Shows the collected runs, one card for each filled pile. Bind looks up the eight places in the
 * window, and Refresh reads the piles and fills the places from the left.
 */
#include "spider/board/CardCollect.h"

#include <string>

#include "gui/Component.h"
#include "gui/Controller.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/rules/CardCore01.h"

void CardCollect::Bind(gui::Component* wnd) {
  gui::Object* root = wnd ? wnd->GetChild("_Collect") : nullptr;
  gui::Component* area = root ? root->AsComponent() : nullptr;
  for (int j = 0; j < 8; ++j) {
    gui::Object* place = area ? area->GetChild("c" + std::to_string(j)) : nullptr;
    // A missing place is kept as null and skipped by Refresh; binding a null window clears all
    // eight.
    _Collects[j] = place ? place->AsComponent() : nullptr;
  }
}

void CardCollect::Refresh() {
  _Data.clear();
  if (CardCore01::_Cards)
    for (int p = 0; p < CardArea::CollectPiles; ++p) {
      const Cards01::List& pile = CardCore01::Get(CardArea::Collect, p);
      // Empty piles are left out, so filled piles 0 and 3 appear at c0 and c1.
      if (!pile.empty()) _Data.push_back(pile.front()->_id);
    }
  for (int j = 0; j < 8; ++j) {
    gui::Component* place = _Collects[j];
    if (!place) continue;
    // Without a card set _Data stays empty and every bound place is hidden.
    const bool shown = j < static_cast<int>(_Data.size());
    place->SetVisible(shown);
    if (!shown) continue;
    gui::Object* card = place->GetChild("card");
    if (auto* button = card ? card->AsComponent() : nullptr) {
      if (auto* status = button->GetController("status")) status->SetSelectedIndex(1);
      ThemeCtrl::SetCard(button, _Data[static_cast<size_t>(j)]);
    }
  }
}
