/*
 * Converts colours to and from hex text and holds the transform maths that needs more than plain
 * arithmetic.
 */
#include "gui/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/Transform.h"

namespace gui {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Held alpha first, as in the eight-digit form, and opaque when only six digits are given:
  // "#80FF0000" is red 255 with alpha 128.
  uint8_t v[4] = {255, 0, 0, 0};
  const size_t n = text.size() / 2;
  uint8_t bytes[4];
  for (size_t i = 0; i < n; ++i) {
    const int hi = Hex(text[2 * i]), lo = Hex(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  if (n == 3) {
    v[1] = bytes[0], v[2] = bytes[1], v[3] = bytes[2];
  } else {
    v[0] = bytes[0], v[1] = bytes[1], v[2] = bytes[2], v[3] = bytes[3];
  }
  return Color{v[1], v[2], v[3], v[0]};
}

std::string Color::ToString() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", a, r, g, b);
  return buf;
}

Transform Transform::Inverse() const {
  const float det = a * d - b * c;
  // A flattened transform, such as a scale of 0, has no inverse. The all-zero result sends every
  // point to (0,0) instead of dividing by zero.
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Transform::Bounds(Rect r) const {
  // All four corners are needed, since under rotation or mirroring any of them can become an
  // extreme.
  const Vec2 p[4] = {Apply({r.x, r.y}), Apply({r.Right(), r.y}), Apply({r.x, r.Bottom()}),
                     Apply({r.Right(), r.Bottom()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rotate(90) takes (1,0) to (0,1), within rounding.
Transform Transform::Rotate(float degrees) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace gui
