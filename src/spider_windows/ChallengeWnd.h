#pragma once
// The daily-challenge calendar: one month per page, a star on every won day,
// the start of the chosen day and the month's four coin chests.
#include <array>
#include <memory>
#include <vector>

#include "core/UIBase.h"

class ChallengeWnd final : public UIBase {
 public:
  ChallengeWnd();
  ~ChallengeWnd() override;

  // Text keys of the weekday header, Sunday first.
  static const std::array<const char*, 7> kWeekdays;

  const gui::DeclaredLookups& Lookups() const override;
  // The calendar keeps the bottom banner hidden while it is open.
  std::uint8_t _CanShowAdsBanner() const override { return 0; }
  void ChangeLge() override;

  // For automation and tests.
  void SelectDay(int day);
  void StepMonth(int delta);
  void Start();
  void StartWithVideo();
  void OpenChest(int index);
  int _Year = 0, _Month = 0, _Day = 0;  // shown month, selected day
  int _Today = 0;                       // date key, fixed at opening
  int _Won = 0;                         // won days of the shown month
  std::vector<int> _Cells;

 protected:
  bool OnOpen() override;
  void OnCloseBtn(gui::EventContext* event) override;

 private:
  void BuildPage();
  void RefreshStart();
  void RefreshChests();
  int SelectedDate() const;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
