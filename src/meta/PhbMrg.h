#pragma once

#include <memory>

#include "core/IMgr.h"
#include "core/MessagerBase.h"
#include "meta/PhbDataMgr.h"

class PhbWnd;

// The three leaderboards, one per suit count. `ReportScore` sends a score to
// its board only; `OpenSourcePhb` signs the player in and then shows the
// platform's leaderboard screen (drawn here as the platform would).
class PhbMrg final : public MessagerBase, public ITime {
 public:
  PhbMrg();
  ~PhbMrg() override;
  void InitMgr() override;
  void OnUpdate(int tick) override;
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  std::unique_ptr<PhbDataMgr> _DataMgr;
  PhbWnd* Wnd() const { return _Wnd.get(); }

 private:
  IMsgRst* ReportScore(IMsg* msg);
  IMsgRst* OpenSourcePhb(IMsg* msg);
  std::unique_ptr<PhbWnd> _Wnd;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
