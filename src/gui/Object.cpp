/*
 * Carries the state shared by things on screen and spreads its changes. Moving or resizing marks
 * the root dirty and hands the difference to the dependents, whose relations shift or stretch them
 * through the same setters, so a change can travel along a chain of objects. LocalTransform
 * underlies both drawing and the coordinate conversions, which go by way of root units. Emit runs
 * the listeners of one object, and Bubble repeats that up the parents.
 */
#include "gui/Object.h"

#include <algorithm>
#include <cmath>

#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Graph.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/ProgressBar.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Transform.h"
#include "gui/Tween.h"
#include "gui/render/RenderContext.h"

namespace gui {

Object::Object() = default;
Object::~Object() = default;

void Object::SetPosition(float x, float y) {
  if (x == x_ && y == y_) return;
  const float dx = x - x_, dy = y - y_;
  x_ = x;
  y_ = y;
  Root::MarkDirty();
  NotifyMoved(dx, dy);
}

void Object::SetSize(float w, float h) {
  // Clamped before the comparison and the difference: going from width 10 to -5 reports a change
  // of -10, not -15.
  w = std::max(0.0f, w);
  h = std::max(0.0f, h);
  if (w == w_ && h == h_) return;
  const float dw = w - w_, dh = h - h_;
  w_ = w;
  h_ = h;
  Root::MarkDirty();
  // The object adjusts its own content before its dependents hear of the new size.
  OnSizeChanged();
  NotifyResized(dw, dh);
}

void Object::SetPivot(float px, float py, bool asAnchor) {
  pivot_ = {px, py};
  pivotAsAnchor_ = asAnchor;
  Root::MarkDirty();
}

void Object::SetScale(float sx, float sy) {
  if (sx == sx_ && sy == sy_) return;
  sx_ = sx;
  sy_ = sy;
  Root::MarkDirty();
}

void Object::SetRotation(float d) {
  if (d == rot_) return;
  rot_ = d;
  Root::MarkDirty();
}

void Object::SetRotationY(float d) {
  if (d == rotY_) return;
  rotY_ = d;
  Root::MarkDirty();
}

void Object::SetAlpha(float a) {
  // Clamped first, so setting 1.5 on an opaque object counts as no change.
  a = std::clamp(a, 0.0f, 1.0f);
  if (a == alpha_) return;
  alpha_ = a;
  Root::MarkDirty();
}

void Object::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Root::MarkDirty();
}

bool Object::IsOnStageVisible() const {
  const Object* o = this;
  while (o) {
    if (!o->visible_) return false;
    if (o == &Root::Get()) return true;
    o = o->parent_;
  }
  return false;
}

void Object::SetGrayed(bool g) {
  if (g == grayed_) return;
  grayed_ = g;
  Root::MarkDirty();
}

void Object::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // Goes through the virtual SetGrayed so that a kind's override runs too. Enabling also clears a
  // grey state that was set separately.
  SetGrayed(!e);
  Root::MarkDirty();
}

void Object::SetSortingOrder(int order) {
  if (order == sortingOrder_) return;
  sortingOrder_ = order;
  if (parent_) parent_->InvalidateDrawOrder();
  Root::MarkDirty();
}

bool Object::IsDragging() const { return Root::Get().IsObjectDragged(this); }
void Object::StartDrag(int touchId) { Root::Get().BeginObjectDrag(this, touchId); }
void Object::StopDrag() { Root::Get().EndObjectDrag(this); }

void Object::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void Object::Dispose() {
  if (disposed_) return;
  // Set before anything else, so a Dispose reached again from the steps below returns at once.
  disposed_ = true;
  StopDrag();
  Tween::Kill(this);
  // Keep ourselves alive until the end of this call.
  auto self = weak_from_this().lock();
  RemoveFromParent();
  // An Emit still running on this object finds its list empty and skips the listeners it has left.
  for (auto& l : listeners_) l.clear();
  Root::MarkDirty();
}

// --- coordinates ---

Transform Object::LocalTransform() const {
  const float pw = pivot_.x * w_, ph = pivot_.y * h_;
  const float squeeze = std::cos(rotY_ * 3.14159265358979f / 180.0f);
  float left = pivotAsAnchor_ ? x_ - pw : x_;
  // Reflects the left edge within the parent: at parent width 300, an object of width 50 at 20
  // goes to 230.
  if (parent_ && parent_->MirrorsChildren()) left = parent_->Width() - left - w_;
  const float top = pivotAsAnchor_ ? y_ - ph : y_;
  // The product applies from right to left: the pivot moves to the origin, the object is scaled,
  // then rotated, then put in place. Another order would turn or scale it about the wrong point.
  Transform m = Transform::Translate(left + pw, top + ph);
  if (rot_ != 0) m = m * Transform::Rotate(rot_);
  if (sx_ != 1 || sy_ != 1 || squeeze != 1) m = m * Transform::ScaleBy(sx_ * squeeze, sy_);
  return m * Transform::Translate(-pw, -ph);
}

Transform Object::RootTransform() const {
  Transform m = LocalTransform();
  const Root* root = &Root::Get();
  if (this == root) return Transform{};
  // The walk stops below the root, so the result is in root units. For a detached object it ends
  // at its topmost ancestor instead.
  for (const Component* p = parent_; p && p != root; p = p->Parent()) {
    // A parent's content offset shifts its children back: at an offset of 40, a child at y 100
    // appears at 60.
    const Vec2 off = p->ContentOffset();
    m = p->LocalTransform() * Transform::Translate(-off.x, -off.y) * m;
  }
  return m;
}

Vec2 Object::LocalToRoot(Vec2 p) const { return RootTransform().Apply(p); }
Vec2 Object::RootToLocal(Vec2 p) const { return RootTransform().Inverse().Apply(p); }
Vec2 Object::LocalToScreen(Vec2 p) const { return Root::Get().RootToScreen(LocalToRoot(p)); }
Vec2 Object::ScreenToLocal(Vec2 p) const { return RootToLocal(Root::Get().ScreenToRoot(p)); }
// Converts by way of root units; a null target leaves the point in those units.
Vec2 Object::LocalToObject(Vec2 p, const Object* other) const {
  const Vec2 r = LocalToRoot(p);
  return other ? other->RootToLocal(r) : r;
}

Rect Object::RootRect() const { return RootTransform().Bounds({0, 0, w_, h_}); }

// --- events ---

int Object::On(EventType type, EventCallback cb) {
  // One counter serves all event types of the object, but each type has its own list, so Off must
  // be given the type used in On.
  const int id = nextListenerId_++;
  listeners_[static_cast<int>(type)].push_back({id, std::make_shared<EventCallback>(std::move(cb))});
  return id;
}

void Object::Off(EventType type, int id) {
  auto& v = listeners_[static_cast<int>(type)];
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Listener& l) { return l.id == id; }), v.end());
}

void Object::OffAll(EventType type) { listeners_[static_cast<int>(type)].clear(); }

bool Object::HasListener(EventType type) const { return !listeners_[static_cast<int>(type)].empty(); }

void Object::Emit(EventContext& ctx) {
  auto& v = listeners_[static_cast<int>(ctx.Type())];
  if (v.empty()) return;
  // A listener may add or remove listeners (or emit again): run the ones
  // there were, from a copy on one stack every emit shares, so an event
  // allocates nothing once the stack has grown.
  static std::vector<Listener> stack;
  // Each emit owns the entries from its base upward; a nested one works above them and cuts the
  // stack back to where it began.
  const size_t base = stack.size();
  stack.insert(stack.end(), v.begin(), v.end());
  const size_t end = stack.size();
  // A listener may drop the last outside reference to this object, and the loop still reads its
  // members afterwards.
  auto self = weak_from_this().lock();
  // Walks by index because a nested emit can make the stack reallocate. Listeners added meanwhile
  // lie outside this range and wait for the next event.
  for (size_t i = base; i < end; ++i) {
    const int id = stack[i].id;
    // Looked up anew each round, so a listener removed by an earlier one does not run even though
    // its copy is on the stack.
    auto& now = listeners_[static_cast<int>(ctx.Type())];
    const bool still = std::any_of(now.begin(), now.end(), [&](const Listener& x) { return x.id == id; });
    if (!still) continue;
    // Set before each call, since a listener may pass the same context to another object's Emit
    // and change the sender.
    ctx.SetSender(this);
    const std::shared_ptr<EventCallback> cb = stack[i].cb;  // the stack may grow while it runs
    (*cb)(ctx);
  }
  stack.resize(base);
}

void Object::Bubble(EventContext& ctx) {
  // The objects up the parents, kept alive while their listeners run (one
  // may take an object out of the tree), on one stack shared by every
  // bubble, nested ones included.
  static std::vector<std::pair<Object*, std::shared_ptr<Object>>> stack;
  const size_t base = stack.size();
  // The route is fixed before the first listener runs, so reparenting on the way does not alter
  // it. The raw pointer is kept as well because an object not owned by a shared_ptr locks to null
  // and must still be called.
  for (Object* o = this; o; o = o->Parent()) stack.emplace_back(o, o->weak_from_this().lock());
  const size_t end = stack.size();
  for (size_t i = base; i < end; ++i) {
    stack[i].first->Emit(ctx);
    // Tested between objects only: the other listeners on the object that stopped the event still
    // run.
    if (ctx.IsStopped()) break;
  }
  stack.resize(base);
}

int Object::OnClick(std::function<void()> cb) {
  return On(EventType::Click, [cb = std::move(cb)](EventContext&) { cb(); });
}

// --- relations ---

void Object::AddRelation(Object* target, RelationType type, bool usePercent) {
  if (!target || target == this) return;
  // One object may hold several relations to the same target, and each is applied. The notify
  // functions compare the target pointer and never follow it.
  relations_.push_back({target, type, usePercent});
  auto self = weak_from_this();
  if (self.expired()) return;  // not shared-owned: nothing can follow it safely
  // Listed once however many relations there are; a second entry would apply all of them twice for
  // one change.
  for (auto& d : target->dependents_)
    if (d.lock().get() == this) return;
  target->dependents_.push_back(self);
}

// This object stays among the target's dependents, where it has no effect without a matching
// relation.
void Object::RemoveRelations(Object* target) {
  relations_.erase(
      std::remove_if(relations_.begin(), relations_.end(), [target](const Relation& r) { return r.target == target; }),
      relations_.end());
}

void Object::MakeFullScreen() {
  Root& root = Root::Get();
  Object* target = parent_ ? static_cast<Object*>(parent_) : &root;
  // Removing the old relations first keeps repeated calls from stacking Size relations, which
  // would add each resize more than once.
  RemoveRelations(target);
  SetSize(root.Width(), root.Height());
  AddRelation(target, RelationType::Size);
}

namespace {
// When the target grows from 200 to 300, rw is 1.5 and dw is 100, so a width of 80 becomes 120 by
// percent or 180 otherwise. A target that had no size gives a ratio of 1, which changes nothing.
void ApplyResize(Object& o, const Relation& r, float dw, float dh, float oldW, float oldH) {
  const float rw = oldW > 0 ? (oldW + dw) / oldW : 1, rh = oldH > 0 ? (oldH + dh) / oldH : 1;
  float x = o.X(), y = o.Y(), w = o.Width(), h = o.Height();
  switch (r.type) {
    case RelationType::Width:
    case RelationType::LeftRight: w = r.percent ? w * rw : w + dw; break;
    case RelationType::Height:
    case RelationType::TopBottom: h = r.percent ? h * rh : h + dh; break;
    case RelationType::Size:
      w = r.percent ? w * rw : w + dw;
      h = r.percent ? h * rh : h + dh;
      break;
    // Adding the whole growth keeps the distance to the target's right edge; the centre relations
    // add half, as the centre moves half as far.
    case RelationType::Right: x = r.percent ? x * rw : x + dw; break;
    case RelationType::Bottom: y = r.percent ? y * rh : y + dh; break;
    case RelationType::CenterX: x = r.percent ? x * rw : x + dw / 2; break;
    case RelationType::CenterY: y = r.percent ? y * rh : y + dh / 2; break;
    case RelationType::Left:
    case RelationType::Top: break;
  }
  // Both calls notify in turn, so objects tied to this one follow as well.
  o.SetPosition(x, y);
  o.SetSize(w, h);
}

void ApplyMove(Object& o, const Relation& r, float dx, float dy) {
  switch (r.type) {
    case RelationType::Left:
    case RelationType::Right:
    case RelationType::CenterX: o.SetX(o.X() + dx); break;
    case RelationType::Top:
    case RelationType::Bottom:
    case RelationType::CenterY: o.SetY(o.Y() + dy); break;
    case RelationType::LeftRight: o.SetX(o.X() + dx); break;
    case RelationType::TopBottom: o.SetY(o.Y() + dy); break;
    // Width, Height and Size depend on the target's size alone, so a move leaves them as they are.
    default: break;
  }
}
}  // namespace

void Object::NotifyMoved(float dx, float dy) {
  if (dependents_.empty()) return;
  // Works on a copy because moving a dependent can run code that adds relations to this object.
  auto deps = dependents_;
  for (auto& w : deps) {
    auto d = w.lock();
    // Children move with their parent anyway.
    if (!d || d->Parent() == this) continue;
    for (const Relation& r : RelationList(d->Relations()))
      if (r.target == this) ApplyMove(*d, r, dx, dy);
  }
}

void Object::NotifyResized(float dw, float dh) {
  dependents_.erase(std::remove_if(dependents_.begin(), dependents_.end(), [](auto& w) { return w.expired(); }),
                    dependents_.end());
  if (dependents_.empty()) return;
  // The members already hold the new size, so the old one, needed for the percent ratios, is
  // recovered from the difference.
  const float oldW = w_ - dw, oldH = h_ - dh;
  auto deps = dependents_;
  for (auto& w : deps) {
    auto d = w.lock();
    // Children are not skipped here as they are for moves: a parent's resize does not stretch them
    // by itself.
    if (!d) continue;
    for (const Relation& r : RelationList(d->Relations()))
      if (r.target == this) ApplyResize(*d, r, dw, dh, oldW, oldH);
  }
}

// --- tween shorthands ---

TweenRef Object::TweenMove(Vec2 to, double s) { return Tween::Move(this, to, s); }
TweenRef Object::TweenScale(Vec2 to, double s) { return Tween::ScaleTo(this, to, s); }
TweenRef Object::TweenFade(float to, double s) { return Tween::Fade(this, to, s); }
TweenRef Object::TweenRotate(float to, double s) { return Tween::Rotate(this, to, s); }

// --- casts ---

Component* Object::AsComponent() { return dynamic_cast<Component*>(this); }
Button* Object::AsButton() { return dynamic_cast<Button*>(this); }
TextField* Object::AsTextField() { return dynamic_cast<TextField*>(this); }
Loader* Object::AsLoader() { return dynamic_cast<Loader*>(this); }
Image* Object::AsImage() { return dynamic_cast<Image*>(this); }
Graph* Object::AsGraph() { return dynamic_cast<Graph*>(this); }
List* Object::AsList() { return dynamic_cast<List*>(this); }
ProgressBar* Object::AsProgressBar() { return dynamic_cast<ProgressBar*>(this); }

// --- drawing and hit testing ---

void Object::Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) {
  if (!visible_) return;
  // Opacity multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
  const float a = parentAlpha * alpha_;
  if (a <= 0.001f) return;
  const Transform m = parentToScreen * LocalTransform();
  DrawSelf(rc, m, a, parentGrayed || grayed_);
}

Object* Object::HitTest(Vec2 local) {
  // Opacity is not considered, so a fully transparent object still takes touches unless it is
  // hidden, disabled or not touchable.
  if (!visible_ || !touchable_ || !enabled_) return nullptr;
  return ContainsLocal(local) ? this : nullptr;
}

// The right and bottom edges are excluded, so of two objects side by side only one claims a point
// on the shared edge, and an object without size contains no point.
bool Object::ContainsLocal(Vec2 p) const { return p.x >= 0 && p.y >= 0 && p.x < w_ && p.y < h_; }

}  // namespace gui
