// Automation: `ads` reads the ad hub and plays the player's side of the
// stand-in networks' ads (docs/automation.md).
#include <string>
#include <vector>

#include "ads/AdScreens.h"
#include "ads/AdsCtrl.h"
#include "ads/HouseAdWnd.h"
#include "ads/ZephUtilsAds.h"
#include "core/Msg.h"
#include "engine/Automation.h"
#include "sdk/ads/StandInConfig.h"

using namespace ZephCommon;

namespace {

// A unit whose ad is on screen counts as showing and not as loaded, even if HasAd still holds for
// it.
engine::json UnitEntry(const char* unit, const IAds& ads) {
  return engine::json{{"unit", unit},
                      {"network", ads.Network().Name()},
                      {"status", StatusName(ads._Status)},
                      {"loaded", ads.HasAd() && !ads.Showing()},
                      {"showing", ads.Showing()}};
}

// Gathers the hub's whole state into one reply. A request command returns before its outcome is
// known to the script, so the answers listed here are where a script learns how its requests
// ended.
engine::json Report(ZephUtilsAds& hub) {
  engine::json units = engine::json::array();
  auto banner = [&](const char* name, const std::unique_ptr<BannerMgr>& mgr) {
    if (!mgr) return;
    units.push_back(UnitEntry(name, *mgr->_Ads));
    // A manager with a relay yields two entries under the same unit name; the network field tells
    // them apart.
    if (mgr->_Relay) units.push_back(UnitEntry(name, *mgr->_Relay));
  };
  auto video = [&](const char* name, const std::unique_ptr<VideoMgr>& mgr) {
    if (!mgr) return;
    units.push_back(UnitEntry(name, *mgr->_Ads));
    if (mgr->_Relay) units.push_back(UnitEntry(name, *mgr->_Relay));
  };
  banner("top", hub._TopAds);
  banner("bottom", hub._BtmAds);
  banner("large", hub._BigAds);
  video("video1", hub._VideoAds1);
  video("video2", hub._VideoAds2);
  if (hub._InterAds) {
    units.push_back(UnitEntry("interstitial", *hub._InterAds->_Ads));
    if (hub._InterAds->_Relay) units.push_back(UnitEntry("interstitial", *hub._InterAds->_Relay));
  }
  engine::json banners = engine::json::array();
  for (const auto& b : hub.Screens().Banners()) {
    // Size is tested before position, so a 300 x 250 banner is "large" even when its top flag is
    // set, and a 320 x 50 one without the flag is "bottom". The test uses dp, but the width and
    // height reported below are root units: on a root at least 600 wide, the large banner reads
    // 600 x 500.
    const char* name = b.width == 300 && b.height == 250 ? "large" : b.top ? "top" : "bottom";
    banners.push_back(engine::json{{"banner", name},
                                   {"network", b.network},
                                   {"top", b.top},
                                   {"x", b.x},
                                   {"y", b.y},
                                   {"width", b.w},
                                   {"height", b.h}});
  }
  engine::json answers = engine::json::array();
  for (const auto& a : hub.TakeAnswers())
    answers.push_back(engine::json{{"request", a.request}, {"kind", a.kind}, {"answer", a.answer}});
  const char* showing = hub.Showing();
  // A null showing pointer has to become a JSON null explicitly, because building a JSON string
  // from a null char pointer is undefined. Wrapping both branches also gives the conditional a
  // single type.
  return engine::json{{"linked", hub.isLinkAdsed},
                      {"consent", hub._IsChildAds},
                      {"showing", showing ? engine::json(showing) : engine::json(nullptr)},
                      {"pending", hub.HasPending()},
                      {"hasVideo", hub.HasVideo()},
                      {"videosWatched", AdsCtrl::_OnlineShowVideoNum},
                      {"units", units},
                      {"banners", banners},
                      {"answers", answers}};
}

// Any other word throws, so a typing mistake in a script surfaces as an error and is not taken as
// off.
bool OnOff(const std::string& word) {
  if (word == "on" || word == "1") return true;
  if (word == "off" || word == "0") return false;
  throw engine::AutomationError("expected on or off, not \"" + word + "\"");
}

}  // namespace

void RegisterAdsAutomation() {
  engine::Automation::Register("ads", [](const std::vector<std::string>& args) -> engine::json {
    const char* usage =
        "usage: ads | ads request video|interstitial | ads finish|skip|fail | "
        "ads fill primary|mediation on|off | ads latency MS";
    // The hub is looked up on every call, so the command can be registered before the hub exists.
    ZephUtilsAds* hub = ZephUtilsAds::Instance();
    if (!hub) throw engine::AutomationError("the ad hub is not running yet");
    if (args.empty()) return Report(*hub);
    const std::string& sub = args[0];
    // The reply carries the hub's last request under the same key that the answers in Report use,
    // so a script can pair the two.
    if (sub == "request") {
      if (args.size() != 2) throw engine::AutomationError(usage);
      // Exactly as a window asks: through the bus, with a callback.
      if (args[1] == "video")
        Msg::ShowVideo([](bool) {});
      else if (args[1] == "interstitial")
        Msg::ShowInterstitial([](bool) {});
      else
        throw engine::AutomationError(usage);
      // Answers given at once stay for the next `ads`.
      return engine::json{{"request", hub->LastRequest()}};
    }
    if (sub == "finish" || sub == "skip" || sub == "fail") {
      if (args.size() != 1) throw engine::AutomationError(usage);
      HouseAdWnd* ad = hub->Screens().Current();
      if (!ad) {
        // With no ad up, finish and skip have nothing to act on and are errors. A fail instead
        // arms both networks, so the script need not know which of them will be asked to show
        // next.
        if (sub != "fail") throw engine::AutomationError("no full-screen ad is on screen");
        hub->Primary().FailNextShow();
        hub->Mediation().FailNextShow();
        return engine::json{{"failNext", true}};
      }
      // The kind is copied out first, since ending the ad may change what the window holds.
      const std::string kind = sdk::AdKindName(ad->Kind());
      if (sub == "finish")
        ad->Finish();
      else if (sub == "skip")
        ad->Skip();
      else
        ad->Fail();
      return engine::json{{"ended", kind}};
    }
    if (sub == "fill") {
      if (args.size() != 3 || (args[1] != "primary" && args[1] != "mediation")) throw engine::AutomationError(usage);
      // The inner fill is a container, and its fill() writes the same value to every element, so
      // the switch covers the whole network. OnOff throws before that call is made, so a bad word
      // leaves the setting unchanged.
      sdk::StandInConfig::Get().Of(args[1]).fill.fill(OnOff(args[2]));
      return engine::json{{"network", args[1]}, {"fill", OnOff(args[2])}};
    }
    if (sub == "latency") {
      if (args.size() != 2) throw engine::AutomationError(usage);
      const int ms = static_cast<int>(engine::Automation::ParseInt(args[1], "latency"));
      if (ms < 0 || ms > 600000) throw engine::AutomationError("latency must be 0..600000 ms");
      // Equal bounds remove the spread, so both networks take exactly the given time. The bounds
      // are in seconds: 1500 ms is stored as 1.5, and 0 leaves no delay.
      for (auto* b : {&sdk::StandInConfig::Get().primary, &sdk::StandInConfig::Get().mediation})
        b->latencyMin = b->latencyMax = ms / 1000.0;
      return engine::json{{"latency", ms}};
    }
    // Reached only by a first word that matched none of the branches above.
    throw engine::AutomationError(usage);
  });
}
