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

void RestingLayer::Fill(RenderContext& rc, const DrawList& list, const std::vector<SDL_Rect>& rects, Color background,
                        std::vector<SDL_Rect>& areas) {
  SDL_Renderer* r = rc.Renderer();
  const SDL_Rect canvas{0, 0, w_, h_};
  for (SDL_Rect area : rects) {
    if (!Active()) {
      areas.push_back(area);
      continue;
    }
    if (!SDL_IntersectRect(&area, &canvas, &area)) continue;
    const int tx0 = area.x / kTile, ty0 = area.y / kTile;
    const int tx1 = (area.x + area.w - 1) / kTile, ty1 = (area.y + area.h - 1) / kTile;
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
          Keep(t, ty);
        }
        areas.push_back(run);
        tx = end;
      }
    areas.push_back(area);
  }
}

void RestingLayer::Replay(RenderContext& rc, const DrawList& list, const SDL_Rect& area, Color background) {
  if (!Active() || area.w <= 0 || area.h <= 0 || area.x < 0 || area.y < 0 || area.x + area.w > w_ ||
      area.y + area.h > h_) {
    list.Replay(rc, area, background);
    return;
  }
  const int tx0 = area.x / kTile, ty0 = area.y / kTile;
  const int tx1 = (area.x + area.w - 1) / kTile, ty1 = (area.y + area.h - 1) / kTile;
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx)
      if (slot_[Index(tx, ty)] < 0) {
        list.Replay(rc, area, background);
        return;
      }
  SDL_RenderFlush(rc.Renderer());
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) Restore(tx, ty, area);
  list.ReplayRange(rc, area, commands_, list.Size());
}

void RestingLayer::Keep(int tx, int ty) {
  Uint32* tile = Tile(slot_[Index(tx, ty)]);
  const int x = tx * kTile, y0 = ty * kTile;
  const int w = std::min(kTile, w_ - x), h = std::min(kTile, h_ - y0);
  for (int y = 0; y < h; ++y)
    std::memcpy(tile + static_cast<size_t>(y) * kTile, Row(canvas_, x, y0 + y), static_cast<size_t>(w) * 4);
}

void RestingLayer::Restore(int tx, int ty, const SDL_Rect& area) {
  const Uint32* tile = Tile(slot_[Index(tx, ty)]);
  const int x0 = std::max(area.x, tx * kTile), x1 = std::min(area.x + area.w, (tx + 1) * kTile);
  const int y0 = std::max(area.y, ty * kTile), y1 = std::min(area.y + area.h, (ty + 1) * kTile);
  for (int y = y0; y < y1; ++y)
    std::memcpy(Row(canvas_, x0, y),
                tile + static_cast<size_t>(y - ty * kTile) * kTile + static_cast<size_t>(x0 - tx * kTile),
                static_cast<size_t>(x1 - x0) * 4);
}

}  // namespace gui
