/*
 * Drives keyframe items on a component and its children from one linear tween whose value is the
 * seconds since the round began. Play starts a round, each tween update writes the items that are
 * due, and the tween's completion either starts the next round or ends the play and calls back.
 * Start values are captured once per play and shared by its rounds. Play and Stop raise
 * generation_, which cuts off callbacks left from an earlier play.
 */
#include "gui/Transition.h"

#include <algorithm>
#include <cmath>

#include "gui/Component.h"
#include "gui/Graph.h"
#include "gui/Image.h"
#include "gui/Loader.h"
#include "gui/Root.h"
#include "gui/TextField.h"

namespace gui {

namespace {
Color ColorOf(Object* o) {
  if (auto* i = o->AsImage()) return i->GetColor();
  if (auto* t = o->AsTextField()) return t->TextColor();
  if (auto* l = o->AsLoader()) return l->GetColor();
  if (auto* g = o->AsGraph()) return g->FillColor();
  return Color::White();
}
void SetColorOf(Object* o, Color c) {
  if (auto* i = o->AsImage())
    i->SetColor(c);
  else if (auto* t = o->AsTextField())
    t->SetColor(c);
  else if (auto* l = o->AsLoader())
    l->SetColor(c);
  else if (auto* g = o->AsGraph())
    g->SetFillColor(c);
}
// Scalars travel in x. Color and Visible give zero here because ApplyAt handles them on their own
// paths.
Vec2 ValueOf(Object* o, TransitionProp p) {
  switch (p) {
    case TransitionProp::Position: return o->Position();
    case TransitionProp::Scale: return o->Scale();
    case TransitionProp::Rotation: return {o->Rotation(), 0};
    case TransitionProp::Alpha: return {o->Alpha(), 0};
    case TransitionProp::Size: return o->Size();
    default: return {};
  }
}
uint8_t Lerp8(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }
}  // namespace

Transition::Transition(Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
// The tween's callbacks hold this, so it must not outlive the transition.
Transition::~Transition() { driver_.Kill(false); }

void Transition::AddItem(TransitionItem item) { items_.push_back(std::move(item)); }

double Transition::Duration() const {
  double d = 0;
  for (const auto& it : items_) d = std::max(d, it.time + it.duration);
  return d;
}

void Transition::Play(std::function<void()> onComplete, int times, double delay) {
  Stop(false, false);
  ++generation_;
  playing_ = true;
  onComplete_ = std::move(onComplete);
  // Zero counts as one round. A negative count is never decremented in OnRoundDone, so it never
  // reaches zero and the play repeats until stopped.
  timesLeft_ = times == 0 ? 1 : times;
  initialTimes_ = timesLeft_;
  captured_ = false;
  StartRound(std::max(0.0, delay));
}

Object* Transition::TargetOf(const TransitionItem& it) const {
  return it.target.empty() ? owner_ : owner_->GetChildByPath(it.target);
}

void Transition::Capture() {
  // Values at the start of the first round, so relative items and items
  // without a "from" animate from where the object stands.
  starts_.assign(items_.size(), StartValues{});
  for (size_t i = 0; i < items_.size(); ++i) {
    Object* o = TargetOf(items_[i]);
    if (!o) continue;
    starts_[i].v = ValueOf(o, items_[i].prop);
    starts_[i].c = ColorOf(o);
    starts_[i].set = true;
  }
  captured_ = true;
}

void Transition::StartRound(double delay) {
  const double total = Duration();
  const int gen = generation_;
  auto step = [this, gen](double now) {
    if (gen != generation_) return;
    // With a delay this first runs once the delay is over, so the captured values are those of
    // that moment, not of the Play call.
    if (!captured_) Capture();
    for (const auto& it : items_) {
      if (now + 1e-9 < it.time) continue;
      Object* o = TargetOf(it);
      if (!o) continue;
      // An item with time 0.2 and duration 0.5 is at 0.2 progress when now is 0.3. Past its end an
      // item is still written at 1 on each update, so of two items on one property the later in
      // items_ wins once due.
      const float p = it.duration > 0 ? static_cast<float>(std::clamp((now - it.time) / it.duration, 0.0, 1.0)) : 1.0f;
      ApplyAt(it, o, p);
    }
  };
  if (delay <= 0) step(0);  // the first frame shows the start, not the authored end
  driver_ = Tween::To(0.0f, static_cast<float>(total), total).SetEase(Ease::Linear).SetDelay(delay).SetTarget(owner_);
  driver_.OnUpdate([step](const TweenRef& t) { step(t.Value()); });
  driver_.OnComplete([this, gen] {
    if (gen == generation_) OnRoundDone();
  });
}

void Transition::ApplyAt(const TransitionItem& it, Object* o, float progress) {
  // The index comes from the address, so `it` must be an element of items_ itself, not a copy.
  const size_t idx = static_cast<size_t>(&it - items_.data());
  const StartValues st = idx < starts_.size() ? starts_[idx] : StartValues{};
  const float e = ApplyEase(it.ease, progress);
  switch (it.prop) {
    case TransitionProp::Visible: o->SetVisible(it.visible); return;
    case TransitionProp::Color: {
      const Color a = it.fromColor.value_or(st.c), b = it.toColor;
      SetColorOf(o, {Lerp8(a.r, b.r, e), Lerp8(a.g, b.g, e), Lerp8(a.b, b.b, e), Lerp8(a.a, b.a, e)});
      return;
    }
    default: break;
  }
  Vec2 from = it.from.value_or(it.relative ? Vec2{} : st.v);
  Vec2 to = it.to;
  // A start at (100,50) with a relative `to` of (0,-20) and no `from` runs from (100,50) to
  // (100,30), so it is at (100,40) when e is 0.5.
  if (it.relative) {
    from = from + st.v;
    to = to + st.v;
  }
  const Vec2 v{from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e};
  switch (it.prop) {
    case TransitionProp::Position: o->SetPosition(v); break;
    case TransitionProp::Scale: o->SetScale(v); break;
    case TransitionProp::Rotation: o->SetRotation(v.x); break;
    case TransitionProp::Alpha: o->SetAlpha(v.x); break;
    case TransitionProp::Size: o->SetSize(v.x, v.y); break;
    default: break;
  }
}

void Transition::OnRoundDone() {
  if (timesLeft_ > 0) --timesLeft_;
  if (timesLeft_ != 0 && playing_) {
    // Relative items restart from the first round's start, not from the end.
    StartRound(0);
    return;
  }
  playing_ = false;
  // Moved out before the call, because the callback may call Play, which stores a new one.
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (cb) cb();
}

void Transition::Stop(bool setToEnd, bool callComplete) {
  if (!playing_) return;
  playing_ = false;
  ++generation_;
  driver_.Kill(false);
  if (setToEnd) {
    // A stop during the delay comes before any capture, yet relative items need the start values
    // to find their end.
    if (!captured_) Capture();
    for (const auto& it : items_) {
      if (Object* o = TargetOf(it)) ApplyAt(it, o, 1.0f);
    }
  }
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callComplete && cb) cb();
}

}  // namespace gui
