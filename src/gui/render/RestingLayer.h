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

  // A frame that draws only what changed: keeps the layer while `now`
  // starts with the commands it holds, starts one when enough of them rest,
  // drops it otherwise. `canvas` is the target's pixels (null: no layer).
  void Follow(const DrawList& before, const DrawList& now, SDL_Surface* canvas);
  // The canvas is drawn whole, or goes: the layer is no longer the one under it.
  void Drop();
  bool Active() const { return commands_ > 0; }
  size_t Commands() const { return commands_; }

  // Makes the layer hold every tile the rectangles meet: where it does not
  // yet, the resting commands are drawn there on the canvas (a row of
  // missing tiles at once) and kept. Appends to `areas` what this frame
  // must draw: the rectangles, and the tiles just filled, whose pixels on
  // the canvas are now the resting commands' alone.
  void Fill(RenderContext& rc, const DrawList& list, const std::vector<SDL_Rect>& rects, Color background,
            std::vector<SDL_Rect>& areas);
  // Draws `area` as a replay of `list` would: the kept pixels under it
  // copied back, the later commands drawn over them. An area over tiles the
  // layer does not hold is replayed whole.
  void Replay(RenderContext& rc, const DrawList& list, const SDL_Rect& area, Color background);

 private:
  size_t Index(int tx, int ty) const { return static_cast<size_t>(ty) * static_cast<size_t>(tilesX_) + tx; }
  // Copies one tile from the canvas into the layer.
  void Keep(int tx, int ty);
  // Copies the part of one tile inside `area` from the layer to the canvas.
  void Restore(int tx, int ty, const SDL_Rect& area);

  SDL_Surface* canvas_ = nullptr;
  int w_ = 0, h_ = 0;
  size_t commands_ = 0;
  int tilesX_ = 0, tilesY_ = 0;
  std::vector<std::int32_t> slot_;  // per tile: its place in the store, -1 while not kept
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
