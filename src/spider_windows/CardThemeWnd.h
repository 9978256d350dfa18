#pragma once
// The card theme window: three tabs (faces, backs, tables), a tile per theme
// with its preview, its price or video badge and the current theme ticked.
// A tap chooses an unlocked theme, or unlocks a locked one: after a watched
// video, or after the player confirms the price and the payment is taken.
#include <array>
#include <memory>
#include <string>

#include "core/UIBase.h"

namespace gui {
class Component;
class Controller;
class List;
class Object;
}  // namespace gui

class CardThemeWnd final : public UIBase {
 public:
  CardThemeWnd();
  ~CardThemeWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;
  // The player closes the window: after an unlock an interstitial is asked for.
  void Close() override;
  void CloseQuietly() { UIBase::Close(); }

  // Themes per kind: the list lengths of the three tabs.
  static constexpr std::array<int, 3> kCounts{10, 11, 6};
  // How long the unlock effect shows.
  static constexpr double kEffectSeconds = 2.0;

  // The tab shown (0 faces, 1 backs, 2 tables).
  int Kind() const;
  // A tap on theme `index` of the tab shown.
  void OnTap(int index);

  bool Change = false;  // a theme was unlocked during this opening

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void RenderItem(int index, gui::Object* item);
  // Paints a tile (or the effect's card) for theme `id` of `kind`.
  static void Preview(gui::Component* tile, int kind, int id);
  void Choose(int kind, int index);
  void Unlock(int kind, int index);
  void Redraw();

  gui::List* _List = nullptr;
  gui::Component* _Effect = nullptr;
  gui::Controller* _Status = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
