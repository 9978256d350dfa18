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
  base_ = 0;
  canvas_ = nullptr;
  std::vector<std::int32_t>().swap(slot_);
  std::vector<std::int32_t>().swap(upper_);
  std::vector<std::uint32_t>().swap(upperLevel_);
  std::vector<std::uint32_t>().swap(touch_);
  std::vector<std::unique_ptr<Uint32[]>>().swap(blocks_);
  kept_ = 0;
}

void RestingLayer::Follow(const DrawList& before, const DrawList& now, SDL_Surface* canvas) {
  if (!canvas || canvas->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(canvas)) {
    Drop();
    return;
  }
  const size_t resting = DrawList::CommonPrefix(before, now);
  if (Active() && canvas == canvas_ && canvas->w == w_ && canvas->h == h_ && resting >= base_) {
    // What the tiles hold is still the start of the list. When enough more
    // rest (cards landed in their columns under the flights), the layer
    // takes them too, into a second copy of each tile as it is next needed
    // (drawn again whole, so not for every landing); when fewer rest again
    // (a lifted card, the next deal), the first copies still hold the
    // start. While fewer and fewer rest (a run leaving its column card by
    // card) the second copies would be made anew every frame: more are
    // taken only once none has gone for a while.
    settled_ = resting < lastResting_ ? 0 : std::min(settled_ + 1, kSettleFrames);
    lastResting_ = resting;
    if (resting < commands_) {
      std::fill(upperLevel_.begin(), upperLevel_.end(), 0u);
      std::fill(touch_.begin(), touch_.end(), 0u);
      commands_ = base_;
    } else if (resting >= commands_ + kMoreCommands && settled_ >= kSettleFrames) {
      Mark(now, commands_, resting);
      commands_ = resting;
    }
    return;
  }
  if (resting < kMinCommands) {
    Drop();
    return;
  }
  canvas_ = canvas;
  w_ = canvas->w;
  h_ = canvas->h;
  commands_ = base_ = lastResting_ = resting;
  settled_ = 0;
  tilesX_ = (w_ + kTile - 1) / kTile;
  tilesY_ = (h_ + kTile - 1) / kTile;
  // Tiles are kept only where changed rectangles went: a splash's or a
  // card's path, not the whole screen.
  slot_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), -1);
  upper_.assign(slot_.size(), -1);
  upperLevel_.assign(slot_.size(), 0);
  touch_.assign(slot_.size(), 0);
  kept_ = 0;
}

void RestingLayer::Mark(const DrawList& list, size_t from, size_t to) {
  const SDL_Rect canvas{0, 0, w_, h_};
  for (size_t k = from; k < to; ++k) {
    SDL_Rect b;
    if (!SDL_IntersectRect(&list.Bounds(k), &canvas, &b)) continue;
    for (int ty = b.y / kTile; ty <= (b.y + b.h - 1) / kTile; ++ty)
      for (int tx = b.x / kTile; tx <= (b.x + b.w - 1) / kTile; ++tx)
        touch_[Index(tx, ty)] = static_cast<std::uint32_t>(k + 1);
  }
}

std::int32_t RestingLayer::NewSlot() {
  if (kept_ == blocks_.size() * kBlockTiles) blocks_.emplace_back(new Uint32[kBlockTiles * kTilePixels]);
  return static_cast<std::int32_t>(kept_++);
}

void RestingLayer::Fill(RenderContext& rc, const DrawList& list, const std::vector<SDL_Rect>& rects, Color background,
                        std::vector<SDL_Rect>& areas) {
  SDL_Renderer* r = rc.Renderer();
  const SDL_Rect canvas{0, 0, w_, h_};
  // How many commands a tile holds (0: not kept): a row of tiles that hold
  // the same is drawn at once.
  const auto holds = [&](int tx, int ty) { return Holds(Index(tx, ty)); };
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
        const size_t has = holds(tx, ty);
        if (has == commands_) continue;
        int end = tx;
        while (end + 1 <= tx1 && holds(end + 1, ty) == has) ++end;
        const SDL_Rect run{tx * kTile, ty * kTile, std::min(w_, (end + 1) * kTile) - tx * kTile,
                           std::min(h_, (ty + 1) * kTile) - ty * kTile};
        if (has == 0) {
          list.ReplayRange(rc, run, 0, base_, &background);
          SDL_RenderFlush(r);
          for (int t = tx; t <= end; ++t) {
            slot_[Index(t, ty)] = NewSlot();
            Keep(slot_[Index(t, ty)], t, ty);
          }
        } else {
          SDL_RenderFlush(r);
          for (int t = tx; t <= end; ++t) Restore(Best(Index(t, ty)), t, ty, run);
        }
        bool reached = false;  // by the commands that came to rest since
        for (int t = tx; t <= end && commands_ > base_; ++t) reached = reached || touch_[Index(t, ty)] > base_;
        if (has != 0 || reached) {
          // The commands that came to rest since, over those the tiles hold.
          list.ReplayRange(rc, run, has == 0 ? base_ : has, commands_);
          SDL_RenderFlush(r);
          for (int t = tx; t <= end; ++t) {
            const size_t i = Index(t, ty);
            if (upper_[i] < 0) upper_[i] = NewSlot();
            upperLevel_[i] = static_cast<std::uint32_t>(commands_);
            Keep(upper_[i], t, ty);
          }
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
  SDL_RenderFlush(rc.Renderer());
  for (int ty = ty0; ty <= ty1; ++ty)
    for (int tx = tx0; tx <= tx1; ++tx) {
      const std::int32_t slot = Current(Index(tx, ty));
      if (slot < 0) {  // the replay paints the whole area
        list.Replay(rc, area, background);
        return;
      }
      Restore(slot, tx, ty, area);
    }
  list.ReplayRange(rc, area, commands_, list.Size());
}

void RestingLayer::Keep(std::int32_t slot, int tx, int ty) {
  Uint32* tile = Tile(slot);
  const int x = tx * kTile, y0 = ty * kTile;
  const int w = std::min(kTile, w_ - x), h = std::min(kTile, h_ - y0);
  if (w == kTile)  // a whole row of a tile: a copy of a size known here, done inline
    for (int y = 0; y < h; ++y) std::memcpy(tile + static_cast<size_t>(y) * kTile, Row(canvas_, x, y0 + y), kTile * 4);
  else
    for (int y = 0; y < h; ++y)
      std::memcpy(tile + static_cast<size_t>(y) * kTile, Row(canvas_, x, y0 + y), static_cast<size_t>(w) * 4);
}

void RestingLayer::Restore(std::int32_t slot, int tx, int ty, const SDL_Rect& area) {
  const Uint32* tile = Tile(slot);
  const int x0 = std::max(area.x, tx * kTile), x1 = std::min(area.x + area.w, (tx + 1) * kTile);
  const int y0 = std::max(area.y, ty * kTile), y1 = std::min(area.y + area.h, (ty + 1) * kTile);
  const Uint32* from = tile + static_cast<size_t>(x0 - tx * kTile);
  if (x1 - x0 == kTile)  // a whole row of a tile: a copy of a size known here, done inline
    for (int y = y0; y < y1; ++y)
      std::memcpy(Row(canvas_, x0, y), from + static_cast<size_t>(y - ty * kTile) * kTile, kTile * 4);
  else
    for (int y = y0; y < y1; ++y)
      std::memcpy(Row(canvas_, x0, y), from + static_cast<size_t>(y - ty * kTile) * kTile,
                  static_cast<size_t>(x1 - x0) * 4);
}

}  // namespace gui
