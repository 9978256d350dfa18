/*
 * Loads the task list from the player's store, keeps it in memory and writes it back when it is
 * marked changed. Both constructors end in Load, which parses the stored text and builds _Data
 * from it and the table rows. After that, callers edit _Data directly, so they have to call
 * MarkChanged or Save will skip the write.
 */
#include "meta/TaskDataMgr.h"

#include "data/PlayerPrefsMgr.h"
#include "data/Tables.h"
#include "engine/Log.h"

namespace {
std::vector<const Task*> GameTableRows() {
  std::vector<const Task*> rows;
  // The records built later keep these pointers as _Data, so the table rows must stay where they
  // are while the list lives.
  for (const Task& row : TaskManager::GetDatas()) rows.push_back(&row);
  if (rows.empty()) engine::Log::Error("TaskDataMgr: the Task table has no rows; there are no tasks");
  return rows;
}
}  // namespace

TaskDataMgr::TaskDataMgr() { Load(GameTableRows()); }

TaskDataMgr::TaskDataMgr(const std::vector<const Task*>& rows) { Load(rows); }

// The damaged text is copied to its own key before anything can save, because the next Save
// replaces the original.
void TaskDataMgr::Load(const std::vector<const Task*>& rows) {
  const std::string text = PlayerPrefsMgr::GetString(kKey);
  tasks::ParseResult read = tasks::Parse(text);
  if (read.damaged) {
    PlayerPrefsMgr::SetString(kDamagedKey, text, false);
    engine::Log::Error("TaskDataMgr: the stored tasks are damaged (" + read.problem +
                       "); the tasks start fresh, the stored text is kept under " + kDamagedKey);
  }
  std::vector<std::string> notes;
  _Data = tasks::Build(rows, read.entries, &notes);
  for (const std::string& n : notes) engine::Log::Warning("TaskDataMgr: " + n);
  // A fresh list, a damaged one or one that lost or gained rows is written
  // in its new shape with the next save.
  _NeedSave = text.empty() || read.damaged || !notes.empty() || read.entries.size() != _Data.size();
}

bool TaskDataMgr::Save() {
  if (!_NeedSave) return false;
  PlayerPrefsMgr::SetString(kKey, tasks::Serialize(_Data), false);
  _NeedSave = false;
  return true;
}

int TaskDataMgr::Day() const { return PlayerPrefsMgr::GetInt(kDayKey, 0); }

// The day is written here, while the reset list waits for the next Save. Any difference counts as
// a new day, including an earlier date.
bool TaskDataMgr::BeginDay(int today) {
  if (Day() == today) return false;
  if (tasks::StartDailies(_Data)) _NeedSave = true;
  PlayerPrefsMgr::SetInt(kDayKey, today, false);
  return true;
}

// The pointer leads into _Data and holds only as long as that vector is not resized or rebuilt.
TaskData* TaskDataMgr::Find(int id) {
  for (TaskData& t : _Data)
    if (t._TaskID == id) return &t;
  return nullptr;
}

// Answers a reference to _ShowData, so the next call changes what an earlier caller still holds.
const std::vector<int>& TaskDataMgr::BuildDisplay() {
  _ShowData = tasks::DisplayList(_Data);
  return _ShowData;
}
