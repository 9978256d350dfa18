/*
 * Samples a curve as weighted sums of three points; the returning overload delegates to the one
 * that fills a caller's vector.
 */
#include "effects/BezierUtils.h"

Vec2 BezierUtils::CalculateCubicBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2) {
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

void BezierUtils::GetBeizerList(Vec2 p0, Vec2 p1, Vec2 p2, int n, std::vector<Vec2>& out) {
  out.clear();
  if (n <= 0) return;
  // One allocation suffices: n = 4 pushes t = 0.25, 0.5, 0.75, then p2.
  out.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    // The last point is exactly p2, not a rounding of t = n/n.
    if (i == n)
      out.push_back(p2);
    else
      out.push_back(CalculateCubicBezierPoint(static_cast<float>(i) / static_cast<float>(n), p0, p1, p2));
  }
}

std::vector<Vec2> BezierUtils::GetBeizerList(Vec2 p0, Vec2 p1, Vec2 p2, int n) {
  std::vector<Vec2> out;
  GetBeizerList(p0, p1, p2, n, out);
  return out;
}
