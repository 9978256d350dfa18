// The theme painter: naming rules, painting of the loaders, repaint of every
// recorded button on a theme change, choices and purchases in the saved
// values, and the table-background package swap.
#include "art_fixture.h"

#include <vector>

using namespace art_test;

namespace {

// One row of the naming table: the suit mode, card id and front theme go in, and the four image
// names and the type page must come out. For id 49 in theme 1 with four suits, 49 / 4 = 12 gives
// rank 13 and 49 mod 4 = 1 gives the second suit, hence "p1_2_13" and "p1_ys_2"; the court picture
// is the same for all suits.
struct FaceCase {
  const char* what;
  COLOR_TYPE colours;
  // Themes come in pairs that share a prefix: 0 and 1 give p1, 2 and 3 give p3, 8 and 9 give p7.
  // The odd one of a pair has the large court pictures, so a king is "p1_ys2_huaK" in theme 0 but
  // "p1_ys_huaK" in theme 1.
  int id, theme;
  const char *icon, *pm, *p1, *p2;
  // Expected page of the card's type controller. In these rows it is 1 only for a jack, queen or
  // king in an odd theme; a ten in theme 9 and a king in theme 0 both stay at 0.
  int type;
};

// Card ids: rank index = (id mod 52) / 4, suit = id mod 4.
const FaceCase kFaces[] = {
    {"king of suit 1, four suits, court theme", COLOR_TYPE::FOUR, 49, 1, "p1_2_13", "PM_01", "p1_ys_2", "p1_ys_huaK",
     1},
    {"same king in the plain theme 0: a portrait in the pip's box", COLOR_TYPE::FOUR, 49, 0, "p1_2_13", "PM_01",
     "p1_ys_2", "p1_ys2_huaK", 0},
    {"ten of hearts in the plain theme 0 has its pip", COLOR_TYPE::FOUR, 37, 0, "p1_2_10", "PM_01", "p1_ys_2",
     "p1_ys2_2", 0},
    {"king of suit 1 in one suit", COLOR_TYPE::ONE, 49, 1, "p1_1_13", "PM_01", "p1_ys_1", "p1_ys_huaK", 1},
    {"second deck repeats the first", COLOR_TYPE::FOUR, 49 + 52, 9, "p7_2_13", "PM_01", "p7_ys_2", "p7_ys_huaK", 1},
    {"ace of spades, large index", COLOR_TYPE::FOUR, 0, 2, "p3_1_1", "PM_01", "p3_ys_1", "p3_ys2_1", 0},
    {"queen of clubs, large index courts", COLOR_TYPE::FOUR, 46, 3, "p3_1_12", "PM_01", "p3_ys_3", "p3_ys_huaQ", 1},
    {"jack of diamonds, four colour: the rank in the suit's own ink", COLOR_TYPE::FOUR, 43, 5, "p4_4_11", "PM_01",
     "p4_ys_4", "p4_ys_huaJ", 1},
    {"jack of diamonds in the even theme has a portrait", COLOR_TYPE::FOUR, 43, 4, "p4_4_11", "PM_01", "p4_ys_4",
     "p4_ys2_huaJ", 0},
    {"four colour: clubs and spades have ranks of their own", COLOR_TYPE::FOUR, 6, 4, "p4_3_2", "PM_01", "p4_ys_3",
     "p4_ys2_3", 0},
    {"four colour played with two suits: diamonds as hearts", COLOR_TYPE::TWO, 3, 4, "p4_2_1", "PM_01", "p4_ys_2",
     "p4_ys2_2", 0},
    {"dark face uses the dark base", COLOR_TYPE::FOUR, 37, 6, "p5_2_10", "PM_03", "p5_ys_2", "p5_ys2_2", 0},
    {"dark face with courts", COLOR_TYPE::FOUR, 51, 7, "p5_2_13", "PM_03", "p5_ys_4", "p5_ys_huaK", 1},
    {"vintage ten is no court", COLOR_TYPE::FOUR, 38, 9, "p7_1_10", "PM_01", "p7_ys_3", "p7_ys2_3", 0},
    {"vintage queen of the plain theme", COLOR_TYPE::FOUR, 45, 8, "p7_2_12", "PM_01", "p7_ys_2", "p7_ys2_huaQ", 0},
    {"two suits: diamonds play as hearts", COLOR_TYPE::TWO, 3, 0, "p1_2_1", "PM_01", "p1_ys_2", "p1_ys2_2", 0},
    {"two suits: clubs play as spades", COLOR_TYPE::TWO, 6, 8, "p7_1_2", "PM_01", "p7_ys_1", "p7_ys2_1", 0},
    {"a theme without a style falls back to the first", COLOR_TYPE::FOUR, 49, 12, "p1_2_13", "PM_01", "p1_ys_2",
     "p1_ys2_huaK", 0},
};

}  // namespace

// Runs each row through FaceOf, which works from the id, the theme and the static suit mode alone,
// so no button or package is needed. The trace names the row that failed, since all rows share the
// same expectations.
TEST_F(ArtTest, NamingRulesGiveTheImagesOfEveryFace) {
  for (const FaceCase& c : kFaces) {
    SCOPED_TRACE(c.what);
    // FaceOf takes no suit mode argument and reads this static, so it has to be set before each
    // call; otherwise a row would be judged under the mode of the row before it.
    CardCore01::_ColorType = c.colours;
    const ThemeCtrl::Face f = ThemeCtrl::FaceOf(c.id, c.theme);
    EXPECT_EQ(f.icon, c.icon);
    EXPECT_EQ(f.pm, c.pm);
    EXPECT_EQ(f.p1, c.p1);
    EXPECT_EQ(f.p2, c.p2);
    EXPECT_EQ(f.type, c.type);
  }
}

// Covers both decks in each front theme: with one suit, the id's own suit must not leak into any
// name. Ids 0 to 3 all have to give the first suit's ace.
TEST_F(ArtTest, OneSuitUsesTheFirstWordAndTheFirstSuitEverywhere) {
  CardCore01::_ColorType = COLOR_TYPE::ONE;
  for (int theme = 0; theme < ThemeCtrl::kFrontCount; ++theme) {
    const std::string P = ThemeCtrl::Prefix(theme);
    for (int id = 0; id < 104; ++id) {
      SCOPED_TRACE("theme " + std::to_string(theme) + " id " + std::to_string(id));
      const ThemeCtrl::Face f = ThemeCtrl::FaceOf(id, theme);
      // The operators run left to right, so this is (id % 52) / 4 + 1. Id 101 is 49 in its deck,
      // 49 / 4 = 12, and the image number is 13.
      EXPECT_EQ(f.icon, P + "_1_" + std::to_string(id % 52 / 4 + 1));
      EXPECT_EQ(f.p1, P + "_ys_1");
      // Rank indexes 0 to 9 are ace to ten. Jacks, queens and kings are left out because their p2
      // is a court picture whose name depends on the theme, not a suit mark.
      if (id % 52 / 4 < 10) {
        EXPECT_EQ(f.p2, P + "_ys2_1");
      }
    }
  }
}

// Saved themes count from 0 while image and package names count from 1, so back 10 is "PM_F_11".
TEST_F(ArtTest, BacksAndTablesByTheme) {
  EXPECT_EQ(ThemeCtrl::BackImage(0), "PM_F_1");
  EXPECT_EQ(ThemeCtrl::BackImage(10), "PM_F_11");
  // a stored value without a back of its own shows the first back, not nothing
  EXPECT_EQ(ThemeCtrl::BackImage(11), "PM_F_1");
  EXPECT_EQ(ThemeCtrl::BackImage(-3), "PM_F_1");
  // The first table's picture lives in the Card package itself; the other tables have a package
  // each, so table 3 is "fengjingtu_4" inside "Background4".
  EXPECT_EQ(ThemeCtrl::BackgroundPackage(0), "Card");
  EXPECT_EQ(ThemeCtrl::BackgroundImage(0), "fengjingtu_1");
  EXPECT_EQ(ThemeCtrl::BackgroundPackage(3), "Background4");
  EXPECT_EQ(ThemeCtrl::BackgroundImage(3), "fengjingtu_4");
}

// Follows one button through a court card, no card and a pip card, so each step also has to undo
// what the previous one left on the loaders and the controller.
TEST_F(ArtTest, SetCardPaintsBackAndFaceAndMinusOneEmptiesTheFace) {
  // SetCard takes both themes from the saved values, so they must be stored before the first
  // paint. Back theme 3 then shows as "PM_F_4".
  PlayerPrefsMgr::SetInt("_Card01FrontTheme", 1);
  PlayerPrefsMgr::SetInt("_Card01BackgroundTheme", 3);
  auto b = MakeCardButton();
  ThemeCtrl::SetCard(b.get(), 49);
  EXPECT_EQ(Url(b.get(), "_Theme"), CardUrl("PM_F_4"));
  EXPECT_EQ(Url(b.get(), "icon"), CardUrl("p1_2_13"));
  EXPECT_EQ(Url(b.get(), "pm"), CardUrl("PM_01"));
  EXPECT_EQ(Url(b.get(), "p1"), CardUrl("p1_ys_2"));
  EXPECT_EQ(Url(b.get(), "p2"), CardUrl("p1_ys_huaK"));
  EXPECT_EQ(TypeOf(b.get()), 1);

  ThemeCtrl::SetCard(b.get(), -1);
  for (const char* n : {"icon", "pm", "p1", "p2"}) EXPECT_EQ(Url(b.get(), n), "") << n;
  EXPECT_EQ(Url(b.get(), "_Theme"), CardUrl("PM_F_4")) << "a face-down card keeps its back";

  // a pip card after a court card turns the controller back
  ThemeCtrl::SetCard(b.get(), 5);
  // Id 5 has rank index 5 / 4 = 1 and suit 1, which makes the two of the second suit. The front
  // theme is still 1, so the type page drops to 0 because of the rank and not the theme.
  EXPECT_EQ(Url(b.get(), "icon"), CardUrl("p1_2_2"));
  EXPECT_EQ(TypeOf(b.get()), 0);
  EXPECT_EQ(ThemeCtrl::_Data.size(), 1u) << "one button, one record";
  // Painting the same button again updates its record in place. A stale id here would bring back
  // the old card at the next theme change.
  EXPECT_EQ(ThemeCtrl::_Data.begin()->second.id, 5);
}

// The saved front theme is 0 while 7 is passed in, so a "p1" image would show that the argument
// was ignored. Id 48 is rank 13 of suit 0, giving "p5_1_13" on the dark base.
TEST_F(ArtTest, SetFrontAndSetBackgroundUseTheGivenThemeNotTheStoredOne) {
  PlayerPrefsMgr::SetInt("_Card01FrontTheme", 0);
  auto b = MakeCardButton();
  ThemeCtrl::SetFront(b.get(), 48, 7);  // the theme window's preview king
  EXPECT_EQ(Url(b.get(), "icon"), CardUrl("p5_1_13"));
  EXPECT_EQ(Url(b.get(), "pm"), CardUrl("PM_03"));
  EXPECT_EQ(Url(b.get(), "p2"), CardUrl("p5_ys_huaK"));
  ThemeCtrl::SetBackground(b.get(), 8);
  EXPECT_EQ(Url(b.get(), "_Theme"), CardUrl("PM_F_9"));
  EXPECT_TRUE(ThemeCtrl::_Data.empty()) << "previews are not recorded";
}

// Two buttons go through SetCard and are recorded; the third is painted by _SetCard, which leaves
// no record. Face and back changes then have to reach the first two directly, while a table change
// only raises the refresh signal.
TEST_F(ArtTest, ThemeChangeRepaintsRecordedButtonsOnly) {
  auto a = MakeCardButton(), b = MakeCardButton(), loose = MakeCardButton();
  ThemeCtrl::SetCard(a.get(), 49);
  ThemeCtrl::SetCard(b.get(), 0);
  ThemeCtrl::_SetCard(loose.get(), 49, true);  // a collect animation's card
  EXPECT_EQ(Url(loose.get(), "icon"), CardUrl("p1_2_13"));

  ThemeCtrl::SetTheme(ThemeCtrl::FRONT, 9);
  EXPECT_EQ(ThemeCtrl::GetTheme(ThemeCtrl::FRONT), 9);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_Card01FrontTheme", 0), 9);
  EXPECT_EQ(Url(a.get(), "icon"), CardUrl("p7_2_13"));
  EXPECT_EQ(Url(a.get(), "p2"), CardUrl("p7_ys_huaK"));
  EXPECT_EQ(TypeOf(a.get()), 1);
  EXPECT_EQ(Url(b.get(), "icon"), CardUrl("p7_1_1"));
  EXPECT_EQ(Url(loose.get(), "icon"), CardUrl("p1_2_13")) << "unrecorded buttons are left alone";
  EXPECT_EQ(Url(a.get(), "_Theme"), CardUrl("PM_F_1")) << "a face change leaves backs alone";
  // Recorded buttons are repainted inside SetTheme, so a face or back change must not also ask the
  // windows to refresh.
  EXPECT_EQ(recorder->refreshes, 0);

  ThemeCtrl::SetTheme(ThemeCtrl::BACK, 6);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_Card01BackgroundTheme", 0), 6);
  EXPECT_EQ(Url(a.get(), "_Theme"), CardUrl("PM_F_7"));
  EXPECT_EQ(Url(b.get(), "_Theme"), CardUrl("PM_F_7"));
  EXPECT_EQ(Url(loose.get(), "_Theme"), CardUrl("PM_F_1"));
  EXPECT_EQ(recorder->refreshes, 0);

  ThemeCtrl::SetTheme(ThemeCtrl::BACKGROUND, 2);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_Card01Theme", 0), 2);
  EXPECT_EQ(recorder->refreshes, 1) << "a new table asks windows to repaint their background";
}

// Records do not keep a button alive, and the repaint prunes them. Two ways of going are covered:
// a button whose owner released it, and one still held here but already disposed.
TEST_F(ArtTest, ButtonsThatAreGoneAreDroppedAtTheNextRepaint) {
  auto kept = MakeCardButton();
  auto gone = MakeCardButton();
  auto disposed = MakeCardButton();
  ThemeCtrl::SetCard(kept.get(), 10);
  ThemeCtrl::SetCard(gone.get(), 11);
  ThemeCtrl::SetCard(disposed.get(), 12);
  gone.reset();
  disposed->Dispose();
  ThemeCtrl::SetTheme(ThemeCtrl::FRONT, 4);
  EXPECT_EQ(ThemeCtrl::_Data.size(), 1u);
  EXPECT_EQ(Url(kept.get(), "icon"), CardUrl("p4_3_3")) << "the three of clubs in the clubs' own ink";
}

// The number passed in becomes part of the saved key, so 105 and 5 are separate entries and buying
// one must not unlock the other.
TEST_F(ArtTest, PurchasesAreStoredUnderTheirThemeNumber) {
  EXPECT_FALSE(ThemeCtrl::HasBuy(105));
  ThemeCtrl::Buy(105);
  EXPECT_TRUE(ThemeCtrl::HasBuy(105));
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_ThemeBuy_105", 0), 1);
  EXPECT_FALSE(ThemeCtrl::HasBuy(5)) << "kinds do not share purchases";
  PlayerPrefsMgr::SetInt("_ThemeBuy_7", 3);
  EXPECT_TRUE(ThemeCtrl::HasBuy(7)) << "any value above 0 counts as bought";
}

// Walks one loader through tables 0, 2, 5 and 0 again. _PkgName holds the name of the separately
// loaded table package and is empty while the picture comes from Card; each change of table has to
// unload the package it names before that name is lost.
TEST_F(ArtTest, TableBackgroundSwapsItsPackage) {
  ASSERT_NE(CardPackage(), nullptr);
  auto loaderPtr = std::make_shared<gui::Loader>();
  gui::Loader& loader = *loaderPtr;
  ThemeCtrl::__SetBlackground(&loader);
  EXPECT_EQ(loader.URL(), "ui://Card/fengjingtu_1");
  EXPECT_TRUE(ThemeCtrl::_PkgName.empty());
  EXPECT_TRUE(loader.HasContent());

  ThemeCtrl::SetTheme(ThemeCtrl::BACKGROUND, 2);
  // SetTheme stores the choice, and this call then loads the package and points the loader at it,
  // so the two go together at every step of this test.
  ThemeCtrl::__SetBlackground(&loader);
  EXPECT_EQ(loader.URL(), "ui://Background3/fengjingtu_3");
  EXPECT_EQ(ThemeCtrl::_PkgName, "Background3");
  EXPECT_NE(gui::Package::ByName("Background3"), nullptr);
  EXPECT_TRUE(loader.HasContent());

  // a second window on the same table keeps the package
  auto otherPtr = std::make_shared<gui::Loader>();
  gui::Loader& other = *otherPtr;
  // The wanted package is already the loaded one, so this call must not treat it as a previous
  // table and unload it under the first loader.
  ThemeCtrl::__SetBlackground(&other);
  EXPECT_NE(gui::Package::ByName("Background3"), nullptr);

  ThemeCtrl::SetTheme(ThemeCtrl::BACKGROUND, 5);
  ThemeCtrl::__SetBlackground(&loader);
  EXPECT_EQ(loader.URL(), "ui://Background6/fengjingtu_6");
  EXPECT_EQ(gui::Package::ByName("Background3"), nullptr) << "the previous table is unloaded";
  EXPECT_NE(gui::Package::ByName("Background6"), nullptr);
  EXPECT_TRUE(loader.HasContent());

  ThemeCtrl::SetTheme(ThemeCtrl::BACKGROUND, 0);
  ThemeCtrl::__SetBlackground(&loader);
  EXPECT_EQ(loader.URL(), "ui://Card/fengjingtu_1");
  EXPECT_EQ(gui::Package::ByName("Background6"), nullptr);
  EXPECT_TRUE(ThemeCtrl::_PkgName.empty());
}

// Starts from a table with its own package, so that the fallback has something to unload; the
// assertion on _PkgName makes sure of that before the value is spoilt.
TEST_F(ArtTest, ATableWithoutAPackageShowsTheFirstTable) {
  ThemeCtrl::SetTheme(ThemeCtrl::BACKGROUND, 3);
  auto loaderPtr = std::make_shared<gui::Loader>();
  gui::Loader& loader = *loaderPtr;
  ThemeCtrl::__SetBlackground(&loader);
  ASSERT_EQ(ThemeCtrl::_PkgName, "Background4");
  // Written straight to the saved values, so the painter meets the number 40 without SetTheme
  // having handled it.
  PlayerPrefsMgr::SetInt("_Card01Theme", 40);  // a damaged value
  ThemeCtrl::__SetBlackground(&loader);
  EXPECT_EQ(loader.URL(), "ui://Card/fengjingtu_1");
  EXPECT_TRUE(ThemeCtrl::_PkgName.empty());
  EXPECT_EQ(gui::Package::ByName("Background4"), nullptr);
}

// Checks the real SingleCard component against the child, controller and transition names the code
// looks up by string, since renaming one in the package would not fail at compile time. The ASSERT
// checks stop the test before a missing part is dereferenced.
TEST_F(ArtTest, TheAuthoredCardComponentHasWhatThePainterNeeds) {
  ASSERT_NE(CardPackage(), nullptr);
  gui::ObjectPtr obj = gui::Package::Create("Card", "SingleCard");
  ASSERT_NE(obj, nullptr);
  gui::Button* b = obj->AsButton();
  ASSERT_NE(b, nullptr) << "SingleCard is a button";
  EXPECT_EQ(b->Width(), 100);
  EXPECT_EQ(b->Height(), 150);
  ASSERT_NE(b->GetController("status"), nullptr);
  // The three pages are 0 for face down, 1 for face up and 2 for face up under the mask; the steps
  // below select them by these numbers.
  EXPECT_EQ(b->GetController("status")->PageCount(), 3);
  ASSERT_NE(b->GetTransition("rotate"), nullptr);
  auto* effect = b->GetChild("effect") ? b->GetChild("effect")->AsComponent() : nullptr;
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->Visible());
  EXPECT_NE(effect->GetChild("jiantou"), nullptr);
  ASSERT_NE(b->GetChild("_Theme"), nullptr);
  ASSERT_NE(b->GetChild("_Theme")->AsLoader(), nullptr);
  auto* card = b->GetChild("card") ? b->GetChild("card")->AsComponent() : nullptr;
  ASSERT_NE(card, nullptr);
  for (const char* n : {"pm", "icon", "p1", "p2"}) {
    ASSERT_NE(card->GetChild(n), nullptr) << n;
    ASSERT_NE(card->GetChild(n)->AsLoader(), nullptr) << n;
  }
  ASSERT_NE(card->GetController("type"), nullptr);
  // Turned (a shake, a collection), the face and its marks go as one picture.
  EXPECT_TRUE(card->DrawnAsPicture());

  // face down shows the back, face up the face; masked darkens the face
  gui::Controller* status = b->GetController("status");
  status->SetSelectedIndex(0);
  EXPECT_TRUE(b->GetChild("_Theme")->Visible());
  EXPECT_FALSE(card->Visible());
  status->SetSelectedIndex(1);
  EXPECT_FALSE(b->GetChild("_Theme")->Visible());
  EXPECT_TRUE(card->Visible());
  EXPECT_FALSE(b->GetChild("mask")->Visible());
  status->SetSelectedIndex(2);
  EXPECT_TRUE(card->Visible());
  EXPECT_TRUE(b->GetChild("mask")->Visible());

  // painting a court card moves the picture into the court box, and every
  // loader finds its picture
  CardCore01::_ColorType = COLOR_TYPE::FOUR;
  ThemeCtrl::SetFront(b, 49, 1);
  // 10 is the highest theme with a back of its own, so this also proves that "PM_F_11" exists in
  // the package.
  ThemeCtrl::SetBackground(b, 10);
  gui::Object* p2 = card->GetChild("p2");
  EXPECT_GT(p2->Height(), 90) << "court pictures fill the lower card";
  for (const char* n : {"pm", "icon", "p1", "p2"}) EXPECT_TRUE(card->GetChild(n)->AsLoader()->HasContent()) << n;
  EXPECT_TRUE(b->GetChild("_Theme")->AsLoader()->HasContent());
  // Id 0 in theme 0 is an ace, so the type page returns from 1 to 0 and p2 must shrink from over
  // 90 high to under 70.
  ThemeCtrl::SetFront(b, 0, 0);
  EXPECT_LT(p2->Height(), 70) << "a pip card has the large suit box again";
  obj->Dispose();
}
