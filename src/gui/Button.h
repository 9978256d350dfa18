#pragma once
// A button: a component whose child "title" (a text field) shows its title
// and whose child "icon" (a loader) shows its icon. A controller named
// "button" is switched to "up"/"down" (and "selectedUp"/"selectedDown" when
// present) while pressed and selected.
#include <functional>
#include <string>

#include "gui/Component.h"

namespace gui {

enum class ButtonMode { Common, Check, Radio };
enum class DownEffect { None, Dark, Scale };

class Button : public Component {
 public:
  Button();

  const std::string& Title() const { return title_; }
  void SetTitle(std::string t);
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string url);
  Color TitleColor() const;
  void SetTitleColor(Color c);
  void SetTitleFontSize(int px);

  // Check buttons toggle on every click; radio buttons only turn on.
  ButtonMode Mode() const { return mode_; }
  void SetMode(ButtonMode m) { mode_ = m; }
  bool Selected() const { return selected_; }
  // Does not fire Changed (only clicks do).
  void SetSelected(bool s);
  int OnChanged(std::function<void()> cb);

  // How a press looks (Scale shrinks to 0.95, Dark dims).
  void SetDownEffect(DownEffect e) { downEffect_ = e; }
  // A one-shot sound resource played on click (empty = none).
  void SetSound(std::string path, float volume = 1.0f);
  bool IsDown() const { return down_; }

  void OnConstructed() override;
  bool ContainsLocal(Vec2 local) const override;
  Object* HitTest(Vec2 local) override;
  void Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) override;

 private:
  void SetDown(bool d);
  void UpdateState();

  std::string title_, icon_;
  ButtonMode mode_ = ButtonMode::Common;
  DownEffect downEffect_ = DownEffect::Scale;
  bool selected_ = false;
  bool down_ = false;
  std::string sound_;
  float soundVolume_ = 1.0f;
};

}  // namespace gui
