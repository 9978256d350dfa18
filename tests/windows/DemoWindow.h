// A window and its manager, as docs/windows.md shows them (a test keeps the
// two texts equal and opens the window).
#pragma once
#include <memory>

#include "core/GameCoreBase.h"
#include "core/MsgResults.h"
#include "core/UIBase.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "gui/Lookups.h"

namespace demo {

// 1. The names the code finds, once, beside the code that finds them.
inline const gui::DeclaredLookups kDemoLookups{{
    .package = "Demo",
    .component = "Confirm",
    .children = {"_BtmPanel/msg"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"_BtmPanel/msg", "text"}, {"_BtmPanel/_CloseBtn", "button"}},
}};

// 2. The window: the package item, its texts, what it does.
class DemoWnd final : public UIBase {
 public:
  const gui::DeclaredLookups& Lookups() const override { return kDemoLookups; }
  bool _Orientation() const override { return true; }  // one layout for both orientations
  void ChangeLge() override {                          // every opening and every language change
    SetTitle(MutilLge::Translate("设置"));
    if (gui::Object* msg = _BtmPanel ? _BtmPanel->GetChild("msg") : nullptr)
      MText(msg, "游戏难度将在下一局新游戏中生效");
  }
};

// 3. The manager: creates the window at its first opening message, keeps it
// for the whole run, and closes it when the screen turns.
class DemoMgr final : public GameCoreBase {
 public:
  void InitSubMgr() override { Bind(MsgID::OpenShareFriend, &DemoMgr::OnOpen); }
  IMsgRst* _ScreenSwith(IMsg* msg) override {
    if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
    return GameCoreBase::_ScreenSwith(msg);
  }
  std::unique_ptr<DemoWnd> _Wnd;

 private:
  IMsgRst* OnOpen(IMsg*) {
    if (!_Wnd) _Wnd = std::make_unique<DemoWnd>();
    _Wnd->Open();
    return MsgRstInt::One();
  }
};

}  // namespace demo
