// One ad unit on a stand-in network: it loads, fills or fails, falls back to
// the next id, tries again after its countdown and drops a stale ad.
#include "AdsFixture.h"

#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/VideoAds.h"

#include <chrono>
#include <thread>

namespace {

using namespace ZephCommon;
using adstest::AdsTest;

class AdsUnitsTest : public AdsTest {
 protected:
  // One frame of the hub's work for a lone unit: the network's events, then
  // the unit's update.
  int Step(IAds& unit, sdk::AdNetwork& net, double dt = 1.0 / 60.0) {
    engine::Time::Advance(dt);
    net.Pump();
    return unit.Update(static_cast<float>(dt));
  }
  void StepFor(IAds& unit, sdk::AdNetwork& net, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Step(unit, net);
  }
};

TEST_F(AdsUnitsTest, EachUnitLoadsFallsBackAndRetriesAfterItsCountdown) {
  struct Case {
    const char* name;
    sdk::AdKind kind;
    float refresh;
  };
  for (const Case& c : {Case{"banner", sdk::AdKind::Banner, 15}, Case{"interstitial", sdk::AdKind::Interstitial, 15},
                        Case{"video", sdk::AdKind::Video, 20}}) {
    SCOPED_TRACE(c.name);
    engine::Time::Reset();
    sdk::AdNetwork net("primary");
    sdk::SetPresenter(&presenter_);
    auto make = [&](std::vector<std::string> ids) -> std::unique_ptr<IAds> {
      switch (c.kind) {
        case sdk::AdKind::Banner:
          return std::make_unique<BannerAds>(net, ids, BannerPos::Bottom, BannerAds::AdSize{360, 56});
        case sdk::AdKind::Interstitial: return std::make_unique<InterstitialAds>(net, ids);
        default: return std::make_unique<VideoAds>(net, ids);
      }
    };
    EXPECT_FLOAT_EQ(make({"a"})->RefashTime(), c.refresh);

    // Fill: the first automatic load comes on the second frame and lands
    // after the network's latency; an ad loaded within the first second
    // of the run is an ad.
    Config().primary.latencyMin = Config().primary.latencyMax = 0.49;
    auto unit = make({"a", "b"});
    Step(*unit, net);
    EXPECT_EQ(unit->_Status, NONE);
    Step(*unit, net);
    EXPECT_EQ(unit->_Status, LOAD);
    StepFor(*unit, net, 0.5);
    EXPECT_EQ(unit->_Status, DONE);
    EXPECT_TRUE(unit->HasAd());
    EXPECT_GT(unit->LoadedAt(), 0.0);
    EXPECT_LT(unit->LoadedAt(), 1.0);
    EXPECT_EQ(unit->_IdIndex, 0);

    // No fill: the first id fails, the second is tried at once, then the
    // unit gives up until its countdown runs out and starts from the top.
    Config().primary.fill.fill(false);
    auto failing = make({"a", "b"});
    Step(*failing, net);
    Step(*failing, net);
    StepFor(*failing, net, 0.5);
    EXPECT_EQ(failing->_Status, LOAD) << "the second id is loading";
    EXPECT_EQ(failing->_IdIndex, 1);
    StepFor(*failing, net, 0.5);
    EXPECT_EQ(failing->_Status, NONE) << "both ids failed";
    EXPECT_FALSE(failing->HasAd());
    StepFor(*failing, net, c.refresh - 1.5);
    EXPECT_EQ(failing->_Status, NONE) << "no new attempt before the countdown";
    Config().primary.fill.fill(true);
    StepFor(*failing, net, 1.0);
    EXPECT_EQ(failing->_Status, LOAD) << "a new attempt after " << c.refresh << " s";
    EXPECT_EQ(failing->_IdIndex, 0) << "from the first id again";
    StepFor(*failing, net, 0.6);
    EXPECT_EQ(failing->_Status, DONE);
    Config().primary.latencyMin = Config().primary.latencyMax = 1.0;
    sdk::SetPresenter(nullptr);
  }
}

TEST_F(AdsUnitsTest, ABannerWithoutIdsStaysLoadingAndNeverAsksTheNetwork) {
  sdk::AdNetwork net("primary");
  BannerAds top(net, {}, BannerPos::Top, BannerAds::AdSize{360, 56});
  top.BeginLoad(false);
  EXPECT_TRUE(top._NeedOpen);
  StepFor(top, net, 20);
  EXPECT_EQ(top._Status, LOAD);
  EXPECT_FALSE(top.HasAd());
}

TEST_F(AdsUnitsTest, AStaleFullScreenAdIsDroppedAndReloaded) {
  sdk::AdNetwork net("primary");
  Config().primary.expirySeconds = 1e6;  // the unit's own rule, not the network's
  for (bool video : {false, true}) {
    SCOPED_TRACE(video ? "video" : "interstitial");
    std::unique_ptr<FullScreenAds> unit;
    if (video)
      unit = std::make_unique<VideoAds>(net, std::vector<std::string>{"v"});
    else
      unit = std::make_unique<InterstitialAds>(net, std::vector<std::string>{"i"});
    StepFor(*unit, net, 1.5);
    ASSERT_EQ(unit->_Status, DONE);
    const double loadedAt = unit->LoadedAt();
    // Just under the limit it is kept; just over, it is gone and a new
    // one is on its way.
    Step(*unit, net, loadedAt + IAds::kStaleSeconds - 0.1 - sdk::AdsClock::Now());
    EXPECT_TRUE(unit->IsLoaded());
    Step(*unit, net, 0.2);
    EXPECT_FALSE(unit->HasAd());
    EXPECT_NE(unit->_Status, DONE);
    StepFor(*unit, net, 1.5);
    EXPECT_EQ(unit->_Status, DONE);
    EXPECT_GT(unit->LoadedAt(), loadedAt + IAds::kStaleSeconds);
  }
}

TEST_F(AdsUnitsTest, TheMediationBannerFillsInOnlyWhileThePrimaryIsNotLoaded) {
  sdk::AdNetwork primary("primary"), mediation("mediation");
  sdk::SetPresenter(&presenter_);
  Config().mediation.latencyMin = Config().mediation.latencyMax = 0.5;
  BannerMgr bottom(std::make_unique<BannerAds>(primary, std::vector<std::string>{"b"}, BannerPos::Bottom,
                                               BannerAds::AdSize{360, 56}));
  bottom.AddRelay(std::make_unique<RelayBannerAds>(mediation, std::vector<std::string>{""}));
  bottom.BeginLoad();
  auto run = [&](double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
      engine::Time::Advance(1.0 / 60);
      primary.Pump();
      mediation.Pump();
      bottom.Update(1.0f / 60);
    }
  };
  run(0.7);
  EXPECT_TRUE(bottom._Relay->Visible()) << "the mediation banner came first and stands in";
  EXPECT_FALSE(bottom._Ads->Visible());
  run(0.5);
  EXPECT_TRUE(bottom._Ads->Visible());
  EXPECT_FALSE(bottom._Relay->Visible()) << "hidden once the primary banner is loaded";
  EXPECT_EQ(presenter_.banners.size(), 1u) << "one strip on screen";
  bottom.HideAds();
  EXPECT_FALSE(bottom.Visible());
  EXPECT_TRUE(presenter_.banners.empty());
  sdk::SetPresenter(nullptr);
}

TEST_F(AdsUnitsTest, NetworkEventsComeFromItsThreadAndReachTheUnitOnlyInThePump) {
  sdk::AdNetwork net("primary");
  Config().primary.latencyMin = Config().primary.latencyMax = 0;
  VideoAds unit(net, {"v"});
  unit.BeginLoad(true);
  ASSERT_EQ(unit._Status, LOAD);
  engine::Time::Advance(0.1);
  // However long the network thread has had, nothing is written into the
  // unit outside the frame's pump.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(unit._Status, LOAD);
  net.Pump();
  EXPECT_EQ(unit._Status, DONE);
}

}  // namespace
