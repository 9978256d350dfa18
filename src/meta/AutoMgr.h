#pragma once

#include "core/MessagerBase.h"

// The one prompt of a launch, a few seconds after the game shows
// (`AutoOpenWnd`): the rules guide on the very first launch, nothing on the
// next five, then the rating request on every odd count while the game is
// unrated and the share invitation otherwise.
class AutoMgr final : public MessagerBase {
 public:
  static constexpr const char* kKey = "AutoFirst";
  enum class Prompt { Guide, None, Rating, Share };
  // The prompt for `launchesBefore` counted launches and the rated flag.
  static Prompt Decide(int launchesBefore, bool rated);

  void InitMgr() override;

 private:
  IMsgRst* AutoOpenWnd(IMsg* msg);
};
