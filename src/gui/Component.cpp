/*
 * Holds a tree of shared children and walks it to draw, hit test, pass on time and dispose.
 * Changes to the child list keep the parent pointers in step and mark the draw order as stale, and
 * DrawOrder rebuilds it when it is next asked for. Draw and HitTest use that same order in
 * opposite directions and the same scroll offset with opposite signs, so what is painted last is
 * hit first, where it appears.
 */
#include "gui/Component.h"

#include <algorithm>

#include "engine/Log.h"
#include "gui/ComponentPicture.h"
#include "gui/Controller.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/ScrollPane.h"
#include "gui/Transform.h"
#include "gui/Transition.h"
#include "gui/render/RenderContext.h"

namespace gui {

Component::Component() = default;
Component::~Component() {
  // Children outlive us only if someone else holds them; they lose their parent.
  for (auto& c : children_) c->SetParentInternal(nullptr);
}

Object* Component::AddChild(ObjectPtr child) { return AddChildAt(std::move(child), NumChildren()); }

Object* Component::AddChildAt(ObjectPtr child, int index) {
  if (!child || child.get() == this) return nullptr;
  Object* raw = child.get();
  // A child that is already here is only moved, which keeps its parent and its siblings' relations
  // to it.
  if (raw->Parent() == this) {
    SetChildIndex(raw, index);
    return raw;
  }
  // The old parent drops its reference here; the one held by the parameter keeps the object alive
  // until it is inserted below.
  if (raw->Parent()) raw->Parent()->RemoveChild(raw);
  // An index out of range is pulled in: -1 becomes 0, and one past the end appends.
  index = std::clamp(index, 0, NumChildren());
  children_.insert(children_.begin() + index, std::move(child));
  raw->SetParentInternal(this);
  drawOrderDirty_ = true;
  Root::MarkDirty();
  return raw;
}

ObjectPtr Component::RemoveChild(Object* child) {
  const int i = GetChildIndex(child);
  if (i < 0) return nullptr;
  return RemoveChildAt(i);
}

ObjectPtr Component::RemoveChildAt(int index) {
  if (index < 0 || index >= NumChildren()) return nullptr;
  // A copy of the pointer, so the child survives the erase and the clean-up below and passes to
  // the caller.
  ObjectPtr c = children_[index];
  children_.erase(children_.begin() + index);
  c->SetParentInternal(nullptr);
  // Sibling relations pointing at the removed child would dangle.
  for (auto& s : children_) s->RemoveRelations(c.get());
  drawOrderDirty_ = true;
  Root::MarkDirty();
  return c;
}

// Takes the last child each time, so no others have to shift, and goes through RemoveChildAt so
// that parents and relations are cleared too.
void Component::RemoveChildren() {
  while (!children_.empty()) RemoveChildAt(NumChildren() - 1);
}

Object* Component::GetChildAt(int index) const {
  return index >= 0 && index < NumChildren() ? children_[index].get() : nullptr;
}

int Component::GetChildIndex(const Object* child) const {
  for (int i = 0; i < NumChildren(); ++i)
    if (children_[i].get() == child) return i;
  return -1;
}

// The index counts places after the child has been taken out. With A, B, C, moving A to 1 gives B,
// A, C. MoveToTop passes 3, which is clamped to 2, the end of the shortened list.
void Component::SetChildIndex(Object* child, int index) {
  const int i = GetChildIndex(child);
  if (i < 0) return;
  ObjectPtr c = children_[i];
  children_.erase(children_.begin() + i);
  index = std::clamp(index, 0, NumChildren());
  children_.insert(children_.begin() + index, std::move(c));
  drawOrderDirty_ = true;
  Root::MarkDirty();
}

void Component::MoveToTop(Object* child) { SetChildIndex(child, NumChildren()); }
void Component::MoveToBack(Object* child) { SetChildIndex(child, 0); }

Object* Component::GetChild(std::string_view name) const {
  for (const auto& c : children_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

// Empty names are skipped, so "/panel//title" equals "panel/title"; an empty path gives nullptr.
Object* Component::GetChildByPath(std::string_view path) const {
  const Component* cur = this;
  Object* found = nullptr;
  while (!path.empty()) {
    const size_t cut = path.find_first_of("/.");
    const std::string_view part = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    if (part.empty()) continue;
    if (!cur) return nullptr;
    found = cur->GetChild(part);
    if (!found) return nullptr;
    // Becomes null when the found object has no children of its own. That is fine for the last
    // name, and makes the lookup fail if another name follows.
    cur = dynamic_cast<const Component*>(found);
  }
  return found;
}

Controller* Component::GetController(std::string_view name) const {
  for (const auto& c : controllers_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

Controller* Component::AddController(std::string name, std::vector<std::string> pages) {
  // The list holds pointers, so the returned controller stays where it is when more are added.
  controllers_.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
  return controllers_.back().get();
}

Transition* Component::GetTransition(std::string_view name) const {
  for (const auto& t : transitions_)
    if (t->Name() == name) return t.get();
  return nullptr;
}

Transition* Component::AddTransition(std::unique_ptr<Transition> t) {
  transitions_.push_back(std::move(t));
  return transitions_.back().get();
}

void Component::SetOverflow(Overflow o) {
  overflow_ = o;
  // Setting Scroll again keeps the existing pane and with it the scroll position; any other mode
  // drops the pane, and ContentOffset is zero again.
  if (o == Overflow::Scroll && !scroll_) scroll_ = std::make_unique<ScrollPane>(this);
  if (o != Overflow::Scroll) scroll_.reset();
  Root::MarkDirty();
}

namespace {
// One value for all components, as the reading direction belongs to the whole interface.
bool rightToLeft = false;
}  // namespace

void Component::SetMirrorRtl(bool m) {
  mirrorRtl_ = m;
  Root::MarkDirty();
}

void Component::SetRightToLeft(bool rtl) {
  if (rtl == rightToLeft) return;
  rightToLeft = rtl;
  Root::MarkDirty();
}

bool Component::RightToLeft() { return rightToLeft; }

// Looked up by name on each call, so no pointer to a package is kept that could outlast it.
Package* Component::GetPackage() const { return packageName_.empty() ? nullptr : Package::ByName(packageName_); }
void Component::SetPackage(Package* p) { packageName_ = p ? p->Name() : std::string(); }

Vec2 Component::ContentOffset() const { return scroll_ ? scroll_->Offset() : Vec2{}; }

void Component::Dispose() {
  if (disposed_) return;
  for (auto& t : transitions_) t->Stop(false, false);
  // The copy keeps the walk valid, and the children alive, should disposing one change the child
  // list.
  auto kids = children_;
  for (auto& c : kids) c->Dispose();
  Object::Dispose();
}

// Looks at the flag alone, so a change of a child's sorting order has to call InvalidateDrawOrder
// to take effect. The returned list is the cached one and changes with the next rebuild.
const std::vector<Object*>& Component::DrawOrder() {
  if (drawOrderDirty_) {
    drawOrder_.clear();
    for (auto& c : children_) drawOrder_.push_back(c.get());
    // Stable, by sorting order: an insertion sort, as the children are
    // nearly always in order already and std::stable_sort would take a
    // buffer from the heap each time a flight joins or leaves.
    for (size_t i = 1; i < drawOrder_.size(); ++i) {
      Object* o = drawOrder_[i];
      size_t j = i;
      // The strict comparison keeps equal children in list order: A, B, C with orders 0, 5, 0
      // become A, C, B.
      for (; j > 0 && o->SortingOrder() < drawOrder_[j - 1]->SortingOrder(); --j) drawOrder_[j] = drawOrder_[j - 1];
      drawOrder_[j] = o;
    }
    drawOrderDirty_ = false;
  }
  return drawOrder_;
}

void Component::Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) {
  if (!visible_) return;
  // Alpha multiplies down the tree, so 0.5 inside 0.5 draws at 0.25. At next to nothing the whole
  // subtree is skipped.
  const float a = parentAlpha * alpha_;
  if (a <= 0.001f) return;
  const Transform m = parentToScreen * LocalTransform();
  const bool gray = parentGrayed || grayed_;
  // DrawPicture records through DrawLayers and not through Draw, so it cannot end up in itself
  // again.
  if (asPicture_ && DrawPicture(rc, m, a, gray)) return;
  DrawLayers(rc, m, a, gray);
}

void Component::DrawLayers(RenderContext& rc, const Transform& m, float a, bool gray) {
  DrawSelf(rc, m, a, gray);
  const bool clip = overflow_ != Overflow::Visible;
  if (clip) {
    // Two opposite corners give the clip box; min and abs keep its size positive when the
    // transform flips an axis. The component's own drawing came before and is not clipped.
    const Vec2 p0 = m.Apply({0, 0}), p1 = m.Apply({w_, h_});
    rc.PushClip({std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)});
  }
  const Vec2 off = ContentOffset();
  // The content moves against the scroll position: scrolled by 30, a child at y 100 appears at 70.
  const Transform cm = (off.x != 0 || off.y != 0) ? m * Transform::Translate(-off.x, -off.y) : m;
  // Copy: a child's drawing must not invalidate the order we walk.
  // The order is copied onto one stack shared by the whole drawing walk (a
  // child may change its parent's order while it draws); the stack stops
  // growing after the first frame, so drawing allocates nothing.
  static std::vector<Object*> walk;
  const std::vector<Object*>& order = DrawOrder();
  // A nested component adds its entries above this one's and cuts back to its own base, so this
  // range stays intact. The loop uses indices because such growth may move the storage.
  const size_t base = walk.size();
  walk.insert(walk.end(), order.begin(), order.end());
  const size_t end = walk.size();
  for (size_t i = base; i < end; ++i) walk[i]->Draw(rc, cm, a, gray);
  walk.resize(base);
  if (clip) rc.PopClip();
}

Object* Component::HitTest(Vec2 local) {
  // Refusing here shuts out the children as well.
  if (!visible_ || !touchable_ || !enabled_) return nullptr;
  const bool inside = ContainsLocal(local);
  // Children reaching outside a clipped component are not drawn there, so they cannot be hit there
  // either.
  if (overflow_ != Overflow::Visible && !inside) return nullptr;
  const Vec2 off = ContentOffset();
  // The reverse of the shift used in drawing: a touch at y 70 with a scroll of 30 looks for
  // content at 100.
  const Vec2 content{local.x + off.x, local.y + off.y};
  const std::vector<Object*> order = DrawOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Object* c = *it;
    if (!c->Visible()) continue;
    const Vec2 cl = c->LocalTransform().Inverse().Apply(content);
    if (Object* hit = c->HitTest(cl)) return hit;
  }
  // Asked after the children, so the component takes a touch only when none of them did. A
  // scrolling one takes it even if not opaque; otherwise it passes through to what lies below.
  if ((opaque_ || scroll_) && inside) return this;
  return nullptr;
}

void Component::OnSizeChanged() {}

void Component::Advance(double dt) {
  if (scroll_) scroll_->Advance(dt);
  if (picture_) AgePicture(dt);
  // Children may be removed by what they do, so walk a copy of the list; the
  // copies live on one stack shared by the whole walk, which stops growing
  // after the first frames, so an idle frame allocates nothing.
  if (children_.empty()) return;
  static std::vector<ObjectPtr> walk;
  const size_t base = walk.size();
  // Shared pointers, so a child removed by an earlier sibling stays alive and still gets this
  // frame's time; one added during the walk waits for the next frame.
  walk.insert(walk.end(), children_.begin(), children_.end());
  const size_t end = walk.size();
  for (size_t i = base; i < end; ++i) {
    const ObjectPtr child = walk[i];  // the stack may move while the child advances
    child->Advance(dt);
  }
  walk.resize(base);
}

void Component::ChildMoved(Object*, float, float) {}
void Component::ChildResized(Object*, float, float) {}

}  // namespace gui
