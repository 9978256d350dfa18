#include "gui/render/RestingLayer.h"

#include <algorithm>
#include <cstring>

#include "gui/render/DrawList.h"
#include "gui/render/RenderContext.h"

namespace gui {

namespace {
constexpr int kTile = RestingLayer::kTile;
constexpr size_t kTilePixels = static_cast<size_t>(kTile) * kTile;
Uint32* Row(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch) + x;
}
}  // namespace

void RestingLayer::Drop() {
  // The pixels go too: the next layer may never come.
  commands_ = 0;
  canvas_ = nullptr;
  std::vector<std::int32_t>().swap(slot_);
  std::vector<std::unique_ptr<Uint32[]>>().swap(blocks_);
  kept_ = 0;
}

void RestingLayer::Follow(const DrawList& before, const DrawList& now, SDL_Surface* canvas) {
  if (!canvas || canvas->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(canvas)) {
    Drop();
    return;
  }
  const size_t resting = DrawList::CommonPrefix(before, now);
  if (Active() && canvas == canvas_ && canvas->w == w_ && canvas->h == h_ && resting >= commands_)
    return;  // what the layer holds is still the start of the list
  if (resting < kMinCommands) {
    Drop();
    return;
  }
  canvas_ = canvas;
  w_ = canvas->w;
  h_ = canvas->h;
  commands_ = resting;
  tilesX_ = (w_ + kTile - 1) / kTile;
  tilesY_ = (h_ + kTile - 1) / kTile;
  // Tiles are kept only where changed rectangles went: a splash's or a
  // card's path, not the whole screen.
  slot_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), -1);
  kept_ = 0;
}

SDL_Rect RestingLayer::Grown(const SDL_Rect& a) const {
  if (!Active()) return a;
  const int x0 = std::max(0, a.x / kTile * kTile), y0 = std::max(0, a.y / kTile * kTile);
  const int x1 = std::min(w_, (a.x + a.w + kTile - 1) / kTile * kTile);
  const int y1 = std::min(h_, (a.y + a.h + kTile - 1) / kTile * kTile);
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
  // the canvas (a row of missing tiles at once), then kept.
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      if (slot_[Index(tx, ty)] >= 0) continue;
      int end = tx;
      while (end + 1 <= tx1 && slot_[Index(end + 1, ty)] < 0) ++end;
      const SDL_Rect run{tx * kTile, ty * kTile, std::min(w_, (end + 1) * kTile) - tx * kTile,
                         std::min(h_, (ty + 1) * kTile) - ty * kTile};
      list.ReplayRange(rc, run, 0, commands_, &background);
      SDL_RenderFlush(r);
      for (int t = tx; t <= end; ++t) {
        if (kept_ == blocks_.size() * kBlockTiles) blocks_.emplace_back(new Uint32[kBlockTiles * kTilePixels]);
        slot_[Index(t, ty)] = static_cast<std::int32_t>(kept_++);
        Copy(t, ty, true);
      }
      tx = end;
    }
  SDL_RenderFlush(r);
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) Copy(tx, ty, false);
  list.ReplayRange(rc, area, commands_, list.Size());
}

void RestingLayer::Copy(int tx, int ty, bool keep) {
  Uint32* tile = Tile(slot_[Index(tx, ty)]);
  const int x = tx * kTile, y0 = ty * kTile;
  const int w = std::min(kTile, w_ - x), h = std::min(kTile, h_ - y0);
  for (int y = 0; y < h; ++y) {
    Uint32* canvas = Row(canvas_, x, y0 + y);
    Uint32* kept = tile + static_cast<size_t>(y) * kTile;
    if (keep)
      std::memcpy(kept, canvas, static_cast<size_t>(w) * 4);
    else
      std::memcpy(canvas, kept, static_cast<size_t>(w) * 4);
  }
}

}  // namespace gui
