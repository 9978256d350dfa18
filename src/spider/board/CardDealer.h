#pragma once
// The stock: up to five face-down piles of ten, the top one glowing while a
// hint points at it; a tap deals a row.
#include <array>

namespace gui {
class Component;
class Object;
}  // namespace gui

class CardDealer {
 public:
  void Bind(gui::Component* wnd);
  void Refresh();
  // Pile i is shown for a stock of `stockSize` cards.
  static bool PileVisible(int pile, int stockSize) { return pile < stockSize / 10; }
  // A tap on the stock: cancel any hint and deal.
  static void OnClick();

  gui::Component* _Wnd = nullptr;
  gui::Component* _Root = nullptr;
  std::array<gui::Component*, 5> _Dealer{};
  bool _ShowEffect = false;
};
