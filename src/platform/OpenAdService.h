#pragma once

#include <functional>

// Where the desktop bridge's app-open ad comes from. On a phone the plug-in
// owns it; here the ad hub installs the stand-in network's app-open unit.
// Until one is installed no ad is ever available and show and reload do
// nothing.
struct OpenAdService {
  struct Hooks {
    std::function<void()> show;
    std::function<void()> reload;
    std::function<bool()> available;
    // The launch count allows app-open ads (from the fourth launch).
    std::function<void(bool)> enable;
  };
  static void Install(Hooks hooks);
  static void Uninstall();

  static void Show();
  static void Reload();
  static bool IsAvailable();
  static void SetEnabled(bool enabled);
  // What SetAbOpen last allowed (kept for a unit installed later).
  static bool Enabled();
};
