// The coin balance: reading, spending, earning, the held coins of flights,
// and the free video reward.
#include <climits>

#include "coins_fixture.h"
#include "core/Msg.h"

namespace {

// Drives the coin keeper directly through Shop() and by messages on the bus, then compares its
// balance with the preferences store and with what the recorder caught. Shop() builds the keeper
// at its first call, so a balance written before that call is the one it starts from. The bare
// Shop() calls that open tests bind the keeper before the first message goes out. While coins are
// held for a flight the shown count lags behind the balance, so those tests check both figures.
TEST_F(CoinsTest, ANewPlayerHasAHundredCoinsAndAStoredBalanceIsReadOnce) {
  EXPECT_EQ(Msg::GetCoins(), 0) << "no keeper, no answer";
  EXPECT_EQ(Shop().GetCoin(), 100);
  EXPECT_EQ(Msg::GetCoins(), 100);
  // Only a new keeper reads the store again; with the old one alive the 340 written next would go
  // unseen.
  shop.reset();
  PlayerPrefsMgr::SetInt("ZephCoin", 340);
  EXPECT_EQ(Shop().GetCoin(), 340);
  // Read once: the keeper's memory is the balance from now on.
  PlayerPrefsMgr::SetInt("ZephCoin", 5);
  EXPECT_EQ(Msg::GetCoins(), 340);
}

TEST_F(CoinsTest, ANegativeStoredBalanceIsReadAsZeroWithALogLine) {
  PlayerPrefsMgr::SetInt("ZephCoin", -40);
  engine::Log::TakeLines();
  EXPECT_EQ(Shop().GetCoin(), 0);
  // The zero replaces the bad value in the store too, not just in the keeper's memory.
  EXPECT_EQ(Stored("ZephCoin"), 0);
  bool logged = false;
  for (const auto& line : engine::Log::TakeLines())
    logged |= line.message.find("ZephCoin holds -40") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(CoinsTest, SpendingAndEarningFollowTheTable) {
  Shop();
  // The rows share one keeper and build on each other: 100 - 30 = 70, 70 - 70 = 0, a refusal, then
  // 0 + 25 = 25, which the last four refusals leave alone. Moving a row changes the balances
  // expected after it.
  struct Row {
    const char* what;
    MsgID id;
    int amount;
    int answer;
    int balanceAfter;
  } rows[] = {
      {"spend part", MsgID::UseCoin, 30, 1, 70},
      {"spend exactly the rest", MsgID::UseCoin, 70, 1, 0},
      {"one more is refused", MsgID::UseCoin, 1, 0, 0},
      {"earn", MsgID::InCome, 25, 1, 25},
      {"spend zero is refused", MsgID::UseCoin, 0, 0, 25},
      {"spend negative is refused (it would earn)", MsgID::UseCoin, -50, 0, 25},
      {"earn zero is refused", MsgID::InCome, 0, 0, 25},
      {"earn negative is refused (it would spend)", MsgID::InCome, -10, 0, 25},
  };
  for (const Row& r : rows) {
    recorder->refreshes.clear();
    // The -1 is neither answer in the table, so a result that falls back on it cannot pass for a
    // refusal.
    EXPECT_EQ(Msg::ResultInt(Msg::Send(r.id, r.amount), -1), r.answer) << r.what;
    EXPECT_EQ(Shop().GetCoin(), r.balanceAfter) << r.what;
    EXPECT_EQ(Stored("ZephCoin"), r.balanceAfter) << r.what;
    if (r.answer == 1)
      EXPECT_EQ(recorder->refreshes, std::vector<int>{r.balanceAfter}) << r.what;
    else
      EXPECT_TRUE(recorder->refreshes.empty()) << r.what;
  }
}

TEST_F(CoinsTest, EarningAdvancesOnlyTheDailyEarnTaskAndSpendingOnlyTheSpendTask) {
  Shop();
  Msg::Send(MsgID::InCome, 40);
  Msg::Send(MsgID::UseCoin, 15);
  Msg::Send(MsgID::UseCoin, 100000);  // refused: no task
  ASSERT_EQ(recorder->tasks.size(), 2u);
  EXPECT_EQ(recorder->tasks[0].type, TaskType::Daily_GetCoin);
  EXPECT_EQ(recorder->tasks[0].amount, 40);
  EXPECT_TRUE(recorder->tasks[0].add);
  EXPECT_EQ(recorder->tasks[1].type, TaskType::LJ_UseCoin);
  EXPECT_EQ(recorder->tasks[1].amount, 15);
  EXPECT_TRUE(recorder->tasks[1].add);
}

TEST_F(CoinsTest, TheBalanceSaturatesAtTheLargest32BitValue) {
  PlayerPrefsMgr::SetInt("ZephCoin", INT_MAX - 5);
  Shop();
  int added = -1;
  EXPECT_TRUE(Shop().InCome(100, &added));
  EXPECT_EQ(added, 5);
  EXPECT_EQ(Shop().GetCoin(), INT_MAX);
  EXPECT_EQ(Stored("ZephCoin"), INT_MAX);
  // At the limit earning still answers true although it adds 0, and it sends no task: the list
  // below holds just the first one.
  EXPECT_TRUE(Shop().InCome(1, &added));
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Shop().GetCoin(), INT_MAX);
  // The task counts what was earned, not what was offered.
  ASSERT_EQ(recorder->tasks.size(), 1u);
  EXPECT_EQ(recorder->tasks[0].amount, 5);
  EXPECT_TRUE(Shop().UseCoin(INT_MAX));
  EXPECT_EQ(Shop().GetCoin(), 0);
}

TEST_F(CoinsTest, HeldCoinsAreStoredAtOnceAndReachTheCounterWhenReleased) {
  Shop();
  const int ticket = Shop().InComeHeld(60);
  ASSERT_NE(ticket, 0);
  EXPECT_EQ(Shop().GetCoin(), 160);
  // In the store itself, not only in the cache: a kill now keeps them.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("ZephCoin"), 160);
  // Shown is the balance less what is held: 160 - 60 = 100, then 165 - 65 = 100 with the second
  // ticket. Releasing the first leaves 5 held, hence 160.
  EXPECT_EQ(Shop().Shown(), 100);
  EXPECT_EQ(recorder->refreshes, std::vector<int>{100});
  const int second = Shop().InComeHeld(5);
  EXPECT_EQ(Shop().Shown(), 100);
  Shop().Release(ticket);
  EXPECT_EQ(Shop().Shown(), 160);
  Shop().Release(ticket);  // twice: nothing more
  Shop().Release(0);
  EXPECT_EQ(Shop().Shown(), 160);
  EXPECT_EQ(Shop().GetCoin(), 165);
  Shop().ReleaseAll();
  EXPECT_EQ(Shop().Shown(), 165);
  EXPECT_EQ(Shop().HeldCount(), 0u);
  EXPECT_EQ(Shop().InComeHeld(0), 0);
  (void)second;
}

TEST_F(CoinsTest, SpendingWhileCoinsFlyNeverShowsANegativeCounter) {
  Shop();
  Shop().InComeHeld(50);
  EXPECT_TRUE(Shop().UseCoin(140));
  EXPECT_EQ(Shop().GetCoin(), 10);
  // The balance is 100 + 50 - 140 = 10 with 50 still held; 10 - 50 would be -40, so the counter
  // stops at 0.
  EXPECT_EQ(Shop().Shown(), 0);
  Shop().ReleaseAll();
  EXPECT_EQ(Shop().Shown(), 10);
}

TEST_F(CoinsTest, TheFreeVideoRewardGrowsBy5UpTo175) {
  const struct {
    int videos, reward;
  } rows[] = {{-3, 145}, {0, 145}, {1, 150}, {2, 155}, {5, 170}, {6, 175}, {7, 175}, {1000, 175}};
  for (const auto& r : rows) EXPECT_EQ(ShopMgr::FreeVideoReward(r.videos), r.reward) << r.videos;
  // Without an argument the count comes from this static: 145 + 3 * 5 = 160. SetUp puts it back to
  // 0.
  AdsCtrl::_OnlineShowVideoNum = 3;
  EXPECT_EQ(ShopMgr::FreeVideoReward(), 160);
}

}  // namespace
