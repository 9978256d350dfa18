/*
 * Answers questions about the machine and the installation, and hands web addresses to the system
 * browser. One function-local State, built on first use, is shared by all the calls. Configure
 * fills it and should come before the language, id and address calls, which otherwise work with
 * its defaults. The language is looked up anew at each call, while the id is cached after its
 * first use.
 */
#include "engine/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "engine/Log.h"

namespace engine {
namespace {
struct State {
  std::string lang;
  std::filesystem::path dataDir;
  // Until Configure says otherwise, addresses are only recorded and no browser opens.
  bool recordOnly = true;
  std::string id;
  std::vector<std::string> opened;
};
State& S() {
  static State s;
  return s;
}

// "zh_CN.UTF-8" -> "zh-CN"; "C" and "POSIX" mean no preference.
std::string FromPosix(std::string v) {
  v = v.substr(0, v.find_first_of(".@:"));
  if (v.empty() || v == "C" || v == "POSIX") return {};
  for (auto& c : v)
    if (c == '_') c = '-';
  return v;
}

std::string RandomHex(int bytes) {
  std::random_device rd;
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    const unsigned v = rd() & 0xff;
    // High half first, so 0xa7 gives "a7" and the result has two characters per byte.
    out += digits[v >> 4];
    out += digits[v & 15];
  }
  return out;
}
}  // namespace

void Device::Configure(const std::string& lang, const std::filesystem::path& dataDir, bool recordOnly) {
  S().lang = lang;
  S().dataDir = dataDir;
  S().recordOnly = recordOnly;
  // Dropping the cached id makes the next UniqueId look in the new directory.
  S().id.clear();
}

std::string Device::SystemLanguage() {
  if (!S().lang.empty()) return S().lang;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string out;
    if (locales[0].language) {
      out = locales[0].language;
      if (locales[0].country) out += std::string("-") + locales[0].country;
    }
    SDL_free(locales);
    if (!out.empty()) return out;
  }
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(var))
      if (auto l = FromPosix(v); !l.empty()) return l;
  return "en";
}

std::string Device::Model() {
  utsname u{};
  if (uname(&u) != 0) return "Desktop";
  return std::string("Desktop ") + u.machine;
}

std::string Device::OSVersion() {
  utsname u{};
  if (uname(&u) != 0) return SDL_GetPlatform();
  return std::string(u.sysname) + " " + u.release;
}

std::string Device::UniqueId() {
  if (!S().id.empty()) return S().id;
  // A random id kept in the data directory: stable for this player's
  // installation, and nothing about the machine leaves it.
  const auto file = S().dataDir.empty() ? std::filesystem::path() : S().dataDir / "device-id";
  // Never through a symbolic link planted in the data directory.
  if (!file.empty()) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      char buf[33] = {};
      // The file holds 32 digits and a newline; reading 32 bytes leaves the newline out of the
      // check below.
      const ssize_t n = ::read(fd, buf, 32);
      ::close(fd);
      const std::string id(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
      // A short or malformed file falls through, and a new id overwrites it.
      if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) return S().id = id;
    }
  }
  // 16 bytes make the 32 digits that the check above demands on the next run.
  S().id = RandomHex(16);
  if (!file.empty()) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const std::string line = S().id + "\n";
      if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        Log::Warning("device id not saved");
      ::close(fd);
    }
  }
  return S().id;
}

std::string Device::AppVersion() { return SPIDER_VERSION; }

void Device::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("open url refused: " + url);
    return;
  }
  // Recorded before the browser is tried, so the list also holds addresses that were opened or
  // failed to open.
  S().opened.push_back(url);
  if (S().recordOnly) return;
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("open url failed: ") + SDL_GetError());
}

std::vector<std::string> Device::TakeOpenedURLs() {
  std::vector<std::string> out;
  // The swap empties the shared list, so each recorded address is handed out once.
  out.swap(S().opened);
  return out;
}

}  // namespace engine
