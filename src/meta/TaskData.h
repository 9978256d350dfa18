#pragma once
// The task rules as plain values: one record per row of the "Task" table,
// how a kind advances, what a new day starts again, which tasks the window
// shows, what may be claimed and when a day chest opens. Nothing here reads
// the store, the clock or the bus, so every rule is tested without a screen
// (TaskDataMgr keeps the list and writes it; TaskMgr wires it to the game).
//
// Days are full date keys (year * 10000 + month * 100 + day): a day of the
// year would take the same day a year later for today.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/TaskType.h"

class Task;

struct TaskData {
  // Stored, in this order, under "TaskDataMgr".
  int _TaskID = 0;
  int _Progress = 0;  // not limited to the target
  bool _Claimed = false;
  // The date key on which the task last reached its target (for LJ_Login:
  // last counted its day); 0 once that day is over.
  int _Time = 0;
  // The table row, not stored: looked up by _TaskID when the list is built.
  const Task* _Data = nullptr;

  int Target() const;
  TaskType Kind() const;
  bool Daily() const;
  int Reward() const;
  // The target reached (a target of 0 asks for any progress at all).
  bool Reached() const;
  bool CanClaim() const { return !_Claimed && Reached(); }
  // Progress over target; a target of 0 has a ratio (1) only once reached.
  bool HasRatio() const;
  double Ratio() const;
};

namespace tasks {

// ---- the stored text ------------------------------------------------------

struct Stored {
  int id = 0;
  int progress = 0;
  bool claimed = false;
  int time = 0;
};
struct ParseResult {
  std::vector<Stored> entries;
  bool damaged = false;  // the text is not a list we wrote: start fresh, keep it
  std::string problem;
};
// {"target":[{"_TaskID":..,"_Progress":..,"_Claimed":..,"_Time":..},..]}.
// An empty text is no list (not damage).
ParseResult Parse(std::string_view text);
std::string Serialize(const std::vector<TaskData>& list);

// The list in table order: every row once, with its stored progress when
// the stored list has its id (the first entry of a repeated id), zero
// progress when the row is new. Stored ids the table no longer has are left
// out. `notes` gets one line per dropped or repeated entry.
std::vector<TaskData> Build(const std::vector<const Task*>& rows, const std::vector<Stored>& stored,
                            std::vector<std::string>* notes = nullptr);

// ---- advancing --------------------------------------------------------------

// Advances every task of `kind` by `value` (or sets it to `value`), in list
// order, skipping a daily task that reached its target today. A daily task
// reaching its target advances LJ_CompleteDaily by 1. Answers whether
// anything changed.
bool Advance(std::vector<TaskData>& list, TaskType kind, int value, bool add, int today);
// The completion step of one task: the new progress, and the day it
// reached its target.
void Complete(std::vector<TaskData>& list, TaskData& task, int progress, int today);
// Counts today as a login day for every LJ_Login task not counted today.
bool CountLoginDay(std::vector<TaskData>& list, int today);
// A new day: every daily task starts again (no progress, not claimed);
// cumulative tasks keep theirs.
bool StartDailies(std::vector<TaskData>& list);
// A _Time of another day is over: set to 0.
bool ClearPastDays(std::vector<TaskData>& list, int today);

// ---- what the window and the red point show ---------------------------------

int ClaimableCount(const std::vector<TaskData>& list);
// Indices into `list`: the first task of each kind in table order, those
// still to claim first, each part by ratio, highest first (a task without
// a ratio last); equal ratios keep table order.
std::vector<int> DisplayList(const std::vector<TaskData>& list);
// Tasks of the display list whose target is reached, claimed or not.
int CompletedCount(const std::vector<TaskData>& list, const std::vector<int>& display);

// ---- the day chests ------------------------------------------------------

struct DayChest {
  int need;   // completed tasks
  int coins;  // reward
};
inline constexpr std::array<DayChest, 3> kDayChests{{{2, 50}, {3, 100}, {4, 150}}};
// "<yyyymmdd>TaskReward<i>": 1 once chest i of that day is opened.
std::string ChestKey(int today, int index);
bool ChestReady(int completed, int index, bool opened);

}  // namespace tasks
