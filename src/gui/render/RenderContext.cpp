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
// A float as a pixel in [lo, hi]: NaN gives lo. A hostile layout can hand
// the painter any float, and an out-of-range conversion is undefined.
int Pixel(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}
// Far beyond any screen, still far from overflowing SDL's sums.
constexpr int kFar = 1 << 24;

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

bool RenderContext::Software() {
  if (software_ < 0) {
    SDL_RendererInfo info{};
    software_ = (r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) ? 1 : 0;
  }
  return software_ == 1;
}

namespace {
// Buffers reused by every frame's drawing, so drawing allocates nothing once
// they have grown.
std::vector<Vec2> spanPts_;
std::vector<SDL_Rect> spans_;
std::vector<SDL_Vertex> verts_;
std::vector<int> indices_;
}  // namespace

bool RenderContext::FillSpans(const Transform& m, const std::vector<Vec2>& pts, Color col) {
  // The software renderer fills triangles pixel by pixel; rows of a convex
  // polygon under a transform without rotation are plain rectangle fills,
  // which it blends with its fast span loops. Pixels are covered by the same
  // rule (pixel centres), so the picture does not change.
  if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(r_, &outW, &outH) != 0) return false;
  spanPts_.clear();
  float ymin = 1e30f, ymax = -1e30f;
  for (Vec2 p : pts) {
    const Vec2 v = m.Apply(p);
    spanPts_.push_back(v);
    ymin = std::min(ymin, v.y);
    ymax = std::max(ymax, v.y);
  }
  const int r0 = Pixel(std::ceil(ymin - 0.5f), 0, outH);
  const int r1 = Pixel(std::ceil(ymax - 0.5f), 0, outH);
  spans_.clear();
  const size_t n = spanPts_.size();
  for (int row = r0; row < r1; ++row) {
    const float yc = static_cast<float>(row) + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (size_t i = 0; i < n; ++i) {
      const Vec2 p = spanPts_[i], q = spanPts_[(i + 1) % n];
      if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) {
        const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (xr <= xl) continue;
    const int x0 = Pixel(std::ceil(xl - 0.5f), 0, outW);
    const int x1 = Pixel(std::ceil(xr - 0.5f), 0, outW);
    if (x1 <= x0) continue;
    // Rows with the same span grow one rectangle.
    if (!spans_.empty()) {
      SDL_Rect& last = spans_.back();
      if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == row) {
        ++last.h;
        continue;
      }
    }
    spans_.push_back(SDL_Rect{x0, row, x1 - x0, 1});
  }
  if (!spans_.empty()) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRects(r_, spans_.data(), static_cast<int>(spans_.size()));
    ++calls_;
  }
  return true;
}

void RenderContext::FillPolygon(const Transform& m, const std::vector<Vec2>& pts, Color c, float alpha) {
  if (pts.size() < 3 || alpha * c.a <= 0.5f) return;
  const SDL_Color col = Mix(c, alpha);
  if (Software() && FillSpans(m, pts, Color{col.r, col.g, col.b, col.a})) return;
  std::vector<SDL_Vertex>& v = verts_;
  v.clear();
  for (Vec2 p : pts) v.push_back({P(m, p.x, p.y), col, {0, 0}});
  std::vector<int>& idx = indices_;
  idx.clear();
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
  SDL_Rect r{Pixel(std::floor(c.x), -kFar, kFar), Pixel(std::floor(c.y), -kFar, kFar),
             Pixel(std::ceil(c.width), 0, kFar), Pixel(std::ceil(c.height), 0, kFar)};
  if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing shows
  SDL_RenderSetClipRect(r_, &r);
}

}  // namespace gui
