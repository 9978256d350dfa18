#pragma once
// The Spider game window (portrait layout "Card01" of package "Card"): the
// columns, stock and collect area, the score panel, the red markers, the
// button row and the idle behaviour. The landscape window derives from it.
#include <cstdint>
#include <memory>
#include <string>

#include "core/UIBase.h"

class CardUI;
class CardArray;
class CardDealer;
class CardCollect;
class CardStep;
class RedSys;
class CardUpdate;

class CardMainWnd : public UIBase {
 public:
  CardMainWnd();
  ~CardMainWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  bool _UIBatching() const override { return false; }
  // Each of the two windows builds exactly its own layout.
  bool _Orientation() const override { return true; }
  bool _ThemeBackground() const override { return true; }
  // A bottom banner only while the player is idle.
  std::uint8_t _CanShowAdsBanner() const override;

  void OnUpdate(int tick) override;
  void ChangeLge() override;

  // ---- what the game window's messages do
  // Views of cards in the stock or a collect pile are hidden (the stock and
  // collect views draw those places).
  void HideStockAndCollected();
  // Columns (turning exposed cards), stock, collect area, markers, score panel.
  void FullRefresh();
  // Everything but the columns.
  void RefreshPanels();
  // Re-read the anchors and re-render every card view (built or turned).
  void Rebind();
  void RepaintTheme() { SetTheme(); }
  // Lay the window over the usable screen again (after a turn).
  void FitScreen() { PlaceOnScreen(); }
  // A touch on the window: hints go, the idle count starts again.
  void OnTouch();
  // Whether the component exists and is shown.
  bool Showing() const;

  std::unique_ptr<CardUI> _CardUI;
  std::unique_ptr<CardArray> _CardArray;
  std::unique_ptr<CardDealer> _CardDealer;
  std::unique_ptr<CardCollect> _CardCollect;
  std::unique_ptr<CardStep> _CardStep;
  std::unique_ptr<RedSys> _RedSys;
  std::unique_ptr<CardUpdate> _CardUpdate;

 protected:
  bool OnOpen() override;

 private:
  void BuildParts();
  void BindParts();
  gui::TextField* Text(const char* name) const;
};
