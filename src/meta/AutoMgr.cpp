/*
 * Handles the launch message by reading the stored count, writing it back one higher and sending
 * at most one message that opens a window.
 */
#include "meta/AutoMgr.h"

#include <climits>

#include "core/Msg.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"

AutoMgr::Prompt AutoMgr::Decide(int n, bool rated) {
  if (n <= 0) return Prompt::Guide;
  if (n <= 5) return Prompt::None;
  // With n = 7 and the game unrated the remainder is 1, which gives Rating; n = 6, or n = 7 once
  // rated, gives Share.
  return (n % 2 == 1 && !rated) ? Prompt::Rating : Prompt::Share;
}

void AutoMgr::InitMgr() { Bind(MsgID::AutoOpenWnd, &AutoMgr::AutoOpenWnd); }

IMsgRst* AutoMgr::AutoOpenWnd(IMsg* msg) {
  (void)msg;
  const int n = PlayerPrefsMgr::GetInt(kKey, 0);
  // A count that no longer grows still prompts as a late launch.
  PlayerPrefsMgr::SetInt(kKey, n < INT_MAX ? n + 1 : n);
  // Asked only from n = 6 on, because Decide returns before it reads the flag for smaller counts.
  const bool rated = n >= 6 && Msg::ResultBool(Msg::Send(MsgID::CanReview));
  switch (Decide(n, rated)) {
    case Prompt::Guide: Msg::Send(MsgID::OpenRuleWnd, 1); break;
    case Prompt::Rating: Msg::Send(MsgID::OpenGoodWnd, 1); break;
    case Prompt::Share: Msg::Send(MsgID::OpenShareFriend); break;
    case Prompt::None: break;
  }
  return MsgRstInt::One();
}
