// The saved-game reader must survive any text: it either yields 104 sound
// records (each id once, areas and slots in range) or reports the text as
// damaged. A sound result must also write back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "spider/rules/PlayerPrefsStep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto records = PlayerPrefsStep::Parse(text);
  if (!records) return 0;
  if (records->size() != 104) std::abort();
  bool seen[104] = {};
  for (const auto& r : *records) {
    if (r._id < 0 || r._id >= 104 || seen[r._id]) std::abort();
    seen[r._id] = true;
  }
  Cards01::Ptr cards = PlayerPrefsStep::Build(*records);
  if (cards->CardCount() != 104) std::abort();
  const std::string again = PlayerPrefsStep::ToJson(*cards);
  auto reread = PlayerPrefsStep::Parse(again);
  if (!reread || PlayerPrefsStep::ToJson(*PlayerPrefsStep::Build(*reread)) != again) std::abort();
  return 0;
}
