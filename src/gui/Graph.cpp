#include "gui/Graph.h"

#include <algorithm>
#include <cmath>

#include "gui/Root.h"
#include "gui/render/RenderContext.h"

namespace gui {

Graph::Graph() = default;

void Graph::DrawRect(float w, float h, int lineSize, Color lineColor, Color fillColor, float cornerRadius) {
  shape_ = GraphShape::Rect;
  lineSize_ = lineSize;
  line_ = lineColor;
  fill_ = fillColor;
  radius_ = cornerRadius;
  SetSize(w, h);
  Root::MarkDirty();
}

void Graph::DrawEllipse(float w, float h, Color fillColor) {
  shape_ = GraphShape::Ellipse;
  fill_ = fillColor;
  lineSize_ = 0;
  SetSize(w, h);
  Root::MarkDirty();
}

void Graph::Clear() {
  shape_ = GraphShape::Empty;
  Root::MarkDirty();
}

void Graph::SetFillColor(Color c) {
  if (c == fill_) return;
  fill_ = c;
  Root::MarkDirty();
}

bool Graph::ContainsLocal(Vec2 p) const {
  // An empty graph still blocks touches (an invisible hit area).
  if (shape_ == GraphShape::Ellipse) {
    if (w_ <= 0 || h_ <= 0) return false;
    const float dx = (p.x - w_ / 2) / (w_ / 2), dy = (p.y - h_ / 2) / (h_ / 2);
    return dx * dx + dy * dy <= 1;
  }
  return Object::ContainsLocal(p);
}

namespace {
// Six segments a corner. The corners' points on a unit circle are the same
// for every shape: found once, not 28 sines and cosines a shape a frame
// (every card's shadow is drawn, or recorded, every frame).
constexpr int kCornerSegments = 6;
struct CornerPoints {
  Vec2 at[4][kCornerSegments + 1];
};
const CornerPoints& Corners() {
  static const CornerPoints table = [] {
    CornerPoints t{};
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i <= kCornerSegments; ++i) {
        const float a = (-90.0f + 90.0f * c + 90.0f * i / kCornerSegments) * 3.14159265f / 180.0f;
        t.at[c][i] = {std::cos(a), std::sin(a)};
      }
    return t;
  }();
  return table;
}
// The 32 points of an ellipse on a unit circle, found once for the same reason.
constexpr int kEllipsePoints = 32;
struct EllipsePoints {
  Vec2 at[kEllipsePoints];
};
const EllipsePoints& EllipseUnit() {
  static const EllipsePoints table = [] {
    EllipsePoints t{};
    for (int i = 0; i < kEllipsePoints; ++i) {
      const float a = 2 * 3.14159265f * i / kEllipsePoints;
      t.at[i] = {std::cos(a), std::sin(a)};
    }
    return t;
  }();
  return table;
}

std::vector<Vec2>& Scratch() {
  static std::vector<Vec2> pts;
  return pts;
}

// A rounded rectangle with a fixed number of points (six segments a corner,
// a square corner repeating its point), so an outer and an inner outline
// pair up point by point.
void RoundRectPoints(std::vector<Vec2>& pts, float x, float y, float w, float h, float r) {
  r = std::max(0.0f, std::min({r, w / 2, h / 2}));
  pts.clear();
  const float cx[4] = {x + w - r, x + w - r, x + r, x + r};
  const float cy[4] = {y + r, y + h - r, y + h - r, y + r};
  const CornerPoints& unit = Corners();
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= kCornerSegments; ++i)
      pts.push_back({cx[c] + r * unit.at[c][i].x, cy[c] + r * unit.at[c][i].y});
}

// The outline of a rounded rectangle into `pts` (one buffer reused for every
// shape drawn, so drawing allocates nothing once it has grown); a corner
// too small to see is left square.
const std::vector<Vec2>& RoundRect(std::vector<Vec2>& pts, float x, float y, float w, float h, float r) {
  r = std::min({r, w / 2, h / 2});
  if (r > 0.5f) {
    RoundRectPoints(pts, x, y, w, h, r);
    return pts;
  }
  pts.clear();
  pts.insert(pts.end(), {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
  return pts;
}

// The outline alone, as convex quads between the outer and the inner edge:
// a translucent fill inside it then shows what lies under the shape.
void FillRing(RenderContext& rc, const Transform& m, float w, float h, float r, float l, Color c, float alpha) {
  static std::vector<Vec2> outer, inner, quad(4);
  r = std::min({r, w / 2, h / 2});
  RoundRectPoints(outer, 0, 0, w, h, r);
  RoundRectPoints(inner, l, l, w - 2 * l, h - 2 * l, std::max(0.0f, r - l));
  const size_t n = outer.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    if (outer[i].x == outer[j].x && outer[i].y == outer[j].y && inner[i].x == inner[j].x && inner[i].y == inner[j].y)
      continue;
    quad[0] = outer[i];
    quad[1] = outer[j];
    quad[2] = inner[j];
    quad[3] = inner[i];
    rc.FillPolygon(m, quad, c, alpha);
  }
}
}  // namespace

void Graph::DrawSelf(RenderContext& rc, const Transform& m, float alpha, bool grayed) {
  const Color fill = grayed ? ToGray(fill_) : fill_;
  const Color line = grayed ? ToGray(line_) : line_;
  if (shape_ == GraphShape::Rect) {
    if (lineSize_ > 0 && line.a > 0 && fill.a < 255 && w_ > 2.0f * lineSize_ && h_ > 2.0f * lineSize_) {
      // A see-through fill must not show the line's colour under it.
      const float l = float(lineSize_);
      rc.FillPolygon(m, RoundRect(Scratch(), l, l, w_ - 2 * l, h_ - 2 * l, std::max(0.0f, radius_ - l)), fill, alpha);
      FillRing(rc, m, w_, h_, radius_, l, line, alpha);
    } else if (lineSize_ > 0 && line.a > 0) {
      rc.FillPolygon(m, RoundRect(Scratch(), 0, 0, w_, h_, radius_), line, alpha);
      const float l = float(lineSize_);
      rc.FillPolygon(m, RoundRect(Scratch(), l, l, w_ - 2 * l, h_ - 2 * l, std::max(0.0f, radius_ - l)), fill, alpha);
    } else {
      rc.FillPolygon(m, RoundRect(Scratch(), 0, 0, w_, h_, radius_), fill, alpha);
    }
  } else if (shape_ == GraphShape::Ellipse) {
    std::vector<Vec2>& pts = Scratch();
    pts.clear();
    const EllipsePoints& unit = EllipseUnit();
    for (int i = 0; i < kEllipsePoints; ++i)
      pts.push_back({w_ / 2 + w_ / 2 * unit.at[i].x, h_ / 2 + h_ / 2 * unit.at[i].y});
    rc.FillPolygon(m, pts, fill, alpha);
  }
}

}  // namespace gui
