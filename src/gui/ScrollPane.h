#pragma once
// Scrolling of a component whose overflow is Scroll: the finger drags the
// children (with a drag threshold, so taps still reach buttons), a flick
// keeps them gliding, the edges hold them back. In page mode the pane stops
// on whole pages of the view's size (the rules guide).
#include "gui/Types.h"

namespace gui {

class Component;

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollPane {
 public:
  explicit ScrollPane(Component* owner);

  ScrollDirection Direction() const { return dir_; }
  void SetDirection(ScrollDirection d) { dir_ = d; }
  bool PageMode() const { return pageMode_; }
  void SetPageMode(bool p) { pageMode_ = p; }
  void SetBounce(bool b) { bounce_ = b; }

  // The scroll position: how far the content is moved up/left (>= 0).
  float PosX() const { return pos_.x; }
  float PosY() const { return pos_.y; }
  void SetPosX(float x, bool animated = false);
  void SetPosY(float y, bool animated = false);
  float PercX() const;
  float PercY() const;
  // Content size (the children's bounds) and view size (the owner's size).
  Vec2 ContentSize() const { return content_; }
  Vec2 ViewSize() const;
  void SetContentSize(Vec2 s);
  float MaxX() const;
  float MaxY() const;

  int CurrentPageX() const;
  int CurrentPageY() const;
  void SetCurrentPageX(int page, bool animated = false);
  void SetCurrentPageY(int page, bool animated = false);
  int PageCountX() const;
  int PageCountY() const;
  // Scrolls so that the rectangle (in the owner's content coordinates) shows.
  void ScrollToView(Rect r, bool animated = false);
  bool IsDragging() const { return dragging_; }
  bool IsMoving() const;

  // Driven by the root's touch handling and frame advance.
  void OnTouchBegin(Vec2 rootPos);
  // True when the move turned into scrolling (the touch's click is cancelled).
  bool OnTouchMove(Vec2 rootPos);
  void OnTouchEnd();
  void Advance(double dt);
  Vec2 Offset() const { return pos_; }

 private:
  void Clamp();
  void Snap();
  void Moved();

  Component* owner_;
  ScrollDirection dir_ = ScrollDirection::Vertical;
  bool pageMode_ = false;
  bool bounce_ = true;
  Vec2 pos_;
  Vec2 content_;
  Vec2 touchStart_, posAtTouch_, lastTouch_;
  Vec2 velocity_;
  double lastMoveTime_ = 0;
  bool touching_ = false, dragging_ = false;
  bool animating_ = false;
  Vec2 animFrom_, animTo_;
  double animTime_ = 0, animDuration_ = 0;
};

}  // namespace gui
