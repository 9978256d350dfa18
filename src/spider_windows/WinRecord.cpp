/*
 * Settles a won game: gathers its figures, updates the statistics, reports the tasks, credits the
 * coins and saves. Record works on a local copy and stores it in _Last once it is filled in;
 * ReleaseReward later uses the ticket kept there to let the held coins go.
 */
#include "spider_windows/WinRecord.h"

#include <algorithm>

#include "core/Msg.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "meta/ShopMgr.h"
#include "spider/rules/CardTypes.h"
#include "spider/rules/ChallengeTool.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/StatsEnums.h"

WinRecord WinRecord::_Last{};

// A score of 500 gives 16 + 10 = 26, and a score of -40 gives 10.
int WinRecord::Reward(int score) { return std::max(score, 0) / 30 + 10; }

bool WinRecord::Record() {
  if (PlayerPrefsGame::_WinCounted) {
    engine::Log::Warning("win: this game's win is already recorded");
    return false;
  }
  WinRecord r;
  r.valid = true;
  // The game's own figures are read before GameSuccess and the best score after it, so that the
  // best includes this win.
  r.score = PlayerPrefsGame::_Scroe();
  r.moves = PlayerPrefsGame::_Step();
  r.seconds = PlayerPrefsGame::_Time();
  r.reward = Reward(r.score);
  r.challenge = PlayerPrefsGame::_StartStatus() == static_cast<int>(START_STATUS::CHALLENGE);

  PlayerPrefsGame::GameSuccess();
  r.best = PlayerPrefsGame::_Current()._HighScroe;
  if (r.challenge) {
    ChallengeTool::SetValue();
    Msg::Send(MsgID::CompleteTask, TaskType::CARD_CHALLENGE, 1, true);
  }
  Msg::Send(MsgID::CompleteTask, TaskType::CARD_COMPLETE1, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::CARD_COMPLETE2, 1, true);
  Msg::Send(MsgID::CompleteTask, TaskType::CARD_COMPLETE3, 1, true);
  Msg::Send(MsgID::RED_SYS, static_cast<int>(REDSYS::CHALLENGE));

  // Credited now, shown on the counter when the results' flight lands.
  if (ShopMgr::_Inst)
    r.ticket = ShopMgr::_Inst->InComeHeld(r.reward);
  else
    Msg::Send(MsgID::InCome, r.reward);
  _Last = r;
  // Everything above, with the cleared saved game, in one batch now.
  PlayerPrefsMgr::SaveNow("win recorded");
  engine::Log::Debug("win: recorded, score " + std::to_string(r.score) + ", reward " + std::to_string(r.reward));
  return true;
}

void WinRecord::ReleaseReward() {
  if (_Last.ticket == 0) return;
  if (ShopMgr::_Inst) ShopMgr::_Inst->Release(_Last.ticket);
  // With the ticket at 0 a second call returns above, so the coins are released once whether the
  // flight or the closing comes first.
  _Last.ticket = 0;
}
