#pragma once
// Drag and drop with an agent: a picture that follows one finger above
// everything (sorting order INT32_MAX on the root). When the finger lifts,
// the agent leaves the root and the drop goes to the object under the finger,
// or the first of its parents, that listens for EventType::Drop; its event's
// Data() holds the payload given to Start.
#include <any>
#include <functional>

#include "gui/Object.h"

namespace gui {

class DragDrop {
 public:
  static DragDrop& Get();

  // Starts carrying `agent` (attached to the root, not touchable) with the
  // finger `touchId`; `grab` is the point of the agent under the finger, in
  // the agent's own units. Refused (false) while another drag runs.
  bool Start(ObjectPtr agent, Vec2 grab, std::any payload, int touchId);
  // Ends the drag without a drop (the agent leaves the root).
  void Cancel();
  bool IsDragging() const { return agent_ != nullptr; }
  Object* Agent() const { return agent_.get(); }
  int TouchId() const { return touchId_; }
  // Called when no object took the drop (released over nothing listening).
  void SetOnNoTarget(std::function<void(const std::any& payload)> cb) { onNoTarget_ = std::move(cb); }

  // Driven by the root.
  void OnTouchMove(int touchId, Vec2 rootPos);
  void OnTouchEnd(int touchId, Vec2 rootPos);

 private:
  ObjectPtr agent_;
  Vec2 grab_;
  std::any payload_;
  int touchId_ = -1;
  std::function<void(const std::any&)> onNoTarget_;
};

}  // namespace gui
