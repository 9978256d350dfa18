#pragma once
// The root of the object tree. It scales the 720 x 1280 reference layout to
// the screen (match width or height: the smaller of the two ratios, the
// reference turned sideways in landscape), turns the host's touches into
// toolkit events, advances tweens once a frame and draws the tree through the
// host's renderer, but only in frames where something changed.
#include <functional>
#include <memory>

#include "gui/Component.h"

struct SDL_Renderer;

namespace gui {

class Root : public Component {
 public:
  static constexpr float kReferenceWidth = 720;
  static constexpr float kReferenceHeight = 1280;

  // The one root. Init() hooks it into the host (render hook, touches,
  // screen changes, automation commands); it is safe to call twice.
  static Root& Get();
  static void Init();
  // Drops every child and stops hooks (tests; program end).
  static void Shutdown();
  static bool Initialized();

  // Pixels per root unit.
  float ContentScale() const { return scale_; }
  // Root size in root units (Width() and Height() of the object).
  // Recomputes the scale from the screen (called on screen changes).
  void ApplyScreenSize(int pixelWidth, int pixelHeight);
  Vec2 ScreenToRoot(Vec2 pixels) const { return {pixels.x / scale_, pixels.y / scale_}; }
  Vec2 RootToScreen(Vec2 units) const { return {units.x * scale_, units.y * scale_}; }

  // Deepest touchable object at a root point (nullptr when only the bare root).
  Object* ObjectAt(Vec2 rootPos);
  // Fingers currently down and where they are (root units).
  int FingersDown() const;
  Vec2 TouchPosition(int touchId) const;
  // The object that received TouchBegin for the finger (nullptr if none).
  Object* TouchTarget(int touchId) const;
  // Cancels the click of a finger (a scroll or a drag took it over).
  void CancelClick(int touchId);

  // Feed one touch in pixels (what the host subscription calls).
  void HandleTouch(int finger, int phase, float px, float py);

  // One frame: advance by dt seconds (tweens, transitions, scrolling,
  // particles, drags), then draw if anything changed.
  void Frame(double dt, SDL_Renderer* renderer);
  // Draws now whatever the state (screenshots).
  void Render(SDL_Renderer* renderer);
  // Something visible changed: the next frame draws.
  static void MarkDirty();
  static bool IsDirty();
  // Frames that actually drew (tests of the idle behaviour).
  long FramesDrawn() const { return framesDrawn_; }
  // How many of the last frame's first commands are drawn from the kept
  // layer of what rests (0: none, every changed rectangle is drawn whole).
  size_t RestingCommands() const;
  // Background cleared before drawing.
  void SetBackground(Color c) {
    background_ = c;
    MarkDirty();
  }

  // Thresholds in root units.
  static float ClickThreshold;  // a touch that moved more is no click
  static float DragThreshold;   // a draggable object starts its drag beyond this

  // Objects being dragged by a finger (Object::StartDrag).
  void BeginObjectDrag(Object* o, int touchId);
  void EndObjectDrag(Object* o);
  Object* DraggedBy(int touchId) const;
  bool IsObjectDragged(const Object* o) const;

  Root();
  ~Root() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float scale_ = 1;
  long framesDrawn_ = 0;
  Color background_ = {0, 0, 0, 255};
  static bool dirty_;
};

}  // namespace gui
