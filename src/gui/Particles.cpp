/*
 * Simulates and draws short-lived particles. Burst appends them with random values taken from the
 * settings, Advance moves and ages them and drops the expired, and DrawSelf derives size, colour
 * and opacity from age over life. Speed, spin and life are fixed at birth, while gravity, size and
 * colours are read from the settings each time, so changing those also affects particles already
 * flying.
 */
#include "gui/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"

namespace gui {

ParticleEmitter::ParticleEmitter() { touchable_ = false; }

namespace {
// An empty or reversed range gives a: Rand(5, 3) is 5.
float Rand(float a, float b) { return a >= b ? a : engine::Random::Range(a, b); }
uint8_t Mix8(uint8_t a, uint8_t b, float t) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); }
}  // namespace

void ParticleEmitter::Burst(int count, Vec2 at) {
  for (int i = 0; i < count; ++i) {
    P p;
    const float ang = Rand(settings_.angleMin, settings_.angleMax) * 3.14159265f / 180.0f;
    const float sp = Rand(settings_.speedMin, settings_.speedMax);
    const float r = Rand(0, settings_.spread), ra = Rand(0, 6.2831853f);
    p.pos = {at.x + r * std::cos(ra), at.y + r * std::sin(ra)};
    p.vel = {sp * std::cos(ang), sp * std::sin(ang)};
    // The floor keeps life above zero, because DrawSelf divides by it.
    p.life = std::max(0.05f, Rand(settings_.lifeMin, settings_.lifeMax));
    p.age = 0;
    p.rot = Rand(0, 360);
    p.spin = Rand(settings_.spinMin, settings_.spinMax);
    particles_.push_back(p);
  }
  Root::MarkDirty();
}

void ParticleEmitter::Clear() {
  particles_.clear();
  Root::MarkDirty();
}

void ParticleEmitter::Advance(double dt) {
  // Returning before MarkDirty keeps an idle emitter from causing redraws.
  if (particles_.empty()) return;
  const float t = static_cast<float>(dt);
  for (P& p : particles_) {
    p.age += t;
    p.vel.y += settings_.gravity * t;
    p.pos = p.pos + p.vel * t;
    p.rot += p.spin * t;
  }
  // Dropping at age >= life keeps k below 1 in DrawSelf, so Mix8 stays between its two colours.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const P& p) { return p.age >= p.life; }),
                   particles_.end());
  Root::MarkDirty();
}

void ParticleEmitter::DrawSelf(RenderContext& rc, const Transform& m, float alpha, bool grayed) {
  const std::string path = settings_.image.empty() ? std::string() : Package::ImagePath(settings_.image);
  const CachedTexture tex = path.empty() ? CachedTexture{} : TextureCache::Get(rc.Renderer(), path, grayed);
  for (const P& p : particles_) {
    const float k = p.age / p.life;
    // Size 16 with factor 0.2 is 16 * 0.6 = 9.6 at half life.
    const float size = settings_.size * (1 + (settings_.endSizeFactor - 1) * k);
    Color c{Mix8(settings_.color.r, settings_.endColor.r, k), Mix8(settings_.color.g, settings_.endColor.g, k),
            Mix8(settings_.color.b, settings_.endColor.b, k), Mix8(settings_.color.a, settings_.endColor.a, k)};
    if (grayed) c = ToGray(c);
    const float a = alpha * (1 - k);
    const Transform pm = m * Transform::Translate(p.pos.x, p.pos.y) * Transform::Rotate(p.rot);
    // Centred on the origin, so the particle spins about its middle.
    const Rect dst{-size / 2, -size / 2, size, size};
    if (tex.texture)
      rc.DrawTexture(tex.texture, {0, 0, float(tex.width), float(tex.height)}, tex.width, tex.height, pm, dst, c, a);
    else
      rc.FillRect(pm, dst, c, a);
  }
}

}  // namespace gui
