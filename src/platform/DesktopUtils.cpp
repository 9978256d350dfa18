/*
 * Gives each bridge operation a desktop effect, a note in record_, or both; the `bridge` command
 * reads the notes back. Fit and GetOSVersion return at once and leave their answers to the
 * scheduler, which sends them as scene messages. The badge depends on that order: a number set
 * before the version is known waits in _RedNum until ResultOsVersion sends it.
 */
#include "platform/DesktopUtils.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "data/MText.h"
#include "engine/App.h"
#include "engine/Automation.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "gui/Graph.h"
#include "gui/Root.h"
#include "platform/AccountSettings.h"
#include "platform/OpenAdService.h"
#include "platform/SDKUtils.h"

namespace {

DesktopUtils::Config FromEnvironment() {
  DesktopUtils::Config config;
  if (const char* text = std::getenv("SPIDER_INSET_DELAY")) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    // The whole text has to be a number: "abc" moves `end` nowhere, "2s" leaves a rest, and NaN
    // fails both comparisons.
    if (end != text && *end == '\0' && seconds >= 0 && seconds <= 60) {
      config.fitAnswerDelay = seconds;
    } else {
      engine::Log::Warning(std::string("SPIDER_INSET_DELAY must be seconds between 0 and 60, not \"") + text + "\"");
    }
  }
  return config;
}

// Above every window, toast and full-screen ad: dimming covers the whole screen.
constexpr int kDimSortingOrder = 1 << 30;

}  // namespace

DesktopUtils::Config& DesktopUtils::Settings() {
  // The environment is read at the first call only; later changes made through the returned
  // reference last for the run.
  static Config config = FromEnvironment();
  return config;
}

DesktopUtils::DesktopUtils() = default;

DesktopUtils::~DesktopUtils() {
  // At shutdown the root may be gone or the overlay already disposed, so it is detached only while
  // both still exist.
  if (dim_ && !dim_->IsDisposed() && gui::Root::Initialized()) gui::Root::Get().RemoveChild(dim_.get());
}

std::string DesktopUtils::SystemVersionNumber() {
  const std::string os = engine::Device::OSVersion();  // e.g. "Linux 6.1.0-18-amd64"
  auto digit = std::find_if(os.begin(), os.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  std::string number;
  // Stops at the first non-digit, so "Linux 6.1.0" gives "6". The cap of nine digits keeps the
  // number within a 32-bit int.
  for (auto it = digit; it != os.end() && std::isdigit(static_cast<unsigned char>(*it)) && number.size() < 9; ++it)
    number.push_back(*it);
  return number.empty() ? "0" : number;
}

std::string DesktopUtils::CountryOfLocale(const std::string& locale) {
  // language[_-]COUNTRY[.charset][@modifier]; a script part ("zh-Hans-CN")
  // is skipped: the country is the two-letter part.
  std::string part;
  auto flush = [&part]() -> std::string {
    std::string p;
    p.swap(part);
    return p;
  };
  bool first = true;
  // Runs one step past the end, where the '\0' closes the last part. In "zh-Hans-CN", "zh" is
  // skipped as the first part, "Hans" is too long, and "CN" is returned on that extra step.
  for (std::size_t i = 0; i <= locale.size(); ++i) {
    const char c = i < locale.size() ? locale[i] : '\0';
    if (c == '-' || c == '_' || c == '.' || c == '@' || c == '\0') {
      const std::string p = flush();
      if (!first && p.size() == 2 && std::isalpha(static_cast<unsigned char>(p[0])) &&
          std::isalpha(static_cast<unsigned char>(p[1]))) {
        std::string out = p;
        for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return out;
      }
      first = false;
      // Past a dot or an at sign come the charset and modifier, where two letters would not mean a
      // country.
      if (c == '.' || c == '@' || c == '\0') break;
    } else {
      part.push_back(c);
    }
  }
  return "";
}

void DesktopUtils::Init() {}

void DesktopUtils::Fit() {
  // The inset is settled now and copied into the answer, so changing the setting during the delay
  // does not alter it. An inset of 40 sends "0|0|40".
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

void DesktopUtils::ResultOsVersion(const std::string& text) {
  // Has to come first, because SendBadge decides by the version held.
  ISDKUtils::ResultOsVersion(text);
  // A badge asked for while the version was unknown was only remembered;
  // now that the version allows it the launcher gets it.
  if (_RedNum != sentBadge_) SendBadge();
}

void DesktopUtils::Clipboard(const std::string& title, const std::string& text) {
  record_.clipboardTitle = title;
  record_.clipboard = text;
  // Without SDL video there is no clipboard to fill, and the text is only recorded.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) != 0)
    engine::Log::Warning(std::string("SDKUtils: the clipboard refused the text: ") + SDL_GetError());
}

void DesktopUtils::JumpAppStore() {
  const std::string& url = AccountSettings::Get().storePageUrl;
  if (url.empty()) {
    engine::Log::Warning("SDKUtils: no store-page address in the account settings");
    return;
  }
  ++record_.storePage;
  engine::Device::OpenURL(url);
}

std::string DesktopUtils::GetCountryCode() {
  std::string country = CountryOfLocale(engine::Device::SystemLanguage());
  if (country.empty()) {
    // The first variable that is set and not empty decides, even if it names no country: LC_ALL=C
    // hides LANG=en_US and the result is empty.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      if (const char* v = std::getenv(var); v && *v) {
        country = CountryOfLocale(v);
        break;
      }
    }
  }
  return country;
}

std::string DesktopUtils::RequestSign() {
  // Field 0 is the plug-in's own; the game reads fields 1 and 2.
  const AccountSettings& account = AccountSettings::Get();
  return "|" + account.analyticsKey + "|" + account.analyticsChannel;
}

void DesktopUtils::SetVibrator(std::int64_t milliseconds, int amplitude) {
  (void)amplitude;
  ++record_.vibrations;
  record_.lastVibrationMs = milliseconds;
}

void DesktopUtils::SetApplicationBrightnessTo(float value) {
  // 0..1 overrides the screen's brightness for this window; anything else
  // (-1 above all) gives it back to the system.
  const bool overridden = value >= 0 && value <= 1;
  record_.brightness = overridden ? value : -1;
  if (!gui::Root::Initialized()) return;
  // At full brightness the overlay would be wholly transparent, so it is hidden, though the record
  // still shows 1 as an override.
  if (!overridden || value >= 1) {
    if (dim_) dim_->SetVisible(false);
    gui::Root::MarkDirty();
    return;
  }
  gui::Root& root = gui::Root::Get();
  // One overlay is reused between calls and rebuilt only if it was disposed or no longer hangs
  // under the root.
  if (!dim_ || dim_->IsDisposed() || dim_->Parent() != &root) {
    dim_ = std::make_shared<gui::Graph>();
    dim_->SetName("_Brightness");
    // Touches must pass through to the game beneath, or the dimmed screen would swallow them.
    dim_->SetTouchable(false);
    dim_->SetSize(root.Width(), root.Height());
    dim_->DrawRect(root.Width(), root.Height(), 0, gui::Color{0, 0, 0, 0}, gui::Color{0, 0, 0, 255});
    root.AddChild(dim_);
    // Keeps the whole window covered when the root is resized later.
    dim_->AddRelation(&root, gui::RelationType::Size);
    dim_->SetSortingOrder(kDimSortingOrder);
  }
  // The black layer's opacity is the missing brightness: 0.01 gives an alpha of 0.99.
  dim_->SetAlpha(1.0f - value);
  dim_->SetVisible(true);
  gui::Root::MarkDirty();
}

void DesktopUtils::SetBadger(int num) {
  if (num == _RedNum) return;
  // Stored before sending, since SendBadge reads it and may hold it back. Repeating the same
  // number does nothing.
  _RedNum = num;
  SendBadge();
}

void DesktopUtils::SendBadge() {
  // A negative version means not known yet. The separate test holds the badge back even if the
  // minimum is set below zero.
  if (_VersionNum < 0 || _VersionNum < Settings().badgeMinVersion) return;
  // The texts a launcher notification would carry; the desktop has no
  // badge, so the number is recorded.
  const std::string title = MTextFormatted("{0}惊喜{1}", {"👉👉", "💡💡"});
  const std::string text = MTextFormatted("{0}你可以领取{1}个奖励{2}", {"👉👉", std::to_string(_RedNum), "🎁🎁🎁🎁🎁🎁"});
  sentBadge_ = _RedNum;
  record_.badge = _RedNum;
  ++record_.badgeSends;
  engine::Log::Debug("SDKUtils: badge " + std::to_string(_RedNum) + " (" + title + " / " + text + ")");
}

void DesktopUtils::SetAbOpen(bool open) {
  engine::PrefsStore& store = engine::PrefsStore::Get();
  int count = static_cast<int>(store.GetInt("OpenScreenNum").value_or(0));
  if (open) {
    ++count;
    // With the store closed the raised count serves this run only, and the next launch reads the
    // old one.
    if (store.IsOpen() && !store.WriteBatch({{"OpenScreenNum", static_cast<long long>(count)}}))
      engine::Log::Warning("SDKUtils: the launch count could not be stored");
  }
  // With 2 stored, opening makes 3 and the ad stays off; with 3 stored it makes 4 and the ad goes
  // on. When `open` is false the count stays as it was and the ad is off.
  record_.openScreenNum = count;
  // The first three launches never show an app-open ad.
  record_.adOpen = open && count > 3;
  OpenAdService::SetEnabled(record_.adOpen);
}

std::string DesktopUtils::GetDeviceID() {
  // The installation's random id; a desktop offers no other identifiers,
  // and a hardware id would say too much about the machine.
  return engine::Device::UniqueId() + "||";
}

void DesktopUtils::ShowOpenAd() {
  // Counts requests, whether or not an ad then appears.
  ++record_.openAdShows;
  OpenAdService::Show();
}

void DesktopUtils::ReLoadOpenAds() {
  ++record_.openAdReloads;
  OpenAdService::Reload();
}

bool DesktopUtils::IsOpenAdAvailable() { return OpenAdService::IsAvailable(); }

void RegisterBridgeAutomation() {
  engine::Automation::Register("bridge", [](const std::vector<std::string>& args) -> engine::json {
    if (!args.empty()) throw engine::AutomationError("usage: bridge");
    const ISDKUtils* b = SDKUtils::_inst;
    if (!b) return engine::json{{"started", false}};
    engine::json out{{"started", true},
                     {"isInitScreen", b->isInitScreen},
                     {"inset", b->ScreenInset()},
                     {"versionNum", b->_VersionNum}};
    // Only this class keeps a record; another bridge reports just the common fields above.
    if (const auto* d = dynamic_cast<const DesktopUtils*>(b)) {
      const DesktopUtils::Record& r = d->Recorded();
      out["clipboard"] = r.clipboard;
      out["badge"] = r.badge;
      out["redNum"] = d->_RedNum;
      out["brightness"] = r.brightness;
      out["vibrations"] = r.vibrations;
      out["storePage"] = r.storePage;
      out["openScreenNum"] = r.openScreenNum;
      out["adOpen"] = r.adOpen;
      out["openAdShows"] = r.openAdShows;
      out["openAdReloads"] = r.openAdReloads;
    }
    return out;
  });
}
