#pragma once
// The pixels of what rests under what moves. While the first commands of the
// frame's list stay the same frame after frame (a splash's backdrop, a table
// under a flying card), their picture is kept, tile by tile, in the places
// changed rectangles first need it. A changed
// rectangle is then the layer's pixels copied back and only the later
// commands drawn over them, instead of every command that touches it.
//
// The picture is the same as a replay of the whole list: the layer holds
// exactly what the resting commands draw over the background, and a piece
// drawn under a clip matches the same piece drawn whole (the canvas must be
// one the toolkit knows, `RenderContext::SetSurfaceOf`).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/Types.h"

namespace gui {

class DrawList;
class RenderContext;

class RestingLayer {
 public:
  RestingLayer() = default;
  RestingLayer(const RestingLayer&) = delete;
  RestingLayer& operator=(const RestingLayer&) = delete;

  // Sizes of the tiles the layer is filled in, in pixels.
  static constexpr int kTile = 32;
  // Fewer resting commands than this are cheaper drawn than copied.
  static constexpr size_t kMinCommands = 3;
  // How many more commands must rest before the layer takes them too.
  static constexpr size_t kMoreCommands = 8;
  // Frames without fewer resting before the layer takes more.
  static constexpr int kSettleFrames = 8;

  // A frame that draws only what changed: keeps the layer while `now`
  // starts with the commands it started with (taking more as more come to
  // rest, giving them back as they move again), starts one when enough of
  // them rest, drops it otherwise. `canvas` is the target's pixels (null:
  // no layer).
  void Follow(const DrawList& before, const DrawList& now, SDL_Surface* canvas);
  // The canvas is drawn whole, or goes: the layer is no longer the one under it.
  void Drop();
  bool Active() const { return commands_ > 0; }
  size_t Commands() const { return commands_; }

  // Makes the layer hold every tile the rectangles meet: where it does not
  // yet, the resting commands are drawn there on the canvas (a row of tiles
  // at once: the first ones over the background, or the tiles' copy of
  // them, then those that came to rest since) and kept. Appends to `areas`
  // what this frame must draw: the rectangles, and the tiles just filled,
  // whose pixels on the canvas are now the resting commands' alone.
  void Fill(RenderContext& rc, const DrawList& list, const std::vector<SDL_Rect>& rects, Color background,
            std::vector<SDL_Rect>& areas);
  // Draws `area` as a replay of `list` would: the kept pixels under it
  // copied back, the later commands drawn over them. An area over tiles the
  // layer does not hold is replayed whole.
  void Replay(RenderContext& rc, const DrawList& list, const SDL_Rect& area, Color background);

 private:
  size_t Index(int tx, int ty) const { return static_cast<size_t>(ty) * static_cast<size_t>(tilesX_) + tx; }
  // Copies one tile from the canvas into a slot of the store.
  void Keep(std::int32_t slot, int tx, int ty);
  // Copies the part of one tile inside `area` from a slot to the canvas.
  void Restore(std::int32_t slot, int tx, int ty, const SDL_Rect& area);
  std::int32_t NewSlot();
  // Tile i's copy with the most commands, and how many of the first
  // commands its pixels are the picture of: all the resting ones when none
  // of the others meets the tile (0: not kept).
  std::int32_t Best(size_t i) const { return upperLevel_[i] > 0 ? upper_[i] : slot_[i]; }
  size_t Holds(size_t i) const {
    if (slot_[i] < 0) return 0;
    if (commands_ == base_) return base_;  // no second copies
    const size_t level = upperLevel_[i] > 0 ? upperLevel_[i] : base_;
    return touch_[i] <= level ? commands_ : level;
  }
  // The slot of tile i that holds all the resting commands, or -1.
  std::int32_t Current(size_t i) const { return Holds(i) == commands_ ? Best(i) : -1; }
  // Notes the tiles that commands from..to-1 of the list meet.
  void Mark(const DrawList& list, size_t from, size_t to);

  SDL_Surface* canvas_ = nullptr;
  int w_ = 0, h_ = 0;
  size_t commands_ = 0;     // how many commands rest
  size_t base_ = 0;         // how many the layer started with: every kept tile holds them
  size_t lastResting_ = 0;  // how many rested in the last frame
  int settled_ = 0;         // frames since fewer rested than the frame before
  int tilesX_ = 0, tilesY_ = 0;
  std::vector<std::int32_t> slot_;  // per tile: its copy of the first base_ commands in the store, -1 while not kept
  // Per tile: a copy with more of the commands, those that came to rest
  // since (-1: none), and how many it holds (0: none that still rest).
  std::vector<std::int32_t> upper_;
  std::vector<std::uint32_t> upperLevel_;
  // Per tile: 1 + the last of the commands that came to rest since the
  // first ones that meets it (0: none), so a copy with fewer commands is
  // still the picture of all of them where the others do not reach.
  std::vector<std::uint32_t> touch_;
  // The kept tiles, kTile x kTile pixels each, in blocks that never move:
  // one growing buffer held its old and its new copy at once while it grew
  // (25 MB at a phone's size for a layer of 8).
  static constexpr size_t kBlockTiles = 64;
  Uint32* Tile(std::int32_t slot) const {
    const size_t i = static_cast<size_t>(slot);
    return blocks_[i / kBlockTiles].get() + (i % kBlockTiles) * static_cast<size_t>(kTile) * kTile;
  }
  std::vector<std::unique_ptr<Uint32[]>> blocks_;
  size_t kept_ = 0;  // tiles in use
};

}  // namespace gui
