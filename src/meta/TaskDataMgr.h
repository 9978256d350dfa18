#pragma once
// The player's task list and its record. The whole list is one JSON text
// under "TaskDataMgr" (the format TaskData.h gives); the day the list last
// started is kept beside it under "TaskDataMgr_Day", so the first start of
// a new day starts the daily tasks again even when the program was not run
// for a year.
//
// A stored text that is not such a list is kept under "TaskDataMgr_damaged"
// (the next save overwrites the key) and the list starts fresh.
#include <string>
#include <vector>

#include "meta/TaskData.h"

class TaskDataMgr {
 public:
  static constexpr const char* kKey = "TaskDataMgr";
  static constexpr const char* kDayKey = "TaskDataMgr_Day";
  static constexpr const char* kDamagedKey = "TaskDataMgr_damaged";

  // Loads the stored list (or builds it fresh) against the "Task" table.
  TaskDataMgr();
  // The same against given rows (tests).
  explicit TaskDataMgr(const std::vector<const Task*>& rows);

  // Writes the list when it changed since the last write; answers whether
  // it wrote.
  bool Save();
  void MarkChanged() { _NeedSave = true; }
  bool NeedsSave() const { return _NeedSave; }

  // The day of the last start of the list, 0 before the first.
  int Day() const;
  // Starts `today` when it is not the list's day: the daily tasks start
  // again. Answers whether a new day began.
  bool BeginDay(int today);

  TaskData* Find(int id);
  // Rebuilt at every call (the window's refresh).
  const std::vector<int>& BuildDisplay();

  std::vector<TaskData> _Data;  // every task, in table order
  std::vector<int> _ShowData;   // the display list: indices into _Data
  bool _NeedSave = false;

 private:
  void Load(const std::vector<const Task*>& rows);
};
