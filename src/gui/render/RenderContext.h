#pragma once
// Drawing primitives over SDL_Renderer: textured and filled quads under any
// affine transform (SDL_RenderGeometry), with a clip stack. Given a DrawList
// it records instead of drawing (the root replays what changed).
#include <SDL.h>

#include <vector>

#include "gui/Transform.h"
#include "gui/Types.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Color;
struct SDL_Surface;

namespace gui {

class DrawList;

class RenderContext {
 public:
  explicit RenderContext(SDL_Renderer* r, DrawList* record = nullptr);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;
  SDL_Renderer* Renderer() const { return r_; }
  // Whether this is the software renderer: a polygon's rows are then found
  // and filled here, not drawn as triangles.
  bool Software();

  // Draws the texture's src rectangle (texture pixels) onto dst (local
  // units) under the transform. flipX/flipY mirror the source.
  void DrawTexture(SDL_Texture* tex, Rect src, int texW, int texH, const Transform& m, Rect dst, Color tint,
                   float alpha, bool flipX = false, bool flipY = false);
  void FillRect(const Transform& m, Rect dst, Color c, float alpha);
  // A convex polygon given in local units (drawn as a fan).
  void FillPolygon(const Transform& m, const std::vector<Vec2>& pts, Color c, float alpha);

  // Intersects the clip with the rectangle in screen pixels.
  void PushClip(Rect screen);
  void PopClip();
  // Whether a screen rectangle can be seen at all (cheap culling).
  bool Visible(Rect screen) const;
  int DrawCalls() const { return calls_; }

  // Replay: what a recorded command draws, in screen pixels.
  void DrawQuadNow(SDL_Texture* tex, const SDL_Vertex* v);
  // A convex polygon's rows as rectangles on a canvas of outW x outH (a
  // command's, found once a frame for all its pieces and areas).
  struct Spans {
    const SDL_Rect* first = nullptr;
    size_t count = 0;
    int outW = 0, outH = 0;
  };
  // A polygon already in screen pixels; `spans` when it may be filled as
  // rows of rectangles (no rotation), only rows rowsFrom..rowsTo-1 (and
  // only inside the clip). `known`: its rows already found, at least those
  // the clip lets through (used when the canvas has their size). Without
  // them, pieces of one area are best asked for with the area's rows: the
  // rows are then found once for all of them.
  void FillNow(const Vec2* pts, size_t n, SDL_Color col, bool spans, int rowsFrom, int rowsTo,
               const Spans* known = nullptr);
  // Appends rows rowsFrom..rowsTo-1 of a convex polygon on a canvas of that
  // size to `out`, as rectangles (rows with the same span in one): the
  // rectangles FillNow fills.
  static void PolygonSpans(const Vec2* pts, size_t n, int outW, int outH, int rowsFrom, int rowsTo,
                           std::vector<SDL_Rect>& out);
  void SetClipNow(const SDL_Rect* clip);
  // Whether DrawQuadNow draws this quad the same however a clip cuts it.
  bool Exact(SDL_Texture* tex, const SDL_Vertex* v);
  // Up to two screen rectangles DrawQuadNow surely paints with opaque
  // pixels, whatever lay there before; returns how many.
  int OpaqueCover(SDL_Texture* tex, const SDL_Vertex* v, SDL_Rect out[2]);
  // The same for a polygon FillNow fills (screen pixels).
  int OpaqueFill(const Vec2* pts, size_t n, SDL_Color col, bool spans, SDL_Rect out[2]);

  // The surface a software renderer draws on, for renderers made on a
  // surface (headless, tests): its unrotated pictures are then drawn here
  // pixel by pixel, the same however a clip cuts them.
  static void SetSurfaceOf(SDL_Renderer* r, SDL_Surface* s);
  static SDL_Surface* SurfaceOfRenderer(SDL_Renderer* r);
  // Whether a picture drawn in clipped pieces comes out as one drawn whole,
  // which drawing only what changed relies on.
  static bool ExactClips(SDL_Renderer* r);
  // Whether pictures drawn here come from their own pixels, never from the
  // renderer's textures (the software renderer on a known ARGB canvas).
  static bool PaintsFromPixels(SDL_Renderer* r);
  // Whether the software canvas takes pixels four at a time (the default)
  // or one by one; both give the same pixels, which tests hold them to.
  static void SetWideRows(bool on);

 private:
  void ApplyClip();
  bool CurrentClip(SDL_Rect& r) const;
  bool FillSpans(const Vec2* pts, size_t n, SDL_Color col, int rowsFrom, int rowsTo, const Spans* known);
  bool BlitQuad(SDL_Texture* tex, const SDL_Vertex* v);
  bool Sources(SDL_Texture* tex, const SDL_Vertex* v, SDL_Surface*& dst, SDL_Surface*& src);
  bool Blittable(SDL_Texture* tex, const SDL_Vertex* v, SDL_Surface*& dst, SDL_Surface*& src);
  int TurnedCover(SDL_Texture* tex, SDL_Surface* src, const SDL_Vertex* v, SDL_Rect out[2]);
  bool BlitTurned(SDL_Surface* dst, SDL_Surface* src, const SDL_Vertex* v, const SDL_Rect& ink);
  SDL_Renderer* r_;
  DrawList* record_;
  int software_ = -1;
  // This context's clips: the top of one stack every context shares, so a
  // frame's drawing does not grow a new one.
  static std::vector<Rect>& Clips();
  bool NoClip() const { return Clips().size() <= clipBase_; }
  size_t clipBase_ = 0;
  int calls_ = 0;
  bool hasClip_ = false;
  SDL_Rect clip_{};
};

// Grey of a colour as the grayed look uses it.
Color ToGray(Color c);

}  // namespace gui
