#pragma once
// Shows a package item by address: a picture ("ui://Card/p1_1_13") or a
// component ("ui://UtilsPkg/_Coin"), fitted into the loader's box.
#include <string>
#include <string_view>

#include "gui/Component.h"
#include "gui/Image.h"

namespace gui {

enum class FillType {
  None,   // the item's own size
  Scale,  // keep the aspect ratio, fit inside the box
  ScaleMatchHeight,
  ScaleMatchWidth,
  ScaleFree,     // stretch to the box
  ScaleNoBorder  // keep the aspect ratio, cover the box
};

class Loader : public Object {
 public:
  Loader();
  ~Loader() override;

  const std::string& URL() const { return loaderUrl_; }
  // "ui://Pkg/item", or an item name of the loader's package; empty clears.
  void SetURL(std::string url);
  // The same for "ui://package/item", without building the address when it
  // is the one shown (a card repainted with its own face allocates nothing).
  void SetItem(std::string_view package, std::string_view item);
  FillType Fill() const { return fill_; }
  void SetFill(FillType f);
  void SetAlign(AlignH h);
  void SetVerticalAlign(AlignV v);
  Color GetColor() const { return color_; }
  void SetColor(Color c);
  // The component shown when the address names a component.
  Component* Content() const { return content_.get(); }
  // True when the address resolved to a picture or a component.
  bool HasContent();
  // Package used for bare item names (set when built from a package).
  void SetDefaultPackage(std::string pkg) { defaultPkg_ = std::move(pkg); }

  void Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) override;
  Object* HitTest(Vec2 local) override;
  void Dispose() override;

 protected:
  void DrawSelf(RenderContext& rc, const Transform& toScreen, float alpha, bool grayed) override;
  void OnSizeChanged() override;

 private:
  void Resolve();
  Rect ContentRect(Vec2 src) const;

  std::string loaderUrl_;
  std::string defaultPkg_;
  std::string imagePath_;  // resolved resource path of a picture
  FillType fill_ = FillType::Scale;
  AlignH alignH_ = AlignH::Center;
  AlignV alignV_ = AlignV::Middle;
  Color color_ = Color::White();
  std::shared_ptr<Component> content_;
  bool resolved_ = false;
};

}  // namespace gui
