/*
 * Translates message ids to names and back through one constant table, searched from the top in
 * both directions. An id without an entry still gets a printable name built from its number, but
 * that name cannot be turned back into an id. The bus uses the names in its log lines.
 */
#include "core/MsgID.h"

#include <array>
#include <cstdio>

namespace {

// The names are views of string literals, which live as long as the program, so views handed out
// from the table never dangle.
struct NamedId {
  MsgID id;
  std::string_view name;
};

// A new id has to be entered here by hand: without an entry the code still compiles, but
// MsgIDFromName does not find it and the log shows only its number. The array size is deduced from
// the list, which is why each element spells out NamedId. Order does not matter to the lookups as
// long as no id or name appears twice.
constexpr std::array kNames{
    NamedId{MsgID::CompleteTask, "CompleteTask"},
    NamedId{MsgID::OpenTaskWnd, "OpenTaskWnd"},
    NamedId{MsgID::OpenSettingWnd, "OpenSettingWnd"},
    NamedId{MsgID::OpenLanguageWnd, "OpenLanguageWnd"},
    NamedId{MsgID::ChangeLge, "ChangeLge"},
    NamedId{MsgID::OpenGoodWnd, "OpenGoodWnd"},
    NamedId{MsgID::SendGood, "SendGood"},
    NamedId{MsgID::CanReview, "CanReview"},
    NamedId{MsgID::PlayLoopBeizer, "PlayLoopBeizer"},
    NamedId{MsgID::AdsPos, "AdsPos"},
    NamedId{MsgID::ShowVideo, "ShowVideo"},
    NamedId{MsgID::HasVideo, "HasVideo"},
    NamedId{MsgID::ShowInterstitial, "ShowInterstitial"},
    NamedId{MsgID::OpenSplash, "OpenSplash"},
    NamedId{MsgID::OpenShop, "OpenShop"},
    NamedId{MsgID::GetCoin, "GetCoin"},
    NamedId{MsgID::UseCoin, "UseCoin"},
    NamedId{MsgID::InCome, "InCome"},
    NamedId{MsgID::RefashCoin, "RefashCoin"},
    NamedId{MsgID::OpenFreeCoins, "OpenFreeCoins"},
    NamedId{MsgID::PlayClipSound, "PlayClipSound"},
    NamedId{MsgID::SwitchSoundStatus, "SwitchSoundStatus"},
    NamedId{MsgID::GetSoundStatus, "GetSoundStatus"},
    NamedId{MsgID::PlayBgSound, "PlayBgSound"},
    NamedId{MsgID::SetVibrator, "SetVibrator"},
    NamedId{MsgID::OnShare, "OnShare"},
    NamedId{MsgID::OpenShareFriend, "OpenShareFriend"},
    NamedId{MsgID::AutoOpenWnd, "AutoOpenWnd"},
    NamedId{MsgID::OpenSourcePhb, "OpenSourcePhb"},
    NamedId{MsgID::ReportScore, "ReportScore"},
    NamedId{MsgID::InitMgrCtrl, "InitMgrCtrl"},
    NamedId{MsgID::ZephLogLogin, "ZephLogLogin"},
    NamedId{MsgID::TallyLog, "TallyLog"},
    NamedId{MsgID::GetTableStatus, "GetTableStatus"},
    NamedId{MsgID::Challenge, "Challenge"},
    NamedId{MsgID::OpenLoading, "OpenLoading"},
    NamedId{MsgID::OpenCardTheme, "OpenCardTheme"},
    NamedId{MsgID::OpenResultWnd, "OpenResultWnd"},
    NamedId{MsgID::OpenScoreWnd, "OpenScoreWnd"},
    NamedId{MsgID::OpenWinWnd, "OpenWinWnd"},
    NamedId{MsgID::OpenMagicWnd, "OpenMagicWnd"},
    NamedId{MsgID::OpenCardNewGame, "OpenCardNewGame"},
    NamedId{MsgID::OpenMagicShop, "OpenMagicShop"},
    NamedId{MsgID::OpenAnimation, "OpenAnimation"},
    NamedId{MsgID::OpenRuleWnd, "OpenRuleWnd"},
    NamedId{MsgID::RefreshTheme, "RefreshTheme"},
    NamedId{MsgID::Setting, "Setting"},
    NamedId{MsgID::TipWnd, "TipWnd"},
    NamedId{MsgID::TEXT, "TEXT"},
    NamedId{MsgID::SCREEN_SWITCH, "SCREEN_SWITCH"},
    NamedId{MsgID::SCREEN_RESIZE, "SCREEN_RESIZE"},
    NamedId{MsgID::CARD01_OPEN, "CARD01_OPEN"},
    NamedId{MsgID::CARD01_REFRESH, "CARD01_REFRESH"},
    NamedId{MsgID::CARD01_SINGLE_REFRESH, "CARD01_SINGLE_REFRESH"},
    NamedId{MsgID::CARD01_START, "CARD01_START"},
    NamedId{MsgID::CARD01_DEALER, "CARD01_DEALER"},
    NamedId{MsgID::CARD01_TWEEN, "CARD01_TWEEN"},
    NamedId{MsgID::CARD01_SUCCESS, "CARD01_SUCCESS"},
    NamedId{MsgID::CARD01_COLLECT, "CARD01_COLLECT"},
    NamedId{MsgID::CARD01_STEP, "CARD01_STEP"},
    NamedId{MsgID::CARD01_TISHI, "CARD01_TISHI"},
    NamedId{MsgID::CARD01_MOBANG, "CARD01_MOBANG"},
    NamedId{MsgID::CARD01_MOBANG_END, "CARD01_MOBANG_END"},
    NamedId{MsgID::CARD01_MOBANG_NUMBER, "CARD01_MOBANG_NUMBER"},
    NamedId{MsgID::CARD01_BREAK, "CARD01_BREAK"},
    NamedId{MsgID::CARDO1_CLICK_CARD, "CARDO1_CLICK_CARD"},
    NamedId{MsgID::RED_SYS, "RED_SYS"},
};

}  // namespace

// The whole name must match, case included: "openshop" gives nullopt, and so does a numbered name
// such as "MsgID(7)".
std::optional<MsgID> MsgIDFromName(std::string_view name) {
  for (const NamedId& entry : kNames) {
    if (entry.name == name) return entry.id;
  }
  return std::nullopt;
}

// A view of a fallback name is overwritten by the next unnamed id on the same thread, so copy it
// before asking for another.
std::string_view MsgIDName(MsgID id) {
  for (const NamedId& entry : kNames) {
    if (entry.id == id) return entry.name;
  }
  // Unused numbers still get a stable, readable name; one buffer per
  // thread is enough because callers format it straight into a log line.
  thread_local char buffer[24];
  // Even a 32-bit maximum fits: "MsgID(4294967295)" takes 17 characters and the terminator, 18 of
  // the 24 bytes.
  std::snprintf(buffer, sizeof buffer, "MsgID(%u)", static_cast<unsigned>(id));
  return buffer;
}
