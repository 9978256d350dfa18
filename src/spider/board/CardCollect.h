#pragma once
// The collected runs: one king per completed run, packed from place 0.
#include <array>
#include <vector>

namespace gui {
class Component;
}

class CardCollect {
 public:
  void Bind(gui::Component* wnd);
  void Refresh();

  std::vector<int> _Data;  // kings of the non-empty piles, in pile order
  std::array<gui::Component*, 8> _Collects{};
};
