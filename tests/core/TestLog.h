/*
 * Drains the engine log's captured lines into plain message strings and searches them by
 * substring, so a test can check what was logged.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"

// Collects the engine log lines a test produces.
inline std::vector<std::string> TakeLogMessages() {
  std::vector<std::string> out;
  for (const engine::LogLine& line : engine::Log::TakeLines()) out.push_back(line.message);
  return out;
}

inline bool LogHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& l : lines) {
    if (l.find(text) != std::string::npos) return true;
  }
  return false;
}
