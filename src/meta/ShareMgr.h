#pragma once

#include <memory>

#include "core/MessagerBase.h"

class ShareFriendWnd;

// The share invitation and the share itself: a short text for the phone's
// share sheet (the bridge's clipboard on the desktop), counted for the daily
// share task whatever the sheet does with it.
class ShareMgr final : public MessagerBase {
 public:
  ShareMgr();
  ~ShareMgr() override;
  void InitMgr() override;
  IMsgRst* _ScreenSwith(IMsg* msg) override;

  ShareFriendWnd* Wnd() const { return _Wnd.get(); }

 private:
  IMsgRst* OpenShareFriend(IMsg* msg);
  IMsgRst* OnShare(IMsg* msg);
  std::unique_ptr<ShareFriendWnd> _Wnd;
};
