// The settings and language windows: every switch stores its key, takes its
// effect and shows its value again after a restart; the suit count waits for
// the next deal; the links; a language tap re-texts the windows behind it.
#include "settings_fixture.h"

#include "engine/Device.h"
#include "shell/LanguageWnd.h"
#include "shell/SettingWnd.h"
#include "spider/rules/SettingInfo.h"

namespace settings_test {
namespace {

class SettingsTest : public WindowsTest {
 protected:
  // Opens the window by message, as the game does, and runs half a second of frames so that the
  // opening animation is over before a tap is aimed. The manager keeps the window; the pointer is
  // borrowed and is still read after a close.
  IUI* OpenSettings() {
    Msg::Send(MsgID::OpenSettingWnd);
    Run(0.5);
    return settings->UI.get();
  }
  // Looks the button up afresh on each call, so it works on the window opened after a restart too.
  // A missing window or row gives null, which callers check before tapping.
  gui::Button* Switch(const std::string& row) {
    gui::Object* o = At(settings->UI.get(), "scroller/" + row + "/select");
    return o ? o->AsButton() : nullptr;
  }
};

// One table drives two passes: the first taps each switch and checks its key and effect, the
// second opens the window again after Restart() and expects each switch to show the opposite of
// its starting value.
TEST_F(SettingsTest, EverySwitchStoresItsKeyTakesEffectAndIsShownAfterARestart) {
  struct Case {
    const char* row;
    const char* key;  // nullptr: kept by the sound manager
    bool before;      // a new player's value
    MsgID effect;     // the message the change sends (TEXT: none)
    // Compared only for MsgID::Setting: 0 for the hand, 2 for the clock.
    int effectValue;
  };
  const Case cases[] = {
      {"sound", nullptr, true, MsgID::SwitchSoundStatus, 0}, {"leftStatus", "_LeftHand", false, MsgID::Setting, 0},
      {"aotuTishi", "_AutoTips", true, MsgID::TEXT, 0},      {"doubleClick", "_ClickMove", true, MsgID::TEXT, 0},
      {"animation", "_SucAnimation", true, MsgID::TEXT, 0},  {"unlimit", "_UnLimit", true, MsgID::TEXT, 0},
      {"lockScreen", "_LockScreen", true, MsgID::TEXT, 0},   {"showStatus", "_ShowTime", true, MsgID::Setting, 2},
  };
  // The lock belongs to the engine, not to the window, so it is set here; otherwise the check
  // after the loop could pass without the tap having freed it.
  engine::Screen::SetOrientationLock(true);
  IUI* wnd = OpenSettings();
  ASSERT_TRUE(wnd && wnd->_Exist());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    gui::Button* sw = Switch(c.row);
    ASSERT_TRUE(sw);
    EXPECT_EQ(sw->Selected(), c.before) << "shows the stored value";
    // Without this, the 0 sent by leftStatus would still be in the list when showStatus is
    // checked, giving {0, 2} instead of {2}.
    world->ints.clear();
    Tap(sw);
    EXPECT_EQ(sw->Selected(), !c.before);
    if (c.key) {
      // The default of -1 tells a key that was not written from one written as 0.
      EXPECT_EQ(PlayerPrefsMgr::GetInt(c.key, -1), c.before ? 0 : 1) << "stored at once";
    }
    if (c.effect == MsgID::SwitchSoundStatus) {
      EXPECT_EQ(world->sound, 0);
    } else if (c.effect == MsgID::Setting) {
      EXPECT_EQ(world->ints[MsgID::Setting], std::vector<int>{c.effectValue});
    } else {
      EXPECT_TRUE(world->ints[MsgID::Setting].empty()) << "nothing to re-lay";
    }
  }
  EXPECT_FALSE(engine::Screen::OrientationLocked()) << "the lock frees the turn at once";

  wnd->Close();
  Run(0.5);
  // Forgetting the cache makes the reads below come from the store, not from values left in
  // memory.
  Restart();
  EXPECT_TRUE(SettingInfo::_LeftHand());
  EXPECT_FALSE(SettingInfo::_LockScreen());
  OpenSettings();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_TRUE(Switch(c.row));
    EXPECT_EQ(Switch(c.row)->Selected(), !c.before) << "read again at the opening";
  }
  // And back on: the lock holds the orientation the phone has now.
  Tap(Switch("lockScreen"));
  EXPECT_TRUE(engine::Screen::OrientationLocked());
  EXPECT_EQ(PlayerPrefsMgr::GetInt("_LockScreen", -1), 1);
}

TEST_F(SettingsTest, SuitCountWaitsForTheNextDealWithAToast) {
  PlayerPrefsGame::_CurColor(COLOR_TYPE::ONE);
  IUI* wnd = OpenSettings();
  gui::Controller* status = At(wnd, "scroller/gameType")->AsComponent()->GetController("status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->SelectedIndex(), 0);
  EXPECT_EQ(TextAt(wnd, "scroller/gameType/c2"), "Four Suits");
  Tap(At(wnd, "scroller/gameType/c2"));
  EXPECT_EQ(status->SelectedIndex(), 2);
  EXPECT_EQ(SettingInfo::_CardColor(), COLOR_TYPE::FOUR);
  // World receives the message in place of a toast, so the text is still the untranslated key,
  // even with English set.
  EXPECT_EQ(world->strings[MsgID::TEXT], std::vector<std::string>{"游戏难度将在下一局新游戏中生效"});
  // Two values are kept apart: _CardColor is the choice for the next deal, _CurColor belongs to
  // the game being played.
  EXPECT_EQ(PlayerPrefsGame::_CurColor(), COLOR_TYPE::ONE) << "the game in progress keeps its suits";
  EXPECT_EQ(world->count[MsgID::CARD01_START], 0) << "no new deal";
  Tap(At(wnd, "scroller/gameType/c2"));
  // The list was not cleared between the taps, so a size of 1 means the second tap added nothing.
  EXPECT_EQ(world->strings[MsgID::TEXT].size(), 1u) << "the same choice again says nothing";
}

TEST_F(SettingsTest, LinksOpenTheirWindowsAndThePrivacyPage) {
  IUI* wnd = OpenSettings();
  // Called to empty the record, so the comparison below sees just the address opened by these
  // taps.
  engine::Device::TakeOpenedURLs();
  Tap(At(wnd, "scroller/tongji"));
  Tap(At(wnd, "scroller/rule"));
  Tap(At(wnd, "scroller/yinsi"));
  // World answers these two messages and counts them, so no window opens for them. The language
  // window further down is real, as SettingMgr opens it.
  EXPECT_EQ(world->count[MsgID::OpenScoreWnd], 1);
  EXPECT_EQ(world->count[MsgID::OpenRuleWnd], 1);
  EXPECT_EQ(engine::Device::TakeOpenedURLs(), std::vector<std::string>{AppParam::_PrivacyURL});
  EXPECT_EQ(TextAt(wnd, "scroller/language/desc"), "English");
  Tap(At(wnd, "scroller/language"));
  Run(0.5);
  EXPECT_TRUE(IsOpen("SetLanguage"));
  EXPECT_TRUE(IsOpen("Set")) << "the language window opens over the settings";
}

TEST_F(SettingsTest, ALanguageTapReTextsTheWindowBehindAtOnce) {
  IUI* set = OpenSettings();
  EXPECT_EQ(TextAt(set, "_BtmPanel/title"), "Settings");
  Msg::Send(MsgID::OpenLanguageWnd);
  Run(0.5);
  IUI* lang = settings->LanguageWnd.get();
  gui::List* list = At(lang, "list")->AsList();
  ASSERT_EQ(list->NumItems(), 13);
  EXPECT_EQ(list->GetItem(6)->AsButton()->Title(), "日本語");
  EXPECT_TRUE(list->GetItem(0)->AsButton()->Selected()) << "English is the current language";
  // No frames are run after this tap, so the new texts must be set while the tap is handled.
  Tap(list->GetItem(6));
  EXPECT_EQ(LgeMgr::Current(), "Japanese");
  EXPECT_EQ(PlayerPrefsMgr::GetString("lge"), "Japanese");
  EXPECT_EQ(TextAt(set, "_BtmPanel/title"), MutilLge::Translate("设置！"));
  // Had the language not changed, Translate would return the English text as well and the line
  // above would still match; this check rules that out.
  EXPECT_NE(TextAt(set, "_BtmPanel/title"), "Settings");
  EXPECT_EQ(TextAt(set, "scroller/sound/title"), MutilLge::Translate("声音"));
  EXPECT_EQ(TextAt(set, "scroller/language/desc"), "日本語");
  EXPECT_EQ(TextAt(lang, "_BtmPanel/title"), MutilLge::Translate("语言！"));
  EXPECT_TRUE(list->GetItem(6)->AsButton()->Selected());
}

TEST_F(SettingsTest, ClosingAsksForAnInterstitialButTheTurnOfThePhoneDoesNot) {
  IUI* wnd = OpenSettings();
  Tap(At(wnd, "_BtmPanel/_CloseBtn"));
  // Long enough for the closing animation to end, after which _Exist() turns false.
  Run(0.8);
  EXPECT_FALSE(wnd->_Exist());
  EXPECT_EQ(world->count[MsgID::ShowInterstitial], 1);

  OpenSettings();
  Msg::Send(MsgID::OpenLanguageWnd);
  Run(0.5);
  // Both windows are open here, and the turn must close the two of them without asking for an
  // advertisement.
  Msg::Send(MsgID::SCREEN_SWITCH);
  Run(0.8);
  EXPECT_FALSE(IsOpen("Set"));
  EXPECT_FALSE(IsOpen("SetLanguage"));
  // Still the 1 from the close button, as the count runs on through the test.
  EXPECT_EQ(world->count[MsgID::ShowInterstitial], 1);

  // An int payload closes the window.
  OpenSettings();
  // Makes sure there is a window to close, or the last check would pass without the message doing
  // anything.
  ASSERT_TRUE(IsOpen("Set"));
  EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::OpenSettingWnd, 0)), 1);
  Run(0.8);
  EXPECT_FALSE(IsOpen("Set"));
}

}  // namespace
}  // namespace settings_test
