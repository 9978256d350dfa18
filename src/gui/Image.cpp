/*
 * Draws package pictures, either stretched whole or cut into nine slices. Both drawing paths test
 * visibility first and fetch the texture only for what may show, then pass it to the renderer with
 * tint and alpha.
 */
#include "gui/Image.h"

#include <algorithm>

#include "engine/Host.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"

namespace gui {

namespace {
// Draws a picture into dst, stretched or nine-sliced.
void DrawPicture(RenderContext& rc, const CachedTexture& t, const Transform& m, Rect dst, Color tint, float alpha,
                 bool fx, bool fy, const std::optional<Rect>& s9) {
  if (!s9) {
    rc.DrawTexture(t.texture, {0, 0, float(t.width), float(t.height)}, t.width, t.height, m, dst, tint, alpha, fx, fy);
    return;
  }
  // The rectangle holds four border widths, so R and B are measured inward from the right and
  // bottom edges.
  const float L = s9->x, T = s9->y, R = s9->width, B = s9->height;
  // A picture 100 wide with L 10 and R 20 is cut at 0, 10, 80, 100; drawn 300 wide from x 0, the
  // cuts fall at 0, 10, 280, 300, and only the middle stretches.
  const float sx[4] = {0, L, t.width - R, float(t.width)};
  const float sy[4] = {0, T, t.height - B, float(t.height)};
  const float dx[4] = {dst.x, dst.x + L, dst.Right() - R, dst.Right()};
  const float dy[4] = {dst.y, dst.y + T, dst.Bottom() - B, dst.Bottom()};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect src{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
      const Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      // Skips slices with no area, as from a zero border. A target narrower than its borders also
      // loses its middle: 25 wide with borders 10 and 20 gives that column a width of -5.
      if (src.width <= 0 || src.height <= 0 || d.width <= 0 || d.height <= 0) continue;
      rc.DrawTexture(t.texture, src, t.width, t.height, m, d, tint, alpha, fx, fy);
    }
}

}  // namespace

// The clip is taken a margin wider than the pixels it lets through (it is
// rounded out to whole pixels), so nothing that shows is left out.
bool OutOfSight(const RenderContext& rc, const Transform& m, Rect dst) {
  // The transformed bounds are what is tested: a box at x 100, 50 wide, is checked as x 98, 54
  // wide.
  const Rect b = m.Bounds(dst);
  constexpr float kMargin = 2;
  return !rc.Visible({b.x - kMargin, b.y - kMargin, b.width + 2 * kMargin, b.height + 2 * kMargin});
}

void DrawPictureInto(RenderContext& rc, const std::string& path, const Transform& m, Rect dst, Color tint, float alpha,
                     bool gray) {
  if (OutOfSight(rc, m, dst)) return;
  const CachedTexture t = TextureCache::Get(rc.Renderer(), path, gray);
  if (!t.texture) return;
  // The tint is grayed along with the texture, since a coloured tint would bring colour back.
  DrawPicture(rc, t, m, dst, gray ? ToGray(tint) : tint, alpha, false, false, std::nullopt);
}

Image::Image() = default;

void Image::SetURL(std::string url) {
  // An unchanged URL returns early and so does not mark the root dirty.
  if (url == imageUrl_) return;
  imageUrl_ = std::move(url);
  Root::MarkDirty();
}

void Image::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Root::MarkDirty();
}

void Image::SetFlip(FlipType f) {
  flip_ = f;
  Root::MarkDirty();
}

void Image::SetScale9(float l, float t, float r, float b) {
  scale9_ = Rect{l, t, r, b};
  Root::MarkDirty();
}

Vec2 Image::SourceSize() {
  int w = 0, h = 0;
  TextureCache::Size(Package::ImagePath(imageUrl_), w, h);
  return {float(w), float(h)};
}

void Image::DrawSelf(RenderContext& rc, const Transform& m, float alpha, bool grayed) {
  const std::string path = Package::ImagePath(imageUrl_);
  if (path.empty() || OutOfSight(rc, m, {0, 0, w_, h_})) return;
  const CachedTexture t = TextureCache::Get(rc.Renderer(), path, grayed);
  if (!t.texture) return;
  const bool fx = flip_ == FlipType::Horizontal || flip_ == FlipType::Both;
  const bool fy = flip_ == FlipType::Vertical || flip_ == FlipType::Both;
  DrawPicture(rc, t, m, {0, 0, w_, h_}, grayed ? ToGray(color_) : color_, alpha, fx, fy, scale9_);
}

}  // namespace gui
