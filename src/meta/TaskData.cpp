/*
 * Works on a caller's list of task records and keeps no state of its own. Stored text goes through
 * Parse into plain entries, Build joins those to the table rows, and Serialize turns the records
 * back into text. Progress moves through Complete, which Advance and CountLoginDay call and which
 * itself calls Advance when a daily task is done. The _Time stamp ties these together: it stops a
 * finished daily task from counting again, so on a new day StartDailies has to run before Advance.
 */
#include "meta/TaskData.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "data/Tables.h"
#include "engine/JsonDepth.h"

// A record without a row, or a row with a negative number, answers 0, which Reached and Ratio
// treat as "any progress will do".
int TaskData::Target() const { return _Data ? std::max(_Data->IntParams, 0) : 0; }
TaskType TaskData::Kind() const { return _Data ? static_cast<TaskType>(_Data->bType) : TaskType::None; }
bool TaskData::Daily() const { return _Data && _Data->IsDaily == 1; }
int TaskData::Reward() const { return _Data ? std::max(_Data->Reward, 0) : 0; }

// With target 5, progress 4 is not enough and 5 is. With target 0, the plain comparison would call
// an untouched task reached (0 >= 0), hence the separate test for progress above 0.
bool TaskData::Reached() const {
  const int target = Target();
  return target != 0 ? _Progress >= target : _Progress > 0;
}

bool TaskData::HasRatio() const { return Target() != 0 || _Progress > 0; }

// Not limited to 1: progress 12 with target 5 gives 2.4, and DisplayList sorts by that. The zero
// target is answered first, so the division never meets it.
double TaskData::Ratio() const {
  const int target = Target();
  if (target == 0) return _Progress > 0 ? 1.0 : 0.0;
  return static_cast<double>(_Progress) / target;
}

namespace tasks {

namespace {
constexpr const char* kList = "target";

// An int member of an entry: answers false when it is missing, not an
// integer or outside the 32-bit range.
bool IntMember(const nlohmann::ordered_json& o, const char* name, int& out, std::string& problem) {
  auto it = o.find(name);
  if (it == o.end()) {
    problem = std::string(name) + " missing";
    return false;
  }
  // The unsigned test has to come first, because the library also answers true to
  // is_number_integer for unsigned values. Read as a signed 64-bit number, a huge unsigned one
  // could wrap to a negative value and be reported or accepted wrongly.
  if (it->is_number_unsigned()) {
    const auto v = it->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) {
      problem = std::string(name) + " out of range";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  if (it->is_number_integer()) {
    const auto v = it->get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) {
      problem = std::string(name) + " out of range";
      return false;
    }
    out = static_cast<int>(v);
    return true;
  }
  problem = std::string(name) + " not an integer";
  return false;
}

// Adds in 64 bits so that the sum cannot overflow before it is limited: INT_MAX plus 1 stays
// INT_MAX, and 2 plus -5 becomes 0.
int SaturatedAdd(int a, int b) {
  const long long s = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(s, 0, INT_MAX));
}
}  // namespace

// All or nothing: one bad entry empties the whole result and marks it damaged, so a caller never
// gets half a list. Members beyond the four known ones are ignored.
ParseResult Parse(std::string_view text) {
  ParseResult out;
  if (text.empty()) return out;
  // Drops the entries gathered so far and answers a copy of the result, so each check below can
  // leave with a single return.
  auto fail = [&out](std::string problem) {
    out.entries.clear();
    out.damaged = true;
    out.problem = std::move(problem);
    return out;
  };
  // An object holding a list of flat objects: three levels. A deeper text
  // is no list of ours, and must not reach the parsed tree's recursion.
  constexpr int kMaxDepth = 4;
  if (!engine::JsonNestingWithin(text, kMaxDepth)) return fail("nested deeper than " + std::to_string(kMaxDepth));
  // With exceptions off, bad text comes back as a discarded value, which has to be tested before
  // anything else is asked of the tree.
  const auto j = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) return fail("not valid JSON");
  if (!j.is_object()) return fail("not a JSON object");
  const auto list = j.find(kList);
  if (list == j.end() || !list->is_array()) return fail("no list \"target\"");
  for (const auto& e : *list) {
    if (!e.is_object()) return fail("an entry is not an object");
    Stored s;
    std::string problem;
    // The checks stop at the first failure, so the problem text names the first bad member in this
    // order: id, progress, time.
    if (!IntMember(e, "_TaskID", s.id, problem) || !IntMember(e, "_Progress", s.progress, problem) ||
        !IntMember(e, "_Time", s.time, problem))
      return fail(problem);
    const auto claimed = e.find("_Claimed");
    if (claimed == e.end() || !claimed->is_boolean()) return fail("_Claimed missing or not true/false");
    s.claimed = claimed->get<bool>();
    // Progress only grows from 0: a negative count is read as none.
    s.progress = std::max(s.progress, 0);
    out.entries.push_back(s);
  }
  return out;
}

std::string Serialize(const std::vector<TaskData>& list) {
  nlohmann::ordered_json target = nlohmann::ordered_json::array();
  for (const TaskData& t : list) {
    nlohmann::ordered_json e;
    e["_TaskID"] = t._TaskID;
    e["_Progress"] = t._Progress;
    e["_Claimed"] = t._Claimed;
    e["_Time"] = t._Time;
    target.push_back(std::move(e));
  }
  nlohmann::ordered_json root;
  root[kList] = std::move(target);
  return root.dump();
}

// Table rows decide what exists and in which order; stored entries only fill in values. With rows
// 1, 2, 3 and stored ids 2, 2, 9, the answer is records 1, 2, 3, where 2 has the values of its
// first entry, plus one note for the repeat and one for 9. The records keep pointers to the rows,
// so the rows must outlive the list.
std::vector<TaskData> Build(const std::vector<const Task*>& rows, const std::vector<Stored>& stored,
                            std::vector<std::string>* notes) {
  auto note = [notes](std::string line) {
    if (notes) notes->push_back(std::move(line));
  };
  std::vector<TaskData> out;
  std::unordered_set<int> known, used, seen;
  for (const Task* row : rows)
    if (row) known.insert(row->ID);
  for (const Stored& s : stored) {
    if (!known.count(s.id)) note("task " + std::to_string(s.id) + " is no longer in the table; dropped");
    if (!seen.insert(s.id).second) note("task " + std::to_string(s.id) + " is stored twice; the first is kept");
  }
  for (const Task* row : rows) {
    // The null test comes first, since the second half reads the row's id.
    if (!row || !used.insert(row->ID).second) continue;  // a repeated table id gets one record
    TaskData t;
    t._TaskID = row->ID;
    t._Data = row;
    for (const Stored& s : stored) {
      if (s.id != row->ID) continue;
      t._Progress = s.progress;
      t._Claimed = s.claimed;
      t._Time = s.time;
      break;
    }
    out.push_back(t);
  }
  return out;
}

// `task` must be an element of `list`, and the list must not change size here, because the nested
// Advance walks the same vector while the reference is in use. Below the target only the progress
// changes; _Time is left as it was.
void Complete(std::vector<TaskData>& list, TaskData& task, int progress, int today) {
  task._Progress = std::max(progress, 0);
  if (!task.Reached()) return;
  // Set before the daily count moves on, so a daily task of that kind
  // itself cannot count its own completion again.
  task._Time = today;
  // A daily task at 2 of 3 that gains 1 is stamped, then moves the LJ_CompleteDaily tasks on by 1.
  // The nesting ends because a daily task stamped today is skipped by Advance, and a task that is
  // not daily does not start another round.
  if (task.Daily()) Advance(list, TaskType::LJ_CompleteDaily, 1, true, today);
}

// Cumulative tasks go on counting beyond their target, even once claimed. The answer is true as
// soon as one task was handled, also when its value came out the same.
bool Advance(std::vector<TaskData>& list, TaskType kind, int value, bool add, int today) {
  bool changed = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    TaskData& t = list[i];
    if (t.Kind() != kind) continue;
    if (t.Daily() && t._Time == today) continue;  // reached its target today
    Complete(list, t, add ? SaturatedAdd(t._Progress, value) : value, today);
    changed = true;
  }
  return changed;
}

// Separate from Advance because a login task must count once a day even while far from its target.
bool CountLoginDay(std::vector<TaskData>& list, int today) {
  bool changed = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    TaskData& t = list[i];
    if (t.Kind() != TaskType::LJ_Login || t._Time == today) continue;
    Complete(list, t, SaturatedAdd(t._Progress, 1), today);
    // Complete stamps the day only when the target is reached. Stamping here too makes 3 of 7
    // become 4 of 7 once, and a second call on the same day does nothing.
    t._Time = today;
    changed = true;
  }
  return changed;
}

bool StartDailies(std::vector<TaskData>& list) {
  bool changed = false;
  for (TaskData& t : list) {
    // A daily task that is already blank is passed over, so the answer is false when there is
    // nothing new to write.
    if (!t.Daily() || (t._Progress == 0 && !t._Claimed && t._Time == 0)) continue;
    t._Progress = 0;
    t._Claimed = false;
    t._Time = 0;
    changed = true;
  }
  return changed;
}

bool ClearPastDays(std::vector<TaskData>& list, int today) {
  bool changed = false;
  for (TaskData& t : list) {
    // Compares for equality, not order, so a stamp later than today, as after the clock was set
    // back, is cleared as well.
    if (t._Time == 0 || t._Time == today) continue;
    t._Time = 0;
    changed = true;
  }
  return changed;
}

int ClaimableCount(const std::vector<TaskData>& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const TaskData& t) { return t.CanClaim(); }));
}

// Only the first task of a kind in list order is shown, whether claimed or not; later ones of that
// kind stay hidden. Unclaimed ratios 0.5 and 1.2 with a claimed 3.0 come out as 1.2, 0.5, 3.0.
std::vector<int> DisplayList(const std::vector<TaskData>& list) {
  std::vector<int> out;
  std::unordered_set<int> kinds;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (kinds.insert(static_cast<int>(list[i].Kind())).second) out.push_back(static_cast<int>(i));
  // Claimed tasks go below the rest: a task done and paid long ago would
  // otherwise head the list for good with its full bar.
  std::stable_sort(out.begin(), out.end(), [&list](int a, int b) {
    const TaskData& x = list[static_cast<std::size_t>(a)];
    const TaskData& y = list[static_cast<std::size_t>(b)];
    if (x._Claimed != y._Claimed) return !x._Claimed;
    if (x.HasRatio() != y.HasRatio()) return x.HasRatio();
    return x.Ratio() > y.Ratio();
  });
  return out;
}

// Indices that do not fit the list are skipped, so a display list built from another list cannot
// read out of bounds.
int CompletedCount(const std::vector<TaskData>& list, const std::vector<int>& display) {
  int n = 0;
  for (int i : display)
    if (i >= 0 && static_cast<std::size_t>(i) < list.size() && list[static_cast<std::size_t>(i)].Reached()) ++n;
  return n;
}

// The day is part of the key, so a new day finds its chests unopened without any reset.
std::string ChestKey(int today, int index) { return std::to_string(today) + "TaskReward" + std::to_string(index); }

// The range is checked before the table is read. With 3 completed tasks, unopened chests 0 and 1
// are ready (they need 2 and 3), while chest 2 still waits for a fourth.
bool ChestReady(int completed, int index, bool opened) {
  if (index < 0 || index >= static_cast<int>(kDayChests.size())) return false;
  return !opened && completed >= kDayChests[static_cast<std::size_t>(index)].need;
}

}  // namespace tasks
