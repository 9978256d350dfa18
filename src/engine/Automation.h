#pragma once
// The headless command runner: one command a line, one JSON reply line each.
// The game adds its own commands through Register; the engine knows none.
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// Thrown by a handler for a bad argument; the reply is {"ok":false,"error":...}.
struct AutomationError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Automation {
  // args excludes the command word. The returned object is merged into the
  // reply after "ok":true (a non-object result is put under "result").
  using Handler = std::function<json(const std::vector<std::string>& args)>;
  static void Register(const std::string& command, Handler handler);
  static void Unregister(const std::string& command);

  // Splits a line into words; a word starting with '"' is a JSON string, so
  // values may hold spaces and escapes.
  static std::vector<std::string> Split(const std::string& line);
  // Runs one line; answers the reply (empty json for blank or # lines).
  static json Execute(const std::string& line);
  // Runs until quit or end of input; answers the exit status (0 = no error).
  static int Run(std::istream& in, std::ostream& out);
  // Helpers for handlers.
  static double ParseNumber(const std::string& text, const char* what);
  static long long ParseInt(const std::string& text, const char* what);
};

}  // namespace engine
