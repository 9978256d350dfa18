#pragma once
// The quadratic curve the coin streams and the collect cascades follow.
#include <vector>

#include "core/Vec2.h"

struct BezierUtils {
  // The point at t of the quadratic curve p0 -> p2 pulled towards p1:
  // (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2. (The name is the one the callers
  // have always used, although the curve is quadratic.)
  static Vec2 CalculateCubicBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2);
  // n points for t = 1/n, 2/n, ..., 1: the start itself is left out, the
  // last point is p2. n <= 0 gives none.
  static std::vector<Vec2> GetBeizerList(Vec2 p0, Vec2 p1, Vec2 p2, int n);
  // The same into `out` (cleared first), so a pooled path keeps its storage.
  static void GetBeizerList(Vec2 p0, Vec2 p1, Vec2 p2, int n, std::vector<Vec2>& out);
};
