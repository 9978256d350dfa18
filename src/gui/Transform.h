#pragma once
// A 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty).
#include "gui/Types.h"

namespace gui {

struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  Transform operator*(const Transform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Transform Inverse() const;
  // The upright rectangle that holds `r` once transformed.
  Rect Bounds(Rect r) const;
  static Transform Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
  static Transform ScaleBy(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Transform Rotate(float degrees);
};

}  // namespace gui
