/*
 * Offers the player four ways on: three send CARD01_START, each with its own status, and the
 * fourth uses a wand. Each choice closes the offer first, and a tap while it is closing is
 * ignored. The wand waits for kWandDelay and then either sends CARD01_MOBANG directly or opens the
 * wand shop with a callback that sends it.
 */
#include "spider_windows/MagicWnd.h"

#include "core/AppParam.h"
#include "core/Msg.h"
#include "data/MText.h"
#include "gui/Component.h"
#include "gui/Tween.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/PlayerPrefsGame.h"

namespace {
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "new_game_magic",
    .landscape = true,
    .children = {"tishi", "btn1", "btn2", "btn4", "btn5", "_BtmPanel/title", "_BtmPanel/_CloseBtn"},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"tishi", "text"},
              {"btn1", "button"},
              {"btn2", "button"},
              {"btn4", "button"},
              {"btn5", "button"},
              {"_BtmPanel/title", "text"}},
}};
}  // namespace

const gui::DeclaredLookups& MagicWnd::Lookups() const { return kLookups; }

MagicWnd::MagicWnd() = default;
MagicWnd::~MagicWnd() { *alive_ = false; }

std::uint8_t MagicWnd::_CanShowAdsBanner() const { return AppParam::IsPortrait() ? 6 : 0; }

bool MagicWnd::OnOpen() {
  // Wires one button by name and skips a name the layout lacks.
  auto on = [this](const char* name, std::function<void()> action) {
    if (gui::Object* b = _Wnd->GetChild(name)) b->OnClick([action = std::move(action)] { action(); });
  };
  on("btn1", [this] { Start(static_cast<int>(START_STATUS::RANDOM)); });
  on("btn2", [this] { Start(static_cast<int>(START_STATUS::LIVING)); });
  on("btn4", [this] { Start(static_cast<int>(START_STATUS::REPLAY)); });
  on("btn5", [this] { Wand(); });
  return UIBase::OnOpen();
}

void MagicWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("没有有效移动，使用魔法棒继续！"));
  if (gui::Object* t = _Wnd->GetChild("tishi")) MText(t, "未发现有效移动，是否使用魔法棒？");
  if (gui::Object* b = _Wnd->GetChild("btn1")) MText(b, "新游戏");
  if (gui::Object* b = _Wnd->GetChild("btn2")) MText(b, "活局游戏");
  if (gui::Object* b = _Wnd->GetChild("btn4")) MText(b, "重玩本局");
  if (gui::Object* b = _Wnd->GetChild("btn5"))
    MTextFormat(b, "魔棒 X{0}", {std::to_string(PlayerPrefsGame::_MoBangNumber())});
}

void MagicWnd::Start(int kind) {
  if (IsClosing()) return;
  Close();
  Msg::Send(MsgID::CARD01_START, kind);
}

void MagicWnd::Wand() {
  if (IsClosing()) return;
  Close();
  // The delayed call holds the flag and not the window. Closing the offer therefore does not stop
  // the wand, but destroying the window during the delay does.
  std::weak_ptr<bool> alive = alive_;
  gui::Tween::DelayedCall(kWandDelay, [alive] {
    if (alive.expired() || !*alive.lock()) return;
    // Asked after the delay rather than at the tap, so the answer fits the moment the wand is to
    // run.
    if (PlayerPrefsGame::_CanUseMobang()) {
      Msg::Send(MsgID::CARD01_MOBANG);
      return;
    }
    // None left: the shop first, and the wand runs once a pack is bought.
    Msg::Send(MsgID::OpenMagicShop, MsgBoolCallback([](bool) { Msg::Send(MsgID::CARD01_MOBANG); }));
  });
}
