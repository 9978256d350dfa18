#pragma once
// The confirmation dialog: a question with OK and Cancel. The caller hands
// over the question's number, the value for its "{0}" and the action OK runs.
#include <string>
#include <vector>

#include "core/MsgPayloads.h"
#include "core/UIBase.h"

namespace gui {
class TextField;
}

class TipWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  bool _Orientation() const override { return true; }
  bool _CanCloseForBlank() const override { return false; }
  std::uint8_t _CanShowAdsBanner() const override { return 0; }
  void ChangeLge() override;

  // Opens the dialog (or brings it up again) for one question. The action
  // belongs to this opening only: a later opening without one, or a second
  // tap on OK, can never run it again.
  void Ask(int question, int value, MsgCallback onOk);

  // The questions, by number.
  static const std::vector<std::string> _String;

  MsgCallback _Cbv;
  gui::TextField* _Text = nullptr;

 protected:
  bool OnOpen() override;
  bool OnClose() override;

 private:
  void Ok();
  int question_ = -1;
  int value_ = 0;
};
