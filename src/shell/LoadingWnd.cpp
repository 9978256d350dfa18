/*
 * Loads the saved game when the window opens, then uses timed messages to bring up the board and
 * start play. Whether a game was restored decides both the figures set at once and the message
 * sent after the board has opened. The later steps do not use the window, so they run after it has
 * closed.
 */
#include "shell/LoadingWnd.h"

#include "core/Msg.h"
#include "data/MText.h"
#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Tween.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/PlayerPrefsStep.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "LoadingWnd",
    .children = {"title", "loading"},
    .controllers =
        {
            {"", {"type"}},
        },
}};
}  // namespace

const gui::DeclaredLookups& LoadingWnd::Lookups() const { return kLookups; }

LoadingWnd::LoadingWnd() = default;
LoadingWnd::~LoadingWnd() { *alive_ = false; }

void LoadingWnd::ChangeLge() {
  if (!_Exist()) return;
  if (auto* title = _Wnd->GetChild("title")) MText(title, "蜘蛛纸牌");
  if (auto* text = _Wnd->GetChild("loading")) MText(text, "正在加载…");
}

bool LoadingWnd::OnOpen() {
  UIBase::OnOpen();
  _Control = _Wnd->GetController("type");
  if (_Control) _Control->SetSelectedIndex(0);
  _Restored = PlayerPrefsStep::LoadHistory();
  engine::Log::Debug(_Restored ? "loading: saved game restored" : "loading: no saved game, a new deal follows");
  std::weak_ptr<bool> alive = alive_;
  const bool restored = _Restored;
  // The board opens a second before the new deal: it shows the figures that
  // deal starts with, not the last game's.
  if (!restored) {
    PlayerPrefsGame::_Time(0);
    PlayerPrefsGame::_Step(0);
    PlayerPrefsGame::_Scroe(PlayerPrefsGame::kStartScore);
    PlayerPrefsGame::_StartStatus(static_cast<int>(START_STATUS::LIVING));
  }
  // alive follows the object's life, not whether the window is open; the destructor clears it
  // before this pointer goes bad.
  gui::Tween::DelayedCall(1.0, [this, alive, restored] {
    if (alive.expired() || !*alive.lock()) return;
    Msg::Send(MsgID::CARD01_OPEN);
    Close();
    // These delays count from the first step: refresh or start comes 1 + 1 = 2 s after opening,
    // AutoOpenWnd 1 + 3 = 4 s after it.
    gui::Tween::DelayedCall(1.0, [restored] {
      if (restored)
        Msg::Send(MsgID::CARD01_REFRESH);
      else
        Msg::Send(MsgID::CARD01_START, static_cast<int>(START_STATUS::LIVING));
    });
    gui::Tween::DelayedCall(3.0, [] { Msg::Send(MsgID::AutoOpenWnd); });
  });
  return true;
}

bool LoadingWnd::OnClose() {
  _Control = nullptr;
  return UIBase::OnClose();
}
