// Reader of the locale files: any text, in any encoding, must parse without a
// crash, every key it keeps is trimmed and non-empty, and no value holds the
// separator (a value ends at the second "=").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "data/MText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<LocaleProblem> problems;
  const MutilLge::Map map = MutilLge::Parse(text, &problems);
  for (const auto& [key, value] : map) {
    if (key.empty()) std::abort();
    if (key.front() == ' ' || key.back() == ' ' || key.front() == '\t' || key.back() == '\t') std::abort();
    if (key.find('=') != std::string::npos || value.find('=') != std::string::npos) std::abort();
    if (key.find('\n') != std::string::npos || value.find('\n') != std::string::npos) std::abort();
    if (key.find('\r') != std::string::npos || value.find('\r') != std::string::npos) std::abort();
  }
  for (const LocaleProblem& p : problems)
    if (p.line < 1 || p.reason.empty()) std::abort();
  return 0;
}
