#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"

// The error reporter: while it is in the scene, every error and exception the
// engine logs goes to the error endpoint as a GET with "log" (the report) and
// "apkName". A burst of errors must not flood the network, so at most
// kPerMinute reports leave in any minute, each cut to kMaxReport bytes before
// it is encoded; the reporter never reports its own lines.
class LogCollect final : public engine::Behaviour {
 public:
  static constexpr int kPerMinute = 10;
  static constexpr std::size_t kMaxReport = 4096;
  // Every line the reporter writes starts so; such lines are never reported.
  static constexpr const char* kOwnPrefix = "LogCollect:";

  ~LogCollect() override;
  void Start() override;

  static bool mIsCollcetLog;
  static bool mIsShowStackTrace;
  static std::string lastLogString, lastLogStackTrace;
  static int lastLogType;
  static std::string tempLog;

  // One logged line at `now` (seconds since start); answers the report
  // sent, or empty when the line was skipped or over the limit.
  static std::string Handle(engine::LogLevel level, const std::string& text, const std::string& stack, double now);
  // Where a report goes; the default sends it to the error endpoint.
  static std::function<void(const std::string& report)> Sender;
  // Back to the state before the first start (tests).
  static void Reset();
  // A report cut to `limit` bytes without splitting a UTF-8 character.
  static std::string Cut(const std::string& report, std::size_t limit);

 private:
  int subscription_ = -1;
};

// Places the error reporter in the start-up scene.
void StartErrorReporter();
