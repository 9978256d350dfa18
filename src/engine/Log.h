#pragma once
// The engine log: levelled lines to stderr, a buffer for the automation `log`
// command and subscribers (the error reporter listens here).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error, Exception };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string message;
  std::string stack;
};

struct Log {
  using Subscriber = std::function<void(LogLevel, const std::string& message, const std::string& stack)>;

  static void Debug(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Exception(std::string_view message, std::string_view stack);
  static void Write(LogLevel level, std::string_view message, std::string_view stack = {});

  // Subscribers run on the main thread. A line logged on another thread
  // reaches them in a later frame through the Scheduler. A line logged from
  // inside a subscriber is printed and buffered but not passed to
  // subscribers again, so a reporter that logs cannot loop.
  static int Subscribe(Subscriber subscriber);
  static void Unsubscribe(int id);

  // Lines logged since the previous call (bounded; the oldest are dropped).
  static std::vector<LogLine> TakeLines();
  // stderr echo; on by default. Tests may turn it off to keep output short.
  static void SetEcho(bool on);
  // The least level echoed to stderr: warnings by default, so a player's
  // terminal shows what went wrong and not the game's running commentary.
  // Every line still reaches subscribers and TakeLines().
  static void SetEchoLevel(LogLevel least);
  // Marks the calling thread as the main thread (the host does this at start).
  static void SetMainThread();
};

}  // namespace engine
