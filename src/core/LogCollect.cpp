/*
 * Turns logged errors and exceptions into reports and sends them. Start subscribes Handle to the
 * engine's log; Handle drops repeats and lesser levels, builds the text, applies the rate limit,
 * cuts the report and passes it to Sender, whose default adds it to the endpoint's URL. The filter
 * state is static, so it outlives the component until Reset clears it.
 */
#include "core/LogCollect.h"

#include <deque>

#include "core/DownloadJson.h"
#include "core/ReportEndpoints.h"
#include "engine/Device.h"
#include "engine/Time.h"

bool LogCollect::mIsCollcetLog = false;
bool LogCollect::mIsShowStackTrace = false;
std::string LogCollect::lastLogString;
std::string LogCollect::lastLogStackTrace;
int LogCollect::lastLogType = -1;
std::string LogCollect::tempLog;

namespace {

// Send times of the last minute, oldest first.
std::deque<double>& Sent() {
  static std::deque<double> sent;
  return sent;
}
int gDropped = 0;

void SendToEndpoint(const std::string& report) {
  const std::string url = ReportEndpoints::ErrorUrl();
  if (url.empty()) return;
  const std::string full = ReportEndpoints::WithQuery(ReportEndpoints::WithQuery(url, "log", report), "apkName",
                                                      "Tessel/" + engine::Device::AppVersion());
  DownloadJson::DownJson(full, nullptr, "");
}

bool Skipped(const std::string& text) {
  return text.find("EGL_BAD_ALLOC") != std::string::npos || text.find("EGL_BAD_NATIVE_WINDOW") != std::string::npos;
}

}  // namespace

std::function<void(const std::string&)> LogCollect::Sender = SendToEndpoint;

LogCollect::~LogCollect() {
  // The id is still -1 if Start never ran, and then there is nothing to unsubscribe.
  if (subscription_ >= 0) engine::Log::Unsubscribe(subscription_);
}

void LogCollect::Start() {
  mIsCollcetLog = true;
  mIsShowStackTrace = true;
  subscription_ = engine::Log::Subscribe([](engine::LogLevel level, const std::string& text, const std::string& stack) {
    Handle(level, text, stack, engine::Time::SinceStart());
  });
}

void LogCollect::Reset() {
  mIsCollcetLog = false;
  mIsShowStackTrace = false;
  lastLogString.clear();
  lastLogStackTrace.clear();
  lastLogType = -1;
  tempLog.clear();
  Sent().clear();
  gDropped = 0;
}

std::string LogCollect::Cut(const std::string& report, std::size_t limit) {
  if (report.size() <= limit) return report;
  // With a limit of 4, "abc" followed by a two-byte character has a continuation byte at index 4,
  // so the cut moves back to 3 and leaves "abc".
  std::size_t end = limit;
  // Back off continuation bytes (10xxxxxx) so the cut falls between
  // characters.
  while (end > 0 && (static_cast<unsigned char>(report[end]) & 0xC0) == 0x80) --end;
  return report.substr(0, end);
}

std::string LogCollect::Handle(engine::LogLevel level, const std::string& text, const std::string& stack, double now) {
  if (!mIsCollcetLog) return {};
  if (text.empty() && stack.empty()) return {};
  // Tested before the line is remembered, so the reporter's own line does not break up a run of
  // repeats.
  if (text.rfind(kOwnPrefix, 0) == 0) return {};
  const int type = static_cast<int>(level);
  if (text == lastLogString && stack == lastLogStackTrace && type == lastLogType) return {};
  // Remembered at every level: an ordinary line between two equal errors makes the second count as
  // new.
  lastLogString = text;
  lastLogStackTrace = stack;
  lastLogType = type;

  const std::string shownStack = mIsShowStackTrace ? stack : std::string();
  tempLog.clear();
  if (level == engine::LogLevel::Exception) {
    if (Skipped(text)) return {};
    const std::string device = "deviceName: Desktop\ndeviceModel: " + engine::Device::Model() +
                               "\noperatingSystem:" + engine::Device::OSVersion() + "\ngraphicsDeviceName: SDL2\n";
    tempLog = "device: " + device + "\nException: " + text + "\nstack trace: " + shownStack;
  } else if (level == engine::LogLevel::Error) {
    if (Skipped(text)) return {};
    tempLog = "Error: " + text + "\nstack trace: " + shownStack;
  } else {
    return {};
  }

  // A sliding window: after ten reports at seconds 0 to 9, one at 59 is refused, while one at 60
  // pushes out the first and is sent. Refused reports take no place in it.
  auto& sent = Sent();
  while (!sent.empty() && now - sent.front() >= 60.0) sent.pop_front();
  if (static_cast<int>(sent.size()) >= kPerMinute) {
    // Only the first refusal since the last report sent writes a line.
    if (gDropped++ == 0)
      engine::Log::Debug(std::string(kOwnPrefix) + " more than 10 errors this minute; the rest are not sent");
    return {};
  }
  gDropped = 0;
  sent.push_back(now);
  std::string report = Cut(tempLog, kMaxReport);
  if (Sender) Sender(report);
  return report;
}

void StartErrorReporter() { engine::Scene::Create("LogCollect")->AddComponent<LogCollect>(); }
