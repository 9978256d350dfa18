// The curve the collect cascades and the coin streams follow.
#include <gtest/gtest.h>

#include "effects/BezierUtils.h"

namespace {

TEST(BezierUtils, PointsOfTheQuadraticCurve) {
  const Vec2 p0{0, 0}, p1{100, 0}, p2{100, 100};
  struct Row {
    float t;
    Vec2 expect;
  } rows[] = {
      {0, p0},
      {1, p2},
      {0.5f, {75, 25}},  // (1-t)^2 p0 + 2t(1-t) p1 + t^2 p2
      {0.25f, {43.75f, 6.25f}},
  };
  for (const Row& r : rows) {
    const Vec2 p = BezierUtils::CalculateCubicBezierPoint(r.t, p0, p1, p2);
    EXPECT_NEAR(p.x, r.expect.x, 1e-4) << r.t;
    EXPECT_NEAR(p.y, r.expect.y, 1e-4) << r.t;
  }
}

TEST(BezierUtils, TheListLeavesTheStartOutAndEndsExactlyOnTheEnd) {
  const Vec2 p0{10, 20}, p1{-300, 77}, p2{123.456f, -98.7f};
  const auto pts = BezierUtils::GetBeizerList(p0, p1, p2, 10);
  ASSERT_EQ(pts.size(), 10u);
  const Vec2 first = BezierUtils::CalculateCubicBezierPoint(0.1f, p0, p1, p2);
  EXPECT_NEAR(pts.front().x, first.x, 1e-4);
  EXPECT_NEAR(pts.front().y, first.y, 1e-4);
  EXPECT_EQ(pts.back(), p2);
  EXPECT_TRUE(BezierUtils::GetBeizerList(p0, p1, p2, 0).empty());
  // Start and end in one place: every point is that place.
  for (Vec2 p : BezierUtils::GetBeizerList(p0, p0, p0, 10)) {
    EXPECT_NEAR(p.x, p0.x, 1e-4);
    EXPECT_NEAR(p.y, p0.y, 1e-4);
  }
}

}  // namespace
