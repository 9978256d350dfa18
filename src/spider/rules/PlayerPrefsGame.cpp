/*
 * Keeps the Spider statistics, one record per suit count, and the running game's figures and wand
 * stock in PlayerPrefsMgr. GameData fills the three static records from stored JSON and Save
 * writes all three back, so GameData has to run first: GameStart and GameSuccess save too, and
 * would overwrite the stored figures with unloaded ones. The suit count must also be set before
 * GameStart, since it picks the record that is counted. Time, moves and score have no copy here;
 * each access goes to the store.
 */
#include "spider/rules/PlayerPrefsGame.h"

#include <cstdint>
#include <string>

#include "core/Msg.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/ChallengeTool.h"

namespace {

struct Record {
  const char* key;
  const char* label;
  GameData* data;
};

Record Records(int i) {
  switch (i) {
    case 0: return {"_Ds1", "one suit", &PlayerPrefsGame::_Ds1};
    case 1: return {"_Ds2", "two suits", &PlayerPrefsGame::_Ds2};
    default: return {"_Ds4", "four suits", &PlayerPrefsGame::_Ds4};
  }
}

// Applied on reading as well as on writing, so a negative number already in the store also counts
// as 0.
int NonNegative(int v) { return v < 0 ? 0 : v; }

constexpr const char* kMoBangKey = "_MO_BANG";
constexpr int kMoBangDefault = 9;

}  // namespace

void PlayerPrefsGame::GameData() {
  for (int i = 0; i < 3; ++i) {
    Record r = Records(i);
    const std::string text = PlayerPrefsMgr::GetString(r.key);
    // The leading :: is needed: inside this class the plain name GameData means the member
    // function.
    GameDataRead read = ::GameData::FromJson(text);
    if (read.damaged) {
      // The next save overwrites the key, so keep what was there for a
      // later look instead of losing it silently.
      const std::string backup = std::string(r.key) + "_damaged";
      PlayerPrefsMgr::SetString(backup, text, false);
      engine::Log::Error(std::string("PlayerPrefsGame: statistics for ") + r.label + " (" + r.key + ") are damaged (" +
                         read.problem +
                         "); unreadable figures start from 0, the "
                         "stored text is kept under " +
                         backup);
    }
    *r.data = read.data;
  }
  if (_StartStatus() == static_cast<int>(START_STATUS::CHALLENGE)) ChallengeTool::Recall();
}

void PlayerPrefsGame::Save() {
  for (int i = 0; i < 3; ++i) {
    Record r = Records(i);
    PlayerPrefsMgr::SetString(r.key, r.data->ToJson(), false);
  }
}

::GameData& PlayerPrefsGame::_Current() {
  switch (_CurColor()) {
    case COLOR_TYPE::TWO: return _Ds2;
    case COLOR_TYPE::FOUR: return _Ds4;
    default: return _Ds1;
  }
}

void PlayerPrefsGame::GameStart() {
  _Back = false;
  _WinCounted = false;
  _FreeMobang = true;
  _Time(0);
  _Step(0);
  _Scroe(kStartScore);
  ::GameData& cur = _Current();
  // Stops at the maximum because signed overflow is undefined. This count also drives _Unlimited:
  // the second game of any one suit count ends the free use of wands for all three.
  if (cur._GameNumber < INT32_MAX) ++cur._GameNumber;
  Save();
  if (_StartStatus() == static_cast<int>(START_STATUS::CHALLENGE)) ChallengeTool::Remember();
  // Sent last, so a handler that asks for the count already sees the renewed free wand.
  Msg::Send(MsgID::CARD01_MOBANG_NUMBER);
}

void PlayerPrefsGame::GameSuccess() {
  if (_WinCounted) {
    engine::Log::Warning("PlayerPrefsGame: this game's win is already counted");
    return;
  }
  _WinCounted = true;
  const COLOR_TYPE color = _CurColor();
  ::GameData& cur = _Current();
  // Runs before the message so that the total sent is the one this win leaves in the record.
  cur.AddWin(_Time(), _Step(), _Scroe(), _Back);
  Msg::Send(MsgID::ReportScore, LeaderboardId(color), static_cast<std::int64_t>(cur._TotalScroe));
  Save();
}

int PlayerPrefsGame::_Time() { return NonNegative(PlayerPrefsMgr::GetInt("SUPER_TIME", 0)); }
void PlayerPrefsGame::_Time(int seconds) { PlayerPrefsMgr::SetInt("SUPER_TIME", NonNegative(seconds), false); }
int PlayerPrefsGame::_Step() { return NonNegative(PlayerPrefsMgr::GetInt("SUPER_STEP", 0)); }
void PlayerPrefsGame::_Step(int moves) { PlayerPrefsMgr::SetInt("SUPER_STEP", NonNegative(moves), false); }
int PlayerPrefsGame::_Scroe() { return NonNegative(PlayerPrefsMgr::GetInt("SUPER_SCROE", 0)); }
void PlayerPrefsGame::_Scroe(int score) { PlayerPrefsMgr::SetInt("SUPER_SCROE", NonNegative(score), false); }

COLOR_TYPE PlayerPrefsGame::_CurColor() { return ToColorType(PlayerPrefsMgr::GetInt("CUR_START_STATUS", 0)); }
void PlayerPrefsGame::_CurColor(COLOR_TYPE value) {
  PlayerPrefsMgr::SetInt("CUR_START_STATUS", static_cast<int>(value), false);
}
int PlayerPrefsGame::_StartStatus() { return PlayerPrefsMgr::GetInt("_START_STATUS", 0); }
void PlayerPrefsGame::_StartStatus(int kind) { PlayerPrefsMgr::SetInt("_START_STATUS", kind, false); }

// GameStart counts a game as it begins, so the limit of 1 covers the whole first game.
bool PlayerPrefsGame::_Unlimited() { return _Ds1._GameNumber <= 1 && _Ds2._GameNumber <= 1 && _Ds4._GameNumber <= 1; }

int PlayerPrefsGame::_MoBangNumber() {
  _SumBoom = NonNegative(PlayerPrefsMgr::GetInt(kMoBangKey, kMoBangDefault));
  return _SumBoom + (_FreeMobang ? 1 : 0);
}

// With 9 owned and the free wand unused, 10 is shown. Writing 9 spends the free wand and leaves 9
// owned; writing 8 next leaves 8. Writing 15 while 10 is shown adds 5, giving 14 owned, and keeps
// the free wand.
void PlayerPrefsGame::_MoBangNumber(int shown) {
  const int before = _MoBangNumber();  // refreshes _SumBoom
  if (shown > _SumBoom) {
    // A purchase or reward: the owned count rises by the increase over
    // what was shown. Writing back the same count is not a purchase.
    const int64_t owned = int64_t{_SumBoom} + (shown > before ? shown - before : 0);
    // The sum is made in 64 bits so that a large purchase is capped here instead of overflowing.
    _SumBoom = owned > INT32_MAX ? INT32_MAX : static_cast<int>(owned);
  } else if (_Unlimited()) {
    // New players spend nothing.
  } else if (_FreeMobang) {
    _FreeMobang = false;
  } else {
    _SumBoom = NonNegative(shown);
  }
  PlayerPrefsMgr::SetInt(kMoBangKey, _SumBoom, false);
  Msg::Send(MsgID::CARD01_MOBANG_NUMBER);
}

bool PlayerPrefsGame::_CanUseMobang() { return _Unlimited() || _MoBangNumber() > 0; }

std::string PlayerPrefsGame::LeaderboardId(COLOR_TYPE color) {
  // Game-services account configuration.
  switch (color) {
    case COLOR_TYPE::TWO: return "spider_total_score_two_suits";
    case COLOR_TYPE::FOUR: return "spider_total_score_four_suits";
    default: return "spider_total_score_one_suit";
  }
}
