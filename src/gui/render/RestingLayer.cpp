#include "gui/render/RestingLayer.h"

#include <algorithm>
#include <cstring>

#include "gui/render/DrawList.h"
#include "gui/render/RenderContext.h"

namespace gui {

namespace {
void CopyRows(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
  const size_t bytes = static_cast<size_t>(r.w) * 4;
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(
        static_cast<Uint8*>(to->pixels) + static_cast<size_t>(y) * to->pitch + static_cast<size_t>(r.x) * 4,
        static_cast<const Uint8*>(from->pixels) + static_cast<size_t>(y) * from->pitch + static_cast<size_t>(r.x) * 4,
        bytes);
}
}  // namespace

RestingLayer::~RestingLayer() { Free(); }

void RestingLayer::Free() {
  if (pixels_) SDL_FreeSurface(pixels_);
  pixels_ = nullptr;
  canvas_ = nullptr;
  commands_ = 0;
  valid_.clear();
}

void RestingLayer::Drop() {
  // The pixels go too: a layer of a phone's screen is ten megabytes, and the
  // next one may never come.
  Free();
}

void RestingLayer::Follow(const DrawList& before, const DrawList& now, SDL_Surface* canvas) {
  if (!canvas || canvas->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(canvas)) {
    Free();
    return;
  }
  const size_t resting = DrawList::CommonPrefix(before, now);
  if (Active() && canvas == canvas_ && pixels_ && pixels_->w == canvas->w && pixels_->h == canvas->h &&
      resting >= commands_)
    return;  // what the layer holds is still the start of the list
  if (resting < kMinCommands) {
    Free();
    return;
  }
  if (!pixels_ || pixels_->w != canvas->w || pixels_->h != canvas->h) {
    if (pixels_) SDL_FreeSurface(pixels_);
    pixels_ = SDL_CreateRGBSurfaceWithFormat(0, canvas->w, canvas->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels_) {
      Free();
      return;
    }
  }
  canvas_ = canvas;
  commands_ = resting;
  tilesX_ = (canvas->w + kTile - 1) / kTile;
  tilesY_ = (canvas->h + kTile - 1) / kTile;
  valid_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), 0);
}

SDL_Rect RestingLayer::Grown(const SDL_Rect& a) const {
  if (!Active()) return a;
  const int x0 = std::max(0, a.x / kTile * kTile), y0 = std::max(0, a.y / kTile * kTile);
  const int x1 = std::min(canvas_->w, (a.x + a.w + kTile - 1) / kTile * kTile);
  const int y1 = std::min(canvas_->h, (a.y + a.h + kTile - 1) / kTile * kTile);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void RestingLayer::Replay(RenderContext& rc, const DrawList& list, const SDL_Rect& area, Color background) {
  if (!Active() || area.w <= 0 || area.h <= 0) {
    list.Replay(rc, area, background);
    return;
  }
  SDL_Renderer* r = rc.Renderer();
  const int tx0 = area.x / kTile, ty0 = area.y / kTile;
  const int tx1 = (area.x + area.w - 1) / kTile, ty1 = (area.y + area.h - 1) / kTile;
  // Tiles the layer does not hold yet: the resting commands drawn there on
  // the canvas, then kept.
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      if (Valid(tx, ty)) continue;
      // A row of missing tiles is drawn at once.
      int end = tx;
      while (end + 1 <= tx1 && !Valid(end + 1, ty)) ++end;
      const SDL_Rect run{tx * kTile, ty * kTile, std::min(canvas_->w, (end + 1) * kTile) - tx * kTile,
                         std::min(canvas_->h, (ty + 1) * kTile) - ty * kTile};
      list.ReplayRange(rc, run, 0, commands_, &background);
      SDL_RenderFlush(r);
      CopyRows(canvas_, pixels_, run);
      for (int t = tx; t <= end; ++t) valid_[static_cast<size_t>(ty * tilesX_ + t)] = 1;
      tx = end;
    }
  SDL_RenderFlush(r);
  CopyRows(pixels_, canvas_, area);
  list.ReplayRange(rc, area, commands_, list.Size());
}

}  // namespace gui
