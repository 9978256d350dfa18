#include "meta/GoodMgr.h"

#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "data/PlayerPrefsMgr.h"
#include "meta/GoodWnd.h"
#include "platform/SDKUtils.h"

GoodMgr::GoodMgr() = default;
GoodMgr::~GoodMgr() = default;

void GoodMgr::InitMgr() {
  _Rated = PlayerPrefsMgr::GetInt(kKey, 0) == 1;
  Bind(MsgID::CanReview, &GoodMgr::CanReview);
  Bind(MsgID::OpenGoodWnd, &GoodMgr::OpenGoodWnd);
  Bind(MsgID::SendGood, &GoodMgr::SendGood);
}

void GoodMgr::OnUpdate(int tick) { (void)tick; }

IMsgRst* GoodMgr::CanReview(IMsg* msg) {
  (void)msg;
  return MsgRstBool::Get(_Rated);
}

IMsgRst* GoodMgr::OpenGoodWnd(IMsg* msg) {
  auto* m = dynamic_cast<MsgInt*>(msg);
  if (m && m->_Value == 1) {
    if (!_Wnd) _Wnd = std::make_unique<GoodWnd>();
    _Wnd->Open();
  }
  return MsgRstInt::One();
}

IMsgRst* GoodMgr::SendGood(IMsg* msg) {
  (void)msg;
  _Rated = true;
  SDKUtils::inst().JumpAppStore();
  // At once: a player sent to the store must never be asked again, even
  // if the game is killed while the store page is in front.
  PlayerPrefsMgr::SetInt(kKey, 1);
  PlayerPrefsMgr::Flush();
  return MsgRstInt::One();
}

IMsgRst* GoodMgr::_ScreenSwith(IMsg* msg) {
  if (_Wnd && _Wnd->_Exist()) _Wnd->Close();
  return MessagerBase::_ScreenSwith(msg);
}
