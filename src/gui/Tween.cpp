/*
 * Runs value tweens and delayed calls from one shared list. The factories add a TweenState to it,
 * and TweenRef handles share that state to configure, read or kill it. Advance steps the list in
 * slices: Write computes a value, hands it to the object and then to the update callback, and
 * Finish runs the completion. Ending a tween mostly just clears its running flag; Advance removes
 * it after the slice, so callbacks may start or kill tweens while the list is being walked.
 * Nothing here locks the list.
 */
#include "gui/Tween.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "gui/Object.h"
#include "gui/Root.h"

namespace gui {

float ApplyEase(Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kPi = 3.14159265358979f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return t * (2 - t);
    case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::CubicIn: return t * t * t;
    case Ease::CubicOut: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::BackOut: {
      // Overshoots on the way: at t = 0.5, u is -0.5 and the result is about 1.088. At t = 0 the
      // terms cancel to 0.
      const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::BounceOut: {
      // Four parabolas of the same steepness. As n is d squared, the first reaches 1 at t = 1/d;
      // each later one is shifted to its own lowest point, the second dipping to 0.75 at t =
      // 1.5/d.
      const float n = 7.5625f, d = 2.75f;
      if (t < 1 / d) return n * t * t;
      if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
      }
      if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
      }
      t -= 2.625f / d;
      return n * t * t + 0.984375f;
    }
  }
  return t;
}

Ease EaseFromName(std::string_view name) {
  std::string n;
  for (char c : name)
    if (std::isalpha(static_cast<unsigned char>(c)))
      n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Keys must be lower-case letters only, since the input is reduced to that before comparing:
  // "Quad.Out" becomes "quadout".
  static const std::pair<const char*, Ease> kNames[] = {
      {"linear", Ease::Linear},         {"quadin", Ease::QuadIn},   {"quadout", Ease::QuadOut},
      {"quadinout", Ease::QuadInOut},   {"cubicin", Ease::CubicIn}, {"cubicout", Ease::CubicOut},
      {"cubicinout", Ease::CubicInOut}, {"sinein", Ease::SineIn},   {"sineout", Ease::SineOut},
      {"sineinout", Ease::SineInOut},   {"backout", Ease::BackOut}, {"bounceout", Ease::BounceOut},
  };
  for (auto& [k, e] : kNames)
    if (n == k) return e;
  return Ease::Linear;
}

// elapsed includes the delay, so progress comes from elapsed - delay. target is only compared by
// address; targetAlive is what tells whether the object still exists.
struct TweenState {
  Vec2 from, to, value;
  double duration = 0, delay = 0, elapsed = 0;
  Ease ease = Ease::QuadOut;
  int repeat = 0;  // extra rounds; -1 for ever
  bool yoyo = false;
  int round = 0;
  bool running = true;
  bool started = false;
  Object* target = nullptr;
  std::weak_ptr<Object> targetAlive;
  bool hasTarget = false;
  bool watchTarget = false;  // the target is shared-owned, so its end can be seen
  Callback<void(const TweenRef&)> onUpdate;
  Callback<void()> onComplete;
  Callback<void(Vec2), 16> apply;  // writes the value to the object
};

namespace {
std::vector<std::shared_ptr<TweenState>>& All() {
  static std::vector<std::shared_ptr<TweenState>> v;
  return v;
}

// Objects that no shared_ptr owned when they were bound cannot be watched and never count as gone,
// so their tweens must be killed before the object goes away.
bool TargetGone(const TweenState& s) { return s.hasTarget && s.watchTarget && s.targetAlive.expired(); }

void Write(TweenState& s, const std::shared_ptr<TweenState>& self, float progress) {
  // Odd yoyo rounds mirror the progress, so the ease curve is also run backwards: progress 0.25 is
  // eased as 0.75.
  const bool back = s.yoyo && (s.round % 2 == 1);
  const float e = ApplyEase(s.ease, back ? 1 - progress : progress);
  // A round ends on its end value itself: from + (to - from) can miss it by
  // a rounding, and a card that lands a hair's breadth off its laid-out
  // place is a changed picture to the next frame's comparison.
  if (progress >= 1)
    s.value = back ? s.from : s.to;
  else
    s.value = {s.from.x + (s.to.x - s.from.x) * e, s.from.y + (s.to.y - s.from.y) * e};
  // The object is written first, so the update callback already sees it at the new value.
  if (s.apply) s.apply(s.value);
  if (s.onUpdate) s.onUpdate(TweenRef(self));
  Root::MarkDirty();
}

void Finish(const std::shared_ptr<TweenState>& s) {
  // Cleared before the callback, so a Kill from inside it does nothing. Moving the callback out
  // also makes sure it runs at most once.
  s->running = false;
  if (s->onComplete) {
    auto cb = std::move(s->onComplete);
    s->onComplete = nullptr;
    cb();
  }
}

// One slice of at most 1/60 s for one tween.
void Step(const std::shared_ptr<TweenState>& sp, double dt) {
  TweenState& s = *sp;
  if (!s.running) return;
  // The apply function holds a raw pointer to the object, so this check must come before any
  // write. The tween ends without its completion callback.
  if (TargetGone(s)) {
    s.running = false;
    return;
  }
  s.elapsed += dt;
  // The small tolerance keeps rounding in the summed slices from putting the start off by a whole
  // slice.
  if (s.elapsed + 1e-9 < s.delay) return;
  s.started = true;
  const double t = s.elapsed - s.delay;
  if (s.duration <= 0 || t + 1e-9 >= s.duration) {
    Write(s, sp, 1);
    if (!s.running) return;  // killed from the update callback
    if (s.repeat != 0) {
      if (s.repeat > 0) --s.repeat;
      ++s.round;
      // Carries the overrun into the next round so that loops do not drift: with a duration of 0.5
      // and t at 0.52, the new round starts 0.02 in. Adding the delay back means it is waited for
      // only once.
      s.elapsed = s.delay + (s.duration > 0 ? std::fmod(t - s.duration, s.duration) : 0);
      return;
    }
    Finish(sp);
    return;
  }
  Write(s, sp, static_cast<float>(t / s.duration));
}

// Tweens come and go by the dozen in a flight; their blocks (state and
// count together) are kept for the next ones once nobody holds them, so a
// frame allocates nothing once warm.
struct Blocks {
  std::size_t size = 0;
  std::vector<void*> spare;
};
Blocks& TweenBlocks() {
  static Blocks* b = new Blocks;  // outlives every tween, also at exit
  return *b;
}
constexpr std::size_t kMaxSpare = 256;

// allocate_shared rebinds this to its own combined block type, hence the converting constructor
// and the comparison by bytes rather than by type.
template <class T>
struct TweenAlloc {
  using value_type = T;
  TweenAlloc() = default;
  template <class U>
  TweenAlloc(const TweenAlloc<U>&) {}
  T* allocate(std::size_t n) {
    Blocks& b = TweenBlocks();
    const std::size_t bytes = n * sizeof(T);
    if (bytes == b.size && !b.spare.empty()) {
      void* p = b.spare.back();
      b.spare.pop_back();
      return static_cast<T*>(p);
    }
    return static_cast<T*>(::operator new(bytes));
  }
  void deallocate(T* p, std::size_t n) {
    Blocks& b = TweenBlocks();
    const std::size_t bytes = n * sizeof(T);
    // The first block freed fixes the size that is recycled. Reserving the full capacity here lets
    // later push_back calls run without allocating.
    if (b.size == 0) {
      b.size = bytes;
      b.spare.reserve(kMaxSpare);
    }
    if (bytes == b.size && b.spare.size() < kMaxSpare) {
      b.spare.push_back(p);
      return;
    }
    ::operator delete(p);
  }
  // The allocator has no state of its own, so a block from one instance may be freed through
  // another.
  template <class U>
  bool operator==(const TweenAlloc<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const TweenAlloc<U>&) const {
    return false;
  }
};

// The list keeps its own reference, so a tween runs on even when the caller drops the returned
// handle. Nothing is written until an Advance slice reaches it, which leaves time to set ease,
// delay and target.
std::shared_ptr<TweenState> Make(Vec2 from, Vec2 to, double seconds) {
  auto s = std::allocate_shared<TweenState>(TweenAlloc<TweenState>());
  s->from = from;
  s->to = to;
  s->value = from;
  s->duration = std::max(0.0, seconds);
  All().push_back(s);
  return s;
}
}  // namespace

TweenRef& TweenRef::SetEase(Ease e) {
  if (s_) s_->ease = e;
  return *this;
}
TweenRef& TweenRef::SetDelay(double d) {
  if (s_) s_->delay = std::max(0.0, d);
  return *this;
}
TweenRef& TweenRef::SetRepeat(int times, bool yoyo) {
  if (s_) {
    s_->repeat = times;
    s_->yoyo = yoyo;
  }
  return *this;
}
TweenRef& TweenRef::SetTarget(Object* target) {
  if (s_) {
    s_->target = target;
    s_->hasTarget = target != nullptr;
    if (target) s_->targetAlive = target->weak_from_this();
    // weak_from_this is empty for an object without a shared owner; watching it would make the
    // tween look orphaned at once.
    s_->watchTarget = target && !s_->targetAlive.expired();
  }
  return *this;
}
TweenRef& TweenRef::OnUpdate(Callback<void(const TweenRef&)> cb) {
  if (s_) s_->onUpdate = std::move(cb);
  return *this;
}
TweenRef& TweenRef::OnComplete(Callback<void()> cb) {
  if (s_) s_->onComplete = std::move(cb);
  return *this;
}
float TweenRef::Value() const { return s_ ? s_->value.x : 0; }
Vec2 TweenRef::Value2() const { return s_ ? s_->value : Vec2{}; }
double TweenRef::Elapsed() const { return s_ ? std::max(0.0, s_->elapsed - s_->delay) : 0; }
double TweenRef::Duration() const { return s_ ? s_->duration : 0; }
bool TweenRef::IsRunning() const { return s_ && s_->running; }

void TweenRef::Kill(bool complete) {
  if (!s_ || !s_->running) return;
  if (complete) {
    s_->repeat = 0;
    // In a backward round progress 0 is mirrored to 1, so a completing kill lands on `to` in
    // either direction.
    if (!TargetGone(*s_)) Write(*s_, s_, s_->yoyo && s_->round % 2 == 1 ? 0.0f : 1.0f);
    Finish(s_);
  } else {
    s_->running = false;
  }
}

TweenRef Tween::To(float from, float to, double seconds) { return TweenRef(Make({from, 0}, {to, 0}, seconds)); }
TweenRef Tween::To(Vec2 from, Vec2 to, double seconds) { return TweenRef(Make(from, to, seconds)); }

// The start is read now, not when a delay ends, so a delayed move still begins from where the
// object stood at this call. The other object tweens do the same.
TweenRef Tween::Move(Object* o, Vec2 to, double seconds) {
  auto s = Make(o->Position(), to, seconds);
  s->apply = [o](Vec2 v) { o->SetPosition(v); };
  return TweenRef(s).SetTarget(o);
}
TweenRef Tween::ScaleTo(Object* o, Vec2 to, double seconds) {
  auto s = Make(o->Scale(), to, seconds);
  s->apply = [o](Vec2 v) { o->SetScale(v); };
  return TweenRef(s).SetTarget(o);
}
TweenRef Tween::Fade(Object* o, float to, double seconds) {
  auto s = Make({o->Alpha(), 0}, {to, 0}, seconds);
  s->apply = [o](Vec2 v) { o->SetAlpha(v.x); };
  return TweenRef(s).SetTarget(o);
}
TweenRef Tween::Rotate(Object* o, float to, double seconds) {
  auto s = Make({o->Rotation(), 0}, {to, 0}, seconds);
  s->apply = [o](Vec2 v) { o->SetRotation(v.x); };
  return TweenRef(s).SetTarget(o);
}

// A zero-length tween behind a delay: the first step past the delay finishes it. It has no target
// until SetTarget gives it one.
TweenRef Tween::DelayedCall(double seconds, Callback<void()> cb) {
  auto s = Make({0, 0}, {0, 0}, 0);
  s->delay = std::max(0.0, seconds);
  s->ease = Ease::Linear;
  s->onComplete = std::move(cb);
  return TweenRef(s);
}

void Tween::Kill(Object* target, bool complete) {
  if (!target) return;
  // A completion may start tweens (they are not this target's to end) or
  // end them all.
  auto& all = All();
  const size_t n = all.size();
  for (size_t i = 0; i < n && i < all.size(); ++i) {
    // A copy, not a reference: a completion that adds tweens can reallocate the list, and KillAll
    // can empty it.
    const std::shared_ptr<TweenState> s = all[i];
    if (s->running && s->hasTarget && s->target == target) TweenRef(s).Kill(complete);
  }
}

bool Tween::IsTweening(const Object* target) {
  for (auto& s : All())
    if (s->running && s->hasTarget && s->target == target && !TargetGone(*s)) return true;
  return false;
}

void Tween::KillAll() {
  // Handles can outlive the list, so each state is marked stopped as well. No completion callbacks
  // run.
  for (auto& s : All()) s->running = false;
  All().clear();
}

int Tween::RunningCount() {
  int n = 0;
  for (auto& s : All())
    if (s->running) ++n;
  return n;
}

double Tween::SecondsToNext() {
  double next = 1e9;
  for (auto& s : All()) {
    if (!s->running) continue;
    // A tween whose delay has run out counts as moving even before its first step. Otherwise a
    // delay of 0.5 with 0.2 elapsed gives 0.3.
    if (s->started || s->elapsed + 1e-9 >= s->delay) return 0;
    next = std::min(next, s->delay - s->elapsed);
  }
  return next;
}

void Tween::Advance(double seconds) {
  constexpr double kSlice = 1.0 / 60.0;
  double left = std::max(0.0, seconds);
  // The body runs at least once, so a zero step still finishes tweens already due. A step of 0.04
  // becomes two slices of 1/60 and one of about 0.0067.
  do {
    const double dt = std::min(left, kSlice);
    left -= dt;
    auto& all = All();
    // Tweens created by callbacks in this slice start in the next one.
    const size_t n = all.size();
    // The size is tested again on each turn because a callback may call KillAll, and the copy
    // keeps the state alive during its own step.
    for (size_t i = 0; i < n && i < all.size(); ++i) {
      auto s = all[i];
      Step(s, dt);
    }
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& s) { return !s->running; }), all.end());
    if (all.empty()) break;
  } while (left > 1e-12);
}

}  // namespace gui
