#pragma once
// The ten columns of one game window.
#include <array>
#include <memory>

#include "spider/board/SingleArray.h"

namespace gui {
class Component;
}

class CardArray {
 public:
  CardArray();

  // Bind to the window's "_DeskTop" (after building or turning the window)
  // and listen there for drops.
  void Bind(gui::Component* wnd);

  // A new game's deal-in: status pass, no card shown, the columns start
  // 0.05 s apart and their cards fly in; 1.2 s after the start every column
  // is refreshed (the bottom cards turn up).
  void DealIn();
  // Where the deal-in's cards fly: a layer over the columns whose top edge
  // is the top bar's bottom, so a card coming from above the screen slides
  // out from under the bar instead of crossing the score. Its inner
  // component (returned) has the place and scale of "_DeskTop", so a card
  // keeps its column coordinates while it flies. Made on first use, kept
  // with the window's component; nullptr when the layout has no top bar.
  gui::Component* DealLayer();
  // After a stock deal: every column shows all but its new bottom card.
  void Dealer();
  // Every column with turning.
  void RefreshAll();
  // One column with turning; -1 means all.
  void Refresh(int column);
  // One column's status pass and layout, without turning.
  void OnlyRefresh(int column);
  // Column shows only the cards above `id`.
  void StartTween(int column, int id);
  // The hint glow: on = glow the run from `id` in `column`; off = no glow anywhere.
  void _Tishi(int column, int id, bool on);
  // The column whose anchor is nearest to a root point (x only).
  int ColumnAt(float rootX) const;

  gui::Component* _Wnd = nullptr;
  unsigned _DealInRun = 0;  // the latest deal-in
  gui::Component* _TopCom = nullptr;
  std::array<std::unique_ptr<SingleArray>, 10> _Array;
};
