#pragma once
// The base of everything on screen. Objects are shared: a parent holds its
// children by shared_ptr, and pools or windows may hold them too; an object
// removed from its parent lives as long as someone holds it.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Event.h"
#include "gui/Relations.h"
#include "gui/Types.h"

namespace gui {

class Component;
class Button;
class TextField;
class Loader;
class Image;
class Graph;
class List;
class ProgressBar;
class RenderContext;
struct Transform;
class TweenRef;

class Object;
using ObjectPtr = std::shared_ptr<Object>;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectPtr Ptr() { return shared_from_this(); }

  // --- identity ---
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The package item this object was built from ("ui://Pkg/Item"), empty if none.
  const std::string& ResourceURL() const { return url_; }
  void SetResourceURL(std::string url) { url_ = std::move(url); }
  // Anything the game wants to attach (a card record, an index ...).
  std::any& Data() { return data_; }
  void SetData(std::any d) { data_ = std::move(d); }

  // --- geometry (in the parent's coordinates, root units) ---
  float X() const { return x_; }
  float Y() const { return y_; }
  Vec2 Position() const { return {x_, y_}; }
  void SetX(float x) { SetPosition(x, y_); }
  void SetY(float y) { SetPosition(x_, y); }
  void SetPosition(float x, float y);
  void SetPosition(Vec2 p) { SetPosition(p.x, p.y); }
  float Width() const { return w_; }
  float Height() const { return h_; }
  Vec2 Size() const { return {w_, h_}; }
  void SetSize(float w, float h);
  void SetWidth(float w) { SetSize(w, h_); }
  void SetHeight(float h) { SetSize(w_, h); }
  // The size the object was authored at (relations stretch relative to it).
  Vec2 InitSize() const { return initSize_; }
  void SetInitSize(Vec2 s) { initSize_ = s; }

  // Pivot as a fraction of the size (0,0 top-left .. 1,1 bottom-right):
  // scale and rotation happen about it. With asAnchor the position names
  // where the pivot lies instead of where the top-left corner lies.
  Vec2 Pivot() const { return pivot_; }
  bool PivotAsAnchor() const { return pivotAsAnchor_; }
  void SetPivot(float px, float py, bool asAnchor = false);

  float ScaleX() const { return sx_; }
  float ScaleY() const { return sy_; }
  Vec2 Scale() const { return {sx_, sy_}; }
  void SetScale(float sx, float sy);
  void SetScale(Vec2 s) { SetScale(s.x, s.y); }
  // Degrees, clockwise.
  float Rotation() const { return rot_; }
  void SetRotation(float degrees);
  // Turn about the vertical axis in degrees (a card turning over); drawn as a
  // horizontal squeeze by cos(angle): 90 is edge-on, 180 is mirrored.
  float RotationY() const { return rotY_; }
  void SetRotationY(float degrees);

  // --- look and behaviour ---
  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Visible here and in every ancestor up to the root (and attached to it).
  bool IsOnStageVisible() const;
  bool Touchable() const { return touchable_; }
  void SetTouchable(bool t) { touchable_ = t; }
  // Drawn in grey tones; inherited by children.
  bool Grayed() const { return grayed_; }
  virtual void SetGrayed(bool g);
  // A disabled object is grayed and takes no touches.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  // Children draw (and hit-test) in ascending sorting order; equal orders
  // keep child order. The drag agent uses INT32_MAX to stay above everything.
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // The toolkit's own drag: when set, moving the finger past the drag
  // threshold fires DragStart and (unless prevented) the object follows it.
  bool Draggable() const { return draggable_; }
  void SetDraggable(bool d) { draggable_ = d; }
  bool IsDragging() const;
  // Make this object follow a finger now (as if it had been dragged).
  void StartDrag(int touchId);
  void StopDrag();

  // --- tree ---
  Component* Parent() const { return parent_; }
  void RemoveFromParent();
  // Removes from the parent, stops tweens and listeners, disposes children.
  virtual void Dispose();
  bool IsDisposed() const { return disposed_; }

  // --- coordinates ---
  Vec2 LocalToRoot(Vec2 p) const;
  Vec2 RootToLocal(Vec2 p) const;
  Vec2 LocalToScreen(Vec2 p) const;  // pixels
  Vec2 ScreenToLocal(Vec2 p) const;  // from pixels
  Vec2 LocalToObject(Vec2 p, const Object* other) const;
  // Axis-aligned bounds of this object in root units.
  Rect RootRect() const;

  // --- events ---
  int On(EventType type, EventCallback cb);
  void Off(EventType type, int id);
  void OffAll(EventType type);
  bool HasListener(EventType type) const;
  // Calls this object's listeners only.
  void Emit(EventContext& ctx);
  // Calls listeners on this object and then its parents until stopped.
  void Bubble(EventContext& ctx);
  // Shorthands.
  int OnClick(std::function<void()> cb);
  int OnClick(EventCallback cb) { return On(EventType::Click, std::move(cb)); }

  // --- relations (keep edges, centres or sizes tied to a target: the parent
  // or a sibling) ---
  void AddRelation(Object* target, RelationType type, bool usePercent = false);
  void RemoveRelations(Object* target);
  // Fill the root's size and keep following the parent's size (the root's
  // when there is no parent yet).
  void MakeFullScreen();

  // --- tween shorthands (see gui/Tween.h) ---
  TweenRef TweenMove(Vec2 to, double seconds);
  TweenRef TweenScale(Vec2 to, double seconds);
  TweenRef TweenFade(float to, double seconds);
  TweenRef TweenRotate(float to, double seconds);

  // --- kind casts (nullptr when the object is of another kind) ---
  Component* AsComponent();
  Button* AsButton();
  TextField* AsTextField();
  Loader* AsLoader();
  Image* AsImage();
  Graph* AsGraph();
  List* AsList();
  ProgressBar* AsProgressBar();
  template <class T>
  T* As() {
    return dynamic_cast<T*>(this);
  }

  // --- for kinds and the toolkit itself ---
  // Local transform (parent space <- local space).
  Transform LocalTransform() const;
  Transform RootTransform() const;
  // Draws this object and (for components) its children.
  virtual void Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed);
  // Deepest touchable object under the point (in this object's local units).
  virtual Object* HitTest(Vec2 local);
  // Whether a point in local units lies on the object itself.
  virtual bool ContainsLocal(Vec2 local) const;
  // Called after the size changed.
  virtual void OnSizeChanged() {}
  // Per-frame work (scroll inertia, particles); true while it wants frames.
  virtual void Advance(double /*dt*/) {}
  // Relations machinery.
  RelationList& Relations() { return relations_; }
  void SetParentInternal(Component* p) { parent_ = p; }

 protected:
  // Draws the object's own content in local units (0,0)-(w,h).
  virtual void DrawSelf(RenderContext& /*rc*/, const Transform& /*toScreen*/, float /*alpha*/, bool /*grayed*/) {}
  void NotifyMoved(float dx, float dy);
  void NotifyResized(float dw, float dh);

  std::string name_;
  std::string url_;
  std::any data_;
  Component* parent_ = nullptr;
  float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
  Vec2 initSize_;
  Vec2 pivot_;
  bool pivotAsAnchor_ = false;
  float sx_ = 1, sy_ = 1, rot_ = 0, rotY_ = 0;
  float alpha_ = 1;
  bool visible_ = true, touchable_ = true, grayed_ = false, enabled_ = true;
  bool draggable_ = false;
  bool disposed_ = false;
  int sortingOrder_ = 0;
  RelationList relations_;
  // Objects holding relations to this one.
  std::vector<std::weak_ptr<Object>> dependents_;

  struct Listener {
    int id;
    std::shared_ptr<EventCallback> cb;
  };
  std::vector<Listener> listeners_[static_cast<int>(EventType::Count)];
  int nextListenerId_ = 1;
};

}  // namespace gui
