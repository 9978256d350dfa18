#pragma once
// Drawing primitives over SDL_Renderer: textured and filled quads under any
// affine transform (SDL_RenderGeometry), with a clip stack.
#include <vector>

#include "gui/Transform.h"
#include "gui/Types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gui {

class RenderContext {
 public:
  explicit RenderContext(SDL_Renderer* r) : r_(r) {}
  SDL_Renderer* Renderer() const { return r_; }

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

 private:
  void ApplyClip();
  bool Software();
  bool FillSpans(const Transform& m, const std::vector<Vec2>& pts, Color col);
  SDL_Renderer* r_;
  int software_ = -1;
  std::vector<Rect> clips_;
  int calls_ = 0;
};

// Grey of a colour as the grayed look uses it.
Color ToGray(Color c);

}  // namespace gui
