#pragma once

#include <functional>
#include <string>

#include "core/LogUnit.h"
#include "core/MessagerBase.h"

// The daily usage record of this installation, kept under "LogMgr.Key" and
// sent at every start and every return after a longer absence
// (`ZephLogLogin`). At the first login of a new day (UTC+8) the previous
// day's record goes out unchanged before today's starts at 1.
class LogMgr final : public MessagerBase {
 public:
  static constexpr const char* kKey = "LogMgr.Key";

  void InitMgr() override;

  std::string _AppKey;
  std::string _Url;
  std::string _DeviceID;
  LogUnit _LogUnit;

  // Today as "yyyy-MM-dd" in UTC+8; tests turn the clock.
  static std::function<std::string()> Today;
  // The installation's id. Only the random install id is reported: the
  // bridge's device identifiers name the hardware and stay on the machine.
  static std::function<std::string()> DeviceId;

  // One login: count a launch and report.
  void Login();

 private:
  IMsgRst* OnLogin(IMsg* msg);
  LogUnit NewUnit(const std::string& today) const;
  void Send(const LogUnit& unit) const;
};
