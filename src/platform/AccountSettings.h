#pragma once

#include <string>
#include <vector>

// The accounts' identifiers and addresses, read once from cfg/account.json
// (placeholders in the source tree; a release replaces the file). A missing
// or damaged file, or a field of the wrong type, logs one warning and keeps
// the built-in placeholder, so the game runs with ads and services that
// simply never link to a real account.
struct AccountSettings {
  struct AdUnits {
    std::vector<std::string> top, bottom, large, video1, video2, interstitial, mediationBanner;
  };

  std::string publisherId;
  std::string applicationId;
  std::string mediationKey;
  AdUnits units;
  std::string privacyUrl;
  std::string storePageUrl;
  std::string analyticsKey;
  std::string analyticsChannel;
  // The makers' log servers ("scheme://host[:port]"); the report paths are
  // added to them. Empty: that report is not sent.
  std::string usageLogHost;
  std::string errorLogHost;

  // The settings of this run (read on first use).
  static const AccountSettings& Get();
  // Parse a settings text over the built-in placeholders; problems go to
  // the log. Tests feed their own text.
  static AccountSettings Parse(const std::string& text);
  // Read the file again on the next Get (tests).
  static void Reload();
};
