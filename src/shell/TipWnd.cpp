/*
 * Shows one question at a time. Ask stores the question, its value and the action, then opens the
 * window; OnOpen finds the controls and ChangeLge writes the texts from the stored numbers.
 */
#include "shell/TipWnd.h"

#include "data/MText.h"
#include "gui/Component.h"
#include "gui/TextField.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "Tips",
    .landscape = false,
    .children = {"title", "ok", "close"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"title", "text"}, {"ok", "button"}, {"close", "button"}},
}};
}  // namespace

const gui::DeclaredLookups& TipWnd::Lookups() const { return kLookups; }

const std::vector<std::string> TipWnd::_String = {"是否花费{0}金币购买此物品？"};

void TipWnd::Ask(int question, int value, MsgCallback onOk) {
  question_ = question;
  value_ = value;
  _Cbv = std::move(onOk);
  Open();
  // Written again here because a dialog that is already open must change to the new question too.
  ChangeLge();
}

bool TipWnd::OnOpen() {
  gui::Object* title = _Wnd->GetChild("title");
  _Text = title ? title->AsTextField() : nullptr;
  if (gui::Object* ok = _Wnd->GetChild("ok")) ok->OnClick([this] { Ok(); });
  if (gui::Object* cancel = _Wnd->GetChild("close"))
    cancel->OnClick([this] {
      // Dropped before closing, so cancelling leaves no action behind.
      _Cbv = nullptr;
      Close();
    });
  return UIBase::OnOpen();
}

void TipWnd::Ok() {
  if (IsClosing()) return;
  // Taken out before it runs: the action may open this dialog again.
  MsgCallback action = std::move(_Cbv);
  _Cbv = nullptr;
  // Closing comes before the action, so a question asked by the action is not closed by this call.
  Close();
  if (action) action();
}

void TipWnd::ChangeLge() {
  if (!_Exist()) return;
  if (gui::Object* ok = _Wnd->GetChild("ok")) MText(ok, "确定");
  if (gui::Object* cancel = _Wnd->GetChild("close")) MText(cancel, "取消");
  if (!_Text) return;
  // With the single entry in _String only question 0 passes; -1 or 1 empties the text.
  if (question_ >= 0 && question_ < static_cast<int>(_String.size()))
    MTextFormat(_Text, _String[static_cast<std::size_t>(question_)], {std::to_string(value_)});
  else
    _Text->SetText("");
}

bool TipWnd::OnClose() {
  // The pointer belongs to the window's component; once null, ChangeLge stops before using it.
  _Text = nullptr;
  _Cbv = nullptr;
  return UIBase::OnClose();
}
