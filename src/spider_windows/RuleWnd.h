#pragma once

#include <string>

#include "core/UIBase.h"
#include "spider_windows/GuidePager.h"

namespace gui {
class Controller;
class List;
}  // namespace gui

// The rules: a scrolling text page in the player's language (from the
// settings), or the seven-page illustrated guide of the first launch with its
// start button. Only the guide starts a game: pressing "现在开始" always, and
// closing it the first time ever.
class RuleWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  bool _CanCloseForBlank() const override { return !_Guide; }
  void ChangeLge() override;

  // The face of the next opening (or of the open window).
  void SetGuide(bool guide);
  bool IsGuide() const { return _Guide; }
  // The guide's page, 0..6.
  void ShowPage(int page);
  int Page() const { return _Pager.page; }
  // The guide face is rebuilt for the new orientation on the same page,
  // without counting as a close.
  void Reopen();

  // Starts a new winnable game: always when forced, else only if the rules
  // never started one ("RUNE_START_GAME").
  static void StartGame(bool forced);
  // The text page for a language code (the layout's controller "lge").
  static int TextPageOf(const std::string& language);

  static constexpr const char* kStartedKey = "RUNE_START_GAME";

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void ApplyFace();
  void FillGuide();

  bool _Guide = false;
  bool _Reopening = false;
  bool _Started = false;  // this guide's start button already started the game
  GuidePager _Pager;
  gui::Controller* _Type = nullptr;
  gui::List* _List = nullptr;
};
