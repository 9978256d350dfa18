#pragma once
// The board's views hear touches but do not decide what a gesture means:
// they pass it on through these handlers, which the input room installs when
// a board is set up. With none installed (a board drawn for a picture) a
// touch does nothing.

#include <functional>

namespace gui {
class EventContext;
}
class GameCard;

struct BoardGestures {
  using CardGesture = std::function<void(GameCard*, gui::EventContext&)>;
  using ColumnDrop = std::function<void(int column, gui::EventContext&)>;

  static inline CardGesture OnClick;
  static inline CardGesture OnDragStart;
  static inline ColumnDrop OnDrop;
};
