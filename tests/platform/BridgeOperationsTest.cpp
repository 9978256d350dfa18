// The desktop bridge's answer to every operation beyond start-up: what the
// player would see or the launcher would show, and what is recorded for the
// operations a desktop lacks.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "../common/TestDir.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "gui/Root.h"
#include "platform/AccountSettings.h"
#include "platform/DesktopUtils.h"
#include "platform/OpenAdService.h"

namespace {

// Calls the desktop bridge directly and checks both what it did and what its Recorded() tally
// says. Settings, the device, the preference store, the ad service and the GUI root are reached
// through static calls and shared by the whole process, while the tally belongs to one
// DesktopUtils object. The fixture therefore opens a fresh store and puts default settings back
// around each test, and a test that builds a new bridge sees only what the store or the settings
// carried over.
class BridgeOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir_ = gametest::FreshTestDir("bridge_ops");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir_ / "prefs.db"));
    engine::Device::Configure("en-GB", dir_, true);
    // Empties the list of opened addresses, so that the store page test counts its own two and
    // none left by an earlier test.
    engine::Device::TakeOpenedURLs();
    DesktopUtils::Settings() = DesktopUtils::Config{};
    AccountSettings::Reload();
  }
  void TearDown() override {
    // The store is closed before its directory is deleted, because prefs.db lies inside it.
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir_);
    DesktopUtils::Settings() = DesktopUtils::Config{};
    engine::Log::SetEcho(true);
  }
  std::filesystem::path dir_;
};

TEST_F(BridgeOperationsTest, CountryComesFromTheLocale) {
  struct Case {
    const char* locale;
    const char* country;
  };
  // The country is the last part after '-' or '_', upper-cased, with a suffix such as ".UTF-8" or
  // "@latin" left off: "zh-Hans-TW" gives TW, not Hans. A last part that is not two letters long,
  // as in "de-DEU", gives an empty text, and so does a locale without a separator.
  for (const Case& c : {Case{"zh-CN", "CN"}, Case{"en_US.UTF-8", "US"}, Case{"pt-br", "BR"}, Case{"zh-Hans-TW", "TW"},
                        Case{"sr_RS@latin", "RS"}, Case{"en", ""}, Case{"C", ""}, Case{"", ""}, Case{"de-DEU", ""}}) {
    EXPECT_EQ(DesktopUtils::CountryOfLocale(c.locale), c.country) << c.locale;
  }
  DesktopUtils bridge;
  EXPECT_EQ(bridge.GetCountryCode(), "GB") << "the device's language was configured as en-GB";
}

TEST_F(BridgeOperationsTest, SignAndStorePageComeFromTheAccountSettings) {
  DesktopUtils bridge;
  const AccountSettings& account = AccountSettings::Get();
  ASSERT_FALSE(account.analyticsKey.empty()) << "the shipped file names a key";
  // The first of the three fields is empty here, so the text begins with '|'.
  EXPECT_EQ(bridge.RequestSign(), "|" + account.analyticsKey + "|" + account.analyticsChannel);

  bridge.JumpAppStore();
  bridge.JumpAppStore();
  EXPECT_EQ(bridge.Recorded().storePage, 2);
  const auto urls = engine::Device::TakeOpenedURLs();
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0], account.storePageUrl);
}

TEST_F(BridgeOperationsTest, DamagedAccountSettingsKeepThePlaceholders) {
  // Each value is judged on its own: a wrong type falls back to its default, while valid
  // neighbours in the same object are still taken. So "video1" is refused and "video2" beside it
  // is kept.
  const AccountSettings bad = AccountSettings::Parse(
      "{\"storePageUrl\": 5, \"analytics\": {\"channel\": \"web\"}, "
      "\"ads\": {\"units\": {\"video1\": [\"a\", 7], \"video2\": [\"v\"]}}}");
  EXPECT_FALSE(bad.storePageUrl.empty()) << "a number is no address";
  EXPECT_EQ(bad.analyticsChannel, "web");
  EXPECT_TRUE(bad.units.video1.empty()) << "a list with a number in it is refused whole";
  EXPECT_EQ(bad.units.video2, std::vector<std::string>{"v"});
  // Text that does not parse at all yields the complete defaults instead of an error.
  EXPECT_FALSE(AccountSettings::Parse("not json").privacyUrl.empty());
}

TEST_F(BridgeOperationsTest, DeviceIdIsTheInstallationsRandomId) {
  DesktopUtils bridge;
  const std::string id = bridge.GetDeviceID();
  // Only the part before the first '|' is the installation's id; the rest belongs to the other two
  // fields.
  const std::string first = id.substr(0, id.find('|'));
  EXPECT_EQ(first, engine::Device::UniqueId());
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(std::count(id.begin(), id.end(), '|'), 2) << "three fields, as the plug-in answers";
}

TEST_F(BridgeOperationsTest, ClipboardVibrationAreRecorded) {
  DesktopUtils bridge;
  bridge.Clipboard("Spider", "come and play");
  EXPECT_EQ(bridge.Recorded().clipboard, "come and play");
  // SDL has a clipboard only while its video part is running, so without it the recorded text is
  // the only thing checked. SDL hands out a copy that the caller must release with SDL_free.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "come and play");
    SDL_free(text);
  }
  bridge.SetVibrator(40, 255);
  bridge.SetVibrator(80, 128);
  // The count adds up while the duration is overwritten: 40 and then 80 leave 2 and 80.
  EXPECT_EQ(bridge.Recorded().vibrations, 2);
  EXPECT_EQ(bridge.Recorded().lastVibrationMs, 80);
}

TEST_F(BridgeOperationsTest, BadgeWaitsForTheVersionAndIsSentWhenItArrives) {
  struct Step {
    const char* what;  // "badge N" or "version V"
    int value;
    int shown;  // the badge the launcher shows after the step
    int sends;
  };
  DesktopUtils::Settings().badgeMinVersion = 24;  // a phone's rule
  DesktopUtils bridge;
  // A send needs both a changed number and a known version that meets the floor. The closing 0 is
  // sent because it differs from 6, whereas the opening 0 equals the starting number and is not.
  for (const Step& s : {Step{"badge", 0, 0, 0},     // equals the initial number: nothing
                        Step{"badge", 5, 0, 0},     // version unknown: remembered only
                        Step{"badge", 5, 0, 0},     // same number again: nothing
                        Step{"version", 29, 5, 1},  // the remembered 5 goes out now
                        Step{"badge", 6, 6, 2}, Step{"badge", 6, 6, 2}, Step{"badge", 0, 0, 3}}) {
    if (std::string(s.what) == "badge")
      bridge.SetBadger(s.value);
    else
      bridge.ResultOsVersion(std::to_string(s.value));
    EXPECT_EQ(bridge.Recorded().badge, s.shown) << s.what << " " << s.value;
    EXPECT_EQ(bridge.Recorded().badgeSends, s.sends) << s.what << " " << s.value;
  }

  DesktopUtils old;
  // The version is given first here, so it is the floor of 24 that holds the 3 back and not the
  // wait for an unknown version. The number is remembered all the same.
  old.ResultOsVersion("23");
  old.SetBadger(3);
  EXPECT_EQ(old.Recorded().badgeSends, 0) << "below the version floor the badge is never sent";
  EXPECT_EQ(old._RedNum, 3);
}

TEST_F(BridgeOperationsTest, LaunchCountAllowsTheOpenAdFromTheFourthLaunch) {
  // Starts as true so that the false expected at the first launch can only come from a call to the
  // installed function.
  bool told = true;
  OpenAdService::Install({.show = {}, .reload = {}, .available = {}, .enable = [&](bool on) { told = on; }});
  for (int launch = 1; launch <= 5; ++launch) {
    // Each pass builds a new object, so the count can only reach 4 through "OpenScreenNum" in the
    // store. Launches 1 to 3 answer false, 4 and 5 true.
    DesktopUtils bridge;  // a new run's bridge
    bridge.SetAbOpen(true);
    EXPECT_EQ(engine::PrefsStore::Get().GetInt("OpenScreenNum").value_or(0), launch);
    EXPECT_EQ(bridge.Recorded().openScreenNum, launch);
    EXPECT_EQ(bridge.Recorded().adOpen, launch > 3) << "launch " << launch;
    EXPECT_EQ(told, launch > 3) << "launch " << launch;
  }
  DesktopUtils bridge;
  // The stored count is already past the limit, yet false still turns the ad off.
  bridge.SetAbOpen(false);
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("OpenScreenNum").value_or(0), 5) << "false does not count";
  EXPECT_FALSE(bridge.Recorded().adOpen);
  // The installed function refers to the local variable told, so it has to be removed before this
  // test returns.
  OpenAdService::Uninstall();
}

TEST_F(BridgeOperationsTest, BrightnessDimsTheScreenWithAnOverlay) {
  // The overlay is a child of the GUI root, so the root must exist before the first brightness
  // call.
  gui::Root::Init();
  DesktopUtils bridge;
  // Looks the overlay up by name on every use, so the checks follow what the root holds at that
  // moment.
  auto dim = [] { return gui::Root::Get().GetChild("_Brightness"); };
  EXPECT_EQ(dim(), nullptr);
  bridge.SetApplicationBrightnessTo(0.01f);
  ASSERT_NE(dim(), nullptr);
  EXPECT_TRUE(dim()->Visible());
  // The overlay's opacity is one minus the brightness: 0.01 gives 0.99 and 0.5 gives 0.5.
  EXPECT_NEAR(dim()->Alpha(), 0.99f, 1e-5);
  EXPECT_FALSE(dim()->Touchable()) << "the dimmed screen still takes the touch that wakes it";
  EXPECT_FLOAT_EQ(dim()->Width(), gui::Root::Get().Width());
  bridge.SetApplicationBrightnessTo(0.5f);
  EXPECT_NEAR(dim()->Alpha(), 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(bridge.Recorded().brightness, 0.5f);
  // A negative value means the system's own brightness. The overlay is hidden but stays in the
  // root, and the next ordinary value shows it again.
  bridge.SetApplicationBrightnessTo(-1);
  EXPECT_FALSE(dim()->Visible());
  EXPECT_FLOAT_EQ(bridge.Recorded().brightness, -1);
  bridge.SetApplicationBrightnessTo(0.2f);
  EXPECT_TRUE(dim()->Visible());
  gui::Root::Shutdown();
}

TEST_F(BridgeOperationsTest, OpenAdGoesToTheInstalledUnit) {
  DesktopUtils bridge;
  EXPECT_FALSE(bridge.IsOpenAdAvailable()) << "nothing installed: no ad";
  bridge.ShowOpenAd();  // harmless
  int shows = 0, reloads = 0;
  OpenAdService::Install(
      {.show = [&] { ++shows; }, .reload = [&] { ++reloads; }, .available = [] { return true; }, .enable = {}});
  EXPECT_TRUE(bridge.IsOpenAdAvailable());
  bridge.ShowOpenAd();
  bridge.ReLoadOpenAds();
  // One and not two: the call made before anything was installed is not kept for later.
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(reloads, 1);
  OpenAdService::Uninstall();
}

}  // namespace
