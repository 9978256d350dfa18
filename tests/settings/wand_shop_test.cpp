// The magic-wand shop and the no-moves offer: packs for coins and for a
// watched video, the held callback of the request, and the four buttons of
// the offer.
#include "settings_fixture.h"

#include "spider_windows/MagicShopWnd.h"
#include "spider_windows/MagicWnd.h"

namespace settings_test {
namespace {

class WandShopTest : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    PlayerPrefsMgr::SetInt("_MO_BANG", 4);
    PlayerPrefsGame::_FreeMobang = false;
  }
  void TearDown() override {
    PlayerPrefsGame::_Ds1._GameNumber = 0;
    PlayerPrefsGame::_FreeMobang = true;
    WindowsTest::TearDown();
  }
  MagicShopWnd* OpenShop(MsgBoolCallback cb) {
    if (cb)
      Msg::Send(MsgID::OpenMagicShop, std::move(cb));
    else
      Msg::Send(MsgID::OpenMagicShop);
    Run(0.5);
    return shop->_Wnd.get();
  }
  gui::Object* Pack(MagicShopWnd* w, int i) { return At(w, "btn" + std::to_string(i) + "/click"); }
  static int Wands() { return PlayerPrefsGame::_MoBangNumber(); }
  // A player past the first games, with no wand left.
  static void NoWandLeft() {
    PlayerPrefsGame::_Ds1._GameNumber = 5;
    PlayerPrefsMgr::SetInt("_MO_BANG", 0);
    ASSERT_FALSE(PlayerPrefsGame::_CanUseMobang());
  }
};

TEST_F(WandShopTest, ShowsTheCountAndTheFivePacks) {
  MagicShopWnd* w = OpenShop(nullptr);
  EXPECT_EQ(TextAt(w, "star"), "X 4");
  const char* counts[] = {"X 2", "X 3", "X 8", "X 20", "X 50"};
  const char* prices[] = {"FREE", "150", "350", "800", "1800"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(TextAt(w, "btn" + std::to_string(i) + "/t1"), counts[i]);
    EXPECT_EQ(TextAt(w, "btn" + std::to_string(i) + "/click"), prices[i]);
    EXPECT_EQ(At(w, "btn" + std::to_string(i))->AsComponent()->GetController("star")->SelectedIndex(), i);
  }
  EXPECT_EQ(TextAt(w, "btn0/title"), "Watch an ad to get a free magic wand");
}

TEST_F(WandShopTest, PackCases) {
  struct Case {
    const char* name;
    int pack;
    int coins;
    bool refuse;
    bool callback;   // opened with a callback (the wand waits for it)
    int wandsAfter;  // from 4
    int shopOpens;   // the coin shop
    bool closes;
    std::vector<int> paid;
  };
  const Case cases[] = {
      {"priced, enough coins, from the wand", 1, 1000, false, true, 7, 0, true, {150}},
      {"priced, from the results: only wands", 2, 1000, false, false, 12, 0, true, {350}},
      {"priced, exactly the price", 3, 800, false, true, 24, 0, true, {800}},
      {"not enough coins: the coin shop over the wand shop", 3, 799, false, true, 4, 1, false, {}},
      {"payment refused after the balance test", 1, 1000, true, true, 4, 1, false, {150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefsMgr::SetInt("_MO_BANG", 4);
    world->coins = c.coins;
    world->refusePayments = c.refuse;
    world->useCoin.clear();
    world->count.clear();
    int called = 0;
    MagicShopWnd* w =
        OpenShop(c.callback ? MsgBoolCallback([&called](bool yes) { called += yes ? 1 : 100; }) : MsgBoolCallback());
    Tap(Pack(w, c.pack));
    EXPECT_EQ(world->useCoin, c.paid);
    EXPECT_EQ(Wands(), c.wandsAfter);
    EXPECT_EQ(world->count[MsgID::OpenShop], c.shopOpens);
    Run(0.8);
    EXPECT_EQ(w->_Exist(), !c.closes);
    EXPECT_EQ(called, c.callback && c.closes ? 1 : 0);
    if (w->_Exist()) {
      w->Close();
      Run(0.8);
    }
    EXPECT_EQ(called, c.callback && c.closes ? 1 : 0) << "closing any other way calls nothing";
  }
}

TEST_F(WandShopTest, TheVideoPackPaysOnlyForAWatchedVideo) {
  int called = 0;
  MagicShopWnd* w = OpenShop([&called](bool) { ++called; });
  EXPECT_FALSE(Pack(w, 0)->Grayed());
  Tap(Pack(w, 0));
  EXPECT_EQ(world->count[MsgID::ShowVideo], 1);
  world->FinishVideo(false);
  EXPECT_EQ(Wands(), 4);
  EXPECT_TRUE(w->_Exist());
  Tap(Pack(w, 0));
  world->FinishVideo(true);
  EXPECT_EQ(Wands(), 6);
  EXPECT_EQ(called, 1);
  Run(0.8);
  EXPECT_FALSE(w->_Exist());
  EXPECT_TRUE(world->useCoin.empty());
}

TEST_F(WandShopTest, AVideoPackOpenedWithoutAVideoStaysGreyUntilTheNextOpening) {
  world->videoReady = false;
  MagicShopWnd* w = OpenShop(nullptr);
  EXPECT_TRUE(Pack(w, 0)->Grayed());
  world->videoReady = true;  // a video loads while the shop is open
  Tap(Pack(w, 0));
  EXPECT_EQ(world->count[MsgID::ShowVideo], 0);
  w->Close();
  Run(0.8);
  w = OpenShop(nullptr);
  EXPECT_FALSE(Pack(w, 0)->Grayed());
}

class NoMovesTest : public WandShopTest {
 protected:
  MagicWnd* OpenOffer() {
    Msg::Send(MsgID::OpenMagicWnd);
    Run(0.5);
    return newGame->MagicWnd.get();
  }
};

TEST_F(NoMovesTest, NewWinnableAndReplayStartTheirDeals) {
  const int kinds[] = {1, 3, 4};  // RANDOM, LIVING, REPLAY
  const char* buttons[] = {"btn1", "btn2", "btn4"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(buttons[i]);
    MagicWnd* w = OpenOffer();
    EXPECT_EQ(w->_CanShowAdsBanner(), 6);
    Tap(At(w, buttons[i]));
    Run(0.8);
    EXPECT_FALSE(w->_Exist());
    EXPECT_EQ(world->ints[MsgID::CARD01_START].back(), kinds[i]);
  }
  EXPECT_EQ(world->count[MsgID::CARD01_MOBANG], 0);
  EXPECT_EQ(world->count[MsgID::ShowInterstitial], 0) << "no interstitial from this window";
}

TEST_F(NoMovesTest, TheWandRunsASecondAfterTheOfferCloses) {
  MagicWnd* w = OpenOffer();
  EXPECT_EQ(TextAt(w, "btn5"), "Wand x4");
  EXPECT_EQ(TextAt(w, "tishi"), "No valid moves found. Use the magic wand?");
  Tap(At(w, "btn5"));
  Run(0.9);
  EXPECT_EQ(world->count[MsgID::CARD01_MOBANG], 0);
  Run(0.2);
  EXPECT_EQ(world->count[MsgID::CARD01_MOBANG], 1);
  EXPECT_FALSE(IsOpen("MagicShopWnd"));
}

TEST_F(NoMovesTest, NoWandLeftOpensTheShopAndABoughtPackRunsTheWand) {
  NoWandLeft();
  MagicWnd* w = OpenOffer();
  EXPECT_EQ(TextAt(w, "btn5"), "Wand x0");
  Tap(At(w, "btn5"));
  Run(1.5);
  ASSERT_TRUE(IsOpen("MagicShopWnd"));
  EXPECT_EQ(world->count[MsgID::CARD01_MOBANG], 0);
  Tap(Pack(shop->_Wnd.get(), 1));
  Run(0.5);
  EXPECT_EQ(Wands(), 3);
  EXPECT_EQ(world->count[MsgID::CARD01_MOBANG], 1) << "the bought wand runs at once";
}

TEST_F(NoMovesTest, NoWandAndNotEnoughCoinsEndsWithoutAWand) {
  NoWandLeft();
  world->coins = 100;
  MagicWnd* w = OpenOffer();
  Tap(At(w, "btn5"));
  Run(1.5);
  MagicShopWnd* s = shop->_Wnd.get();
  ASSERT_TRUE(s && s->_Exist());
  Tap(Pack(s, 1));
  EXPECT_EQ(world->count[MsgID::OpenShop], 1) << "then the coin shop";
  s->Close();
  Run(0.8);
  EXPECT_EQ(world->count[MsgID::CARD01_MOBANG], 0);
  EXPECT_EQ(Wands(), 0);
}

}  // namespace
}  // namespace settings_test
