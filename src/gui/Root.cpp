#include "gui/Root.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/DragDrop.h"
#include "gui/ScrollPane.h"
#include "gui/Tween.h"
#include "gui/render/DrawList.h"
#include "gui/render/RenderContext.h"
#include "gui/render/RestingLayer.h"
#include "gui/render/TextureCache.h"

namespace gui {

void RegisterAutomation();

bool Root::dirty_ = true;
float Root::ClickThreshold = 24;
float Root::DragThreshold = 12;

namespace {
std::shared_ptr<Root>& Instance() {
  static std::shared_ptr<Root> r = std::make_shared<Root>();
  return r;
}
bool g_initialized = false;
}  // namespace

struct Root::Impl {
  struct Finger {
    Vec2 start, pos;
    std::weak_ptr<Object> target;
    bool clickCancelled = false;
    bool dragTried = false;
    std::vector<std::weak_ptr<Object>> scrollers;
  };
  std::map<int, Finger> fingers;
  struct Drag {
    std::weak_ptr<Object> obj;
    Vec2 grab;  // finger minus position, in the parent's content units
  };
  std::map<int, Drag> drags;  // by finger
  int touchSub = 0, renderHook = 0, screenSub = 0;
  // What the last frame drew, and this frame's; and where they differ.
  DrawList lists[2];
  int last = 0;
  std::vector<SDL_Rect> dirty;
  std::vector<SDL_Rect> toDraw, areas;  // the dirty rectangles and the tiles filled under them; as disjoint pieces
  SDL_Renderer* drawnOn = nullptr;      // the target the last list is on
  int drawnW = 0, drawnH = 0;
  Color drawnBackground;
  SDL_Renderer* hostCanvasOf = nullptr;  // the host's renderer whose canvas we told the painter of
  RestingLayer resting;                  // what stays under what moves, when the canvas is ours to read
  double restingIdle = 0;                // seconds since the layer was last drawn from
  int canvasSerial = 0;                  // the host canvas the cache's textures were made for
};

namespace {
// A layer kept under a screen that no longer moves is up to a screen of
// pixels held for nothing (10 MB at a phone's size, while the deal
// certifier's searches run under the first windows): after this rest it
// goes, and the next movement keeps it anew, tile by tile.
constexpr double kRestingKeptIdle = 0.5;
}  // namespace

Root::Root() : impl_(std::make_unique<Impl>()) {
  name_ = "Root";
  SetSize(kReferenceWidth, kReferenceHeight);
}
Root::~Root() = default;

Root& Root::Get() { return *Instance(); }
bool Root::Initialized() { return g_initialized; }

void Root::Init() {
  if (g_initialized) return;
  g_initialized = true;
  Root& r = Get();
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  if (w > 0 && h > 0) r.ApplyScreenSize(w, h);
  r.impl_->touchSub = engine::Input::SubscribeTouch(
      [](const engine::Touch& t) { Get().HandleTouch(t.finger, static_cast<int>(t.phase), t.x, t.y); });
  r.impl_->screenSub = engine::Screen::OnChange([] {
    // On a software canvas the host makes a new renderer for the new size.
    if (engine::Host::CanvasSurface()) TextureCache::RendererDestroyed(nullptr);
    Get().ApplyScreenSize(engine::Screen::Width(), engine::Screen::Height());
  });
  r.impl_->renderHook =
      engine::Host::AddRenderHook([](SDL_Renderer* ren) { Get().Frame(engine::Time::DeltaTime(), ren); });
  RegisterAutomation();
}

void Root::Shutdown() {
  Root& r = Get();
  if (g_initialized) {
    engine::Input::Unsubscribe(r.impl_->touchSub);
    engine::Screen::RemoveOnChange(r.impl_->screenSub);
    engine::Host::RemoveRenderHook(r.impl_->renderHook);
  }
  g_initialized = false;
  DragDrop::Get().Cancel();
  r.impl_->fingers.clear();
  r.impl_->drags.clear();
  // The next session may draw on a new target at the same address, and the
  // host's canvas goes with its session.
  r.impl_->drawnOn = nullptr;
  r.impl_->canvasSerial = 0;
  r.impl_->resting.Drop();
  if (r.impl_->hostCanvasOf) RenderContext::SetSurfaceOf(r.impl_->hostCanvasOf, nullptr);
  r.impl_->hostCanvasOf = nullptr;
  for (auto& l : r.impl_->lists) l.Clear();
  r.RemoveChildren();
  Tween::KillAll();
  MarkDirty();
}

void Root::ApplyScreenSize(int pw, int ph) {
  if (pw <= 0 || ph <= 0) return;
  const bool landscape = pw > ph;
  const float rw = landscape ? kReferenceHeight : kReferenceWidth;
  const float rh = landscape ? kReferenceWidth : kReferenceHeight;
  scale_ = std::min(pw / rw, ph / rh);
  SetSize(pw / scale_, ph / scale_);
  MarkDirty();
}

void Root::MarkDirty() { dirty_ = true; }
bool Root::IsDirty() { return dirty_; }

Object* Root::ObjectAt(Vec2 p) {
  Object* hit = HitTest(p);
  return hit == this ? nullptr : hit;
}

int Root::FingersDown() const { return static_cast<int>(impl_->fingers.size()); }

Vec2 Root::TouchPosition(int id) const {
  auto it = impl_->fingers.find(id);
  return it == impl_->fingers.end() ? Vec2{} : it->second.pos;
}

Object* Root::TouchTarget(int id) const {
  auto it = impl_->fingers.find(id);
  return it == impl_->fingers.end() ? nullptr : it->second.target.lock().get();
}

void Root::CancelClick(int id) {
  auto it = impl_->fingers.find(id);
  if (it != impl_->fingers.end()) it->second.clickCancelled = true;
}

namespace {
Vec2 ContentPoint(Component* parent, Vec2 rootPos) {
  if (!parent) return rootPos;
  return parent->RootToLocal(rootPos) + parent->ContentOffset();
}
}  // namespace

void Root::BeginObjectDrag(Object* o, int touchId) {
  if (!o) return;
  EndObjectDrag(o);
  auto f = impl_->fingers.find(touchId);
  const Vec2 finger = f != impl_->fingers.end() ? f->second.pos : o->LocalToRoot({0, 0});
  const Vec2 local = ContentPoint(o->Parent(), finger);
  impl_->drags[touchId] = {o->weak_from_this(), local - o->Position()};
  if (f != impl_->fingers.end()) f->second.clickCancelled = true;
}

void Root::EndObjectDrag(Object* o) {
  for (auto it = impl_->drags.begin(); it != impl_->drags.end();) {
    auto p = it->second.obj.lock();
    if (!p || p.get() == o)
      it = impl_->drags.erase(it);
    else
      ++it;
  }
}

Object* Root::DraggedBy(int id) const {
  auto it = impl_->drags.find(id);
  return it == impl_->drags.end() ? nullptr : it->second.obj.lock().get();
}

bool Root::IsObjectDragged(const Object* o) const {
  for (auto& [id, d] : impl_->drags)
    if (d.obj.lock().get() == o) return true;
  return false;
}

void Root::HandleTouch(int finger, int phase, float px, float py) {
  const Vec2 pos = ScreenToRoot({px, py});
  const auto ph = static_cast<engine::TouchPhase>(phase);
  auto self = weak_from_this().lock();
  if (ph == engine::TouchPhase::Began) {
    Impl::Finger f;
    f.start = f.pos = pos;
    Object* hit = ObjectAt(pos);
    Object* target = hit ? hit : this;
    f.target = target->weak_from_this();
    for (Object* o = target; o; o = o->Parent())
      if (auto* c = o->AsComponent(); c && c->GetScrollPane()) {
        c->GetScrollPane()->OnTouchBegin(pos);
        f.scrollers.push_back(c->weak_from_this());
      }
    impl_->fingers[finger] = f;
    EventContext ctx(EventType::TouchBegin, target, pos, finger);
    target->Bubble(ctx);
    return;
  }
  auto it = impl_->fingers.find(finger);
  if (it == impl_->fingers.end()) return;
  Impl::Finger& f = it->second;
  f.pos = pos;
  auto target = f.target.lock();
  const float dist = std::hypot(pos.x - f.start.x, pos.y - f.start.y);
  if (ph == engine::TouchPhase::Moved) {
    if (dist > ClickThreshold) f.clickCancelled = true;
    DragDrop::Get().OnTouchMove(finger, pos);
    if (target) {
      EventContext ctx(EventType::TouchMove, target.get(), pos, finger);
      target->Bubble(ctx);
    }
    if (auto d = impl_->drags.find(finger); d != impl_->drags.end()) {
      if (auto o = d->second.obj.lock()) {
        o->SetPosition(ContentPoint(o->Parent(), pos) - d->second.grab);
        EventContext ctx(EventType::DragMove, o.get(), pos, finger);
        o->Emit(ctx);
      }
      return;
    }
    if (DragDrop::Get().IsDragging() && DragDrop::Get().TouchId() == finger) return;
    if (!f.dragTried && target && dist > DragThreshold) {
      Object* draggable = nullptr;
      for (Object* o = target.get(); o; o = o->Parent())
        if (o->Draggable()) {
          draggable = o;
          break;
        }
      if (draggable) {
        f.dragTried = true;
        f.clickCancelled = true;
        auto keep = draggable->weak_from_this().lock();
        EventContext ctx(EventType::DragStart, draggable, pos, finger);
        draggable->Emit(ctx);
        if (!ctx.IsDefaultPrevented() && !draggable->IsDisposed()) {
          // Follow from where the finger first touched, so nothing jumps.
          const Vec2 now = f.pos;
          f.pos = f.start;
          BeginObjectDrag(draggable, finger);
          f.pos = now;
          auto& d = impl_->drags[finger];
          draggable->SetPosition(ContentPoint(draggable->Parent(), now) - d.grab);
        }
        return;
      }
    }
    if (!f.dragTried) {
      for (auto& w : f.scrollers)
        if (auto s = w.lock())
          if (auto* c = s->AsComponent(); c && c->GetScrollPane() && c->GetScrollPane()->OnTouchMove(pos)) {
            f.clickCancelled = true;
            break;  // the innermost pane that moves takes the finger
          }
    }
    return;
  }
  // Ended or cancelled.
  const bool ended = ph == engine::TouchPhase::Ended;
  Impl::Finger done = f;
  impl_->fingers.erase(it);
  DragDrop::Get().OnTouchEnd(finger, pos);
  if (auto d = impl_->drags.find(finger); d != impl_->drags.end()) {
    auto o = d->second.obj.lock();
    impl_->drags.erase(d);
    if (o) {
      EventContext ctx(EventType::DragEnd, o.get(), pos, finger);
      o->Emit(ctx);
    }
  }
  for (auto& w : done.scrollers)
    if (auto s = w.lock())
      if (auto* c = s->AsComponent(); c && c->GetScrollPane()) c->GetScrollPane()->OnTouchEnd();
  if (target) {
    EventContext ctx(EventType::TouchEnd, target.get(), pos, finger);
    target->Bubble(ctx);
  }
  if (ended && !done.clickCancelled && target && !target->IsDisposed()) {
    // Only when the finger lifts over the object it went down on.
    Object* now = ObjectAt(pos);
    if (!now) now = this;
    bool over = false;
    for (Object* o = now; o; o = o->Parent())
      if (o == target.get()) over = true;
    if (over) {
      EventContext ctx(EventType::Click, target.get(), pos, finger);
      target->Bubble(ctx);
    }
  }
}

void Root::Frame(double dt, SDL_Renderer* renderer) {
  Tween::Advance(dt);
  Advance(dt);
  // What changed this frame may go on changing without a tween (a scroll
  // gliding, particles flying): look again next frame. Otherwise the window
  // may sleep until the nearest tween's delay runs out.
  engine::Host::WakeWithin(dirty_ ? 0 : Tween::SecondsToNext());
  const bool render = renderer && (dirty_ || engine::Host::RedrawRequested());
  if (render) Render(renderer);
  Impl& im = *impl_;
  if (render || !im.resting.Active()) {
    im.restingIdle = 0;
  } else if ((im.restingIdle += dt) >= kRestingKeptIdle) {
    im.resting.Drop();
    im.restingIdle = 0;
  } else {
    engine::Host::WakeWithin(kRestingKeptIdle - im.restingIdle);
  }
}

size_t Root::RestingCommands() const { return impl_->resting.Commands(); }

void Root::Render(SDL_Renderer* renderer) {
  if (!renderer) return;
  Impl& im = *impl_;
  // Drawn from now, whoever asked for the frame (the host through Frame, or
  // a caller that draws itself): the layer is in use.
  im.restingIdle = 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  DrawList& before = im.lists[im.last];
  DrawList& now = im.lists[im.last ^ 1];
  now.Clear();
  now.SetOutput(w, h);
  // The host's target keeps what was drawn unless it says otherwise; any
  // other target belongs to a caller that keeps it (tests, benchmarks). Its
  // canvas is known before anything is drawn, so pictures are made for it.
  const bool hostTarget = renderer == engine::Host::Renderer();
  if (hostTarget && engine::Host::CanvasSurface()) {
    // A new canvas has a new renderer (perhaps at the old one's address),
    // which took the cache's textures with it.
    if (im.canvasSerial != engine::Host::CanvasSerial()) {
      TextureCache::RendererDestroyed(nullptr);
      im.canvasSerial = engine::Host::CanvasSerial();
    }
    // A resize gives the host a new renderer; the old one's canvas is gone.
    if (im.hostCanvasOf && im.hostCanvasOf != renderer) RenderContext::SetSurfaceOf(im.hostCanvasOf, nullptr);
    RenderContext::SetSurfaceOf(renderer, engine::Host::CanvasSurface());
    im.hostCanvasOf = renderer;
  }
  {
    RenderContext record(renderer, &now);
    Component::Draw(record, Transform::ScaleBy(scale_, scale_), 1.0f, false);
  }
  // Drawing only what changed needs pieces that match the whole.
  const bool kept = RenderContext::ExactClips(renderer) && renderer == im.drawnOn && w == im.drawnW && h == im.drawnH &&
                    background_ == im.drawnBackground &&
                    !(hostTarget && (engine::Host::RedrawRequested() || !engine::Host::CanvasKept()));
  im.dirty.clear();
  if (kept) {
    DrawList::Diff(before, now, im.dirty);
    im.resting.Follow(before, now, RenderContext::SurfaceOfRenderer(renderer));
  } else {
    DrawList::AddDirty(im.dirty, SDL_Rect{0, 0, w, h});
    im.resting.Drop();
  }
  im.last ^= 1;
  im.drawnOn = renderer;
  im.drawnW = w;
  im.drawnH = h;
  im.drawnBackground = background_;
  dirty_ = false;
  ++framesDrawn_;
  if (im.dirty.empty()) return;  // nothing that shows has changed
  // A software window shows only these rectangles; the tiles the resting
  // layer fills around them come out with the pixels they had.
  if (hostTarget) engine::Host::BeginDrawing(im.dirty.data(), static_cast<int>(im.dirty.size()));
  RenderContext rc(renderer);
  // What the layer fills this frame is drawn again too; and the rectangles
  // overlap: drawn as they are, the pixels they share would be drawn twice.
  im.toDraw.clear();
  if (im.resting.Active())
    im.resting.Fill(rc, now, im.dirty, background_, im.toDraw);
  else
    im.toDraw.assign(im.dirty.begin(), im.dirty.end());
  DrawList::Disjoint(im.toDraw, im.areas);
  for (const SDL_Rect& r : im.areas) {
    if (im.resting.Active())
      im.resting.Replay(rc, now, r, background_);
    else
      now.Replay(rc, r, background_);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace gui
