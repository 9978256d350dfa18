// Fuzzes the table parser with every record type of the game: whatever the
// text, it must neither crash nor read out of bounds, and a parsed table
// holds a record for every slot.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/Tables.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TableType* type : {&MagicShop::Type(), &Sound::Type(), &Task::Type(), &Theme::Type()}) {
    auto rows = TableParser::ParseText(*type, "fuzz", text);
    if (rows) {
      for (const auto& r : *rows) {
        if (!r) __builtin_trap();
        (void)r->Key();
      }
    }
  }
  engine::Log::TakeLines();
  return 0;
}
