#pragma once
// The analytics SDK stand-in. Events are appended as JSON lines to
// "analytics.jsonl" in the data directory, the way a real SDK buffers them
// before an upload; nothing leaves the machine. The file is capped at
// kMaxBytes: when an append passes the cap, the oldest lines are dropped.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

class Analytics {
 public:
  static constexpr std::size_t kMaxBytes = 1u << 20;
  // After trimming the file holds at most this much, so a full file is not
  // rewritten at every event.
  static constexpr std::size_t kTrimTo = kMaxBytes * 3 / 4;

  // Starts the service with the application key and channel. Events recorded
  // before carry empty ones.
  static void Start(const std::string& appKey, const std::string& channel);
  static bool Started();
  // Records a custom event.
  static void Event(const std::string& name, const std::string& label);

  // Where the events go; empty = the data directory's "analytics.jsonl"
  // (beside the preferences store). Tests point it elsewhere.
  static void SetFile(std::filesystem::path file);
  static std::filesystem::path File();
  // The recorded events, oldest first (lines that are no JSON are skipped).
  static std::vector<nlohmann::json> Events();
  // Forget the start (tests).
  static void Reset();

  // Automation: `analytics` answers the recorded events.
  static void RegisterAutomation();
};

}  // namespace sdk
