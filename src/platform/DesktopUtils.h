#pragma once

#include <optional>
#include <string>

#include "platform/ISDKUtils.h"

// The bridge on a desktop: there is no phone plug-in, so the two late answers
// are made here and sent to "main" the way the plug-in would send them. The
// inset comes from --inset N (as "0|0|N") after a short delay; the version is
// the system's major version number.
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
    };
    static Config& Settings();

    // The system's major version as a decimal text ("6" for "Linux 6.1.0"),
    // "0" when the system names none.
    static std::string SystemVersionNumber();

    void Clipboard(const std::string& title, const std::string& text) override;
    void JumpAppStore() override;
    void Fit() override;
    void Init() override;
    std::string GetCountryCode() override;
    std::string RequestSign() override;
    void GetOSVersion() override;
    void SetVibrator(std::int64_t milliseconds, int amplitude) override;
    void SetApplicationBrightnessTo(float value) override;
    void SetBadger(int num) override;
    void SetAbOpen(bool open) override;
    std::string GetDeviceID() override;
    void ShowOpenAd() override;
    void ReLoadOpenAds() override;
    bool IsOpenAdAvailable() override;
};

// Automation: `bridge` reports whether the screen was handed over, with which
// inset, and the version the bridge holds.
void RegisterBridgeAutomation();
