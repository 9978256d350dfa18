#pragma once
// A loose card of a celebration: a button of component "AnimationCard" in
// the shared animation layer, pooled with its button so that a warm
// celebration makes nothing. It moves either by the bounce physics (a fixed
// step per frame) or by a glide between two points advanced by frame time;
// both without allocating.
#include <memory>

#include "core/IPool.h"
#include "core/Vec2.h"
#include "gui/Tween.h"
#include "spider/window/celebrations/CelebrationMath.h"

namespace gui {
class Button;
class Component;
}  // namespace gui

// A move between two points over a time, eased; either axis may stay put.
struct Glide {
  Vec2 from, to;
  float seconds = 0, elapsed = 0;
  gui::Ease ease = gui::Ease::Linear;
  bool active = false, moveX = true, moveY = true;
  // The eased point after `dt` more seconds; `done` turns true on arrival.
  Vec2 Advance(float dt, Vec2 current, bool& done);
};

class AnimationCard2 final : public IPool {
 public:
  static constexpr PoolType kPoolType = PoolType::AnimationCard2;

  AnimationCard2() = default;
  ~AnimationCard2() override;
  AnimationCard2(const AnimationCard2&) = delete;
  AnimationCard2& operator=(const AnimationCard2&) = delete;

  // A card from the pool, hidden, in `layer` at its back (or on its top),
  // at the card scale and showing the face of `id`.
  static AnimationCard2* Get(gui::Component* layer, int id, bool onTop);

  // Start point, velocity and speed factor; no bounce yet; placed at the start.
  void SetValue(Vec2 start, Vec2 speed, float factor);
  void SetA(Vec2 acc);
  // Visible and moving.
  void Start();
  // Moving, placed at `point`, card scale.
  void SetValue_2(Vec2 point);
  // One physics step (only while moving).
  void Step();
  // Past the right edge (x >= width + card width) the card stops; at or
  // below the floor it bounces up with `bounceSpeed`.
  void ReStart(float width, float floor, float bounceSpeed);
  // Placement in the layer: at the back (first drawn) or on top.
  void SetChildIndex();
  void SetChild();

  // Glide to `to` in `seconds`; X only when !moveY (the sway).
  void GlideTo(Vec2 to, float seconds, gui::Ease ease, bool moveY = true);
  // Advance the glide; true in the frame it arrives.
  bool AdvanceGlide(float dt);
  bool Gliding() const { return _Glide.active; }

  Vec2 Pos() const { return _Pos; }
  void SetPos(Vec2 p);
  // The face shown (tests).
  int Id() const { return _Id; }

  PoolType _PoolType() const override { return kPoolType; }
  // Hidden, out of the layer, not moving.
  void Reset() override;
  void Dispose() override;

  std::shared_ptr<gui::Button> _Card;
  bool _Start = false;
  Vec2 _StartPos;
  float _Speed1 = 0, _Speed2 = 0;  // velocity
  float _A = 0, _B = 0;            // acceleration
  float _Sp = 1;                   // speed factor
  int _Index = 0;                  // bounces made

  // Free use of the celebration that holds the card (tour leg, sway side).
  int _Leg = 0;
  float _Wait = 0;

 private:
  void Build(gui::Component* layer);
  Vec2 _Pos;
  Glide _Glide;
  int _Id = -1;
};
