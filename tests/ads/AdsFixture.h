#pragma once
// The ad hub on a scene object "main", driven frame by frame on the virtual
// clock, with the stand-in networks answering at fixed latencies and a
// presenter that plays the player's part on command.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ads/AdsCtrl.h"
#include "ads/ZephUtilsAds.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "platform/AccountSettings.h"
#include "platform/OpenAdService.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdsClock.h"
#include "sdk/ads/StandInConfig.h"

namespace adstest {

// Shows nothing; remembers what it was asked to show so the test can answer
// for the player (or stay silent, like a network that says nothing).
class FakePresenter final : public sdk::AdPresenter {
 public:
  struct Shown {
    sdk::AdNetwork* network;
    int handle;
    sdk::AdKind kind;
  };
  bool accept = true;
  bool silent = false;  // no Opened / Impression
  std::vector<Shown> shown;
  std::vector<std::pair<sdk::AdNetwork*, int>> banners;

  bool PresentFullScreen(sdk::AdNetwork& network, int handle, sdk::AdKind kind) override {
    if (!accept) return false;
    shown.push_back({&network, handle, kind});
    if (!silent) {
      network.Report(handle, sdk::AdEvent::Opened);
      network.Report(handle, sdk::AdEvent::Impression);
    }
    return true;
  }
  void ShowBanner(sdk::AdNetwork& network, int handle, const sdk::BannerPlacement&) override {
    banners.emplace_back(&network, handle);
  }
  void HideBanner(sdk::AdNetwork& network, int handle) override {
    std::erase(banners, std::make_pair(&network, handle));
  }
  // The player's side of the last full-screen ad.
  void Report(sdk::AdEvent event) {
    ASSERT_FALSE(shown.empty());
    shown.back().network->Report(shown.back().handle, event);
  }
};

class AdsTest : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Scene::Clear();
    engine::Scheduler::Clear();
    engine::Time::Reset();
    sdk::AdsClock::SetMode(sdk::AdsClock::Mode::Virtual);
    AccountSettings::Reload();
    Config() = sdk::StandInConfig{};
    // Fixed latencies, so each load lands on a known frame.
    for (auto* b : {&Config().primary, &Config().mediation}) b->latencyMin = b->latencyMax = 1.0;
    Config().consentSeconds = 0.5;
    hub_ = nullptr;
    presenter_ = FakePresenter{};
    main_ = engine::Scene::Create("main");
  }
  void TearDown() override {
    engine::Scene::Clear();
    engine::Scheduler::Clear();
    engine::Time::Reset();
    sdk::SetPresenter(nullptr);
    sdk::AdsClock::SetMode(sdk::AdsClock::Mode::Auto);
    sdk::StandInConfig::Reload();
    AdsCtrl::_OnlineShowVideoNum = 0;
    engine::Log::SetEcho(true);
  }

  static sdk::StandInConfig& Config() { return sdk::StandInConfig::Get(); }

  // The hub with the fake presenter in place of the toolkit's.
  ZephUtilsAds& Hub() {
    if (!hub_) {
      hub_ = main_->AddComponent<ZephUtilsAds>();
      sdk::SetPresenter(&presenter_);
    }
    return *hub_;
  }

  // The host's frame: clock, behaviours, scheduler.
  static void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      engine::Time::Advance(dt);
      engine::Scene::Update();
      engine::Scheduler::RunDue();
    }
  }
  static void RunFor(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Linked with every unit loaded (the networks fill at 1 s).
  ZephUtilsAds& LinkedAndLoaded() {
    ZephUtilsAds& hub = Hub();
    RunFor(4);
    EXPECT_TRUE(hub.isLinkAdsed);
    return hub;
  }

  // A request's answers: how many calls and the last value.
  struct Answers {
    int calls = 0;
    std::optional<bool> value;
    MsgBoolCallback Callback() {
      return [this](bool yes) {
        ++calls;
        value = yes;
      };
    }
  };

  engine::GameObject* main_ = nullptr;
  ZephUtilsAds* hub_ = nullptr;
  FakePresenter presenter_;
};

}  // namespace adstest
