// The automation command reader: any bytes as a script run through the real
// reader (lines, quoted JSON words, number parsing, replies) and the game's
// own argument parsing of `prefs`. Commands that would touch the host (frames,
// files, the window) are replaced by a probe that parses its arguments the
// way handlers do, so the run stays in memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "data/PlayerPrefsMgr.h"
#include "data/PrefsAutomation.h"
#include "engine/Automation.h"
#include "engine/Log.h"

namespace {
engine::json Probe(const std::vector<std::string>& args) {
  engine::json parsed = engine::json::array();
  for (const std::string& a : args) {
    try {
      parsed.push_back(engine::Automation::ParseInt(a, "N"));
    } catch (const engine::AutomationError&) {
      try {
        parsed.push_back(engine::Automation::ParseNumber(a, "X"));
      } catch (const engine::AutomationError&) {
        parsed.push_back(a);
      }
    }
  }
  return {{"args", parsed}};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::SetEcho(false);
    for (const char* name :
         {"wait", "frames", "resize", "focus", "pause", "touch", "key", "screenshot", "sounds", "urls", "screen"})
      engine::Automation::Register(name, Probe);
    // The store stays closed: reads answer defaults, writes stay cached.
    RegisterPrefsAutomation();
    return true;
  }();
  (void)ready;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  engine::Automation::Run(in, out);
  // Every reply is one line of JSON.
  std::istringstream replies(out.str());
  std::string line;
  while (std::getline(replies, line)) {
    const auto j = engine::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ok")) std::abort();
  }
  PlayerPrefsMgr::ClearCache();
  engine::Log::TakeLines();
  return 0;
}
