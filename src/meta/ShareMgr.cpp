/*
 * Opens a share window on request and carries out the share itself: the translated texts go to the
 * platform bridge, then the daily share task is advanced by 1.
 */
#include "meta/ShareMgr.h"

#include "core/Msg.h"
#include "core/MsgResults.h"
#include "data/MText.h"
#include "meta/ShareFriendWnd.h"
#include "platform/SDKUtils.h"

ShareMgr::ShareMgr() = default;
ShareMgr::~ShareMgr() = default;

void ShareMgr::InitMgr() {
  Bind(MsgID::OpenShareFriend, &ShareMgr::OpenShareFriend);
  Bind(MsgID::OnShare, &ShareMgr::OnShare);
}

IMsgRst* ShareMgr::OpenShareFriend(IMsg* msg) {
  (void)msg;
  if (!_Wnd) _Wnd = std::make_unique<ShareFriendWnd>();
  _Wnd->Open();
  return MsgRstInt::One();
}

IMsgRst* ShareMgr::OnShare(IMsg* msg) {
  (void)msg;
  SDKUtils::inst().Clipboard(MutilLge::Translate("分享"), MutilLge::Translate("据说IQ 130的才能可以达到这个水平！"));
  Msg::Send(MsgID::CompleteTask, TaskType::Daily_Share, 1, true);
  return MsgRstInt::One();
}

IMsgRst* ShareMgr::_ScreenSwith(IMsg* msg) {
  // Only the window is closed; the object stays, and OpenShareFriend can open it again.
  if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
  return MessagerBase::_ScreenSwith(msg);
}
