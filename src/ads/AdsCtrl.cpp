/*
 * Turns the advertising messages into calls on the hub and answers them with small integer
 * results. InitMgr attaches the hub to "main" and binds the handlers, which look the hub up at the
 * time of use and cope with a null one. For the two show messages the outcome arrives through the
 * callback carried in the message, not through the return value. OnUpdate separately times the
 * reloading of the app-open ad.
 */
#include "ads/AdsCtrl.h"

#include "ads/ZephUtilsAds.h"
#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "engine/Scene.h"
#include "platform/SDKUtils.h"

AdsCtrl::~AdsCtrl() = default;

void AdsCtrl::InitMgr() {
  if (engine::GameObject* main = engine::Scene::Find("main")) main->GetAddComponent<ZephUtilsAds>();
  Bind(MsgID::AdsPos, &AdsCtrl::AdsPos);
  Bind(MsgID::ShowVideo, &AdsCtrl::ShowVideo);
  Bind(MsgID::HasVideo, &AdsCtrl::HasVideo);
  Bind(MsgID::ShowInterstitial, &AdsCtrl::ShowInterstitial);
  Bind(MsgID::SCREEN_RESIZE, &AdsCtrl::ScreenResize);
  RegisterAdsAutomation();
}

IMsgRst* AdsCtrl::AdsPos(IMsg* msg) {
  const auto* m = dynamic_cast<MsgInt*>(msg);
  // A message that is not a MsgInt counts as flags 0. Repeats stop here: from 0, the wishes 3, 3,
  // 0 reach the hub twice.
  const int flags = m ? m->_Value : 0;
  if (flags != _Current) {
    _Current = flags;
    if (ZephUtilsAds* hub = ZephUtilsAds::Instance()) hub->ApplyBanners(flags);
  }
  return MsgRstInt::One();
}

IMsgRst* AdsCtrl::ScreenResize(IMsg*) {
  if (ZephUtilsAds* hub = ZephUtilsAds::Instance()) hub->ResizeBanners();
  return MsgRstInt::One();
}

IMsgRst* AdsCtrl::ShowVideo(IMsg* msg) {
  auto* m = dynamic_cast<MsgCallBackBool*>(msg);
  MsgBoolCallback caller = m ? std::move(m->_Cb) : nullptr;
  // The caller's callback first, then the game's own bookkeeping of a
  // watched video.
  MsgBoolCallback joined = [caller = std::move(caller)](bool yes) {
    if (caller) caller(yes);
    if (!yes) return;
    Msg::Send(MsgID::CompleteTask, TaskType::Daily_Ads, 1, true);
    Msg::Send(MsgID::CompleteTask, TaskType::LJ_LookAds, 1, true);
    ++_OnlineShowVideoNum;
  };
  // Without a hub the answer is no at once, so the caller is not left waiting and no task is
  // credited.
  if (ZephUtilsAds* hub = ZephUtilsAds::Instance())
    hub->ShowVideo(std::move(joined));
  else
    joined(false);
  return MsgRstInt::One();
}

IMsgRst* AdsCtrl::HasVideo(IMsg* /*msg*/) {
  const ZephUtilsAds* hub = ZephUtilsAds::Instance();
  return MsgRstInt::Get(hub && hub->HasVideo() ? 1 : 0);
}

IMsgRst* AdsCtrl::ShowInterstitial(IMsg* msg) {
  auto* m = dynamic_cast<MsgCallBackBool*>(msg);
  MsgBoolCallback cb = m ? std::move(m->_Cb) : nullptr;
  if (ZephUtilsAds* hub = ZephUtilsAds::Instance())
    hub->ShowInterstitial(std::move(cb));
  else if (cb)
    cb(false);  // no hub: the flow goes on at once
  return MsgRstInt::Zero();
}

void AdsCtrl::OnUpdate(int tick) {
  _ReLoadOpenAdsTime += tick;
  // The counter keeps growing while an ad is available. If that ad goes away at 75000 ms, the next
  // update requests a reload at once and counts from 0 again.
  if (_ReLoadOpenAdsTime > _MaxLoadOpenAdsTime && !SDKUtils::inst().IsOpenAdAvailable()) {
    _ReLoadOpenAdsTime = 0;
    SDKUtils::inst().ReLoadOpenAds();
  }
}
