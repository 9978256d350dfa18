/*
 * Wraps one card button that is kept across uses in the pool and moved by physics or by a timed
 * glide. Get readies the button, hidden, in a layer; the holder then places it, shows it with
 * Start and calls either Step with ReStart or AdvanceGlide each frame. Both kinds of motion end in
 * SetPos, which keeps _Pos and the button in agreement. Reset detaches the button for reuse, while
 * Dispose gives it up.
 */
#include "spider/window/celebrations/AnimationCard2.h"

#include "core/PoolsMgr.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Lookups.h"
#include "gui/Package.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "AnimationCard",
    .children = {"_Theme", "card", "card/pm", "card/icon", "card/p1", "card/p2"},
    .controllers = {{"", {"status"}}, {"card", {"type"}}},
    .transitions = {{"", {"scale"}}},
}};
}  // namespace

Vec2 Glide::Advance(float dt, Vec2 current, bool& done) {
  done = false;
  if (!active) return current;
  elapsed += dt;
  // A glide of zero or negative seconds arrives on its first call, which also avoids the division.
  // Capping t at 1 keeps a long frame from overshooting: 0.49 s of 0.5 s plus 0.016 s gives 1, not
  // 1.012.
  float t = seconds > 0 ? elapsed / seconds : 1;
  if (t >= 1) {
    t = 1;
    active = false;
    done = true;
  }
  const float e = gui::ApplyEase(ease, t);
  // An axis that is switched off keeps the caller's current value, so other code can move it
  // during the glide, as the rising columns do with y.
  Vec2 p = current;
  if (moveX) p.x = from.x + (to.x - from.x) * e;
  if (moveY) p.y = from.y + (to.y - from.y) * e;
  return p;
}

AnimationCard2::~AnimationCard2() {
  if (_Card && !_Card->IsDisposed()) _Card->Dispose();
}

void AnimationCard2::Build(gui::Component* layer) {
  if (!_Card || _Card->IsDisposed()) {
    if (!gui::Package::ByName("Card")) gui::Package::Add("UI/Card");
    _Card = std::dynamic_pointer_cast<gui::Button>(gui::Package::Create("Card", "AnimationCard"));
    // The cast also gives null when the created object is not a button, so this covers both
    // failures.
    if (!_Card) {
      // Without the layout the choreography still runs on a bare box.
      _Card = std::make_shared<gui::Button>();
      _Card->SetSize(100, 150);
    }
    _Card->SetPivot(0.5f, 0.5f, true);
    _Card->SetTouchable(false);
  }
  // Reset took a reused button out of its layer, so it is added again here. Without a parent, the
  // two calls that set the drawing order do nothing.
  if (layer && _Card->Parent() != layer) layer->AddChild(_Card);
}

AnimationCard2* AnimationCard2::Get(gui::Component* layer, int id, bool onTop) {
  auto* c = PoolsMgr::Get<AnimationCard2>();
  // Build comes first: the calls below need a button, and the drawing order needs its parent.
  // Scale, rotation and face are set each time because a reused button keeps its former look.
  c->Build(layer);
  c->_Card->SetVisible(false);
  c->_Card->SetScale(PositionMgr::_Scale);
  c->_Card->SetRotation(0);
  c->_Id = id;
  ThemeCtrl::_SetCard(c->_Card.get(), id, false);
  if (gui::Controller* status = c->_Card->GetController("status")) status->SetSelectedIndex(1);
  if (onTop) {
    c->SetChild();
  } else {
    c->SetChildIndex();
  }
  return c;
}

void AnimationCard2::SetPos(Vec2 p) {
  _Pos = p;
  if (_Card) _Card->SetPosition(p);
}

void AnimationCard2::SetValue(Vec2 start, Vec2 speed, float factor) {
  _StartPos = start;
  _Speed1 = speed.x;
  _Speed2 = speed.y;
  _Sp = factor;
  _Index = 0;
  SetPos(start);
}

void AnimationCard2::SetA(Vec2 acc) {
  _A = acc.x;
  _B = acc.y;
}

void AnimationCard2::Start() {
  if (_Card) _Card->SetVisible(true);
  _Start = true;
}

void AnimationCard2::SetValue_2(Vec2 point) {
  _Start = true;
  SetPos(point);
  if (_Card) _Card->SetScale(PositionMgr::_Scale);
}

void AnimationCard2::Step() {
  if (!_Start) return;
  celebration::Body b{_Pos, {_Speed1, _Speed2}, {_A, _B}, _Sp};
  // Velocity changes before position. With speed -90, gravity 200 and factor 2.2 the first step
  // makes the speed -86.8 and lifts the card by about 3.06.
  celebration::PhysicsStep(b);
  _Speed1 = b.vel.x;
  _Speed2 = b.vel.y;
  SetPos(b.pos);
}

void AnimationCard2::ReStart(float width, float floor, float bounceSpeed) {
  if (_Pos.x >= width + PositionMgr::_Width) _Start = false;
  if (_Pos.y >= floor) {
    // The speed is replaced, not mirrored, so the height of a bounce does not depend on the fall.
    // The position stays as it is until the next Step.
    _Speed2 = bounceSpeed;
    ++_Index;
  }
}

void AnimationCard2::SetChildIndex() {
  if (_Card && _Card->Parent()) _Card->Parent()->SetChildIndex(_Card.get(), 0);
}

void AnimationCard2::SetChild() {
  if (_Card && _Card->Parent()) _Card->Parent()->MoveToTop(_Card.get());
}

void AnimationCard2::GlideTo(Vec2 to, float seconds, gui::Ease ease, bool moveY) {
  // Starts from the present position and replaces a running glide, whose arrival is then not
  // reported.
  _Glide = Glide{_Pos, to, seconds, 0, ease, true, true, moveY};
}

bool AnimationCard2::AdvanceGlide(float dt) {
  if (!_Glide.active) return false;
  bool done = false;
  // The card is at its new position before arrival is reported, so the caller can chain the next
  // GlideTo at once.
  SetPos(_Glide.Advance(dt, _Pos, done));
  return done;
}

// _Leg must return to 0, which the celebrations read as not yet begun. Speed, acceleration and
// factor stay, so a bouncing card needs SetValue and SetA before its first Step.
void AnimationCard2::Reset() {
  _Start = false;
  _Glide = Glide{};
  _Index = 0;
  _Leg = 0;
  _Wait = 0;
  _Id = -1;
  if (_Card && !_Card->IsDisposed()) {
    _Card->SetVisible(false);
    // Out of the layer, so a closed celebration leaves nothing to walk.
    _Card->RemoveFromParent();
  }
}

void AnimationCard2::Dispose() {
  if (_Card && !_Card->IsDisposed()) _Card->Dispose();
  _Card.reset();
}
