/*
 * Declares the manager that keeps the calendar window alive between openings.
 */
#pragma once

#include <memory>

#include "core/GameCoreBase.h"

class ChallengeWnd;

// Owns the daily-challenge calendar: `Challenge` opens it.
class ChallengeMgr final : public GameCoreBase {
 public:
  ChallengeMgr();
  // Defined where ChallengeWnd is complete, since the deleter of unique_ptr needs the full type.
  ~ChallengeMgr() override;
  void InitSubMgr() override;
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  // Null until the calendar is first opened.
  ChallengeWnd* Wnd() const { return _Wnd.get(); }

 private:
  IMsgRst* OpenChallenge(IMsg* msg);
  std::unique_ptr<ChallengeWnd> _Wnd;
};
