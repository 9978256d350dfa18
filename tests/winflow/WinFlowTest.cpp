// From the last move of a game to the next deal, through the real program:
// the celebration (each of the four, or none), the interstitial, the results
// with their coin reward, the statistics, the new-game choices and a fresh
// deal; and what a kill during the celebration or the coin flight keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../common/GameProcess.h"
#include "../common/NearlyWon.h"
#include "../reliability/GameProcess.h"

namespace {

using gametest::json;
using reliability::GameProcess;

using gametest::kLastAce;
// The winning move and the collection it sets off are a move each (-2 and
// -2), the collection +200.
constexpr int kScoreBefore = gametest::kNearlyWonScore;
constexpr int kScoreAfter = kScoreBefore - 4 + 200;

class WinFlow : public ::testing::Test {
 protected:
  // Writes the nearly won game and the figures of its suit count into a
  // fresh store, the way a player's last session left them.
  void SetUp() override {
    ASSERT_EQ(gametest::SeedNearlyWon(dir_.path, {"prefs set SUPER_STEP 140", "prefs set SUPER_TIME 333",
                                                  "prefs set ZephCoin 500", "prefs set _LockScreen 0"}),
              0);
  }

  std::vector<std::string> Args(int seed = 7) const {
    return {"--data-dir", dir_.path.string(), "--seed", std::to_string(seed), "--size", "720x1280", "--draw", "lazy"};
  }

  // Waits for the restored board, then makes the winning move.
  static void PlayTheLastMove(GameProcess& game) {
    ASSERT_TRUE(game.Send("wait 4.5").value("ok", false));
    const json before = game.Send("state");
    ASSERT_EQ(before.value("score", -1), kScoreBefore) << before.dump().substr(0, 300);
    ASSERT_EQ(before.value("suits", 0), 4);
    const json ace = game.Send("card " + std::to_string(kLastAce));
    ASSERT_TRUE(ace.value("visible", false)) << ace.dump();
    const double x = ace.value("x", 0.0) + ace.value("width", 0.0) / 2;
    const double y = ace.value("y", 0.0) + ace.value("height", 0.0) / 2;
    game.Send("tap " + std::to_string(x) + " " + std::to_string(y));
  }

  static std::vector<std::string> Windows(GameProcess& game) {
    std::vector<std::string> out;
    for (const json& w : game.Send("windows").value("windows", json::array()))
      if (!w.value("closing", false)) out.push_back(w.value("window", ""));
    return out;
  }
  static bool Has(const std::vector<std::string>& list, const std::string& name) {
    for (const auto& w : list)
      if (w == name) return true;
    return false;
  }
  // The interstitial on the ad stand-in's screen: checked, then watched to
  // its end, as a player would.
  static void WatchTheInterstitial(GameProcess& game) {
    const json a = game.Send("ads");
    EXPECT_EQ(a.value("showing", json()).dump(), "\"interstitial\"") << a.dump().substr(0, 400);
    EXPECT_TRUE(game.Send("ads finish").value("ok", false));
  }

  // Sends `message`; answers whether `window` is open 0.6 s later.
  static bool Opens(GameProcess& game, const std::string& message, const std::string& window) {
    game.Send("send " + message);
    game.Send("wait 0.6");
    return Has(Windows(game), window);
  }
  // Taps a close button and lets the window's closing play.
  static void CloseBy(GameProcess& game, const std::string& button) {
    game.Send("click " + button);
    game.Send("wait 1");
  }

  // Taps `button`, watches the rewarded video it asks for to its end and
  // checks that `reward` is paid once on `balance`: credited at once, on the
  // counter once its flight has landed. `flying` runs while it is in the air.
  static void WatchTheVideoOf(GameProcess& game, const std::string& button, int balance, int reward,
                              const std::function<void()>& flying = {}) {
    game.Send("click " + button);
    game.Send("wait 0.3");
    ASSERT_EQ(game.Send("ads").value("showing", json()).dump(), "\"video\"");
    // A second tap while the video plays asks for nothing more.
    game.Send("click " + button);
    game.Send("ads finish");
    game.Send("wait 0.2");
    const json inTheAir = game.Send("coins");
    EXPECT_EQ(inTheAir.value("coins", 0), balance + reward);
    EXPECT_EQ(inTheAir.value("shown", 0), balance);
    if (flying) flying();
    game.Send("wait 3");
    const json landed = game.Send("coins");
    EXPECT_EQ(landed.value("coins", 0), balance + reward);
    EXPECT_EQ(landed.value("shown", 0), balance + reward);
    EXPECT_EQ(game.Send("ads").value("showing", json()).dump(), "null");
  }

  static json Ds4(GameProcess& game) {
    return json::parse(game.Send("prefs get _Ds4").value("value", std::string("{}")), nullptr, false);
  }

  gametest::TempDir dir_;
};

TEST_F(WinFlow, TheWholeWayFromTheLastMoveToAFreshDealAndBackAfterARestart) {
  const int reward = kScoreAfter / 30 + 10;
  {
    GameProcess game(Args());
    ASSERT_TRUE(game.Started());
    game.Send("celebration next 2");
    PlayTheLastMove(game);
    game.Send("wait 3.5");
    const json cel = game.Send("celebration");
    ASSERT_EQ(cel.value("kind", 0), 3) << cel.dump();
    // The win is written before the celebration has finished.
    EXPECT_EQ(Ds4(game).value("_WinNuber", 0), 2);
    EXPECT_EQ(game.Send("coins").value("coins", 0), 500 + reward);
    EXPECT_EQ(game.Send("coins").value("shown", 0), 500) << "the reward shows when its flight lands";

    game.Send("celebration tap");
    game.Send("wait 0.3");
    WatchTheInterstitial(game);
    game.Send("wait 0.5");
    EXPECT_TRUE(Has(Windows(game), "SuccessWnd"));
    game.Send("wait 2.5");
    ASSERT_TRUE(Has(Windows(game), "ResultWnd"));
    EXPECT_EQ(game.Send("find ResultWnd/_BtmPanel/score").value("text", ""), std::to_string(kScoreAfter));
    EXPECT_EQ(game.Send("find ResultWnd/_BtmPanel/step").value("text", ""), "142");
    EXPECT_EQ(game.Send("find ResultWnd/_BtmPanel/reward").value("text", ""), "+" + std::to_string(reward));
    const json flying = game.Send("coins");
    game.Send("wait 3");
    const json landed = game.Send("coins");
    EXPECT_EQ(landed.value("coins", 0), 500 + reward);
    EXPECT_EQ(landed.value("shown", 0), 500 + reward);
    EXPECT_EQ(landed.value("flights", -1), 0);
    (void)flying;
    // Shown again (a turn of the phone), it pays and counts nothing more.
    game.Send("resize 1280x720");
    game.Send("wait 1");
    EXPECT_TRUE(Has(Windows(game), "ResultWnd"));
    game.Send("resize 720x1280");
    game.Send("wait 1");
    EXPECT_EQ(game.Send("coins").value("coins", 0), 500 + reward);
    EXPECT_EQ(Ds4(game).value("_WinNuber", 0), 2);

    game.Send("click ResultWnd/_BtmPanel/close");
    game.Send("wait 1");
    const auto after = Windows(game);
    EXPECT_FALSE(Has(after, "ResultWnd"));
    ASSERT_TRUE(Has(after, "new_game"));
    EXPECT_EQ(game.Send("find new_game/_BtmPanel/btn1").value("text", ""), "New Game");
    game.Send("click new_game/_BtmPanel/btn1");
    game.Send("wait 0.3");
    WatchTheInterstitial(game);
    game.Send("wait 2");
    const json fresh = game.Send("state");
    EXPECT_EQ(fresh.value("dealKind", 0), 1);
    EXPECT_EQ(fresh.value("stock", json::array()).size(), 50u);
    EXPECT_EQ(fresh.value("undoDepth", -1), 0);
    EXPECT_FALSE(Has(Windows(game), "new_game"));
    game.Send("wait 1.2");
    game.Send("quit");
    EXPECT_EQ(game.Wait(), 0);
  }
  GameProcess again(Args());
  again.Send("wait 5");
  const json ds4 = Ds4(again);
  EXPECT_EQ(ds4.value("_WinNuber", 0), 2);
  EXPECT_EQ(ds4.value("_HighScroe", 0), kScoreAfter);
  // The clock ran on from the saved 333 s until the collection ended.
  EXPECT_GE(ds4.value("_MinTime", 0), 333);
  EXPECT_LE(ds4.value("_MinTime", 0), 345);
  EXPECT_EQ(again.Send("coins").value("coins", 0), 500 + reward);
  again.Send("send OpenScoreWnd");
  again.Send("wait 1");
  EXPECT_EQ(again.Send("find ScoreWnd/_BtmPanel/scroller/pice4/win/title").value("text", ""), "2( 50% )");
  const int minTime = ds4.value("_MinTime", 0);
  const std::string mmss =
      std::to_string(minTime / 60) + ":" + (minTime % 60 < 10 ? "0" : "") + std::to_string(minTime % 60);
  EXPECT_EQ(again.Send("find ScoreWnd/_BtmPanel/scroller/pice4/mintime/title").value("text", ""), mmss);
  EXPECT_EQ(again.Send("find ScoreWnd/_BtmPanel/scroller/pice1/sharetime/title").value("text", ""), "0:00");
}

TEST_F(WinFlow, EachCelebrationByItsDrawAndNoneWithAnimationsOff) {
  struct Row {
    int draw;  // -1: celebrations off
    int kind;  // the celebration that plays
    const char* size;
  } rows[] = {{0, 1, "720x1280"}, {1, 2, "720x1280"}, {2, 3, "720x1280"}, {1, 4, "1280x720"}, {-1, 0, "720x1280"}};
  for (const Row& r : rows) {
    SCOPED_TRACE("draw " + std::to_string(r.draw) + " on " + r.size);
    SetUp();
    std::vector<std::string> args = Args();
    args[5] = r.size;
    GameProcess game(args);
    if (r.draw < 0)
      game.Send("prefs set _SucAnimation 0");
    else
      game.Send("celebration next " + std::to_string(r.draw));
    PlayTheLastMove(game);
    game.Send("wait 3.5");
    EXPECT_EQ(game.Send("celebration").value("kind", -1), r.kind);
    if (r.draw < 0) {
      // Straight to the results, without the banner.
      const auto open = Windows(game);
      EXPECT_TRUE(Has(open, "ResultWnd"));
      EXPECT_FALSE(Has(open, "SuccessWnd"));
    }
  }
}

TEST_F(WinFlow, AKillDuringTheCelebrationOrTheFlightLosesNeitherTheWinNorTheCoins) {
  const int reward = kScoreAfter / 30 + 10;
  for (const bool duringFlight : {false, true}) {
    SCOPED_TRACE(duringFlight ? "killed while the reward flies" : "killed during the celebration");
    SetUp();
    {
      GameProcess game(Args());
      if (duringFlight)
        game.Send("prefs set _SucAnimation 0");
      else
        game.Send("celebration next 0");
      PlayTheLastMove(game);
      // The collection's animation is drawn at random, so its length varies:
      // wait for the celebration (or the win window) rather than a fixed time.
      auto arrived = [&] {
        return duringFlight ? Has(Windows(game), "ResultWnd") : game.Send("celebration").value("kind", 0) != 0;
      };
      for (int step = 0; step < 60 && !arrived(); ++step) game.Send("wait 0.1");
      if (duringFlight) {
        ASSERT_TRUE(Has(Windows(game), "ResultWnd"));
        game.Send("wait 1.2");
        ASSERT_GT(game.Send("coins").value("flights", 0), 0);
      } else {
        ASSERT_EQ(game.Send("celebration").value("kind", 0), 1);
      }
      game.Kill();
      game.Wait();
    }
    GameProcess again(Args());
    again.Send("wait 5");
    EXPECT_EQ(Ds4(again).value("_WinNuber", 0), 2);
    EXPECT_EQ(again.Send("coins").value("coins", 0), 500 + reward);
    // The won game is not restored: a new deal is on the board.
    const json fresh = again.Send("state");
    EXPECT_EQ(fresh.value("stock", json::array()).size(), 50u) << fresh.dump().substr(0, 600);
  }
}

TEST_F(WinFlow, TheBoardsNewGameButtonOpensTheChoicesAndReplayNeedsADealToReplay) {
  GameProcess game(Args());
  game.Send("wait 3");
  game.Send("click Card01/_ButtonGroup/_Button_2");
  game.Send("wait 0.6");
  ASSERT_TRUE(Has(Windows(game), "new_game"));
  // Restored from the saved game: no deal to replay.
  EXPECT_FALSE(game.Send("find new_game/_BtmPanel/btn4").value("enabled", true));
  EXPECT_TRUE(game.Send("find new_game/_BtmPanel/btn3/red").value("visible", false));
  game.Send("click new_game/_BtmPanel/ads");
  game.Send("wait 0.6");
  EXPECT_TRUE(Has(Windows(game), "ShopWnd"));
}

TEST_F(WinFlow, TheShopPaysAWatchedVideoOnceAndItsCloseWithoutAClaimOffersFreeCoins) {
  GameProcess game(Args());
  game.Send("wait 4.5");
  // Closed without a claim while a video is ready: the free-coins offer follows.
  ASSERT_TRUE(Opens(game, "OpenShop", "ShopWnd"));
  EXPECT_EQ(game.Send("find ShopWnd/_BtmPanel/AdsBtn/freeNumLab").value("text", ""), "145");
  CloseBy(game, "ShopWnd/_BtmPanel/_CloseBtn");
  ASSERT_TRUE(Has(Windows(game), "FreeCoinsWnd"));
  EXPECT_EQ(game.Send("find FreeCoinsWnd/_BtmPanel/_CoinLabel").value("text", ""), "145");
  CloseBy(game, "FreeCoinsWnd/_BtmPanel/_CloseBtn");

  // A watched video pays the reward once; the counter shows it when the
  // flight lands; the next reward is 5 more.
  ASSERT_TRUE(Opens(game, "OpenShop", "ShopWnd"));
  WatchTheVideoOf(game, "ShopWnd/_BtmPanel/AdsBtn/freeBtn", 500, 145);
  EXPECT_EQ(game.Send("find ShopWnd/_CoinBtn/title").value("text", ""), "645");
  EXPECT_EQ(game.Send("find ShopWnd/_BtmPanel/AdsBtn/freeNumLab").value("text", ""), "150");
  // Claimed: closing the shop offers nothing more.
  CloseBy(game, "ShopWnd/_BtmPanel/_CloseBtn");
  EXPECT_FALSE(Has(Windows(game), "FreeCoinsWnd"));
  EXPECT_FALSE(Has(Windows(game), "ShopWnd"));
}

TEST_F(WinFlow, TheFreeCoinsOfferPaysAWatchedVideoOnceAndClosesWhenTheCoinsLand) {
  GameProcess game(Args());
  game.Send("wait 4.5");
  ASSERT_TRUE(Opens(game, "OpenFreeCoins", "FreeCoinsWnd"));
  EXPECT_EQ(game.Send("find FreeCoinsWnd/_BtmPanel/_CoinLabel").value("text", ""), "145");

  // Skipped: nothing paid, the offer stays and can be taken again.
  game.Send("click FreeCoinsWnd/_BtmPanel/_LookAdsBtn");
  game.Send("wait 0.3");
  ASSERT_EQ(game.Send("ads").value("showing", json()).dump(), "\"video\"");
  game.Send("ads skip");
  game.Send("wait 0.5");
  EXPECT_EQ(game.Send("coins").value("coins", 0), 500);
  ASSERT_TRUE(Has(Windows(game), "FreeCoinsWnd"));

  WatchTheVideoOf(game, "FreeCoinsWnd/_BtmPanel/_LookAdsBtn", 500, 145,
                  [&] { EXPECT_TRUE(Has(Windows(game), "FreeCoinsWnd")) << "open while the coins fly"; });
  EXPECT_FALSE(Has(Windows(game), "FreeCoinsWnd")) << "closed once the coins landed";
}

}  // namespace
