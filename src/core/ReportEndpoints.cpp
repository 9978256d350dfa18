/*
 * Works out where reports are sent and builds their query strings. Resolve prefers the environment
 * variable, then the configured host with a fixed path, and an empty result means there is nowhere
 * to send.
 */
#include "core/ReportEndpoints.h"

#include <cstdlib>

#include "engine/Log.h"
#include "platform/AccountSettings.h"

namespace {

bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

std::string Resolve(const char* variable, const std::string& host, const char* path) {
  if (const char* v = std::getenv(variable); v && *v) {
    // A malformed variable does not fall back to the host; it switches sending off for that
    // address.
    if (IsWebAddress(v)) return v;
    engine::Log::Warning(std::string(variable) + " must be an http or https address, not \"" + v +
                         "\"; nothing is sent");
    return "";
  }
  if (host.empty()) return "";
  if (!IsWebAddress(host)) {
    engine::Log::Warning("account settings: the log host \"" + host +
                         "\" is no http or https address; nothing is sent");
    return "";
  }
  // The paths begin with a slash, so trailing slashes go first: a host ending in two slashes still
  // joins with one.
  std::string base = host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path;
}

}  // namespace

std::string ReportEndpoints::UsageUrl() {
  return Resolve("SPIDER_USAGE_URL", AccountSettings::Get().usageLogHost, kUsagePath);
}
std::string ReportEndpoints::ErrorUrl() {
  return Resolve("SPIDER_ERROR_URL", AccountSettings::Get().errorLogHost, kErrorPath);
}

std::string ReportEndpoints::Encode(const std::string& value) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  // The unsigned type keeps bytes from 128 up from turning into negative table indexes.
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High four bits first: a space, 0x20, gives %20.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string ReportEndpoints::WithQuery(const std::string& url, const std::string& key, const std::string& value) {
  // The first pair gets a question mark, later ones an ampersand; the key is added as it stands.
  const char sep = url.find('?') == std::string::npos ? '?' : '&';
  return url + sep + key + "=" + Encode(value);
}
