// A component drawn as one picture while turned (see SetDrawnAsPicture).
//
// Its layers are recorded every frame into a list of its own, in its own
// units times a resolution; while that list draws the same (one number
// compares them) the picture is kept, else it is painted again from the
// list onto its own canvas. Painted over clear pixels, a see-through layer
// would leave its colour multiplied by its alpha: those pixels are divided
// back, so laid over the board the picture blends as its layers did.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/ComponentPicture.h"
#include "gui/Root.h"
#include "gui/Transform.h"
#include "gui/render/DrawList.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"

namespace gui {

namespace {
// A picture larger than this is not worth its memory (a whole window).
constexpr int kMaxSide = 1024;
// Nor finer than this many pixels a unit.
constexpr float kMaxScale = 4.0f;
// Let go after this long unused: a card shaken once keeps no picture for
// long, a collection's cards keep theirs through the upright half second
// between fanning out and landing, and from one collection to the next of
// the same kind when they follow closely (an auto-finish's). Thirteen cards'
// pictures are about 3 MB at 1080 pixels wide.
constexpr double kKeepSeconds = 1.0;
// Pictures painted in one frame at most: a collection that turns its
// thirteen cards at once would paint them all in its first frame (about a
// tenth of a millisecond each); the others go layer by layer for a frame or
// two, as they always could.
constexpr int kPaintsPerFrame = 3;
// Rows and columns of clear margin: a layer at the very edge whose corner
// rounds a hair outside still lands on the picture.
constexpr int kMargin = 1;

bool Turned(const Transform& m) { return m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0; }

// A colour painted over clear pixels comes out times its alpha: divide it
// back where the picture is see-through.
void Unmultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p >> 24;
      if (a == 0 || a == 255) continue;
      auto up = [a](Uint32 c) { return std::min<Uint32>(255, (c * 255 + a / 2) / a); };
      row[x] = (a << 24) | (up((p >> 16) & 0xFF) << 16) | (up((p >> 8) & 0xFF) << 8) | up(p & 0xFF);
    }
  }
}
}  // namespace

void Component::SetDrawnAsPicture(bool on) {
  asPicture_ = on;
  if (!on) picture_.reset();
}

bool Component::HoldsPicture() const { return picture_ && picture_->painted; }

void Component::AgePicture(double dt) {
  picture_->unused += dt;
  if (picture_->unused > kKeepSeconds) picture_.reset();
}

bool Component::DrawPicture(RenderContext& rc, const Transform& m, float alpha, bool gray) {
  // Upright it is drawn layer by layer, as everywhere; a fading one too
  // (its layers would show through each other), and wherever the renderer
  // draws from its own textures (a GPU gains nothing from it).
  if (!Turned(m) || alpha < 0.999f || !RenderContext::PaintsFromPixels(rc.Renderer())) return false;
  const float sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
  const float need = std::max(sx, sy);
  if (!(need > 0.01f) || !(w_ > 0) || !(h_ > 0)) return false;
  if (!picture_) picture_ = std::make_unique<Picture>();
  Picture& p = *picture_;
  p.unused = 0;
  // At least a picture pixel for every screen pixel and a texel of its
  // finest layer (so the face of a card keeps every texel it had), in
  // quarter steps; a short swell (a card popping up) keeps the finer
  // picture it made.
  auto record = [&](float scale, int& w, int& h) {
    if (!(w_ * scale <= kMaxSide - 2 * kMargin) || !(h_ * scale <= kMaxSide - 2 * kMargin)) return false;
    w = static_cast<int>(std::ceil(w_ * scale)) + 2 * kMargin;
    h = static_cast<int>(std::ceil(h_ * scale)) + 2 * kMargin;
    p.layers.Clear();
    p.layers.SetOutput(w, h);
    RenderContext into(rc.Renderer(), &p.layers);
    DrawLayers(into, Transform::Translate(kMargin, kMargin) * Transform::ScaleBy(scale, scale), 1.0f, gray);
    return true;
  };
  float scale = std::ceil(need * 4.0f) / 4.0f;
  if (p.scale >= scale && p.scale <= scale * 2.0f) scale = p.scale;
  int w = 0, h = 0;
  if (!record(scale, w, h)) return false;
  if (scale != p.scale) {
    const float fine = std::min(kMaxScale, std::ceil(scale * p.layers.Density() * 4.0f) / 4.0f);
    if (fine > scale) {
      scale = fine;
      if (!record(scale, w, h)) return false;
    }
  }
  if (!p.layers.DrawableAlone()) return false;
  const std::uint64_t signature = p.layers.Signature();
  if (!p.painted || signature != p.signature || scale != p.scale || p.surface->w != w || p.surface->h != h) {
    static long paintFrame = -1;
    static int paints = 0;
    const long frame = Root::Get().FramesDrawn();
    if (frame != paintFrame) {
      paintFrame = frame;
      paints = 0;
    }
    if (paints == kPaintsPerFrame) return false;
    ++paints;
    if (!p.surface || p.surface->w != w || p.surface->h != h) {
      p.Release();
      p.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      p.painter = p.surface ? SDL_CreateSoftwareRenderer(p.surface) : nullptr;
      if (!p.painter) {
        engine::Log::Warning(std::string("ui: a turned component is drawn layer by layer: ") + SDL_GetError());
        p.Release();
        SetDrawnAsPicture(false);
        return false;
      }
      RenderContext::SetSurfaceOf(p.painter, p.surface);
    }
    SDL_FillRect(p.surface, nullptr, 0);
    {
      RenderContext paint(p.painter);
      p.layers.ReplayRange(paint, SDL_Rect{0, 0, w, h}, 0, p.layers.Size());
    }
    SDL_RenderFlush(p.painter);
    Unmultiply(p.surface);
    // Its texture, if it has one, takes the new pixels in place.
    TextureCache::Repainted(p.surface);
    p.signature = signature;
    p.scale = scale;
    p.painted = true;
  }
  SDL_Texture* tex = TextureCache::FromSurface(rc.Renderer(), p.surface);
  if (!tex) return false;
  const float unit = 1.0f / scale;
  rc.DrawTexture(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, w, h, m,
                 {-kMargin * unit, -kMargin * unit, static_cast<float>(w) * unit, static_cast<float>(h) * unit},
                 Color{255, 255, 255, 255}, alpha);
  return true;
}

}  // namespace gui
