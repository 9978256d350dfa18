#pragma once

#include <functional>
#include <string>

// Fire-and-forget GET requests of the usage and error reports. The request
// runs on the web worker; `callback` gets the answer's text (empty on a
// network error) in a later frame. Nothing waits and nothing retries.
struct DownloadJson {
  using Callback = std::function<void(const std::string& text)>;
  static constexpr double kTimeoutSeconds = 15;
  static void DownJson(const std::string& url, Callback callback, const std::string& name);
};
