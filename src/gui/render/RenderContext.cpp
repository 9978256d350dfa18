#include "gui/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gui {

namespace {
SDL_Color Mix(Color c, float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f) * c.a;
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}
SDL_FPoint P(const Transform& m, float x, float y) {
  const Vec2 v = m.Apply({x, y});
  return SDL_FPoint{v.x, v.y};
}
}  // namespace

Color ToGray(Color c) {
  const auto g = static_cast<uint8_t>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
  return {g, g, g, c.a};
}

void RenderContext::DrawTexture(SDL_Texture* tex, Rect src, int texW, int texH, const Transform& m, Rect dst,
                                Color tint, float alpha, bool flipX, bool flipY) {
  if (!tex || texW <= 0 || texH <= 0 || alpha <= 0.001f) return;
  float u0 = src.x / texW, v0 = src.y / texH, u1 = src.Right() / texW, v1 = src.Bottom() / texH;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color col = Mix(tint, alpha);
  SDL_Vertex v[4] = {
      {P(m, dst.x, dst.y), col, {u0, v0}},
      {P(m, dst.Right(), dst.y), col, {u1, v0}},
      {P(m, dst.Right(), dst.Bottom()), col, {u1, v1}},
      {P(m, dst.x, dst.Bottom()), col, {u0, v1}},
  };
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
  ++calls_;
}

void RenderContext::FillRect(const Transform& m, Rect dst, Color c, float alpha) {
  FillPolygon(m, {{dst.x, dst.y}, {dst.Right(), dst.y}, {dst.Right(), dst.Bottom()}, {dst.x, dst.Bottom()}}, c,
              alpha);
}

void RenderContext::FillPolygon(const Transform& m, const std::vector<Vec2>& pts, Color c, float alpha) {
  if (pts.size() < 3 || alpha * c.a <= 0.5f) return;
  const SDL_Color col = Mix(c, alpha);
  std::vector<SDL_Vertex> v;
  v.reserve(pts.size());
  for (Vec2 p : pts) v.push_back({P(m, p.x, p.y), col, {0, 0}});
  std::vector<int> idx;
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  ++calls_;
}

void RenderContext::PushClip(Rect s) {
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    const float x0 = std::max(o.x, s.x), y0 = std::max(o.y, s.y);
    const float x1 = std::min(o.Right(), s.Right()), y1 = std::min(o.Bottom(), s.Bottom());
    s = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(s);
  ApplyClip();
}

void RenderContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

bool RenderContext::Visible(Rect s) const {
  if (clips_.empty()) return true;
  const Rect& c = clips_.back();
  return s.Right() > c.x && s.x < c.Right() && s.Bottom() > c.y && s.y < c.Bottom();
}

void RenderContext::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
             static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
  if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing shows
  SDL_RenderSetClipRect(r_, &r);
}

}  // namespace gui
