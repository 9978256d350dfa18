#pragma once
// The numbers the four win celebrations are made of, as pure functions so
// that the choreographies can be checked without a screen.
#include <array>

#include "core/Vec2.h"

namespace celebration {

// ---- bouncing cards
constexpr float kBounceFloorGap = 175;  // the floor sits this far above the bottom
constexpr float kBounceSideSpeed = 30;  // sideways speed on the 720-wide reference
constexpr float kBounceGravity = 200;
constexpr float kBounceRise = -90;       // upward speed a card leaves its pile with
constexpr int kBounceGroupFrames = 180;  // one pile starts every 180 frames
constexpr float kBounceFactor = 2.2f;
constexpr int kBounceLastFrame = 1080;  // after it, the window closes once nothing moves

// Sideways speed on a root `width` units wide: scaled up on wider roots only.
inline float SideSpeed(float width) { return width > 720 ? kBounceSideSpeed * width / 720 : kBounceSideSpeed; }
// Upward speed after the n-th bounce (n = bounces made so far): each bounce
// a little lower than the one before.
inline float BounceSpeed(int n) {
  if (n <= 0) return -380;
  if (n == 1) return -330;
  if (n == 2) return -280;
  return 10.0f * static_cast<float>(n) - 300;
}
// Card k (0 king .. 12 ace) of pile i (0..7), and the king on the pile itself.
inline int BounceCardId(int pile, int k) { return pile / 4 - 4 * k + 48; }
inline int BouncePileId(int pile) { return 48 + pile / 4; }

// One step of the bounce physics, a fixed 16 ms whatever the frame took.
struct Body {
  Vec2 pos, vel, acc;
  float factor = 1;
};
constexpr float kStep = 0.016f;
inline void PhysicsStep(Body& b) {
  b.vel.x += b.acc.x * kStep;
  b.vel.y += b.acc.y * kStep;
  b.pos.x += kStep * b.vel.x * b.factor;
  b.pos.y += kStep * b.vel.y * b.factor;
}

// ---- the dance along four points
// Way points P0..P3 on a W x H root; `upper` is the distance of P1 from the
// top and of P3 from the bottom (300 in portrait, half a card in landscape).
inline std::array<Vec2, 4> WayPoints(float w, float h, float upper) {
  return {Vec2{70, h / 2}, Vec2{w / 2, upper}, Vec2{w - 70, h / 2}, Vec2{w / 2, h - upper}};
}
// The point each group's first card goes to, and the seven legs of a tour.
constexpr std::array<int, 4> kDanceFirstPoint{2, 3, 1, 0};
constexpr std::array<std::array<int, 7>, 4> kDanceTour{{
    {0, 1, 2, 0, 1, 2, 3},
    {1, 2, 3, 1, 2, 3, 0},
    {3, 0, 1, 3, 0, 1, 2},
    {2, 3, 0, 2, 3, 0, 1},
}};
constexpr std::array<float, 7> kDanceLegSeconds{2, 1, 1, 1.5f, 1, 1, 1};
constexpr float kDanceGatherSeconds = 0.5f;
constexpr int kDanceTourStart = 100;  // frame of the first tour
constexpr int kDanceTourEvery = 10;
constexpr int kDanceHomeEvery = 5;
// Card n (51 .. 0, in creation order) shows the largest multiple of 4 not
// above n; creation order deals them round the four groups.
inline int DanceCardId(int n) { return 4 * (n / 4); }

// ---- rising columns
// Card n (0..51): group n mod 4, king to ace of that suit.
inline int RiseCardId(int n) { return n % 4 + 4 * ((51 - n) / 4); }
constexpr std::array<int, 4> kRiseGroupFrame{0, 50, 100, 150};  // a group starts when f exceeds it
constexpr float kRiseStep = 8;
constexpr float kRiseSwayEvery = 0.03f;  // one more card sways every 30 ms
constexpr float kRiseSwaySeconds = 0.3f;
constexpr float kRiseSwayPause = 0.28f;

// ---- converge and pulse
// The four groups of the layout: name prefix, the collect place they start
// from and their delay.
struct ConvergeGroup {
  char prefix;
  int place;
  float delay;
};
constexpr std::array<ConvergeGroup, 4> kConvergeGroups{{{'n', 0, 0}, {'t', 3, 0.1f}, {'s', 1, 0.2f}, {'l', 2, 0.3f}}};
constexpr float kConvergeCardEvery = 0.02f;
constexpr float kConvergeFlight = 0.5f;
constexpr float kConvergePulseAfter = 1;  // after the last card of the last group left
constexpr float kConvergeCloseAfter = 5;  // after the pulse

}  // namespace celebration
