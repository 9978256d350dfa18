#pragma once
// Events and listeners. Touch events bubble from the object under the finger
// up through its parents until a listener calls StopPropagation().
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "gui/Types.h"

namespace gui {

class Object;

enum class EventType {
  TouchBegin,  // finger down on the object (bubbles)
  TouchMove,   // finger moved; sent to the object that got TouchBegin (bubbles)
  TouchEnd,    // finger up; sent to the object that got TouchBegin (bubbles)
  Click,       // down and up on the same object without moving past the click threshold (bubbles)
  DragStart,   // a draggable object moved past the drag threshold; PreventDefault() cancels the drag
  DragMove,    // a dragged object followed the finger
  DragEnd,     // the finger of a drag lifted
  Drop,        // a DragDrop agent was released over this object (or a child); data() holds the payload
  Changed,     // a button's selection, a controller's page, a list selection changed (does not bubble)
  ClickItem,   // a list item was clicked; data() holds the item's Object*
  Scroll,      // a scroll pane moved
  ScrollEnd,   // a scroll pane came to rest
  Count
};

class EventContext {
 public:
  EventType Type() const { return type_; }
  // The object whose listener is running now.
  Object* Sender() const { return sender_; }
  // The object the event started on (the deepest touchable object for touches).
  Object* Initiator() const { return initiator_; }
  // Position in root units and the finger (0 for the mouse).
  Vec2 Position() const { return position_; }
  int TouchId() const { return touchId_; }
  const std::any& Data() const { return data_; }

  void StopPropagation() { stopped_ = true; }
  bool IsStopped() const { return stopped_; }
  // For DragStart: cancel the toolkit's own drag of the object.
  void PreventDefault() { prevented_ = true; }
  bool IsDefaultPrevented() const { return prevented_; }

  EventContext(EventType type, Object* initiator, Vec2 pos = {}, int touchId = -1, std::any data = {})
      : type_(type), initiator_(initiator), position_(pos), touchId_(touchId), data_(std::move(data)) {}
  void SetSender(Object* o) { sender_ = o; }

 private:
  EventType type_;
  Object* sender_ = nullptr;
  Object* initiator_ = nullptr;
  Vec2 position_;
  int touchId_ = -1;
  std::any data_;
  bool stopped_ = false;
  bool prevented_ = false;
};

using EventCallback = std::function<void(EventContext&)>;

}  // namespace gui
