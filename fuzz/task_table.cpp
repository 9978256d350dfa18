// The task table as the task manager reads it: any text gives rows or a
// logged refusal, never a crash; every row keeps its members in their types,
// and a task's description formats with its target whatever the cells hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/MText.h"
#include "data/Tables.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto rows = TableParser::ParseText(Task::Type(), "Task", text);
  if (rows) {
    for (const auto& row : *rows) {
      if (!row) std::abort();
      const auto* task = dynamic_cast<const Task*>(row.get());
      if (!task) std::abort();
      (void)task->Key();
      // The window shows Desc with {0} replaced by the target.
      const std::string shown =
          MTextFormatted(task->Desc, {std::to_string(task->StarNum), std::to_string(task->Reward)});
      (void)shown;
    }
  }
  engine::Log::TakeLines();
  return 0;
}
