/*
 * Counts launches per day in a usage record kept in the prefs store. InitMgr reads the key and the
 * URL before its own call to Login, which needs both; later logins arrive by message. Each Login
 * with a device id loads the record, replaces it if it is damaged or from another day, adds one
 * launch, then sends and stores it.
 */
#include "core/LogMgr.h"

#include <vector>

#include "core/DownloadJson.h"
#include "core/LogUpdate.h"
#include "core/ReportEndpoints.h"
#include "core/TimeMgr.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Scene.h"
#include "platform/SDKUtils.h"

std::function<std::string()> LogMgr::Today = [] { return TimeUtils::GetToDay(); };
std::function<std::string()> LogMgr::DeviceId = [] { return engine::Device::UniqueId(); };

void LogMgr::InitMgr() {
  const std::string sign = SDKUtils::inst().RequestSign();
  if (!sign.empty()) {
    const auto fields = ISDKUtils::SplitBar(sign);
    if (fields.size() > 1) _AppKey = fields[1];
  }
  _Url = ReportEndpoints::UsageUrl();
  if (engine::GameObject* main = engine::Scene::Find("main")) main->GetAddComponent<LogUpdate>();
  Bind(MsgID::ZephLogLogin, &LogMgr::OnLogin);
  Login();
}

IMsgRst* LogMgr::OnLogin(IMsg* msg) {
  (void)msg;
  Login();
  return nullptr;
}

LogUnit LogMgr::NewUnit(const std::string& today) const {
  LogUnit u;
  u.device_id = _DeviceID;
  u.app_key = _AppKey;
  u.launches = 0;
  u.update_time = today;
  u.country = SDKUtils::inst().GetCountryCode();
  u.version = engine::Device::AppVersion();
  u.channel = 0;
  return u;
}

void LogMgr::Login() {
  _DeviceID = DeviceId ? DeviceId() : std::string();
  // Without a device id nothing is counted, sent or stored.
  if (_DeviceID.empty()) return;
  const std::string today = Today();
  auto& store = engine::PrefsStore::Get();
  // Read and written in the store directly, never through the cache: the
  // record must be the stored one at every login.
  const std::string stored = store.GetString(kKey).value_or("");
  if (stored.empty()) {
    _LogUnit = NewUnit(today);
  } else if (auto unit = LogUnit::FromJson(stored)) {
    _LogUnit = *unit;
  } else {
    engine::Log::Warning("LogMgr: the stored usage record is damaged; a fresh one replaces it");
    _LogUnit = NewUnit(today);
  }
  // A record from yesterday with 7 launches is sent once more as 7, then today's starts at 0 and
  // goes out as 1. Any difference counts, so a clock set back also starts a new record.
  if (_LogUnit.update_time != today) {
    Send(_LogUnit);  // the previous day's final count
    _LogUnit = NewUnit(today);
  }
  if (_LogUnit.launches < 1000000000) ++_LogUnit.launches;
  Send(_LogUnit);
  // No store at all was said once at start; only a refused write is news.
  if (store.IsOpen() && !store.WriteBatch({{kKey, _LogUnit.ToJson()}}))
    engine::Log::Warning("LogMgr: the usage record could not be stored");
}

void LogMgr::Send(const LogUnit& unit) const {
  // An empty URL stops the sending only; launches are still counted and stored.
  if (_Url.empty()) return;
  DownloadJson::DownJson(ReportEndpoints::WithQuery(_Url, "log", unit.ToString()), nullptr, "");
}
