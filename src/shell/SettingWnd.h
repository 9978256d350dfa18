#pragma once
// The settings window: the player's switches, the suit count for the next
// deal and the links to statistics, rules, the privacy page and languages.
// Every control reads its value at each opening, so the window always shows
// what is stored.
#include <string>

#include "core/UIBase.h"

namespace gui {
class Component;
}

class SettingWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  void ChangeLge() override;

  // The player closes the window: an interstitial is asked for first.
  void Close() override;
  // Closed by the game (the phone turned): no advertisement.
  void CloseQuietly() { UIBase::Close(); }

  // The rows of the switches, by child name, with their caption keys.
  struct Row {
    const char* name;
    const char* caption;
  };
  static const Row kRows[];
  static const int kRowCount;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  gui::Component* RowOf(const char* name) const;
  void WireSwitch(const char* name, bool value, void (*store)(bool));
  void WireSuitCount();
  void WireLinks();

  gui::Component* _Scroller = nullptr;
};
