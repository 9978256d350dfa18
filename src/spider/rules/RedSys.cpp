/*
 * Pushes the current marker states to the sinks the window has installed. Refresh runs the same
 * routes as a single update, so both show the same values, and a sink that is not installed is
 * skipped.
 */
#include "spider/rules/RedSys.h"

#include "spider/rules/CardCore01.h"
#include "spider/rules/ChallengeTool.h"
#include "spider/rules/PlayerPrefsGame.h"
#include "spider/rules/StatsEnums.h"

bool RedSys::TaskRedVisible() { return CardCore01::_TaskClaim > 0; }

bool RedSys::ChallengeRedVisible() { return !ChallengeTool::GetNowStatus(); }

void RedSys::Refresh() {
  OnRedSys(static_cast<int>(REDSYS::TASK));
  OnRedSys(static_cast<int>(REDSYS::CHALLENGE));
  OnMobangNumber();
}

void RedSys::OnRedSys(int which) {
  switch (static_cast<REDSYS>(which)) {
    case REDSYS::TASK:
      if (_OnTaskRed) _OnTaskRed(TaskRedVisible());
      break;
    case REDSYS::CHALLENGE:
      if (_OnChallengeRed) _OnChallengeRed(ChallengeRedVisible());
      break;
    // An int that matches neither enumerator updates no marker.
    default: break;
  }
}

void RedSys::OnMobangNumber() {
  if (_OnMobang) _OnMobang(PlayerPrefsGame::_MoBangNumber(), PlayerPrefsGame::_Unlimited() ? 1 : 0);
}
