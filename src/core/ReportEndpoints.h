#pragma once

#include <string>

// Where the usage record and the error reports go. The hosts are account
// settings ("logHosts" of cfg/account.json) and none is set there: until one
// is, both addresses are empty and nothing leaves the machine.
// SPIDER_USAGE_URL and SPIDER_ERROR_URL (whole http(s) addresses without the
// query) override them for a run.
struct ReportEndpoints {
  static constexpr const char* kUsagePath = "/index.php/api/index/index2";
  static constexpr const char* kErrorPath = "/php/public/";

  // Empty when there is nowhere to send to.
  static std::string UsageUrl();
  static std::string ErrorUrl();

  // A query value percent-encoded as a URL query component: every byte but
  // A-Z a-z 0-9 - . _ ~ becomes %XX.
  static std::string Encode(const std::string& value);
  // "url?key=value&..." with every value encoded.
  static std::string WithQuery(const std::string& url, const std::string& key, const std::string& value);
};
