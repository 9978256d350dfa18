/*
 * Finger input becomes a scroll position, and changes of it reach the owner as Scroll events. A
 * touch freezes the pane; past the drag threshold the position follows the finger, and on release
 * either a page animation starts or the last speed is left for Advance to glide on. Advance does
 * nothing while a finger is down, and lets an animation finish before any glide. A drag or glide
 * may take the position outside 0..MaxX and 0..MaxY; Advance then animates it back.
 */
#include "gui/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "gui/Component.h"
#include "gui/Root.h"

namespace gui {

namespace {
// Fast start, slow finish: t = 0.5 already gives 0.875.
float Ease(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }
}  // namespace

ScrollPane::ScrollPane(Component* owner) : owner_(owner) {}

Vec2 ScrollPane::ViewSize() const { return owner_->Size(); }

void ScrollPane::SetContentSize(Vec2 s) {
  content_ = s;
  Clamp();
}

// Hidden children do not count, and the range is measured anew at each call, so it follows
// children that move or resize. It is never negative, which the std::clamp calls on 0..MaxX() rely
// on.
float ScrollPane::MaxX() const {
  Vec2 c = content_;
  for (const auto& ch : owner_->Children())
    if (ch->Visible()) c.x = std::max(c.x, ch->X() + ch->Width());
  return std::max(0.0f, c.x - owner_->Width());
}

float ScrollPane::MaxY() const {
  Vec2 c = content_;
  for (const auto& ch : owner_->Children())
    if (ch->Visible()) c.y = std::max(c.y, ch->Y() + ch->Height());
  return std::max(0.0f, c.y - owner_->Height());
}

float ScrollPane::PercX() const { return MaxX() > 0 ? pos_.x / MaxX() : 0; }
float ScrollPane::PercY() const { return MaxY() > 0 ? pos_.y / MaxY() : 0; }

void ScrollPane::SetPosX(float x, bool animated) {
  x = std::clamp(x, 0.0f, MaxX());
  if (animated) {
    animating_ = true;
    animFrom_ = pos_;
    animTo_ = {x, pos_.y};
    animTime_ = 0;
    animDuration_ = 0.3;
    return;
  }
  // A running animation would overwrite the new position at the next Advance.
  animating_ = false;
  pos_.x = x;
  Moved();
}

void ScrollPane::SetPosY(float y, bool animated) {
  y = std::clamp(y, 0.0f, MaxY());
  if (animated) {
    animating_ = true;
    animFrom_ = pos_;
    animTo_ = {pos_.x, y};
    animTime_ = 0;
    animDuration_ = 0.3;
    return;
  }
  animating_ = false;
  pos_.y = y;
  Moved();
}

// The 0.001 keeps a rounding error from adding a page: 2.0004 view widths count as 2 pages, 2.5 as
// 3.
int ScrollPane::PageCountX() const {
  const float w = owner_->Width();
  return w > 0 ? static_cast<int>(std::ceil((MaxX() + w) / w - 0.001f)) : 1;
}
int ScrollPane::PageCountY() const {
  const float h = owner_->Height();
  return h > 0 ? static_cast<int>(std::ceil((MaxY() + h) / h - 0.001f)) : 1;
}
int ScrollPane::CurrentPageX() const {
  const float w = owner_->Width();
  return w > 0 ? static_cast<int>(std::lround(pos_.x / w)) : 0;
}
int ScrollPane::CurrentPageY() const {
  const float h = owner_->Height();
  return h > 0 ? static_cast<int>(std::lround(pos_.y / h)) : 0;
}
void ScrollPane::SetCurrentPageX(int page, bool animated) { SetPosX(page * owner_->Width(), animated); }
void ScrollPane::SetCurrentPageY(int page, bool animated) { SetPosY(page * owner_->Height(), animated); }

// Moves no further than needed: with a view of 100 at position 0, a rectangle from 120 to 150
// scrolls to 50.
void ScrollPane::ScrollToView(Rect r, bool animated) {
  const Vec2 v = ViewSize();
  float x = pos_.x, y = pos_.y;
  if (r.y < y)
    y = r.y;
  else if (r.Bottom() > y + v.y)
    y = r.Bottom() - v.y;
  if (r.x < x)
    x = r.x;
  else if (r.Right() > x + v.x)
    x = r.Right() - v.x;
  if (dir_ != ScrollDirection::Horizontal) SetPosY(y, animated);
  if (dir_ != ScrollDirection::Vertical) SetPosX(x, animated);
}

bool ScrollPane::IsMoving() const {
  return animating_ || dragging_ || std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1;
}

void ScrollPane::OnTouchBegin(Vec2 p) {
  touching_ = true;
  dragging_ = false;
  animating_ = false;
  velocity_ = {};
  touchStart_ = lastTouch_ = p;
  posAtTouch_ = pos_;
  lastMoveTime_ = engine::Time::SinceStart();
}

bool ScrollPane::OnTouchMove(Vec2 p) {
  if (!touching_) return false;
  const Vec2 d = p - touchStart_;
  const bool h = dir_ != ScrollDirection::Vertical, v = dir_ != ScrollDirection::Horizontal;
  if (!dragging_) {
    const float along = (h ? std::fabs(d.x) : 0) + (v ? std::fabs(d.y) : 0);
    if (along < Root::DragThreshold) return false;
    dragging_ = true;
  }
  const double now = engine::Time::SinceStart();
  // Two moves with the same time stamp would otherwise divide by zero.
  const double dt = std::max(1e-3, now - lastMoveTime_);
  const Vec2 step = p - lastTouch_;
  // Negated because the position grows as the finger moves up or left.
  velocity_ = {h ? float(-step.x / dt) : 0, v ? float(-step.y / dt) : 0};
  lastTouch_ = p;
  lastMoveTime_ = now;
  // Worked out from the touch's start, not from the last position, so the halving past an edge is
  // not applied again to a position already halved.
  Vec2 np = posAtTouch_;
  if (h) np.x -= d.x;
  if (v) np.y -= d.y;
  // Past the edges the content follows at half the finger's pace.
  const auto soft = [this](float x, float mx) {
    if (x < 0) return bounce_ ? x / 2 : 0.0f;
    if (x > mx) return bounce_ ? mx + (x - mx) / 2 : mx;
    return x;
  };
  // With a maximum of 300, -40 becomes -20 and 340 becomes 320; without bounce they become 0 and
  // 300.
  pos_ = {soft(np.x, MaxX()), soft(np.y, MaxY())};
  Moved();
  return true;
}

void ScrollPane::OnTouchEnd() {
  if (!touching_) return;
  touching_ = false;
  if (!dragging_) return;
  dragging_ = false;
  if (pageMode_) {
    // A flick turns one page; otherwise the nearest page.
    const float w = owner_->Width(), hgt = owner_->Height();
    float tx = pos_.x, ty = pos_.y;
    if (dir_ != ScrollDirection::Vertical && w > 0) {
      // Counts from the page where the touch began, so one drag turns one page at most. With w =
      // 100 and a start at 100, a release at 125 is past the limit of 20 and heads for page 2,
      // position 200.
      int page = static_cast<int>(std::lround(posAtTouch_.x / w));
      if (pos_.x - posAtTouch_.x > w * 0.2f || velocity_.x > 600)
        ++page;
      else if (posAtTouch_.x - pos_.x > w * 0.2f || velocity_.x < -600)
        --page;
      tx = page * w;
    }
    if (dir_ != ScrollDirection::Horizontal && hgt > 0) {
      int page = static_cast<int>(std::lround(posAtTouch_.y / hgt));
      if (pos_.y - posAtTouch_.y > hgt * 0.2f || velocity_.y > 600)
        ++page;
      else if (posAtTouch_.y - pos_.y > hgt * 0.2f || velocity_.y < -600)
        --page;
      ty = page * hgt;
    }
    // Leftover speed would start a glide once the animation ends.
    velocity_ = {};
    animating_ = true;
    animFrom_ = pos_;
    animTo_ = {std::clamp(tx, 0.0f, MaxX()), std::clamp(ty, 0.0f, MaxY())};
    animTime_ = 0;
    animDuration_ = 0.3;
  }
}

void ScrollPane::Advance(double dt) {
  if (touching_) return;
  if (animating_) {
    animTime_ += dt;
    const float t = animDuration_ > 0 ? static_cast<float>(std::min(1.0, animTime_ / animDuration_)) : 1;
    const float e = Ease(t);
    pos_ = {animFrom_.x + (animTo_.x - animFrom_.x) * e, animFrom_.y + (animTo_.y - animFrom_.y) * e};
    Moved();
    if (t >= 1) {
      // Cleared before the event, so that an animation started by a handler survives.
      animating_ = false;
      EventContext end(EventType::ScrollEnd, owner_);
      owner_->Emit(end);
    }
    return;
  }
  const bool gliding = std::fabs(velocity_.x) > 1 || std::fabs(velocity_.y) > 1;
  const bool outside = pos_.x < 0 || pos_.y < 0 || pos_.x > MaxX() || pos_.y > MaxY();
  if (!gliding && !outside) return;
  if (gliding) {
    pos_ = pos_ + velocity_ * static_cast<float>(dt);
    // The power makes the slowdown independent of the frame rate: two steps of dt / 2 slow it as
    // much as one of dt.
    const float decay = static_cast<float>(std::pow(0.05, dt));  // loses 95% of its speed a second
    velocity_ = velocity_ * decay;
    if (std::fabs(velocity_.x) <= 20 && std::fabs(velocity_.y) <= 20) velocity_ = {};
  }
  if (pos_.x < 0 || pos_.y < 0 || pos_.x > MaxX() || pos_.y > MaxY()) {
    velocity_ = {};
    animating_ = true;
    animFrom_ = pos_;
    animTo_ = {std::clamp(pos_.x, 0.0f, MaxX()), std::clamp(pos_.y, 0.0f, MaxY())};
    animTime_ = 0;
    animDuration_ = 0.25;
  }
  Moved();
  if (!gliding) return;
  // When the pane springs back instead, the event comes at the end of that animation.
  if (velocity_.x == 0 && velocity_.y == 0 && !animating_) {
    EventContext end(EventType::ScrollEnd, owner_);
    owner_->Emit(end);
  }
}

void ScrollPane::Clamp() {
  pos_ = {std::clamp(pos_.x, 0.0f, MaxX()), std::clamp(pos_.y, 0.0f, MaxY())};
  Moved();
}

void ScrollPane::Snap() {}

void ScrollPane::Moved() {
  Root::MarkDirty();
  EventContext e(EventType::Scroll, owner_);
  owner_->Emit(e);
}

}  // namespace gui
