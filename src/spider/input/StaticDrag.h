#pragma once
// The one drag agent: a "Drag" button of package "Card" named
// "DragDropAgent" that shows the run under the finger. It is created on
// first use and reused for every drag; a drag is in progress while it has a
// parent.
#include <memory>
#include <vector>

#include "core/Vec2.h"

namespace gui {
class Component;
class Object;
}  // namespace gui
class CardInfo01;

class StaticDrag {
 public:
  static StaticDrag& Inst();

  // Carry the agent with finger `touchId`: (x, y) is where the finger holds
  // the card, in the card's own units (100 x 150); the agent is scaled by the
  // card scale, so the run stays where it was under the finger. False when
  // another drag is in progress.
  bool StartDrag(gui::Object* source, float x, float y, int touchId);
  // The ids the agent shows, top first.
  void SetValue(const std::vector<int>& ids);
  bool Dragging() const;
  // Ends a drag without a drop (a new board, tests).
  void Cancel();

  std::shared_ptr<gui::Component> _agent;
  std::vector<gui::Component*> _ButtonArray;
  std::vector<int> _data;
  CardInfo01* _sourceData = nullptr;
  gui::Object* _source = nullptr;
  Vec2 _TouchPos;

 private:
  void Build();
};
