// Leaderboards and the player services over the game-services stand-in.
#include <gtest/gtest.h>

#include "core/Msg.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "meta/PhbMrg.h"
#include "platform/GoogleSDK.h"
#include "platform/UserSDKMgr.h"
#include "sdk/services/GameServices.h"
#include "services_fixture.h"
#include "spider/rules/PlayerPrefsGame.h"

namespace servicestest {
namespace {

class GameServicesTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    sdk::GameServices::Reset();
    // Set after Reset, which could otherwise undo it. The one-second delay leaves room to look at
    // the state while a sign-in is still under way.
    sdk::GameServices::Settings().signInDelay = 1.0;
    users = std::make_unique<UserSDKMgr>();
    users->InitMgr();
    // The cast gives null if the manager chose another layer; the pointer is borrowed and must not
    // be used once the managers are gone.
    sdkLayer = dynamic_cast<GoogleSDK*>(users->_UserSDK);
    phb = std::make_unique<PhbMrg>();
    phb->InitMgr();
    // The leaderboard screen: counted instead of drawn.
    sdk::GameServices::SetPresenter([this](const std::vector<sdk::BoardScore>& s) { shown.push_back(s); });
  }
  void TearDown() override {
    // The managers go first, and the calls still waiting are then dropped without being run, so
    // none can reach a destroyed manager. The presenter holds this fixture's address and has to be
    // removed as well.
    phb.reset();
    users.reset();
    engine::Scene::Clear();
    engine::Scheduler::Clear();
    sdk::GameServices::Reset();
    sdk::GameServices::SetPresenter(nullptr);
    ServicesTest::TearDown();
  }
  // Game time passes; delayed calls run.
  static void Pass(double seconds) {
    // Small steps let a delayed call that schedules another be followed at nearly the right time.
    // Rounding can shift the end by a step, so tests leave a margin, such as 1.5 s for a delay of
    // 1 s.
    for (double t = 0; t < seconds; t += 0.05) {
      engine::Time::Advance(0.05);
      engine::Scheduler::RunDue();
    }
  }
  void SignIn() {
    Msg::Send(MsgID::OpenSourcePhb);
    Pass(1.5);
    ASSERT_TRUE(sdk::GameServices::IsSignedIn());
    // The tap that signs in also shows the board, so the list is emptied and tests count from
    // zero.
    shown.clear();
  }
  static std::string Board(COLOR_TYPE c) { return PlayerPrefsGame::LeaderboardId(c); }

  std::unique_ptr<UserSDKMgr> users;
  GoogleSDK* sdkLayer = nullptr;
  std::unique_ptr<PhbMrg> phb;
  std::vector<std::vector<sdk::BoardScore>> shown;
};

TEST_F(GameServicesTest, TwoTapsWhileSignedOutStartOneSignInAndShowTheBoardOnce) {
  ASSERT_NE(sdkLayer, nullptr);
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::OpenSourcePhb)), 1);
  EXPECT_TRUE(sdkLayer->mWaitingForAuth);
  Msg::Send(MsgID::OpenSourcePhb);
  // The scene is never updated in this test, so the silent attempt does not start and the one
  // counted sign-in belongs to the taps.
  EXPECT_EQ(sdk::GameServices::SignInsStarted(), 1);
  Pass(0.5);
  EXPECT_TRUE(shown.empty()) << "nothing before the sign-in answers";
  Pass(1.0);
  EXPECT_FALSE(sdkLayer->mWaitingForAuth);
  EXPECT_EQ(shown.size(), 1u) << "only the first tap's callback runs";
  // Signed in now: the next tap shows the board at once, no sign-in.
  Msg::Send(MsgID::OpenSourcePhb);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(sdk::GameServices::SignInsStarted(), 1);
}

TEST_F(GameServicesTest, ATapDuringTheSilentAttemptIsDroppedAndTheNextOneSignsIn) {
  // The behaviour starts with the next frame; the silent attempt follows 2 s later.
  engine::Scene::Update();
  // 2.1 s is just past the start of the silent attempt and well before its answer a second later,
  // so the tap below meets it halfway.
  Pass(2.1);
  ASSERT_EQ(sdk::GameServices::SignInsStarted(), 1) << "the silent sign-in";
  ASSERT_TRUE(sdkLayer->mWaitingForAuth);
  Msg::Send(MsgID::OpenSourcePhb);
  EXPECT_EQ(sdk::GameServices::SignInsStarted(), 1);
  Pass(1.2);
  // A first-time player is not signed in silently.
  EXPECT_FALSE(sdk::GameServices::IsSignedIn());
  // The dropped tap leaves no callback behind: even after the answer no board appears until the
  // player taps again.
  EXPECT_TRUE(shown.empty());
  Msg::Send(MsgID::OpenSourcePhb);
  EXPECT_EQ(sdk::GameServices::SignInsStarted(), 2);
  Pass(1.2);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(GameServicesTest, AFailedOrCancelledSignInShowsNothing) {
  for (auto outcome : {sdk::GameServices::Outcome::Failure, sdk::GameServices::Outcome::Cancelled}) {
    // The second round also proves that a failure clears the waiting flag; if it stayed set, the
    // second tap would be dropped and the count would stop at 1.
    sdk::GameServices::Settings().interactive = outcome;
    Msg::Send(MsgID::OpenSourcePhb);
    Pass(1.2);
    EXPECT_FALSE(sdk::GameServices::IsSignedIn());
    EXPECT_FALSE(sdkLayer->mWaitingForAuth);
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(sdk::GameServices::SignInsStarted(), 2);
}

TEST_F(GameServicesTest, ScoresGoToTheirOwnBoardOnlyAndKeepTheBest) {
  // Signed out: dropped, not kept for later.
  Msg::Send(MsgID::ReportScore, Board(COLOR_TYPE::TWO), std::int64_t{5000});
  SignIn();
  // Had the 5000 been kept until sign-in, it would show here and later beat the 1200.
  EXPECT_TRUE(sdk::GameServices::Scores().empty());
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::ReportScore, Board(COLOR_TYPE::TWO), std::int64_t{1200})), 1);
  // Lower than the 1200 already on the board, so it must not replace it.
  Msg::Send(MsgID::ReportScore, Board(COLOR_TYPE::TWO), std::int64_t{900});
  // 3100000000 is above 2147483647, the largest signed 32-bit number, so a narrowing anywhere on
  // the way would change it.
  Msg::Send(MsgID::ReportScore, Board(COLOR_TYPE::FOUR), std::int64_t{3100000000LL});
  // An identifier outside the three reaches no board.
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::ReportScore, "spider_total_score_three_suits", std::int64_t{7})), 1);
  Msg::Send(MsgID::ReportScore, "", std::int64_t{7});
  const auto scores = sdk::GameServices::Scores();
  ASSERT_EQ(scores.size(), 2u);
  std::map<std::string, std::int64_t> by;
  for (const auto& s : scores) by[s.board] = s.best;
  EXPECT_EQ(by[Board(COLOR_TYPE::TWO)], 1200);
  EXPECT_EQ(by[Board(COLOR_TYPE::FOUR)], 3100000000LL) << "a 64-bit score";
  // Asked with count, because by[...] would itself insert an entry for the missing board.
  EXPECT_EQ(by.count(Board(COLOR_TYPE::ONE)), 0u);
  Msg::Send(MsgID::OpenSourcePhb);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].size(), 2u);
}

TEST_F(GameServicesTest, TheScoresLiveInTheStoreWhichStillOpensAfterwards) {
  SignIn();
  Msg::Send(MsgID::ReportScore, Board(COLOR_TYPE::ONE), std::int64_t{4321});
  auto& store = engine::PrefsStore::Get();
  // Closing and reopening makes the following read come from prefs.db on disk.
  store.Close();
  ASSERT_TRUE(store.Open(dir / "prefs.db")) << "the score table is part of the store";
  const auto scores = sdk::GameServices::Scores();
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_EQ(scores[0].best, 4321);
  // An ordinary write must still succeed, so the score table does not get in the way of the
  // store's own data.
  EXPECT_TRUE(store.WriteBatch({{"ZephCoin", 7LL}}));
  // Signed in once on this data directory: the silent sign-in of a later
  // run succeeds.
  sdk::GameServices::Reset();
  // The false asks for a silent sign-in. The 0.6 s allowed next is shorter than the fixture's
  // delay of 1 s, so this step relies on Reset having put the settings back.
  sdk::GameServices::SignIn(false, nullptr);
  Pass(0.6);
  EXPECT_TRUE(sdk::GameServices::IsSignedIn());
}

}  // namespace
}  // namespace servicestest
