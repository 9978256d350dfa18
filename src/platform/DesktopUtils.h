#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ISDKUtils.h"

namespace gui {
class Graph;
}

// The bridge on a desktop. There is no phone plug-in, so every operation is
// given its desktop meaning: the two late answers are made here and sent to
// "main" the way the plug-in would send them (the inset from --inset N as
// "0|0|N" after a short delay, the version as the system's major version);
// the clipboard is SDL's; the store page opens in the browser; brightness dims
// the window with an overlay; vibration and the launcher badge, which a
// desktop lacks, are recorded; the app-open ad is the stand-in network's.
class DesktopUtils final : public ISDKUtils {
 public:
  struct Config {
    // Pixels of top inset to report; unset = --inset.
    std::optional<int> inset;
    // Seconds until the inset answer arrives. Past SDKUtils::kFitTimeout
    // it comes too late and the screen starts without an inset. The
    // environment variable SPIDER_INSET_DELAY sets it for a whole run.
    double fitAnswerDelay = 0.02;
    // The version answer's text; unset = the system's version.
    std::optional<std::string> osVersionAnswer;
    // Lowest version at which the badge is sent. A phone's launcher badge
    // needs API level 24; a desktop has no such floor, so any answer will
    // do (a version still unknown still holds the badge back).
    int badgeMinVersion = 0;
  };
  static Config& Settings();

  // What the bridge was asked, for automation and tests.
  struct Record {
    std::string clipboardTitle;
    std::string clipboard;  // the last text copied
    int badge = 0;          // the badge number last sent (0: none)
    int badgeSends = 0;     // how many times one was sent
    float brightness = -1;  // -1: the system's brightness
    int vibrations = 0;
    std::int64_t lastVibrationMs = 0;
    int storePage = 0;      // store-page openings
    int openScreenNum = 0;  // the launch count after the last SetAbOpen
    bool adOpen = false;    // what the app-open ad was last told
    int openAdShows = 0;
    int openAdReloads = 0;
  };
  const Record& Recorded() const { return record_; }
  // The last badge number asked for (sent or held back).
  int _RedNum = 0;

  // The system's major version as a decimal text ("6" for "Linux 6.1.0"),
  // "0" when the system names none.
  static std::string SystemVersionNumber();
  // The two-letter country of a locale name ("zh-CN", "en_US.UTF-8" ->
  // "CN", "US"); empty when it names none.
  static std::string CountryOfLocale(const std::string& locale);

  DesktopUtils();
  ~DesktopUtils() override;

  void Clipboard(const std::string& title, const std::string& text) override;
  void JumpAppStore() override;
  void Fit() override;
  void Init() override;
  std::string GetCountryCode() override;
  std::string RequestSign() override;
  void GetOSVersion() override;
  void ResultOsVersion(const std::string& text) override;
  void SetVibrator(std::int64_t milliseconds, int amplitude) override;
  void SetApplicationBrightnessTo(float value) override;
  void SetBadger(int num) override;
  void SetAbOpen(bool open) override;
  std::string GetDeviceID() override;
  void ShowOpenAd() override;
  void ReLoadOpenAds() override;
  bool IsOpenAdAvailable() override;

 private:
  void SendBadge();
  Record record_;
  // The badge number the launcher shows (what was last sent).
  int sentBadge_ = 0;
  std::shared_ptr<gui::Graph> dim_;
};

// Automation: `bridge` reports whether the screen was handed over, with which
// inset, the version the bridge holds, and what it was asked since start.
void RegisterBridgeAutomation();
