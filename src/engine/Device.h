#pragma once
// Facts about the device and the application, and the system browser.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct Device {
  // --lang, else the system's preferred locale: "zh-CN", "en", ...
  static std::string SystemLanguage();
  static std::string Model();
  static std::string OSVersion();
  // A random id made once per data directory (never a hardware id).
  static std::string UniqueId();
  static std::string AppVersion();
  // http(s) addresses only. Headless runs record instead of opening.
  static void OpenURL(const std::string& url);
  static std::vector<std::string> TakeOpenedURLs();

  // Host start-up: --lang (empty = the system's), where the id is kept, and
  // whether addresses are only recorded (headless).
  static void Configure(const std::string& lang, const std::filesystem::path& dataDir, bool recordOnly);
};

}  // namespace engine
