/*
 * Connects the controls of the settings window to the stored settings and to messages for the rest
 * of the program. OnOpen finds the scroller first, since the rows are looked up inside it, then
 * gives the controls their current values and handlers. Changes are stored as soon as the player
 * makes them, so closing has nothing to save. ChangeLge fills in the captions separately, from
 * kRows and the suit names. Close asks for an advertisement, and CloseQuietly goes round that.
 */
#include "shell/SettingWnd.h"

#include "core/AppParam.h"
#include "core/Msg.h"
#include "data/MText.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "spider/rules/SettingInfo.h"
#include "spider/rules/StatsEnums.h"

namespace {
// A row's control appears here under its full path: RowOf("sound") followed by GetChild("select")
// is "scroller/sound/select". A row added to kRows belongs in this list as well.
const gui::DeclaredLookups kLookups{{
    .package = "Card",
    .component = "Set",
    .landscape = true,
    .children = {"scroller",
                 "_BtmPanel/title",
                 "_BtmPanel/_CloseBtn",
                 "_BtmPanel/_Blank",
                 "scroller/sound/title",
                 "scroller/sound/select",
                 "scroller/gameType/title",
                 "scroller/gameType/c0",
                 "scroller/gameType/c1",
                 "scroller/gameType/c2",
                 "scroller/leftStatus/title",
                 "scroller/leftStatus/select",
                 "scroller/aotuTishi/title",
                 "scroller/aotuTishi/select",
                 "scroller/doubleClick/title",
                 "scroller/doubleClick/select",
                 "scroller/animation/title",
                 "scroller/animation/select",
                 "scroller/unlimit/title",
                 "scroller/unlimit/select",
                 "scroller/lockScreen/title",
                 "scroller/lockScreen/select",
                 "scroller/showStatus/title",
                 "scroller/showStatus/select",
                 "scroller/tongji/title",
                 "scroller/rule/title",
                 "scroller/yinsi/title",
                 "scroller/language/title",
                 "scroller/language/desc"},
    .controllers = {{"scroller/gameType", {"status"}}, {"scroller/sound/select", {"button"}}},
    .transitions = {{"", {"up_in", "down_out"}}},
    .kinds = {{"scroller/sound/select", "button"},
              {"scroller/leftStatus/select", "button"},
              {"scroller/aotuTishi/select", "button"},
              {"scroller/doubleClick/select", "button"},
              {"scroller/animation/select", "button"},
              {"scroller/unlimit/select", "button"},
              {"scroller/lockScreen/select", "button"},
              {"scroller/showStatus/select", "button"},
              {"scroller/language/desc", "text"},
              {"_BtmPanel/title", "text"}},
    .images = {"_SwitchOn", "_SwitchOff"},
}};
}  // namespace

const gui::DeclaredLookups& SettingWnd::Lookups() const { return kLookups; }

const SettingWnd::Row SettingWnd::kRows[] = {
    {"sound", "声音"},         {"gameType", "花色数量"},       {"leftStatus", "左手模式"},
    {"aotuTishi", "自动提示"}, {"doubleClick", "点击移动"},    {"animation", "庆祝动画"},
    {"unlimit", "无限制发牌"}, {"lockScreen", "锁定屏幕方向"}, {"showStatus", "显示时间/移动"},
    {"tongji", "统计"},        {"rule", "游戏规则"},           {"yinsi", "隐私政策"},
    {"language", "语言"},
};
// Computed here because the header declares kRows without a size, so sizeof does not work on it
// elsewhere.
const int SettingWnd::kRowCount = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));

namespace {
gui::Component* AsComp(gui::Object* o) { return o ? o->AsComponent() : nullptr; }
}  // namespace

// Null when the scroller is missing, the row is missing or the child is not a component; callers
// must check.
gui::Component* SettingWnd::RowOf(const char* name) const {
  return _Scroller ? AsComp(_Scroller->GetChild(name)) : nullptr;
}

// store is a plain function pointer, so the lambdas passed in cannot capture the window and work
// through SettingInfo, messages and the engine. It receives the button's state after the change. A
// missing switch is logged and leaves the other rows working.
void SettingWnd::WireSwitch(const char* name, bool value, void (*store)(bool)) {
  gui::Component* row = RowOf(name);
  gui::Object* o = row ? row->GetChild("select") : nullptr;
  gui::Button* button = o ? o->AsButton() : nullptr;
  if (!button) {
    engine::Log::Warning(std::string("settings: no switch ") + name);
    return;
  }
  button->SetSelected(value);
  button->OnChanged([button, store] { store(button->Selected()); });
}

void SettingWnd::WireSuitCount() {
  gui::Component* row = RowOf("gameType");
  gui::Controller* status = row ? row->GetController("status") : nullptr;
  if (!status) return;
  // The page index is the COLOR_TYPE value itself, so the controller's pages must follow the
  // enum's order. Setting it silently keeps the stored value from being treated as a player's
  // choice, which would show the hint about the next game.
  status->SetSelectedIndexSilently(static_cast<int>(SettingInfo::_CardColor()));
  status->OnChanged([](gui::Controller& c) {
    Msg::Send(MsgID::TEXT, "游戏难度将在下一局新游戏中生效");
    SettingInfo::_CardColor(static_cast<COLOR_TYPE>(c.SelectedIndex()));
  });
  for (int i = 0; i < status->PageCount(); ++i) {
    gui::Object* b = row->GetChild("c" + std::to_string(i));
    // A tap only moves the controller; its change handler does the storing. Tapping "c1" selects
    // page 1, which sends the hint and then saves COLOR_TYPE 1.
    if (b) b->OnClick([status, i] { status->SetSelectedIndex(i); });
  }
}

void SettingWnd::WireLinks() {
  // The row as a whole is the click target, and a name without a row is skipped.
  auto link = [this](const char* name, std::function<void()> action) {
    if (gui::Component* row = RowOf(name)) row->OnClick([action = std::move(action)] { action(); });
  };
  link("tongji", [] { Msg::Send(MsgID::OpenScoreWnd); });
  link("rule", [] { Msg::Send(MsgID::OpenRuleWnd); });
  link("yinsi", [] { engine::Device::OpenURL(AppParam::_PrivacyURL); });
  link("language", [] { Msg::Send(MsgID::OpenLanguageWnd); });
}

bool SettingWnd::OnOpen() {
  // Must come before the Wire calls: with no scroller RowOf returns null, and no control would get
  // a value or a handler.
  _Scroller = AsComp(_Wnd->GetChild("scroller"));
  // The sound switch has no SettingInfo value: SoundMgr holds it, answers GetSoundStatus and saves
  // what SwitchSoundStatus brings.
  WireSwitch("sound", Msg::ResultInt(Msg::Send(MsgID::GetSoundStatus), 1) != 0,
             [](bool on) { Msg::Send(MsgID::SwitchSoundStatus, on ? 1 : 0); });
  WireSuitCount();
  WireSwitch("leftStatus", SettingInfo::_LeftHand(), [](bool on) {
    // Stored before the message goes out, so a receiver that reads the setting finds the new
    // value. The payload says which setting changed; the time display below follows the same
    // order.
    SettingInfo::_LeftHand(on);
    Msg::Send(MsgID::Setting, static_cast<int>(SETTING_STATUS::HAND));
  });
  WireSwitch("aotuTishi", SettingInfo::_AutoTips(), [](bool on) { SettingInfo::_AutoTips(on); });
  WireSwitch("doubleClick", SettingInfo::_ClickMove(), [](bool on) { SettingInfo::_ClickMove(on); });
  WireSwitch("animation", SettingInfo::_ShowAnimation(), [](bool on) { SettingInfo::_ShowAnimation(on); });
  WireSwitch("unlimit", SettingInfo::_UnLimit(), [](bool on) { SettingInfo::_UnLimit(on); });
  WireSwitch("lockScreen", SettingInfo::_LockScreen(), [](bool on) {
    // On: the orientation held now stays; off: the phone turns freely.
    engine::Screen::SetOrientationLock(on);
    SettingInfo::_LockScreen(on);
  });
  WireSwitch("showStatus", SettingInfo::_ShowTime(), [](bool on) {
    SettingInfo::_ShowTime(on);
    Msg::Send(MsgID::Setting, static_cast<int>(SETTING_STATUS::SHOW_TIME));
  });
  WireLinks();
  return UIBase::OnOpen();
}

void SettingWnd::ChangeLge() {
  if (!_Exist()) return;
  SetTitle(MutilLge::Translate("设置！"));
  // Covers the link rows as well as the switches, as they all carry a "title" child. Missing rows
  // or captions are passed over.
  for (const auto& r : kRows)
    if (gui::Component* row = RowOf(r.name))
      if (gui::Object* caption = row->GetChild("title")) MText(caption, r.caption);
  if (gui::Component* row = RowOf("gameType")) {
    // The order matches the children "c0" to "c2", and so the controller's pages.
    static const char* const kSuits[] = {"单色", "双色", "四色"};
    for (int i = 0; i < 3; ++i)
      if (gui::Object* b = row->GetChild("c" + std::to_string(i))) MText(b, kSuits[i]);
  }
  if (gui::Component* row = RowOf("language"))
    if (gui::Object* desc = row->GetChild("desc")) MText(desc, LgeMgr::CurKey());
}

void SettingWnd::Close() {
  // The checks keep a second Close during a running or pending one from asking for another
  // interstitial. The empty callback ignores the outcome, and the window closes without waiting
  // for it. The close message in SettingMgr also comes through here.
  if (_Exist() && !IsClosing() && !IsClosePending()) Msg::ShowInterstitial([](bool) {});
  UIBase::Close();
}

bool SettingWnd::OnClose() {
  // Rows are found through this pointer, so after closing RowOf returns null instead of reaching
  // into the old layout.
  _Scroller = nullptr;
  return UIBase::OnClose();
}
