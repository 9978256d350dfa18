#pragma once
// What one frame draws, recorded instead of drawn: every textured quad and
// filled polygon already in screen pixels, with its clip and the pixels it
// may touch. Comparing this frame's list with the last one's gives the
// rectangles whose pixels can differ; only those are drawn again, over the
// canvas kept from the last frame, by replaying the whole list clipped to
// each of them. Pixels outside them would come out the same, so the picture
// is exactly the one a full redraw makes.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "gui/Types.h"
#include "gui/render/RenderContext.h"

namespace gui {

struct DrawCmd {
  SDL_Texture* texture = nullptr;      // null: a filled polygon
  std::uint64_t serial = 0;            // the texture's identity (addresses are reused)
  std::uint32_t first = 0, count = 0;  // quad: 4 vertices; polygon: points
  SDL_Color color{};                   // polygon fill colour
  bool spans = false;                  // polygon: may be filled as rows of rectangles
  bool clipped = false;
  SDL_Rect clip{};
  SDL_Rect bounds{};  // screen pixels it may touch (within the clip)
  // The pixels whose square the shape's box meets at all (within the clip):
  // no renderer writes a pixel outside it, where bounds keep a pixel more.
  SDL_Rect reach{};
  std::uint64_t hash = 0;
};

class DrawList {
 public:
  void Clear();
  bool Empty() const { return cmds_.empty(); }
  size_t Size() const { return cmds_.size(); }
  // The pixels command i may touch.
  const SDL_Rect& Bounds(size_t i) const { return cmds_[i].bounds; }
  // Screen size the commands are bounded by.
  void SetOutput(int w, int h) {
    outW_ = w;
    outH_ = h;
  }

  void AddQuad(SDL_Texture* tex, const SDL_Vertex v[4], const SDL_Rect* clip);
  void AddPolygon(const Vec2* pts, size_t n, SDL_Color color, bool spans, const SDL_Rect* clip);

  // Draws every command that touches `area`, clipped to it, over the
  // background colour. On a canvas where pictures cover exactly (the
  // software renderer on a known surface) what a later opaque picture hides
  // is left out: on a board of stacked cards most of every pixel's layers.
  void Replay(RenderContext& rc, const SDL_Rect& area, Color background) const;
  // Draws commands from..to-1 that touch `area`, clipped to it, over the
  // background colour when one is given, else over what the area holds.
  void ReplayRange(RenderContext& rc, const SDL_Rect& area, size_t from, size_t to,
                   const Color* background = nullptr) const;
  // One number for all the commands, equal for lists that draw the same.
  std::uint64_t Signature() const;
  // Whether every command stays inside the output and every picture is one
  // whose pixels are known (a list that can be drawn onto a canvas of its
  // own, away from the renderer it was recorded for).
  bool DrawableAlone() const;
  // Texels per output pixel of the largest picture (1 when there is none):
  // drawn finer than its pictures, a list loses none of their detail.
  float Density() const;
  // How many commands at the start of both lists are the same.
  static size_t CommonPrefix(const DrawList& before, const DrawList& after);

  // The rectangles where `after` may draw other pixels than `before`.
  static void Diff(const DrawList& before, const DrawList& after, std::vector<SDL_Rect>& dirty);
  // Adds a rectangle to a set of dirty rectangles, merging neighbours so the
  // set stays small.
  static void AddDirty(std::vector<SDL_Rect>& dirty, SDL_Rect r);
  // The pixels of `rects` as rectangles that do not overlap: the dirty ones
  // overlap (and the resting layer's tiles filled under them more), and a
  // pixel in two of them would be drawn twice. Few pieces, since each is a
  // walk of the list.
  static void Disjoint(const std::vector<SDL_Rect>& rects, std::vector<SDL_Rect>& out);

 private:
  bool Same(size_t i, const DrawList& other, size_t j) const;
  void Finish(DrawCmd& c, float x0, float y0, float x1, float y1, const SDL_Rect* clip);
  void Index() const;
  // Cuts `hole` out of the pieces from `first` on; false when that would
  // make more pieces than a command is worth.
  bool Subtract(size_t first, const SDL_Rect& hole) const;

  std::vector<DrawCmd> cmds_;
  std::vector<SDL_Vertex> verts_;
  std::vector<Vec2> pts_;
  // (hash, index) sorted, built on first lookup.
  mutable std::vector<std::pair<std::uint64_t, std::uint32_t>> index_;
  mutable bool indexed_ = false;
  int outW_ = 0, outH_ = 0;
  bool spills_ = false;  // a command reaches outside the output
  // Replay's scratch, kept so drawing allocates nothing once grown: the
  // commands in the area, the opaque cover of each (rectangles and the
  // command they belong to) and the visible pieces of one command.
  struct Cover {
    std::uint32_t cmd;
    SDL_Rect rect;
  };
  // The opaque cover of every command, found when first needed (n < 0: not
  // yet), and a polygon's rows, over all the rows it may touch, kept in
  // `spanStore_` (spans < 0: not yet): every area and piece it is drawn in
  // takes its rows from there.
  struct Memo {
    int n = -1;
    SDL_Rect rects[2];
    int spans = -1;
    std::uint32_t spansAt = 0;
  };
  mutable std::vector<Memo> covered_;
  mutable std::vector<SDL_Rect> spanStore_;
  // Polygon i's rows (found, or taken from last frame's list).
  RenderContext::Spans SpansOf(size_t i) const;
  // The last frame's list Diff compared this one with, and which of its
  // commands each of this list's is (~0: none): what a command found about
  // itself there holds here.
  mutable const DrawList* previous_ = nullptr;
  mutable std::vector<std::uint32_t> was_;
  // Diff's scratch: the pairing of the two lists' middles and the longest
  // run of pairs in order.
  mutable std::vector<std::uint32_t> partner_, tops_, prev_;
  mutable std::vector<char> used_, inRun_;
  mutable std::vector<std::uint32_t> inArea_;
  mutable std::vector<Cover> covers_;
  mutable std::vector<SDL_Rect> pieces_;
};

}  // namespace gui
