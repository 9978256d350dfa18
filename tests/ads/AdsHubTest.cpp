// The hub and the controller: exactly one answer per full-screen request
// under every outcome, the video picked by load time, banners following the
// flags, and the ad shown when the player comes back.
#include "AdsFixture.h"

#include <functional>
#include <memory>
#include <string>

#include "core/MessageCenter.h"
#include "core/Msg.h"
#include "core/MsgResults.h"
#include "platform/DesktopUtils.h"
#include "platform/SDKUtils.h"
#include "spider/rules/CardCore01.h"

namespace {

using namespace ZephCommon;
using adstest::AdsTest;
using adstest::FakePresenter;

class AdsHubTest : public AdsTest {};

// Takes each row through one request: prepare the networks, ask, play the player's part, then
// compare the callback's count and value with the hub's own list of answers.
TEST_F(AdsHubTest, EveryRequestIsAnsweredExactlyOnce) {
  using Player = std::function<void(FakePresenter&, AdsHubTest&)>;
  // `answer` is the value the callback must receive. `atOnce` means it must have come by the time
  // the request returns; otherwise it must not have come by then.
  struct Row {
    const char* name;
    bool video;
    bool link;                             // linked and loaded first
    std::function<void(AdsHubTest&)> set;  // before the start
    Player player;                         // what happens on screen
    bool answer;
    bool atOnce;
  };
  const Player nothing = [](FakePresenter&, AdsHubTest&) {};
  // The reward is reported before the close, the order that earns a video its true. `close` below
  // leaves the reward out.
  const Player watch = [](FakePresenter& p, AdsHubTest& t) {
    t.RunFor(5);
    p.Report(sdk::AdEvent::Reward);
    p.Report(sdk::AdEvent::Closed);
  };
  const Player close = [](FakePresenter& p, AdsHubTest& t) {
    t.RunFor(1);
    p.Report(sdk::AdEvent::Closed);
  };
  // Switches off every ad kind in both networks, so the hub links but has nothing to show.
  auto fillOff = [](AdsHubTest&) {
    Config().primary.fill.fill(false);
    Config().mediation.fill.fill(false);
  };
  // The same event gives different answers by kind: a close without a reward is false for a video
  // and true for an interstitial. A failed show is false for both, while an interstitial that was
  // accepted but never reported on still ends with true.
  const std::vector<Row> rows = {
      {"video before any consent", true, false, nullptr, nothing, false, true},
      {"interstitial before any consent", false, false, nullptr, nothing, false, true},
      {"video with nothing loaded", true, true, fillOff, nothing, false, true},
      {"interstitial with nothing loaded", false, true, fillOff, nothing, false, true},
      {"video watched to the reward", true, true, nullptr, watch, true, false},
      {"video closed after its impression, before the reward", true, true, nullptr, close, false, false},
      {"video the network fails to show", true, true, [](AdsHubTest&) { Config().primary.failToShow = true; }, nothing,
       false, false},
      {"video the screen cannot show", true, true, [](AdsHubTest& t) { t.presenter_.accept = false; }, nothing, false,
       false},
      {"interstitial closed", false, true, nullptr, close, true, false},
      {"interstitial the network fails to show", false, true,
       [](AdsHubTest&) { Config().primary.failToShow = Config().mediation.failToShow = true; }, nothing, false, false},
      {"interstitial the network never reports on", false, true, [](AdsHubTest& t) { t.presenter_.silent = true; },
       nothing, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // gtest calls SetUp and TearDown once for the whole test, so the loop calls them itself to
    // give each row a fresh scene, clock and configuration.
    TearDown();
    SetUp();
    // Has to run after SetUp, which resets the configuration and the presenter, and before the hub
    // is created, so that the first loads already follow the row.
    if (row.set) row.set(*this);
    ZephUtilsAds& hub = row.link ? LinkedAndLoaded() : Hub();
    Answers a;
    if (row.video)
      hub.ShowVideo(a.Callback());
    else
      hub.ShowInterstitial(a.Callback());
    if (row.atOnce) {
      EXPECT_EQ(a.calls, 1) << "answered at once";
    } else {
      EXPECT_EQ(a.calls, 0) << "not before the ad has ended";
      row.player(presenter_, *this);
    }
    // Longer than the one second after which a silent interstitial is answered, and long enough
    // for an unwanted second call to show up in the count.
    RunFor(3);
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.value, std::optional<bool>(row.answer));
    EXPECT_FALSE(hub.HasPending());
    const auto answers = hub.TakeAnswers();
    // An ASSERT, because the next lines read the first entry.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].answer, row.answer);
    EXPECT_EQ(answers[0].kind, row.video ? "video" : "interstitial");
  }
}

// The refusal must come at once and reach the second callback alone; what is reported afterwards
// belongs to the first ad.
TEST_F(AdsHubTest, ASecondRequestWhileAnAdIsOnScreenIsRefusedAndTheFirstKeepsItsAnswer) {
  ZephUtilsAds& hub = LinkedAndLoaded();
  Answers first, second;
  const int id1 = hub.ShowVideo(first.Callback());
  RunFor(0.5);
  const int id2 = hub.ShowInterstitial(second.Callback());
  EXPECT_NE(id1, id2);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(second.value, std::optional<bool>(false));
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(presenter_.shown.size(), 1u) << "no second ad over the first";
  // Report speaks for the last entry of `shown`, which is still the video because the refused
  // request presented nothing.
  presenter_.Report(sdk::AdEvent::Reward);
  presenter_.Report(sdk::AdEvent::Closed);
  RunFor(1);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(first.value, std::optional<bool>(true));
  EXPECT_EQ(second.calls, 1) << "the later request never gets the earlier one's answer";
}

// Measures the wait on the ad clock at three frame rates, since it must depend on time and not on
// a number of frames. The tolerance is two frames at the rate under test: about 0.067 s at 30
// frames a second and 0.014 s at 144.
TEST_F(AdsHubTest, TheInterstitialGoesOnByItselfAfterOneSecondOfSilenceWhateverTheFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    SCOPED_TRACE(std::to_string(fps) + " frames a second");
    TearDown();
    SetUp();
    ZephUtilsAds& hub = LinkedAndLoaded();
    // SetUp puts in a new presenter, so the flag has to be set again for each rate.
    presenter_.silent = true;
    Answers a;
    hub.ShowInterstitial(a.Callback());
    const double shownAt = sdk::AdsClock::Now();
    double answeredAt = -1;
    // The limit ends the loop when no answer comes. Even at 144 frames a second, 400 frames last
    // about 2.8 s, well past the expected second.
    for (int i = 0; i < 400 && a.calls == 0; ++i) {
      Frames(1, 1.0 / fps);
      if (a.calls) answeredAt = sdk::AdsClock::Now();
    }
    ASSERT_EQ(a.calls, 1);
    EXPECT_NEAR(answeredAt - shownAt, FullScreenAds::kSilentSeconds, 2.0 / fps);
  }
}

// A unit that has been shown loads again later than the other and so falls behind it, which makes
// the two take turns.
TEST_F(AdsHubTest, TheVideoLoadedEarlierIsShownFirstThenTheOther) {
  Config().mediation.fill.fill(false);
  ZephUtilsAds& hub = LinkedAndLoaded();
  ASSERT_TRUE(hub._VideoAds1 && hub._VideoAds2);
  auto watchOne = [&](const char* expected) {
    Answers a;
    hub.ShowVideo(a.Callback());
    // Read while the ad is still up; the reports below end it.
    const bool one = hub._VideoAds1->_Ads->Showing(), two = hub._VideoAds2->_Ads->Showing();
    EXPECT_NE(one, two) << "exactly one video on screen";
    EXPECT_STREQ(one ? "video1" : two ? "video2" : "none", expected);
    presenter_.Report(sdk::AdEvent::Reward);
    presenter_.Report(sdk::AdEvent::Closed);
    // The shown unit loads again once its 20 s countdown allows: later
    // than the other.
    RunFor(21);
    EXPECT_EQ(a.value, std::optional<bool>(true));
  };
  // Both loaded on the same frame: unit 1 on a tie.
  ASSERT_DOUBLE_EQ(hub._VideoAds1->_CanLookVideoTime(), hub._VideoAds2->_CanLookVideoTime());
  // Unit 1 wins the tie and reloads some 20 s later, which leaves unit 2 with the earlier load
  // time. Watching unit 2 turns the order round again, so the third video is unit 1's.
  watchOne("video1");
  watchOne("video2");
  watchOne("video1");
  EXPECT_TRUE(hub.HasVideo());
}

// Sends the requests over the bus, first with no hub to serve them and then with one. Only a video
// watched to its reward may advance the tasks and the count.
TEST_F(AdsHubTest, TheControllerAnswersThroughTheBusAndCountsWatchedVideos) {
  // Created first, as the probe and the controllers bind their messages to it.
  auto bus = std::make_unique<MessageCenter>();
  int tasks = 0;
  struct TaskProbe : MessagerBase {};
  TaskProbe probe;
  probe.Bind(MsgID::CompleteTask, [&](IMsg* m) -> IMsgRst* {
    // The comparison adds 0 or 1, so a message with another payload is not counted.
    tasks += dynamic_cast<MsgTaskType*>(m) != nullptr;
    return MsgRstInt::One();
  });

  {
    // No hub on "main" yet: every request goes on at once.
    engine::Scene::Clear();
    // Ends with this block, so the two controllers of this test never exist together.
    AdsCtrl ctrl;
    ctrl.InitMgr();
    Answers v, i;
    Msg::ShowVideo(v.Callback());
    Msg::ShowInterstitial(i.Callback());
    EXPECT_EQ(v.calls, 1);
    EXPECT_EQ(v.value, std::optional<bool>(false));
    EXPECT_EQ(i.calls, 1);
    EXPECT_FALSE(Msg::HasVideo());
    EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::AdsPos, 4)), 1);
    // Clear has removed the fixture's object, and the next controller needs a "main" to put its
    // hub on.
    main_ = engine::Scene::Create("main");
  }

  auto ctrl = std::make_unique<AdsCtrl>();
  ctrl->InitMgr();  // puts the hub on "main"
  ASSERT_NE(ZephUtilsAds::Instance(), nullptr);
  // Has to follow InitMgr, as in the fixture's Hub(): the fake takes the place of the presenter
  // that comes with the hub.
  sdk::SetPresenter(&presenter_);
  EXPECT_FALSE(Msg::HasVideo());
  RunFor(4);
  EXPECT_TRUE(Msg::HasVideo());
  Answers a;
  Msg::ShowVideo(a.Callback());
  presenter_.Report(sdk::AdEvent::Reward);
  presenter_.Report(sdk::AdEvent::Closed);
  RunFor(0.5);
  EXPECT_EQ(a.value, std::optional<bool>(true));
  EXPECT_EQ(tasks, 2) << "the daily and the cumulative ad tasks";
  EXPECT_EQ(AdsCtrl::_OnlineShowVideoNum, 1);

  Answers b;
  Msg::ShowVideo(b.Callback());
  presenter_.Report(sdk::AdEvent::Closed);
  RunFor(0.5);
  EXPECT_EQ(b.value, std::optional<bool>(false));
  EXPECT_EQ(tasks, 2) << "a video closed early advances nothing";
  EXPECT_EQ(AdsCtrl::_OnlineShowVideoNum, 1);
  // The scene goes first, and the hub with it, while the controller and the bus still exist. The
  // controller follows, and the bus goes at the end of the scope.
  engine::Scene::Clear();
  ctrl.reset();
}

TEST_F(AdsHubTest, BannersFollowTheFlagsAndWaitForTheUnits) {
  auto bus = std::make_unique<MessageCenter>();
  auto ctrl = std::make_unique<AdsCtrl>();
  ctrl->InitMgr();
  ZephUtilsAds& hub = *ZephUtilsAds::Instance();
  sdk::SetPresenter(&presenter_);
  // No frame has run since the hub was made, so this still governs the first loads.
  Config().mediation.fill.fill(false);

  // Asked for before any unit exists: remembered, then shown once loaded.
  Msg::Send(MsgID::AdsPos, 4);
  EXPECT_TRUE(ZephUtilsAds::_BannerShowBtm);
  RunFor(4);
  ASSERT_TRUE(hub._BtmAds);
  EXPECT_TRUE(hub._BtmAds->Visible());

  struct Step {
    int flags;
    bool top, bottom, large;
    BannerPos largeAt;
  };
  // The flags are bits: 1 asks for the top banner, 4 for the bottom one, 2 and 8 for the large one
  // at the top or at the bottom. So 6 = 4 + 2 shows the bottom banner with the large one at the
  // top; in 10 = 8 + 2 the 8 wins and the large one sits at the bottom.
  for (const Step& s : {Step{4, false, true, false, BannerPos::Top}, Step{6, false, true, true, BannerPos::Top},
                        Step{10, false, false, true, BannerPos::Bottom}, Step{8, false, false, true, BannerPos::Bottom},
                        Step{1, false, false, false, BannerPos::Top}, Step{0, false, false, false, BannerPos::Top}}) {
    SCOPED_TRACE("flags " + std::to_string(s.flags));
    Msg::Send(MsgID::AdsPos, s.flags);
    RunFor(0.2);
    EXPECT_EQ(ctrl->_Current, s.flags);
    EXPECT_EQ(hub._TopAds->Visible(), s.top) << "the top list is empty: never a top banner";
    EXPECT_EQ(hub._BtmAds->Visible(), s.bottom);
    EXPECT_EQ(hub._BigAds->Visible(), s.large);
    // The position counts only while the large banner shows; in the other rows `largeAt` is a
    // filler.
    if (s.large) {
      EXPECT_EQ(hub._BigAds->_Ads->_Pos, s.largeAt);
    }
    // The wish for a top banner is remembered although none appears.
    EXPECT_EQ(ZephUtilsAds::_BannerShowTop, (s.flags & 1) != 0);
  }
  // The same flags again change nothing.
  Msg::Send(MsgID::AdsPos, 4);
  RunFor(0.2);
  // Copied before the hide below, which takes the banner off the presenter's list. The copy must
  // hold the bottom banner and nothing else.
  const auto shown = presenter_.banners;
  // If the repeated flags were applied, they would bring this banner back and the check below
  // would see it.
  hub._BtmAds->HideAds();  // behind the controller's back
  Msg::Send(MsgID::AdsPos, 4);
  EXPECT_FALSE(hub._BtmAds->Visible()) << "a repeat of the current flags is not applied again";
  EXPECT_EQ(shown.size(), 1u);
  engine::Scene::Clear();
  ctrl.reset();
}

// Each row plays for a while, loses the focus and gets it back. A ready interstitial is preferred,
// and the app-open ad is the fallback when the launch count allows it.
TEST_F(AdsHubTest, ComingBackAfterAnAbsenceShowsAnAd) {
  struct Row {
    const char* name;
    double runFirst;    // seconds played before leaving
    double away;        // seconds away
    bool interLoaded;   // the primary network's interstitial
    bool openAdOn;      // the launch count allows app-open ads
    const char* shown;  // "interstitial", "openad" or nullptr
  };
  for (const Row& r : {Row{"back after 5 s", 70, 5, true, true, nullptr},
                       Row{"back after 15 s with an interstitial", 70, 15, true, true, "interstitial"},
                       Row{"back after 15 s, no interstitial, app-open ad", 70, 15, false, true, "openad"},
                       Row{"back after 15 s, first three launches", 70, 15, false, false, nullptr},
                       Row{"back after 15 s within the first minute", 30, 15, true, true, nullptr}}) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    OpenAdService::SetEnabled(r.openAdOn);
    if (!r.interLoaded) Config().primary.fill[static_cast<int>(sdk::AdKind::Interstitial)] = false;
    // Off in every row, so the primary network alone decides whether an interstitial is ready.
    Config().mediation.fill[static_cast<int>(sdk::AdKind::Interstitial)] = false;
    ZephUtilsAds& hub = LinkedAndLoaded();
    SDKUtils::inst().ReLoadOpenAds();
    // LinkedAndLoaded has already used 4 s, so a row with 70 runs 66 s more, as 660 frames of 0.1
    // s.
    Frames(static_cast<int>((r.runFirst - 4) * 10), 0.1);
    EXPECT_EQ(SDKUtils::inst().IsOpenAdAvailable(), r.openAdOn);
    // Starts above 0 so that a reset can be told from no change.
    AdsCtrl::_OnlineShowVideoNum = 2;
    // Must come back as the badge number once the focus is lost.
    CardCore01::_TaskClaim = 3;

    engine::Scene::BroadcastFocus(false);
    EXPECT_EQ(dynamic_cast<DesktopUtils&>(SDKUtils::inst())._RedNum, 3) << "the badge: rewards waiting";
    Frames(static_cast<int>(r.away * 10), 0.1);
    engine::Scene::BroadcastFocus(true);
    RunFor(0.2);

    // Stays null when no ad was shown. EXPECT_STREQ accepts null pointers and treats two of them
    // as equal, so those rows need no check of their own.
    const char* shown = presenter_.shown.empty() ? nullptr : sdk::AdKindName(presenter_.shown.back().kind);
    EXPECT_STREQ(shown, r.shown);
    // Both limits must be passed: 70 + 15 = 85 s with 15 s away counts, 30 + 15 = 45 s falls short
    // of the minute, and 5 s away is too brief.
    const bool counted = r.away > 10 && r.runFirst + r.away > 60;
    EXPECT_EQ(AdsCtrl::_OnlineShowVideoNum, counted ? 0 : 2) << "the video count restarts after an absence";
    if (r.shown) {
      presenter_.Report(sdk::AdEvent::Closed);
      RunFor(0.5);
    }
    EXPECT_FALSE(hub.HasPending());
    // TearDown does not reset this static or the badge, so they are put back by hand for the next
    // row.
    CardCore01::_TaskClaim = 0;
    dynamic_cast<DesktopUtils&>(SDKUtils::inst()).SetBadger(0);
  }
  OpenAdService::SetEnabled(false);
}

TEST_F(AdsHubTest, NoNetworkAccessNoLinkingUntilItReturns) {
  Config().online = false;
  ZephUtilsAds& hub = Hub();
  RunFor(20);
  EXPECT_FALSE(hub.isLinkAdsed);
  EXPECT_EQ(hub._IsChildAds, 0);
  Config().online = true;
  // Consent takes 0.5 s here and the rest is margin, so an attempt begun on the first connected
  // frame is finished by now.
  RunFor(1.5);
  EXPECT_TRUE(hub.isLinkAdsed) << "the first connected frame tries at once";

  // A consent answer that is no answer keeps ads off; the attempt repeats.
  TearDown();
  SetUp();
  Config().consent = "UNKNOWN";
  ZephUtilsAds& again = Hub();
  RunFor(20);
  EXPECT_FALSE(again.isLinkAdsed);
  // Hands in a usable answer directly instead of waiting for the next attempt; linking must follow
  // within the call.
  again.OkBack("PERSONALIZED");
  EXPECT_EQ(again._IsChildAds, 2);
  EXPECT_TRUE(again.isLinkAdsed);
}

}  // namespace

namespace {

TEST(AdsCtrlOpenAd, AReloadIsAskedAfterAMinuteWithoutAnAppOpenAd) {
  bool available = false;
  int reloads = 0;
  // The stubs capture this test's locals by reference, so they must be uninstalled before it
  // returns.
  OpenAdService::Install(
      {.show = {}, .reload = [&] { ++reloads; }, .available = [&] { return available; }, .enable = {}});
  AdsCtrl ctrl;  // not initialised: only its frame tick is driven here
  struct Step {
    int tick;
    bool available;
    int reloads;  // after the step
  };
  // Time goes on adding up while an ad is available. After the first reload the ticks sum to 59984
  // + 16 + 5000 + 16 = 65016 ms, so the first frame without an ad reloads immediately instead of
  // waiting another minute.
  for (const Step& s : {Step{60000, false, 0},                       // exactly a minute: not yet
                        Step{16, false, 1},                          // past it: reload, and the count starts again
                        Step{59984, false, 1}, Step{16, true, 1},    // past it, but an ad is there: none
                        Step{5000, true, 1}, Step{16, false, 2}}) {  // the first frame it is missing
    available = s.available;
    ctrl.OnUpdate(s.tick);
    EXPECT_EQ(reloads, s.reloads) << "after a tick of " << s.tick;
  }
  // The last step reloaded, which puts the count back to 0.
  EXPECT_EQ(ctrl._ReLoadOpenAdsTime, 0);
  OpenAdService::Uninstall();
}

}  // namespace
