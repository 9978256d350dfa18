#pragma once

#include <string>
#include <vector>

#include "platform/AccountSettings.h"

// The advertising accounts' identifiers: publisher, application, mediation
// key and one id list per placement, from the account settings file.
struct AdsData {
  static const std::string& PublisherId() { return AccountSettings::Get().publisherId; }
  static const std::string& ApplicationId() { return AccountSettings::Get().applicationId; }
  static const std::string& MediationKey() { return AccountSettings::Get().mediationKey; }
  static const AccountSettings::AdUnits& Units() { return AccountSettings::Get().units; }
};
