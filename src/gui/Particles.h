#pragma once
// A small particle emitter for bursts (a card run landing, coins). Particles
// fly from the emitter's origin with a random speed and angle, fall with
// gravity, spin, shrink and fade over their life; the emitter draws them in
// its own coordinates. Driven by the root's frame advance.
#include <string>
#include <vector>

#include "gui/Object.h"

namespace gui {

struct ParticleSettings {
  std::string image;  // picture address; empty = a soft square of the colour
  Color color = Color::White();
  Color endColor = Color::White();
  float size = 16;  // start size in root units
  float endSizeFactor = 0.2f;
  float lifeMin = 0.4f, lifeMax = 0.9f;  // seconds
  float speedMin = 150, speedMax = 450;  // units per second
  float angleMin = 0, angleMax = 360;    // degrees, 0 = right, 90 = down
  float gravity = 600;                   // units per second squared, down
  float spinMin = -360, spinMax = 360;   // degrees per second
  float spread = 0;                      // start offset radius
};

class ParticleEmitter : public Object {
 public:
  ParticleEmitter();
  ParticleSettings& Settings() { return settings_; }
  // Emits count particles at once from (x,y) in the emitter's coordinates.
  void Burst(int count, Vec2 at = {});
  int Alive() const { return static_cast<int>(particles_.size()); }
  void Clear();
  void Advance(double dt) override;
  Object* HitTest(Vec2) override { return nullptr; }

 protected:
  void DrawSelf(RenderContext& rc, const Transform& toScreen, float alpha, bool grayed) override;

 private:
  struct P {
    Vec2 pos, vel;
    float life, age, rot, spin;
  };
  ParticleSettings settings_;
  std::vector<P> particles_;
};

}  // namespace gui
