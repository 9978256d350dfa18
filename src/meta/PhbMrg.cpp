/*
 * Routes leaderboard messages: a score goes by its identifier to the matching PhbDataGroup, and a
 * request to see the boards signs the player in before the service shows them. InitMgr also gives
 * GameServices a presenter, which fills PhbWnd with the scores it receives and opens it. The
 * presenter and the sign-in callback hold weak copies of alive_, so they do nothing once this
 * object is gone.
 */
#include "meta/PhbMrg.h"

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "engine/Log.h"
#include "meta/PhbWnd.h"
#include "platform/UserSDK.h"
#include "platform/UserSDKMgr.h"
#include "sdk/services/GameServices.h"
#include "spider/rules/PlayerPrefsGame.h"

PhbMrg::PhbMrg() = default;

PhbMrg::~PhbMrg() {
  *alive_ = false;
  // The presenter captures this, so it is withdrawn together with the object.
  sdk::GameServices::SetPresenter(nullptr);
}

void PhbMrg::InitMgr() {
  // The identifiers the statistics report with, one per suit count.
  _DataMgr = std::make_unique<PhbDataMgr>(std::vector<std::string>{PlayerPrefsGame::LeaderboardId(COLOR_TYPE::ONE),
                                                                   PlayerPrefsGame::LeaderboardId(COLOR_TYPE::TWO),
                                                                   PlayerPrefsGame::LeaderboardId(COLOR_TYPE::FOUR)});
  // Bound after the groups are built, since ReportScore uses _DataMgr without testing it.
  Bind(MsgID::ReportScore, &PhbMrg::ReportScore);
  Bind(MsgID::OpenSourcePhb, &PhbMrg::OpenSourcePhb);
  sdk::GameServices::SetPresenter([this, alive = std::weak_ptr<bool>(alive_)](const std::vector<sdk::BoardScore>& s) {
    if (alive.expired()) return;
    if (!_Wnd) _Wnd = std::make_unique<PhbWnd>(_DataMgr->Ids());
    _Wnd->SetScores(s);
    _Wnd->Open();
  });
}

void PhbMrg::OnUpdate(int tick) { (void)tick; }

IMsgRst* PhbMrg::ReportScore(IMsg* msg) {
  auto* m = dynamic_cast<MsgStringLong*>(msg);
  // A message of another type leaves m null and ends in the same warning, with an empty name.
  const PhbDataGroup* group = m ? _DataMgr->Find(m->_ValueStr) : nullptr;
  if (group)
    group->ReportScore(m->_ValueLong);
  else
    engine::Log::Warning("ReportScore: no leaderboard \"" + (m ? m->_ValueStr : std::string()) +
                         "\"; nothing reported");
  return MsgRstInt::One();
}

IMsgRst* PhbMrg::OpenSourcePhb(IMsg* msg) {
  (void)msg;
  UserSDK* sdk = UserSDKMgr::inst ? UserSDKMgr::inst->_UserSDK : nullptr;
  if (sdk) {
    sdk->Login_Zhudong([sdk, alive = std::weak_ptr<bool>(alive_)](bool ok) {
      // A failed sign-in ends here: no leaderboard is shown and the sender is not told.
      if (ok && !alive.expired()) sdk->ShowingLeaderboard();
    });
  }
  return MsgRstInt::One();
}

IMsgRst* PhbMrg::_ScreenSwith(IMsg* msg) {
  if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
  return MessagerBase::_ScreenSwith(msg);
}
