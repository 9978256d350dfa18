/*
 * Turns an address into a nested component or a picture path and draws the result fitted into the
 * loader's box. A changed address only clears the resolved flag; the lookup waits until Draw or
 * HasContent calls Resolve. Resolve empties both results first and fills at most one, so DrawSelf
 * has a single kind to draw, and ContentRect fits either kind by the same rules.
 */
#include "gui/Loader.h"

#include <algorithm>

#include "engine/Log.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"

namespace gui {

void DrawPictureInto(RenderContext& rc, const std::string& path, const Transform& m, Rect dst, Color tint, float alpha,
                     bool gray);

Loader::Loader() = default;
Loader::~Loader() = default;

void Loader::SetURL(std::string url) {
  if (url == loaderUrl_ && resolved_) return;
  loaderUrl_ = std::move(url);
  resolved_ = false;
  Root::MarkDirty();
}

void Loader::SetItem(std::string_view package, std::string_view item) {
  if (item.empty()) {
    SetURL(std::string());
    return;
  }
  const std::string_view url = loaderUrl_;
  const bool same = url.size() == 6 + package.size() + item.size() && url.substr(0, 5) == "ui://" &&
                    url.substr(5, package.size()) == package && url[5 + package.size()] == '/' &&
                    url.substr(6 + package.size()) == item;
  if (same && resolved_) return;
  if (!same) {
    loaderUrl_.assign("ui://").append(package).append("/").append(item);
  }
  resolved_ = false;
  Root::MarkDirty();
}

void Loader::SetFill(FillType f) {
  fill_ = f;
  Root::MarkDirty();
}
void Loader::SetAlign(AlignH h) {
  alignH_ = h;
  Root::MarkDirty();
}
void Loader::SetVerticalAlign(AlignV v) {
  alignV_ = v;
  Root::MarkDirty();
}
void Loader::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Root::MarkDirty();
}

bool Loader::HasContent() {
  Resolve();
  return content_ || !imagePath_.empty();
}

void Loader::Resolve() {
  if (resolved_) return;
  // Set before the lookup, so an address that finds nothing is searched for and logged once, not
  // on each draw.
  resolved_ = true;
  imagePath_.clear();
  if (content_) content_->Dispose();
  content_.reset();
  if (loaderUrl_.empty()) return;
  std::string pkg, item;
  if (!Package::ParseURL(loaderUrl_, pkg, item)) {
    pkg = defaultPkg_;
    item = loaderUrl_;
  }
  Package* p = Package::ByName(pkg);
  // A component takes precedence over a picture of the same name.
  if (p && p->HasComponent(item)) {
    auto obj = Package::Create(pkg, item);
    content_ = std::dynamic_pointer_cast<Component>(obj);
    return;
  }
  // The picture's path, as Package::ImagePath gives it, built in a string
  // kept for it: a card whose face changes mid-flight allocates nothing.
  static std::string path;
  path.clear();
  if (p)
    path.append(p->Folder());
  else
    path.append("UI/").append(pkg);
  path.append("/").append(item).append(".png");
  if (TextureCache::Exists(path)) {
    imagePath_ = path;
  } else {
    engine::Log::Warning("ui: loader \"" + name_ + "\" found nothing at " + loaderUrl_);
  }
}

// A 100 by 50 source in a 200 by 200 box has ratios 2 and 4. Scale takes the smaller and gives 200
// by 100, at y 50 when centred; ScaleNoBorder takes the larger and gives 400 by 200, at x -100.
Rect Loader::ContentRect(Vec2 src) const {
  float w = src.x, h = src.y;
  // An empty source would make the ratios below divide by zero.
  if (w <= 0 || h <= 0) return {0, 0, 0, 0};
  const float rx = w_ / w, ry = h_ / h;
  switch (fill_) {
    case FillType::None: break;
    case FillType::Scale: {
      const float s = std::min(rx, ry);
      w *= s;
      h *= s;
      break;
    }
    case FillType::ScaleMatchHeight:
      w *= ry;
      h *= ry;
      break;
    case FillType::ScaleMatchWidth:
      w *= rx;
      h *= rx;
      break;
    case FillType::ScaleFree:
      w = w_;
      h = h_;
      break;
    case FillType::ScaleNoBorder: {
      const float s = std::max(rx, ry);
      w *= s;
      h *= s;
      break;
    }
  }
  float x = 0, y = 0;
  if (alignH_ == AlignH::Center) x = (w_ - w) / 2;
  if (alignH_ == AlignH::Right) x = w_ - w;
  if (alignV_ == AlignV::Middle) y = (h_ - h) / 2;
  if (alignV_ == AlignV::Bottom) y = h_ - h;
  return {x, y, w, h};
}

void Loader::OnSizeChanged() { Root::MarkDirty(); }

void Loader::Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) {
  Resolve();
  Object::Draw(rc, parentToScreen, parentAlpha, parentGrayed);
}

void Loader::DrawSelf(RenderContext& rc, const Transform& m, float alpha, bool grayed) {
  if (!imagePath_.empty()) {
    int tw = 0, th = 0;
    TextureCache::Size(imagePath_, tw, th);
    // The loader's colour tints pictures only; a nested component is drawn without it.
    DrawPictureInto(rc, imagePath_, m, ContentRect({float(tw), float(th)}), color_, alpha, grayed);
  } else if (content_) {
    // The fit is measured from the authored size when there is one, otherwise from the current
    // size.
    const Vec2 src = content_->InitSize().x > 0 ? content_->InitSize() : content_->Size();
    const Rect r = ContentRect(src);
    const float sx = src.x > 0 ? r.width / src.x : 1, sy = src.y > 0 ? r.height / src.y : 1;
    // The content stands at the loader's origin; the fit is applied around it.
    const Transform cm =
        m * Transform::Translate(r.x, r.y) * Transform::ScaleBy(sx, sy) * content_->LocalTransform().Inverse();
    content_->Draw(rc, cm, alpha, grayed);
  }
}

// The loader itself is the hit; the children of a shown component are not tried.
Object* Loader::HitTest(Vec2 local) { return Object::HitTest(local); }

void Loader::Dispose() {
  // The content is held by the loader but is not its child in the tree, so the base Dispose would
  // not reach it.
  if (content_) content_->Dispose();
  content_.reset();
  Object::Dispose();
}

}  // namespace gui
