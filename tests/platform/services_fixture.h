#pragma once
// Shared pieces of the platform-service tests: a bridge that records what the
// game asks of the phone, and a fixture with a bus and a fresh store.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../common/TestDir.h"
#include "core/MessageCenter.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Scheduler.h"
#include "engine/Web.h"
#include "platform/ISDKUtils.h"
#include "platform/SDKUtils.h"
#include "sdk/analytics/Analytics.h"

namespace servicestest {

class RecordingBridge final : public ISDKUtils {
 public:
  std::vector<std::pair<long long, int>> vibrations;
  std::vector<float> brightness;
  std::vector<std::pair<std::string, std::string>> clipboard;
  int storeJumps = 0;
  std::string sign;
  std::string country = "CN";

  void Clipboard(const std::string& title, const std::string& text) override { clipboard.emplace_back(title, text); }
  void JumpAppStore() override { ++storeJumps; }
  void Fit() override {}
  void Init() override {}
  std::string GetCountryCode() override { return country; }
  std::string RequestSign() override { return sign; }
  void GetOSVersion() override {}
  void SetVibrator(std::int64_t ms, int amplitude) override { vibrations.emplace_back(ms, amplitude); }
  void SetApplicationBrightnessTo(float value) override { brightness.push_back(value); }
  void SetBadger(int) override {}
  void SetAbOpen(bool) override {}
  // The word "hardware" is a marker: the usage test searches the sent requests for it to show that
  // these ids are not passed on.
  std::string GetDeviceID() override { return "hardware-imei|hardware-serial|x"; }
  void ShowOpenAd() override {}
  void ReLoadOpenAds() override {}
  bool IsOpenAdAvailable() override { return false; }
};

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir = gametest::FreshTestDir("services");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir / "prefs.db"));
    // The preference cache is static. Values cached from an earlier test's store would otherwise
    // hide the empty one just opened.
    PlayerPrefsMgr::ClearCache();
    sdk::Analytics::Reset();
    sdk::Analytics::SetFile(dir / "analytics.jsonl");
    bus = std::make_unique<MessageCenter>();
    SDKUtils::_inst = &bridge;
  }
  void TearDown() override {
    // _inst points at a member of this fixture, so it must be cleared before the fixture is
    // destroyed.
    SDKUtils::_inst = nullptr;
    engine::Web::Shutdown();
    // Runs what the shutdown left in the scheduler while the bus is still there, so that late
    // completions do not run in a later test.
    engine::Scheduler::RunDue();
    bus.reset();
    sdk::Analytics::Reset();
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir);
  }
  // Runs the scheduler until the web completions of n requests ran (or 10 s).
  void PumpWeb() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::Web::Pending() > 0 && std::chrono::steady_clock::now() < until) {
      engine::Scheduler::RunDue();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more pass picks up work that became due after the last pass of the loop, including when
    // nothing was pending from the start.
    engine::Scheduler::RunDue();
  }

  std::filesystem::path dir;
  std::unique_ptr<MessageCenter> bus;
  RecordingBridge bridge;
};

}  // namespace servicestest
