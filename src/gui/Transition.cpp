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
  if (auto* i = o->AsImage()) i->SetColor(c);
  else if (auto* t = o->AsTextField()) t->SetColor(c);
  else if (auto* l = o->AsLoader()) l->SetColor(c);
  else if (auto* g = o->AsGraph()) g->SetFillColor(c);
}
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
  timesLeft_ = times == 0 ? 1 : times;
  initialTimes_ = timesLeft_;
  if (delay > 0) {
    const int gen = generation_;
    driver_ = Tween::DelayedCall(delay, [this, gen] {
      if (gen == generation_ && playing_) StartRound();
    });
    driver_.SetTarget(owner_);
  } else {
    StartRound();
  }
}

void Transition::StartRound() {
  const bool first = timesLeft_ == initialTimes_;
  if (first) starts_.assign(items_.size(), StartValues{});
  // Values at the start of the first round, so relative items and items
  // without a "from" animate from where the object stands.
  for (size_t i = 0; i < items_.size(); ++i) {
    const auto& it = items_[i];
    Object* o = it.target.empty() ? owner_ : owner_->GetChildByPath(it.target);
    if (!o || !first) continue;
    starts_[i].v = ValueOf(o, it.prop);
    starts_[i].c = ColorOf(o);
    starts_[i].set = true;
  }
  // Items that start at 0 take their first value at once (no flash of the end state).
  for (size_t i = 0; i < items_.size(); ++i) {
    const auto& it = items_[i];
    if (it.time > 0) continue;
    Object* o = it.target.empty() ? owner_ : owner_->GetChildByPath(it.target);
    if (o) ApplyAt(it, o, it.duration > 0 ? 0.0f : 1.0f);
  }
  const double total = Duration();
  const int gen = generation_;
  driver_ = Tween::To(0.0f, static_cast<float>(total), total).SetEase(Ease::Linear).SetTarget(owner_);
  driver_.OnUpdate([this, gen](const TweenRef& t) {
    if (gen != generation_) return;
    const double now = t.Value();
    for (size_t i = 0; i < items_.size(); ++i) {
      const auto& it = items_[i];
      if (now + 1e-9 < it.time) continue;
      Object* o = it.target.empty() ? owner_ : owner_->GetChildByPath(it.target);
      if (!o) continue;
      const float p = it.duration > 0 ? static_cast<float>(std::clamp((now - it.time) / it.duration, 0.0, 1.0)) : 1.0f;
      ApplyAt(it, o, p);
    }
  });
  driver_.OnComplete([this, gen] {
    if (gen == generation_) OnRoundDone();
  });
}

void Transition::ApplyAt(const TransitionItem& it, Object* o, float progress) {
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
    // Relative items restart from the authored start, not from the end.
    StartRound();
    return;
  }
  playing_ = false;
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (cb) cb();
}

void Transition::Stop(bool setToEnd, bool callComplete) {
  if (!playing_) return;
  playing_ = false;
  ++generation_;
  driver_.Kill(false);
  if (setToEnd && !starts_.empty()) {
    for (const auto& it : items_) {
      Object* o = it.target.empty() ? owner_ : owner_->GetChildByPath(it.target);
      if (o) ApplyAt(it, o, 1.0f);
    }
  }
  auto cb = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callComplete && cb) cb();
}

}  // namespace gui
