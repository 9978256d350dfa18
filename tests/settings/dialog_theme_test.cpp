// The confirmation dialog and the card theme window: the dialog runs its
// action once and never a stale one; a theme is chosen, paid for or watched
// for, and handed over only for an accepted payment or a watched video.
#include "settings_fixture.h"

#include "gui/Loader.h"
#include "shell/TipWnd.h"
#include "spider_windows/CardThemeWnd.h"

namespace settings_test {
namespace {

class DialogTest : public WindowsTest {
 protected:
  IUI* Ask(int question, int value, MsgCallback cb) {
    Msg::Send(MsgID::TipWnd, question, value, std::move(cb));
    Run(0.4);
    return tips->_Tips.get();
  }
};

TEST_F(DialogTest, OkRunsTheActionOnceAndCancelRunsNothing) {
  int runs = 0;
  IUI* dlg = Ask(0, 350, [&runs] { ++runs; });
  ASSERT_TRUE(dlg && dlg->_Exist());
  EXPECT_EQ(TextAt(dlg, "title"), "Spend 350 coins to buy this item?");
  EXPECT_EQ(TextAt(dlg, "ok"), "OK");
  EXPECT_EQ(TextAt(dlg, "close"), "Cancel");
  gui::Object* ok = At(dlg, "ok");
  Tap(ok);
  Tap(ok);  // a second quick tap, while the dialog closes
  Run(0.8);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(dlg->_Exist());

  dlg = Ask(0, 350, [&runs] { ++runs; });
  Tap(At(dlg, "close"));
  Run(0.8);
  EXPECT_EQ(runs, 1) << "Cancel runs nothing";
  EXPECT_FALSE(dlg->_Exist());
}

TEST_F(DialogTest, ALaterOpeningCannotRunAnEarlierAction) {
  int first = 0;
  IUI* dlg = Ask(0, 100, [&first] { ++first; });
  // Opened again by someone else, without an action, before any answer.
  Msg::Send(MsgID::TipWnd, 5, 0, MsgCallback());
  Run(0.4);
  EXPECT_EQ(TextAt(dlg, "title"), "") << "an unknown question shows no text";
  Tap(At(dlg, "ok"));
  Run(0.8);
  EXPECT_EQ(first, 0);

  // Cancelled, then opened without an action: OK runs nothing either.
  dlg = Ask(0, 100, [&first] { ++first; });
  Tap(At(dlg, "close"));
  Run(0.8);
  dlg = Ask(0, 100, MsgCallback());
  Tap(At(dlg, "ok"));
  Run(0.8);
  EXPECT_EQ(first, 0);
}

TEST_F(DialogTest, TheQuestionFollowsTheLanguage) {
  IUI* dlg = Ask(0, 200, [] {});
  LgeMgr::SetLanguage("German");
  EXPECT_EQ(TextAt(dlg, "title"), MTextFormatted("是否花费{0}金币购买此物品？", {"200"}));
  EXPECT_NE(TextAt(dlg, "title").find("200"), std::string::npos);
  EXPECT_NE(TextAt(dlg, "title"), "Spend 200 coins to buy this item?");
}

class ThemeTest : public WindowsTest {
 protected:
  CardThemeWnd* Open() {
    Msg::Send(MsgID::OpenCardTheme);
    Run(0.5);
    return themes->_Wnd.get();
  }
  gui::Component* Tile(CardThemeWnd* w, int i) {
    gui::Object* o = At(w, "list")->AsList()->GetItem(i);
    return o ? o->AsComponent() : nullptr;
  }
  bool BadgeShown(CardThemeWnd* w, int i) { return Tile(w, i)->GetChild("coin")->Visible(); }
  bool Ticked(CardThemeWnd* w, int i) { return Tile(w, i)->GetController("select")->SelectedIndex() == 1; }
  void Tab(CardThemeWnd* w, int kind) {
    Tap(At(w, "btn" + std::to_string(kind)));
    ASSERT_EQ(w->Kind(), kind);
  }
  void Ok() {
    ASSERT_TRUE(IsOpen("Tips"));
    Tap(At(tips->_Tips.get(), "ok"));
    Run(0.5);
  }
};

TEST_F(ThemeTest, TabsListTheirThemesWithPreviewsBadgesAndTheCurrentOneTicked) {
  CardThemeWnd* w = Open();
  gui::List* list = At(w, "list")->AsList();
  const int counts[] = {10, 11, 6};
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    Tab(w, kind);
    ASSERT_EQ(list->NumItems(), counts[kind]);
    EXPECT_TRUE(Ticked(w, 0));
    EXPECT_FALSE(Ticked(w, 1));
    EXPECT_FALSE(BadgeShown(w, 0)) << "the first theme is free";
    EXPECT_EQ(Tile(w, 0)->GetController("type")->SelectedIndex(), kind == 2 ? 0 : 1);
  }
  // Tables preview their own picture; coin themes show the price, video themes FREE.
  EXPECT_EQ(Tile(w, 2)->GetChild("icon")->AsLoader()->URL(), "ui://Card/fengjing_3");
  EXPECT_EQ(Tile(w, 2)->GetChildByPath("coin/title")->AsTextField()->Text(), "300");
  EXPECT_EQ(Tile(w, 3)->GetChildByPath("coin/title")->AsTextField()->Text(), "FREE");
  EXPECT_EQ(Tile(w, 3)->GetChildByPath("coin")->AsComponent()->GetController("status")->SelectedIndex(), 1);
  Tab(w, 1);
  auto* card = Tile(w, 4)->GetChild("card")->AsComponent();
  EXPECT_EQ(card->GetController("status")->SelectedIndex(), 0) << "backs face down";
  EXPECT_EQ(card->GetChild("_Theme")->AsLoader()->URL(), "ui://Card/PM_F_5");
}

TEST_F(ThemeTest, TapCases) {
  // A card on the board, painted by the theme store: a change repaints it.
  auto boardCard = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "SingleCard"));
  ThemeCtrl::SetCard(boardCard.get(), 48);

  CardThemeWnd* w = Open();
  // current: nothing changes
  Tap(Tile(w, 0));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 0);
  EXPECT_FALSE(IsOpen("Tips"));

  // free: chosen at once, no dialog, no payment
  Tap(Tile(w, 1));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 1);
  EXPECT_TRUE(Ticked(w, 1));
  EXPECT_FALSE(Ticked(w, 0));
  EXPECT_FALSE(IsOpen("Tips"));
  EXPECT_TRUE(world->useCoin.empty());
  EXPECT_EQ(boardCard->GetChildByPath("card/p2")->AsLoader()->URL(), "ui://Card/p1_ys_huaK") << "board repainted";

  // coin with enough: the dialog, then the payment, then the theme
  Tap(Tile(w, 2));
  EXPECT_FALSE(ThemeCtrl::HasBuy(2)) << "nothing before the player confirms";
  EXPECT_EQ(TextAt(tips->_Tips.get(), "title"), "Spend 200 coins to buy this item?");
  Ok();
  EXPECT_EQ(world->useCoin, std::vector<int>{200});
  EXPECT_EQ(world->coins, 800);
  EXPECT_TRUE(ThemeCtrl::HasBuy(2));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 2);
  EXPECT_FALSE(BadgeShown(w, 2));
  EXPECT_TRUE(At(w, "Effect")->Visible()) << "the unlock effect";
  EXPECT_FALSE(At(w, "Effect/card/coin")->Visible());
  Run(2.1);
  EXPECT_FALSE(At(w, "Effect")->Visible()) << "hidden after 2 s";
  EXPECT_TRUE(Ticked(w, 2));

  // video: nothing without a video; a video not watched to the end unlocks nothing
  world->videoReady = false;
  Tap(Tile(w, 3));
  EXPECT_EQ(world->count[MsgID::ShowVideo], 0);
  world->videoReady = true;
  Tap(Tile(w, 3));
  world->FinishVideo(false);
  EXPECT_FALSE(ThemeCtrl::HasBuy(3));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 2);
  Tap(Tile(w, 3));
  world->FinishVideo(true);
  EXPECT_TRUE(ThemeCtrl::HasBuy(3));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 3);
  EXPECT_EQ(world->useCoin.size(), 1u) << "a video costs no coins";
  EXPECT_TRUE(At(w, "Effect")->Visible());
  Tap(Tile(w, 1));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 3) << "the effect holds the window for its 2 s";
  Run(2.1);

  // backs and tables go through the theme store too
  Tab(w, 1);
  Tap(Tile(w, 1));
  EXPECT_EQ(boardCard->GetChild("_Theme")->AsLoader()->URL(), "ui://Card/PM_F_2");
  Tab(w, 2);
  Tap(Tile(w, 1));
  EXPECT_EQ(ThemeCtrl::GetTheme(2), 1);
  EXPECT_EQ(world->count[MsgID::RefreshTheme], 1) << "the table behind repaints";

  // closing after an unlock asks for an interstitial
  Tap(At(w, "_BtmPanel/_CloseBtn"));
  Run(0.8);
  EXPECT_EQ(world->count[MsgID::ShowInterstitial], 1);

  // reopened: the bought theme stays unlocked and current
  w = Open();
  EXPECT_FALSE(BadgeShown(w, 2));
  EXPECT_TRUE(Ticked(w, 3));
}

TEST_F(ThemeTest, NotEnoughCoinsOpensTheShopAndSpendsNothing) {
  world->coins = 150;
  CardThemeWnd* w = Open();
  Tap(Tile(w, 4));  // 300 coins
  EXPECT_EQ(world->count[MsgID::OpenShop], 1);
  EXPECT_FALSE(IsOpen("Tips"));
  EXPECT_TRUE(w->IsClosing() || !w->_Exist()) << "the theme window makes way for the shop";
  EXPECT_TRUE(world->useCoin.empty());
  EXPECT_FALSE(ThemeCtrl::HasBuy(4));
  Run(0.8);
  EXPECT_EQ(world->count[MsgID::ShowInterstitial], 0);
}

TEST_F(ThemeTest, ARefusedPaymentHandsNothingOver) {
  CardThemeWnd* w = Open();
  Tap(Tile(w, 2));
  // Between the tap and OK the balance was spent elsewhere.
  world->refusePayments = true;
  Ok();
  EXPECT_EQ(world->useCoin, std::vector<int>{200});
  EXPECT_FALSE(ThemeCtrl::HasBuy(2));
  EXPECT_EQ(ThemeCtrl::GetTheme(0), 0);
  EXPECT_EQ(world->count[MsgID::OpenShop], 1) << "the player is shown where coins come from";
  EXPECT_FALSE(At(w, "Effect")->Visible());
}

TEST_F(ThemeTest, ChoosingOnlyUnlockedThemesShowsNoInterstitial) {
  CardThemeWnd* w = Open();
  Tap(Tile(w, 1));
  Tap(Tile(w, 0));
  w->Close();
  Run(0.8);
  EXPECT_EQ(world->count[MsgID::ShowInterstitial], 0);
}

}  // namespace
}  // namespace settings_test
