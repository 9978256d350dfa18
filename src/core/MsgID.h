#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Every message of the bus. The numbers are fixed: handler tables are keyed
// by the 16-bit value, and gaps are ids the game does not use.
enum class MsgID : std::uint16_t {
  CompleteTask = 1,
  OpenTaskWnd = 2,
  OpenSettingWnd = 9,
  OpenLanguageWnd = 10,
  ChangeLge = 14,
  OpenGoodWnd = 15,
  SendGood = 16,
  CanReview = 17,
  PlayLoopBeizer = 20,
  AdsPos = 21,
  ShowVideo = 22,
  HasVideo = 23,
  ShowInterstitial = 26,
  OpenSplash = 29,
  OpenShop = 30,
  GetCoin = 32,
  UseCoin = 33,
  InCome = 34,
  RefashCoin = 35,
  OpenFreeCoins = 37,
  PlayClipSound = 39,
  SwitchSoundStatus = 40,
  GetSoundStatus = 42,
  PlayBgSound = 46,
  SetVibrator = 47,
  OnShare = 50,
  OpenShareFriend = 51,
  AutoOpenWnd = 52,
  OpenSourcePhb = 56,
  ReportScore = 57,
  InitMgrCtrl = 62,
  ZephLogLogin = 63,
  TallyLog = 64,
  GetTableStatus = 68,
  Challenge = 77,
  OpenLoading = 78,
  OpenCardTheme = 82,
  OpenResultWnd = 83,
  OpenScoreWnd = 84,
  OpenWinWnd = 85,
  OpenMagicWnd = 86,
  OpenCardNewGame = 87,
  OpenMagicShop = 88,
  OpenAnimation = 89,
  OpenRuleWnd = 90,
  RefreshTheme = 93,
  Setting = 103,
  TipWnd = 106,
  TEXT = 107,
  SCREEN_SWITCH = 108,
  CARD01_OPEN = 109,
  CARD01_REFRESH = 111,
  CARD01_SINGLE_REFRESH = 112,
  CARD01_START = 113,
  CARD01_DEALER = 115,
  CARD01_TWEEN = 116,
  CARD01_SUCCESS = 117,
  CARD01_COLLECT = 118,
  CARD01_STEP = 120,
  CARD01_TISHI = 121,
  CARD01_MOBANG = 122,
  CARD01_MOBANG_END = 123,
  CARD01_MOBANG_NUMBER = 124,
  CARD01_BREAK = 125,
  CARDO1_CLICK_CARD = 126,
  RED_SYS = 127,
  // The screen changed size without turning: open windows and the board lay
  // out again at the new size.
  SCREEN_RESIZE = 128,
};

// The member name of an id ("OpenSplash"), or "MsgID(<number>)" for a
// number the game does not use. Used by the bus's "no handler" log line.
std::string_view MsgIDName(MsgID id);

// The id of a member name ("OpenShop"), or nullopt for a name the game does
// not use. Used by the automation's `send`.
std::optional<MsgID> MsgIDFromName(std::string_view name);
