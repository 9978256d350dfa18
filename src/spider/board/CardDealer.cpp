/*
 * Paints the stock from the size of CardCore01's Deal list and turns a tap on it into a deal. Bind
 * finds the five piles in a window and has to run before Refresh, which skips piles it has no
 * component for. No count is stored here, so Refresh must follow each change of the stock.
 */
#include "spider/board/CardDealer.h"

#include "spider/rules/Clips.h"
#include "spider/rules/SpiderBus.h"

#include <string>

#include "gui/Component.h"
#include "gui/Controller.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/PromptTool.h"

void CardDealer::Bind(gui::Component* wnd) {
  _Wnd = wnd;
  gui::Object* root = wnd ? wnd->GetChild("_Dealer") : nullptr;
  _Root = root ? root->AsComponent() : nullptr;
  for (int i = 0; i < 5; ++i) {
    gui::Object* pile = _Root ? _Root->GetChild("n" + std::to_string(i)) : nullptr;
    _Dealer[i] = pile ? pile->AsComponent() : nullptr;
  }
  if (_Root) {
    // Clears earlier click handlers, so binding the same window twice doesn't deal twice per tap.
    _Root->OffAll(gui::EventType::Click);
    _Root->OnClick([](gui::EventContext& ctx) {
      // The window's own click (which would cancel a hint) is skipped, so
      // the click sound every element of a window makes is played here.
      ctx.StopPropagation();
      SpiderBus::Sound(Clip::kButton);
      OnClick();
    });
  }
}

void CardDealer::OnClick() {
  if (!CardCore01::_Cards || CardCore01::Get(CardArea::Deal, 0).empty()) return;
  PromptTool::Break();
  CardCore01::Dealer();
}

void CardDealer::Refresh() {
  const int size = CardCore01::_Cards ? static_cast<int>(CardCore01::Get(CardArea::Deal, 0).size()) : 0;
  for (int i = 0; i < 5; ++i) {
    gui::Component* pile = _Dealer[i];
    if (!pile) continue;
    const bool visible = PileVisible(i, size);
    pile->SetVisible(visible);
    if (visible) {
      ThemeCtrl::SetCard(pile, -1);
      if (auto* status = pile->GetController("status")) status->SetSelectedIndex(0);
    }
    // With 30 cards, piles 0 to 2 show and pile 2 alone can glow, as 2 + 1 == 30 / 10.
    if (gui::Object* effect = pile->GetChild("effect")) effect->SetVisible(_ShowEffect && i + 1 == size / 10);
  }
}
