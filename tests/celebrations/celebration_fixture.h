#pragma once
// The four win celebrations on a real board layout: the card store's collect
// places and stock from "Card01", the shared animation layer on the root and
// a stand-in for the ad controller that keeps every interstitial request.
#include <functional>
#include <memory>
#include <vector>

#include "../motion/motion_fixture.h"
#include "core/AppParam.h"
#include "core/MsgResults.h"
#include "core/PoolsMgr.h"
#include "gui/Tween.h"
#include "spider/window/celebrations/AnimationCard2.h"
#include "spider/window/celebrations/CelebrationWnd.h"
#include "spider_windows/AnimationCtrl.h"

// The ad controller as far as the celebrations see it.
class AdsStandIn final : public MessagerBase {
 public:
  explicit AdsStandIn(bool answers) {
    if (answers)
      Bind(MsgID::ShowInterstitial, [this](IMsg* m) -> IMsgRst* {
        if (auto* p = MsgAs<MsgCallBackBool>(m)) requests.push_back(p->_Cb);
        return MsgRstInt::One();
      });
    Bind(MsgID::OpenResultWnd, [this](IMsg*) -> IMsgRst* {
      ++results;
      return MsgRstInt::One();
    });
  }
  ~AdsStandIn() override { MessageCenter::_UnbindMessger(this); }
  std::vector<MsgBoolCallback> requests;
  int results = 0;
};

class CelebrationTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    AppParam::_CurrentOrient = 1;
    ads = std::make_unique<AdsStandIn>(true);
    SettingInfo::_ShowAnimation(true);
  }
  void TearDown() override {
    AnimationCtrl::Inst().Reset();
    ads.reset();
    AppParam::_CurrentOrient = 1;
    MotionTest::TearDown();
  }

  static AnimationCtrl& Ctrl() { return AnimationCtrl::Inst(); }

  // One frame as the game runs it: the window's tick, then the tweens.
  static void Frame(CelebrationWnd* w, int ms = 16) {
    w->OnUpdate(ms);
    gui::Tween::Advance(ms / 1000.0);
  }
  // Frames until the window has closed; the number run, or -1 past `cap`.
  static int RunToClose(CelebrationWnd* w, int cap, int ms = 16) {
    for (int f = 1; f <= cap; ++f) {
      Frame(w, ms);
      if (!w->_Exist()) return f;
    }
    return -1;
  }

  int Successes(int value) const {
    int n = 0;
    for (const Sent& s : board->Of(MsgID::CARD01_SUCCESS)) n += s.ints == std::vector<int>{value} ? 1 : 0;
    return n;
  }
  int Refreshes() const { return board->Count(MsgID::CARD01_REFRESH); }

  static int LayerCards() {
    gui::Component* layer = CelebrationWnd::Layer();
    return layer ? layer->NumChildren() : 0;
  }
  // Loose cards made so far and how many are out of their pool.
  static int CardsMade() {
    PoolBase* pool = PoolsMgr::Find(PoolType::AnimationCard2);
    return pool ? pool->CreateCount : 0;
  }
  static int CardsOut() {
    PoolBase* pool = PoolsMgr::Find(PoolType::AnimationCard2);
    return pool ? pool->CreateCount - static_cast<int>(pool->queue.size()) : 0;
  }

  std::unique_ptr<AdsStandIn> ads;
};
