#include "platform/DesktopUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/App.h"
#include "engine/Automation.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "platform/SDKUtils.h"

namespace {

void NotYet(const char* operation) {
    engine::Log::Debug(std::string("SDKUtils: ") + operation + " does nothing on the desktop yet");
}

DesktopUtils::Config FromEnvironment() {
    DesktopUtils::Config config;
    if (const char* text = std::getenv("SPIDER_INSET_DELAY")) {
        char* end = nullptr;
        const double seconds = std::strtod(text, &end);
        if (end != text && *end == '\0' && seconds >= 0 && seconds <= 60) {
            config.fitAnswerDelay = seconds;
        } else {
            engine::Log::Warning(std::string("SPIDER_INSET_DELAY must be seconds between 0 and 60, not \"") + text + "\"");
        }
    }
    return config;
}

}  // namespace

DesktopUtils::Config& DesktopUtils::Settings() {
    static Config config = FromEnvironment();
    return config;
}

std::string DesktopUtils::SystemVersionNumber() {
    const std::string os = engine::Device::OSVersion();  // e.g. "Linux 6.1.0-18-amd64"
    auto digit = std::find_if(os.begin(), os.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    std::string number;
    for (auto it = digit; it != os.end() && std::isdigit(static_cast<unsigned char>(*it)) && number.size() < 9; ++it)
        number.push_back(*it);
    return number.empty() ? "0" : number;
}

void DesktopUtils::Init() {}

void DesktopUtils::Fit() {
    const int inset = Settings().inset.value_or(engine::AppOptions().inset);
    const std::string answer = "0|0|" + std::to_string(inset);
    engine::Scheduler::After(Settings().fitAnswerDelay,
                             [answer] { engine::Scene::SendMessage("main", "GetFitHeight", answer); });
}

void DesktopUtils::GetOSVersion() {
    const std::string answer = Settings().osVersionAnswer.value_or(SystemVersionNumber());
    // The plug-in answers in a later frame, never inside the call.
    engine::Scheduler::Post([answer] { engine::Scene::SendMessage("main", "ResultOsVersion", answer); });
}

void DesktopUtils::Clipboard(const std::string&, const std::string&) { NotYet("Clipboard"); }
void DesktopUtils::JumpAppStore() { NotYet("JumpAppStore"); }
std::string DesktopUtils::GetCountryCode() {
    NotYet("GetCountryCode");
    return "";
}
std::string DesktopUtils::RequestSign() {
    NotYet("RequestSign");
    return "";
}
void DesktopUtils::SetVibrator(std::int64_t, int) { NotYet("SetVibrator"); }
void DesktopUtils::SetApplicationBrightnessTo(float) { NotYet("SetApplicationBrightnessTo"); }
void DesktopUtils::SetBadger(int) { NotYet("SetBadger"); }
void DesktopUtils::SetAbOpen(bool) { NotYet("SetAbOpen"); }
std::string DesktopUtils::GetDeviceID() {
    NotYet("GetDeviceID");
    return "";
}
void DesktopUtils::ShowOpenAd() { NotYet("ShowOpenAd"); }
void DesktopUtils::ReLoadOpenAds() { NotYet("ReLoadOpenAds"); }
bool DesktopUtils::IsOpenAdAvailable() {
    NotYet("IsOpenAdAvailable");
    return false;
}

void RegisterBridgeAutomation() {
    engine::Automation::Register("bridge", [](const std::vector<std::string>& args) -> engine::json {
        if (!args.empty()) throw engine::AutomationError("usage: bridge");
        const ISDKUtils* b = SDKUtils::_inst;
        if (!b) return engine::json{{"started", false}};
        return engine::json{{"started", true},
                            {"isInitScreen", b->isInitScreen},
                            {"inset", b->ScreenInset()},
                            {"versionNum", b->_VersionNum}};
    });
}
