#pragma once
// A component is an object with children, controllers and transitions; every
// package item that is not an image is built as one (or as a subclass).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gui/Object.h"

namespace gui {

class Controller;
class Transition;
class ScrollPane;
class Package;
struct ComponentDef;

enum class Overflow { Visible, Hidden, Scroll };

class Component : public Object {
 public:
  Component();
  ~Component() override;

  // --- children ---
  Object* AddChild(ObjectPtr child);  // on top (at the end)
  Object* AddChildAt(ObjectPtr child, int index);
  // Returns the removed child (still alive while the caller keeps it).
  ObjectPtr RemoveChild(Object* child);
  ObjectPtr RemoveChildAt(int index);
  void RemoveChildren();
  int NumChildren() const { return static_cast<int>(children_.size()); }
  Object* GetChildAt(int index) const;
  int GetChildIndex(const Object* child) const;
  void SetChildIndex(Object* child, int index);
  void MoveToTop(Object* child);   // drawn last
  void MoveToBack(Object* child);  // drawn first
  // First direct child with that name, or nullptr.
  Object* GetChild(std::string_view name) const;
  // A name path below this component, "panel/title" ('/' or '.' between names).
  Object* GetChildByPath(std::string_view path) const;
  template <class T>
  T* Get(std::string_view name) const {
    Object* o = GetChild(name);
    return o ? dynamic_cast<T*>(o) : nullptr;
  }
  const std::vector<ObjectPtr>& Children() const { return children_; }

  // --- controllers and transitions ---
  Controller* GetController(std::string_view name) const;
  Controller* AddController(std::string name, std::vector<std::string> pages);
  const std::vector<std::unique_ptr<Controller>>& Controllers() const { return controllers_; }
  Transition* GetTransition(std::string_view name) const;
  Transition* AddTransition(std::unique_ptr<Transition> t);
  const std::vector<std::unique_ptr<Transition>>& Transitions() const { return transitions_; }

  // --- clipping and scrolling ---
  Overflow GetOverflow() const { return overflow_; }
  // Scroll creates the scroll pane; its content is this component's children.
  void SetOverflow(Overflow o);
  ScrollPane* GetScrollPane() const { return scroll_.get(); }
  // Kept for windows that ask for it; drawing is already batched per texture.
  void SetBatching(bool b) { batching_ = b; }
  bool Batching() const { return batching_; }
  // Whether touches on empty parts of the component hit it (true) or pass
  // through to what lies below (false, the default for plain components).
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool o) { opaque_ = o; }
  // A component that follows the reading direction lays its children out
  // mirrored (x from the right edge, left and right alignments swapped)
  // while the interface reads right to left. Positions and relations stay
  // authored left to right; only where things are drawn and hit changes.
  void SetMirrorRtl(bool m);
  // Drawn as one picture while turned: on a canvas painted from pixels a
  // turned picture is sampled along slanted rows, and a card's face, index
  // and pips each cost such a pass over the same pixels. Marked components
  // draw their layers once into a picture of their own (again only when
  // what they draw changes) and lay that on. Upright they draw layer by
  // layer, exactly as before.
  void SetDrawnAsPicture(bool on);
  bool DrawnAsPicture() const { return asPicture_; }
  // Whether it holds a painted picture now (one not laid on for 1 s is let
  // go).
  bool HoldsPicture() const;
  bool MirrorRtl() const { return mirrorRtl_; }
  bool MirrorsChildren() const { return mirrorRtl_ && RightToLeft(); }
  // The interface's reading direction, set by the game from its language.
  static void SetRightToLeft(bool rtl);
  static bool RightToLeft();

  // --- building ---
  // Called once after a component was built from its package item, with all
  // children, controllers and transitions in place. Custom classes override
  // it to look up their children.
  virtual void OnConstructed() {}
  // The package it was built from (nullptr once that package is unloaded).
  Package* GetPackage() const;
  const std::string& PackageName() const { return packageName_; }
  void SetPackage(Package* p);

  // --- overrides ---
  void Dispose() override;
  void Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) override;
  Object* HitTest(Vec2 local) override;
  void OnSizeChanged() override;
  void Advance(double dt) override;

  // Order in which children draw (stable by sorting order); rebuilt lazily.
  const std::vector<Object*>& DrawOrder();
  void InvalidateDrawOrder() { drawOrderDirty_ = true; }
  // Children report their moves and size changes for the relations of siblings.
  void ChildMoved(Object* child, float dx, float dy);
  void ChildResized(Object* child, float dw, float dh);
  // Offset of the children (the scroll position), applied when drawing/hit testing.
  Vec2 ContentOffset() const;

 protected:
  std::vector<ObjectPtr> children_;
  std::vector<Object*> drawOrder_;
  bool drawOrderDirty_ = true;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::unique_ptr<Transition>> transitions_;
  Overflow overflow_ = Overflow::Visible;
  std::unique_ptr<ScrollPane> scroll_;
  bool batching_ = true;
  bool opaque_ = false;
  bool mirrorRtl_ = false;
  bool asPicture_ = false;
  std::string packageName_;

 private:
  struct Picture;
  // Draws through the picture; false when it cannot (then layer by layer).
  bool DrawPicture(RenderContext& rc, const Transform& m, float alpha, bool gray);
  void DrawLayers(RenderContext& rc, const Transform& m, float alpha, bool gray);
  // A picture not laid on for a while is let go (a shaken card's).
  void AgePicture(double dt);
  std::unique_ptr<Picture> picture_;
};

using ComponentPtr = std::shared_ptr<Component>;

}  // namespace gui
