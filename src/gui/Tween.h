#pragma once
// Tweens and delayed calls. Everything advances by the time step handed to
// Tween::Advance (the root calls it once a frame with the frame's wall-clock
// seconds); tests call it directly with any step, even one that runs every
// tween to its end at once.
#include <functional>
#include <memory>

#include "gui/Callback.h"

#include "gui/Types.h"

namespace gui {

class Object;

enum class Ease {
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  SineIn,
  SineOut,
  SineInOut,
  BackOut,  // overshoots a little, then settles
  BounceOut,
};
// Maps progress t in [0,1] to eased progress.
float ApplyEase(Ease e, float t);
// "linear", "quadOut", "Quad.Out", "cubicInOut" ... ; Linear for unknown names.
Ease EaseFromName(std::string_view name);

struct TweenState;  // internal

// A handle to a running (or finished) tween. Copies share the tween; calls on
// a finished or killed tween do nothing.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

  TweenRef& SetEase(Ease e);
  TweenRef& SetDelay(double seconds);
  // Repeat count (-1 for ever); yoyo runs every other repeat backwards.
  TweenRef& SetRepeat(int times, bool yoyo = false);
  // Bind to an object: the tween stops when the object is disposed, and
  // Tween::Kill(object) stops it.
  TweenRef& SetTarget(Object* target);
  // Callbacks as small as a flight's lambdas are kept without allocating.
  TweenRef& OnUpdate(Callback<void(const TweenRef&)> cb);
  TweenRef& OnComplete(Callback<void()> cb);

  // Current value (the first component for a scalar tween).
  float Value() const;
  Vec2 Value2() const;
  double Elapsed() const;
  double Duration() const;
  bool IsRunning() const;
  // Stops the tween; with complete, jumps it to its end value and calls the
  // update and completion callbacks first.
  void Kill(bool complete = false);

 private:
  std::shared_ptr<TweenState> s_;
};

struct Tween {
  // A value from..to over the duration; read it in OnUpdate.
  static TweenRef To(float from, float to, double seconds);
  static TweenRef To(Vec2 from, Vec2 to, double seconds);
  // Object tweens (the target is bound): position, scale, alpha, rotation.
  static TweenRef Move(Object* o, Vec2 to, double seconds);
  static TweenRef ScaleTo(Object* o, Vec2 to, double seconds);
  static TweenRef Fade(Object* o, float to, double seconds);
  static TweenRef Rotate(Object* o, float to, double seconds);
  // Calls cb once after the delay (seconds of the frame clock).
  static TweenRef DelayedCall(double seconds, Callback<void()> cb);

  // Kills every tween bound to the object.
  static void Kill(Object* target, bool complete = false);
  static bool IsTweening(const Object* target);
  static void KillAll();
  static int RunningCount();
  // Seconds until some tween next changes anything: 0 while one is moving,
  // the time left of the nearest delay while all wait, a large number when
  // none runs.
  static double SecondsToNext();

  // Advances every tween and delayed call. Long steps are cut into slices of
  // at most 1/60 s so that tweens started by callbacks also progress.
  static void Advance(double seconds);
};

}  // namespace gui
