/*
 * Carries one object under one finger and offers its payload to what lies beneath on release.
 * Start fills the shared state, moves reposition the agent, and a release or Cancel clears it;
 * other fingers are ignored.
 */
#include "gui/DragDrop.h"

#include <climits>

#include "gui/Root.h"

namespace gui {

DragDrop& DragDrop::Get() {
  static DragDrop d;
  return d;
}

namespace {
// Moves the agent by the gap between its grab point and the finger: (10, 10) to (15, 30) adds (5,
// 20).
void PlaceUnder(Object& agent, Vec2 grab, Vec2 finger) {
  const Vec2 at = agent.LocalToRoot(grab);
  agent.SetPosition(agent.Position() + (finger - at));
}
}  // namespace

bool DragDrop::Start(ObjectPtr agent, Vec2 grab, std::any payload, int touchId) {
  if (!agent || agent_) return false;
  agent_ = agent;
  grab_ = grab;
  payload_ = std::move(payload);
  touchId_ = touchId;
  Root& root = Root::Get();
  agent_->SetTouchable(false);
  agent_->SetSortingOrder(INT_MAX);
  agent_->SetVisible(true);
  root.AddChild(agent_);
  // With no finger down the grab point is its own target, so the agent stays put.
  const Vec2 finger = root.FingersDown() > 0 ? root.TouchPosition(touchId) : agent_->LocalToRoot(grab);
  PlaceUnder(*agent_, grab_, finger);
  return true;
}

void DragDrop::Cancel() {
  if (!agent_) return;
  agent_->RemoveFromParent();
  agent_.reset();
  payload_.reset();
  touchId_ = -1;
}

void DragDrop::OnTouchMove(int touchId, Vec2 pos) {
  if (!agent_ || touchId != touchId_) return;
  PlaceUnder(*agent_, grab_, pos);
}

void DragDrop::OnTouchEnd(int touchId, Vec2 pos) {
  if (!agent_ || touchId != touchId_) return;
  // The drag state is emptied before any callback, so a drop listener can start another drag.
  ObjectPtr agent = std::move(agent_);
  std::any payload = std::move(payload_);
  agent_.reset();
  touchId_ = -1;
  agent->RemoveFromParent();
  Root& root = Root::Get();
  Object* hit = root.ObjectAt(pos);
  Object* start = hit ? hit : &root;
  for (Object* o = start; o; o = o->Parent()) {
    if (o->HasListener(EventType::Drop)) {
      // Holds the receiver alive while its listeners run.
      auto keep = o->weak_from_this().lock();
      EventContext ctx(EventType::Drop, start, pos, touchId, payload);
      o->Emit(ctx);
      return;
    }
  }
  if (onNoTarget_) onNoTarget_(payload);
}

}  // namespace gui
