// The stored task list as the task manager reads it: any text is either a
// list (which then writes back to the same text after the table's merge) or
// damage with a reason, never a crash; advancing the merged list keeps every
// progress at 0 or above.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/Tables.h"
#include "engine/Log.h"
#include "meta/TaskData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<const Task*> rows = [] {
    engine::Log::SetEcho(false);
    std::vector<const Task*> out;
    for (const Task& row : TaskManager::GetDatas()) out.push_back(&row);
    return out;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tasks::ParseResult read = tasks::Parse(text);
  if (read.damaged && read.problem.empty()) std::abort();
  if (read.damaged && !read.entries.empty()) std::abort();
  std::vector<TaskData> list = tasks::Build(rows, read.entries);
  if (list.size() > rows.size()) std::abort();
  // What is written reads back as itself.
  const std::string written = tasks::Serialize(list);
  const tasks::ParseResult again = tasks::Parse(written);
  if (again.damaged || tasks::Serialize(tasks::Build(rows, again.entries)) != written) std::abort();
  for (TaskType kind : {TaskType::Daily_GetCoin, TaskType::LJ_UseCoin, TaskType::CARD_COMPLETE3})
    tasks::Advance(list, kind, 2147483647, true, 20261225);
  tasks::StartDailies(list);
  tasks::CountLoginDay(list, 20261226);
  for (const TaskData& t : list)
    if (t._Progress < 0) std::abort();
  (void)tasks::DisplayList(list);
  engine::Log::TakeLines();
  return 0;
}
