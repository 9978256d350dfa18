#include "core/MgrCtrl.h"

#include "ads/AdsCtrl.h"
#include "core/LogMgr.h"
#include "core/MessageCenter.h"
#include "core/MsgResults.h"
#include "core/UIPkgMgr.h"
#include "core/UIRoot.h"
#include "data/LoadTableMgr.h"
#include "data/TextMgr.h"
#include "effects/BeizerMgr.h"
#include "meta/AutoMgr.h"
#include "meta/GoodMgr.h"
#include "meta/PhbMrg.h"
#include "meta/ShareMgr.h"
#include "meta/ShopMgr.h"
#include "meta/TaskMgr.h"
#include "platform/AnalyseMgr.h"
#include "platform/UserSDKMgr.h"
#include "platform/VibratorMgr.h"
#include "shell/LoadingMgr.h"
#include "shell/SettingMgr.h"
#include "shell/SoundMgr.h"
#include "shell/SplashLogic.h"
#include "shell/TipMgr.h"
#include "spider/rules/CollectMgr.h"
#include "spider/rules/Mobang.h"
#include "spider/rules/SolverMgr.h"
#include "spider/window/CardEventListen.h"
#include "spider_windows/CardResultMgr.h"
#include "spider_windows/CardThemeMgr.h"
#include "spider_windows/ChallengeMgr.h"
#include "spider_windows/MagicShopMgr.h"
#include "spider_windows/NewGameMgr.h"
#include "spider_windows/RuleMgr.h"

namespace {
template <class T>
MgrCtrl::Entry Make() {
  MgrCtrl::Entry e;
  auto mgr = std::make_unique<T>();
  e.time = dynamic_cast<ITime*>(mgr.get());
  e.mgr = std::move(mgr);
  return e;
}
}  // namespace

MgrCtrl::MgrCtrl() : MessagerBase(BindMode::Later) {
  // The bus comes first: every handler constructed after it binds itself
  // to it during its own construction.
  _FirstData = {
      Make<MessageCenter>(), Make<LoadTableMgr>(), Make<UIRoot>(), Make<SplashLogic>(), Make<AnalyseMgr>(),
  };
  for (Entry& e : _FirstData) e.mgr->InitMgr();

  MessageCenter::_BindMessger(this);
  Bind(MsgID::InitMgrCtrl, &MgrCtrl::Init);

  if (TimeMgr::Instance) {
    // The event may outlive the registry (tests build several): it only
    // reaches the registry through this cell, cleared on destruction.
    auto cell = alive_;
    tickEvent_ = TimeMgr::Instance->AddEvent(TimeState::Index, [cell](int tick, float ignored) {
      if (*cell) (*cell)->OnUpdate(tick, ignored);
    });
  }
}

MgrCtrl::~MgrCtrl() {
  *alive_ = nullptr;
  // Managers go in reverse order, the bus last.
  _Data.reset();
  for (auto it = _FirstData.rbegin(); it != _FirstData.rend(); ++it) it->mgr.reset();
}

IMsgRst* MgrCtrl::Init(IMsg* msg) {
  (void)msg;
  // Sent once by the splash; a repeat would build a second set of
  // managers bound beside the first, so it is ignored.
  if (_Data) return MsgRstInt::One();
  _Data = std::array<Entry, kDataCount>{
      Make<LogMgr>(),       Make<UIPkgMgr>(),     Make<TaskMgr>(),         Make<AdsCtrl>(),       Make<PhbMrg>(),
      Make<ShopMgr>(),      Make<SoundMgr>(),     Make<VibratorMgr>(),     Make<SettingMgr>(),    Make<GoodMgr>(),
      Make<ShareMgr>(),     Make<UserSDKMgr>(),   Make<BeizerMgr>(),       Make<TextMgr>(),       Make<RuleMgr>(),
      Make<TipMgr>(),       Make<NewGameMgr>(),   Make<LoadingMgr>(),      Make<CardResultMgr>(), Make<CardThemeMgr>(),
      Make<ChallengeMgr>(), Make<MagicShopMgr>(), Make<CardEventListen>(), Make<CollectMgr>(),    Make<Mobang>(),
      Make<AutoMgr>(),      Make<SolverMgr>(),
  };
  for (Entry& e : *_Data) e.mgr->InitMgr();
  return MsgRstInt::One();
}

void MgrCtrl::OnUpdate(int tick, float ignored) {
  (void)ignored;
  for (Entry& e : _FirstData) {
    if (e.time) e.time->OnUpdate(tick);
  }
  // Read only now: a second list built during this tick (InitMgrCtrl from
  // the splash) already receives it.
  if (!_Data) return;
  for (Entry& e : *_Data) {
    if (e.time) e.time->OnUpdate(tick);
  }
}
