// Reader of the stored statistics text: no input may crash it, every figure
// it hands out is non-negative, and what it writes back reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "spider/rules/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  GameDataRead read = GameData::FromJson(text);
  const GameData& d = read.data;
  const int32_t fields[] = {d._GameNumber, d._WinNuber, d._MinTime,      d._MaxTime,   d._TotalTime, d._TotalStep,
                            d._MinStep,    d._MaxStep,  d._NullBackStep, d._HighScroe, d._TotalScroe};
  for (int32_t v : fields)
    if (v < 0) std::abort();
  if (read.damaged && read.problem.empty()) std::abort();

  GameDataRead again = GameData::FromJson(d.ToJson());
  if (again.damaged || !(again.data == d)) std::abort();

  // A win on whatever was read stays in range.
  GameData won = d;
  won.AddWin(100, 80, 1042, false);
  if (won._WinNuber < d._WinNuber || won._TotalScroe < d._TotalScroe) std::abort();
  if (won.WinRate() < 0 || won.WinRate() > 100 || won.Losses() < 0) std::abort();
  return 0;
}
