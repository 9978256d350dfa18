#pragma once
// A drawn shape: a filled rectangle (blockers, bars, backgrounds), optionally
// with rounded corners and an outline, or an ellipse.
#include "gui/Object.h"

namespace gui {

enum class GraphShape { Empty, Rect, Ellipse };

class Graph : public Object {
 public:
  Graph();
  void DrawRect(float w, float h, int lineSize, Color lineColor, Color fillColor, float cornerRadius = 0);
  void DrawEllipse(float w, float h, Color fillColor);
  void Clear();
  GraphShape Shape() const { return shape_; }
  Color FillColor() const { return fill_; }
  void SetFillColor(Color c);
  bool ContainsLocal(Vec2 local) const override;

 protected:
  void DrawSelf(RenderContext& rc, const Transform& toScreen, float alpha, bool grayed) override;

 private:
  GraphShape shape_ = GraphShape::Empty;
  Color fill_ = Color::White();
  Color line_ = Color::Black();
  int lineSize_ = 0;
  float radius_ = 0;
};

}  // namespace gui
