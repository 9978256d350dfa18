#pragma once
// A picture from a package ("ui://Pkg/name" or just the name in the
// component's own package). A missing picture logs once and draws nothing.
#include <optional>
#include <string>

#include "gui/Object.h"

namespace gui {

enum class FlipType { None, Horizontal, Vertical, Both };

class Image : public Object {
 public:
  Image();
  const std::string& URL() const { return imageUrl_; }
  void SetURL(std::string url);
  // Multiplied with the picture's colours.
  Color GetColor() const { return color_; }
  void SetColor(Color c);
  void SetFlip(FlipType f);
  // Nine-slice borders in picture pixels (left, top, right, bottom): the
  // corners keep their size and the middle stretches.
  void SetScale9(float left, float top, float right, float bottom);
  // Size of the picture in pixels (0,0 while it is missing).
  Vec2 SourceSize();

 protected:
  void DrawSelf(RenderContext& rc, const Transform& toScreen, float alpha, bool grayed) override;

 private:
  std::string imageUrl_;
  Color color_ = Color::White();
  FlipType flip_ = FlipType::None;
  std::optional<Rect> scale9_;  // x=left y=top width=right height=bottom
};

// Whether what is drawn into dst (local units, under the transform) lies
// wholly outside the clip, so it may be left out: its pixels are then never
// decoded or rasterised (a paged list's hidden pages).
bool OutOfSight(const RenderContext& rc, const Transform& toScreen, Rect dst);

}  // namespace gui
