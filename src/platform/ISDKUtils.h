#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

// The one bridge to what the phone offers beyond the engine: the screen's top
// inset, the system version, identifiers, the store page, the clipboard,
// vibration, brightness, the launcher badge and the app-open ad. It lives on
// "main"; its two late answers arrive there as engine messages
// ("GetFitHeight", "ResultOsVersion").
class ISDKUtils : public engine::Behaviour {
 public:
  ISDKUtils();
  ~ISDKUtils() override;

  // The plug-in answers several values as one text, fields between '|'
  // (empty fields kept: "|key|channel" is three).
  static std::vector<std::string> SplitBar(const std::string& text);

  // The screen size has been handed to the root behaviour.
  bool isInitScreen = false;
  // The system's version as the plug-in reported it; -1 until it answers.
  int _VersionNum = -1;

  virtual void Clipboard(const std::string& title, const std::string& text) = 0;
  virtual void JumpAppStore() = 0;
  // Ask for the top inset; the answer arrives later as "GetFitHeight".
  virtual void Fit() = 0;
  virtual void Init() = 0;
  virtual std::string GetCountryCode() = 0;
  // Fields separated by "|": 1 the analytics key, 2 the channel.
  virtual std::string RequestSign() = 0;
  // Ask for the system version; the answer arrives later as "ResultOsVersion".
  virtual void GetOSVersion() = 0;
  virtual void ResultOsVersion(const std::string& text);
  virtual void SetVibrator(std::int64_t milliseconds, int amplitude) = 0;
  virtual void SetApplicationBrightnessTo(float value) = 0;
  virtual void SetBadger(int num) = 0;
  virtual void SetAbOpen(bool open) = 0;
  // Three device identifiers separated by "|", best first.
  virtual std::string GetDeviceID() = 0;
  virtual void ShowOpenAd() = 0;
  virtual void ReLoadOpenAds() = 0;
  virtual bool IsOpenAdAvailable() = 0;

  // The inset answer "a|b|inset" (pixels in the third field).
  void GetFitHeight(const std::string& text);
  // The first call fixes the inset for the run and sends "GameMain" to
  // "main"; later calls change nothing.
  void InitScreen(int fit);
  // The inset InitScreen fixed; -1 before it ran.
  int ScreenInset() const { return screenInset_; }

  void OnMessage(const std::string& method, const std::string& arg) override;

  // Start-up steps that must not outlive the bridge hold this.
  std::weak_ptr<bool> AliveToken() const { return alive_; }

  // A whole decimal int, as the plug-in writes one: optional blanks around,
  // an optional sign, digits only, within range. Anything else: nullopt.
  static std::optional<int> ParseDecimal(std::string_view text);

 private:
  std::shared_ptr<bool> alive_;
  int screenInset_ = -1;
};
