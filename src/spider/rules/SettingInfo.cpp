/*
 * Maps each setting to one integer entry in PlayerPrefsMgr and keeps no copy here, so each getter
 * call asks the store again. The flag settings share two helpers that fix the on/off encoding,
 * while the colour goes through ToColorType.
 */
#include "spider/rules/SettingInfo.h"

#include "data/PlayerPrefsMgr.h"

namespace {
// The default counts only when the key has no stored value; a stored 2 reads false even where the
// default is 1.
bool ReadFlag(const char* key, int def) { return PlayerPrefsMgr::GetInt(key, def) == 1; }
void WriteFlag(const char* key, bool value) { PlayerPrefsMgr::SetInt(key, value ? 1 : 0, false); }
}  // namespace

COLOR_TYPE SettingInfo::_CardColor() { return ToColorType(PlayerPrefsMgr::GetInt("_CardColor", 0)); }
void SettingInfo::_CardColor(COLOR_TYPE value) { PlayerPrefsMgr::SetInt("_CardColor", static_cast<int>(value), false); }

bool SettingInfo::_UnLimit() { return ReadFlag("_UnLimit", 1); }
void SettingInfo::_UnLimit(bool value) { WriteFlag("_UnLimit", value); }
bool SettingInfo::_ShowTime() { return ReadFlag("_ShowTime", 1); }
void SettingInfo::_ShowTime(bool value) { WriteFlag("_ShowTime", value); }
bool SettingInfo::_LockScreen() { return ReadFlag("_LockScreen", 1); }
void SettingInfo::_LockScreen(bool value) { WriteFlag("_LockScreen", value); }
bool SettingInfo::_ClickMove() { return ReadFlag("_ClickMove", 1); }
void SettingInfo::_ClickMove(bool value) { WriteFlag("_ClickMove", value); }
// The key differs from the method name; changing it would detach the setting from values already
// stored.
bool SettingInfo::_ShowAnimation() { return ReadFlag("_SucAnimation", 1); }
void SettingInfo::_ShowAnimation(bool value) { WriteFlag("_SucAnimation", value); }
bool SettingInfo::_AutoTips() { return ReadFlag("_AutoTips", 1); }
void SettingInfo::_AutoTips(bool value) { WriteFlag("_AutoTips", value); }
bool SettingInfo::_LeftHand() { return ReadFlag("_LeftHand", 0); }
void SettingInfo::_LeftHand(bool value) { WriteFlag("_LeftHand", value); }
