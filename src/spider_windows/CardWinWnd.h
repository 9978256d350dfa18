#pragma once
// The win banner between a celebration and the results: "恭喜你！" for 2 s,
// then it hands over to the results and closes.
#include "core/UIBase.h"

class CardWinWnd final : public UIBase {
 public:
  static constexpr double kShowSeconds = 2.0;

  CardWinWnd();
  ~CardWinWnd() override;

  const gui::DeclaredLookups& Lookups() const override;
  bool _CanCloseForBlank() const override { return false; }
  void ChangeLge() override;

  // Hands over to the results now (a turn of the phone does: the results
  // open in the new orientation) and closes.
  void Finish();

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  gui::TweenRef timer_;
  bool finished_ = false;
};
