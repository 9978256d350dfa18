// The task rules on rows written here: advancing, the completion step and
// the daily count, the display list, the stored text and its merge with the
// table, and the day chests.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/TableBaseManager.h"
#include "data/Tables.h"
#include "meta/TaskData.h"

namespace {

// Days are plain decimal yyyymmdd numbers, so the tests do arithmetic on them: kToday + 1 is 26
// December 2026 and kToday + 10000 is 25 December 2027. Adding 1 only works as "tomorrow" away
// from a month's end.
constexpr int kToday = 20261225;

// Rows: ID, kind, daily, reward, target.
class Rows {
 public:
  // Writes the rows as tab-separated table text and runs it through the real parser, so the rules
  // see rows made the same way as parsed table data. The first two lines are the caption and the
  // column names; the values below must stay in that column order.
  explicit Rows(const std::vector<std::array<int, 5>>& rows) {
    std::string text = "caption\nID\tDesc\tbType\tIsDaily\tReward\tIntParams\tStrParams\n";
    for (const auto& r : rows)
      text += std::to_string(r[0]) + "\tdesc{0}\t" + std::to_string(r[1]) + "\t" + std::to_string(r[2]) + "\t" +
              std::to_string(r[3]) + "\t" + std::to_string(r[4]) + "\tx\n";
    // Parsing with Task::Type() is what the static_cast below relies on.
    table_ = TableParser::ParseText(Task::Type(), "Task", text);
    for (const auto& row : *table_) rows_.push_back(static_cast<const Task*>(row.get()));
  }
  // Gives the bare row pointers to tests that call Build with stored entries of their own.
  const std::vector<const Task*>& operator*() const { return rows_; }
  // Building with no stored entries gives one task per row, in table order, with progress 0,
  // unclaimed and _Time 0.
  std::vector<TaskData> Fresh() const { return tasks::Build(rows_, {}); }

 private:
  std::optional<TableArray> table_;
  // Raw pointers taken from the elements of table_, so they are usable only as long as table_
  // keeps those elements.
  std::vector<const Task*> rows_;
};

// The row arrays hold plain ints, so the enum has to be converted by hand.
int K(TaskType t) { return static_cast<int>(t); }

TEST(TaskRules, ClaimableAndRatioByTarget) {
  const Rows rows({{1, K(TaskType::Daily_Ads), 1, 30, 2}, {2, K(TaskType::UseTips), 0, 10, 0}});
  auto list = rows.Fresh();
  // index picks the row: 0 has target 2, 1 has target 0. The ratio is progress over target without
  // a cap, so 5 of 2 gives 2.5. Target 0 has no ratio at progress 0; from the first progress on it
  // stays 1.0, even at 9.
  struct Case {
    int index, progress;
    bool claimed, claimable, hasRatio;
    double ratio;
  } cases[] = {
      {0, 0, false, false, true, 0.0}, {0, 1, false, false, true, 0.5}, {0, 2, false, true, true, 1.0},
      {0, 5, false, true, true, 2.5},  {0, 5, true, false, true, 2.5},  {1, 0, false, false, false, 0.0},
      {1, 1, false, true, true, 1.0},  {1, 9, true, false, true, 1.0},
  };
  for (const Case& c : cases) {
    // A copy, so one case's progress and claim do not leak into the next.
    TaskData t = list[static_cast<size_t>(c.index)];
    t._Progress = c.progress;
    t._Claimed = c.claimed;
    SCOPED_TRACE("task " + std::to_string(t._TaskID) + " at " + std::to_string(c.progress));
    EXPECT_EQ(t.CanClaim(), c.claimable);
    EXPECT_EQ(t.HasRatio(), c.hasRatio);
    EXPECT_DOUBLE_EQ(t.Ratio(), c.ratio);
  }
}

TEST(TaskRules, AdvancingSkipsADailyDoneTodayAndCountsCompletedDailies) {
  const Rows rows({{1, K(TaskType::Daily_GetCoin), 1, 40, 200},
                   {2, K(TaskType::LJ_UseCoin), 0, 150, 500},
                   {3, K(TaskType::LJ_CompleteDaily), 0, 200, 30},
                   {4, K(TaskType::UseTips), 1, 10, 0}});
  auto list = rows.Fresh();
  EXPECT_TRUE(tasks::Advance(list, TaskType::Daily_GetCoin, 150, true, kToday));
  EXPECT_EQ(list[0]._Progress, 150);
  EXPECT_EQ(list[0]._Time, 0) << "not reached yet";
  EXPECT_EQ(list[2]._Progress, 0);
  // 150 + 145 = 295 passes the target of 200. That step stamps _Time with the day and moves the
  // LJ_CompleteDaily row by one.
  tasks::Advance(list, TaskType::Daily_GetCoin, 145, true, kToday);
  EXPECT_EQ(list[0]._Progress, 295) << "progress is not cut at the target";
  EXPECT_EQ(list[0]._Time, kToday);
  EXPECT_EQ(list[2]._Progress, 1) << "a daily reaching its target counts once";
  // Done for today: neither it nor the daily count moves again.
  tasks::Advance(list, TaskType::Daily_GetCoin, 100, true, kToday);
  EXPECT_EQ(list[0]._Progress, 295);
  EXPECT_EQ(list[2]._Progress, 1);
  // Another day it moves again.
  tasks::Advance(list, TaskType::Daily_GetCoin, 1, true, kToday + 1);
  // Advance compares _Time with the day it is given but does not reset old progress; that is left
  // to StartDailies. So 295 becomes 296, which is still past 200 and counts as a second
  // completion.
  EXPECT_EQ(list[0]._Progress, 296);
  EXPECT_EQ(list[2]._Progress, 2);

  // A cumulative task is never skipped; "set" replaces the progress.
  tasks::Advance(list, TaskType::LJ_UseCoin, 600, true, kToday);
  tasks::Advance(list, TaskType::LJ_UseCoin, 700, true, kToday);
  // 600 had already passed the target of 500, yet the 700 is still added.
  EXPECT_EQ(list[1]._Progress, 1300);
  tasks::Advance(list, TaskType::LJ_UseCoin, 7, false, kToday);
  EXPECT_EQ(list[1]._Progress, 7);
  // Saturates instead of wrapping.
  tasks::Advance(list, TaskType::LJ_UseCoin, INT_MAX, true, kToday);
  tasks::Advance(list, TaskType::LJ_UseCoin, INT_MAX, true, kToday);
  EXPECT_EQ(list[1]._Progress, INT_MAX);

  // Target 0: claimable at the first advance.
  EXPECT_FALSE(list[3].CanClaim());
  tasks::Advance(list, TaskType::UseTips, 1, true, kToday);
  EXPECT_TRUE(list[3].CanClaim());
  // The target 0 row is a daily too, so its first advance is also a completion and raises the
  // count from 2 to 3.
  EXPECT_EQ(list[2]._Progress, 3);
  // A kind no task has changes nothing.
  EXPECT_FALSE(tasks::Advance(list, TaskType::OpenPig, 1, true, kToday));
}

TEST(TaskRules, LoginDaysCountOncePerDayAndDailiesStartAgain) {
  const Rows rows({{1, K(TaskType::Daily_Login), 1, 20, 1}, {8, K(TaskType::LJ_Login), 0, 100, 7}});
  auto list = rows.Fresh();
  // The result tells whether a day was counted. The second call with the same day must answer
  // false and leave the progress at 1.
  EXPECT_TRUE(tasks::CountLoginDay(list, kToday));
  EXPECT_FALSE(tasks::CountLoginDay(list, kToday));
  EXPECT_EQ(list[1]._Progress, 1);
  // The same day a year later is another day.
  EXPECT_TRUE(tasks::CountLoginDay(list, kToday + 10000));
  EXPECT_EQ(list[1]._Progress, 2);

  // A finished and claimed daily beside a claimed cumulative task: only the first may be reset.
  list[0]._Progress = 1;
  list[0]._Claimed = true;
  list[0]._Time = kToday;
  list[1]._Claimed = true;
  EXPECT_TRUE(tasks::StartDailies(list));
  EXPECT_EQ(list[0]._Progress, 0);
  EXPECT_FALSE(list[0]._Claimed);
  EXPECT_EQ(list[0]._Time, 0);
  EXPECT_EQ(list[1]._Progress, 2) << "a cumulative task keeps its progress";
  EXPECT_TRUE(list[1]._Claimed);
  // The result reports a change, so a repeated call on dailies already at their start values
  // answers false.
  EXPECT_FALSE(tasks::StartDailies(list)) << "nothing left to start again";

  // Set by hand because the last login day counted above was a year ahead. A stamp equal to today
  // stays; one from another day goes to 0, and only that counts as a change.
  list[1]._Time = kToday;
  EXPECT_FALSE(tasks::ClearPastDays(list, kToday));
  EXPECT_TRUE(tasks::ClearPastDays(list, kToday + 1));
  EXPECT_EQ(list[1]._Time, 0);
}

TEST(TaskRules, TheDisplayListShowsEachKindOnceByRatio) {
  const Rows rows({{1, K(TaskType::Daily_Login), 1, 20, 1},
                   {2, K(TaskType::Daily_Ads), 1, 30, 4},
                   {3, K(TaskType::Daily_Ads), 1, 99, 1},  // the kind again: not shown
                   {4, K(TaskType::UseTips), 1, 10, 0},    // target 0, no progress: last
                   {5, K(TaskType::Daily_Share), 1, 20, 2},
                   {6, K(TaskType::LJ_UseCoin), 0, 20, 10},
                   {7, K(TaskType::CARD_COMPLETE1), 1, 20, 2}});
  auto list = rows.Fresh();
  // DisplayList returns positions in the list, not task IDs, so they are translated here to keep
  // the expectations readable.
  auto ids = [&list] {
    std::vector<int> out;
    for (int i : tasks::DisplayList(list)) out.push_back(list[static_cast<size_t>(i)]._TaskID);
    return out;
  };
  // No progress anywhere: table order, the task without a ratio last.
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 5, 6, 7, 4}));
  list[1]._Progress = 1;  // 0.25
  list[2]._Progress = 1;  // the hidden twin is complete: still not shown
  list[4]._Progress = 1;  // 0.5
  list[5]._Progress = 9;  // 0.9
  // Ratios are 0.9 for task 6, 0.5 for 5 and 0.25 for 2. Tasks 1 and 7 tie at 0 in table order,
  // and 4 has no ratio yet.
  EXPECT_EQ(ids(), (std::vector<int>{6, 5, 2, 1, 7, 4}));
  list[3]._Progress = 1;  // target 0 reached: ratio 1
  list[0]._Progress = 1;  // 1
  EXPECT_EQ(ids(), (std::vector<int>{1, 4, 6, 5, 2, 7})) << "equal ratios keep table order";
  // Claimed tasks go below the ones still to claim or to do.
  list[0]._Claimed = true;
  // Task 1 still has ratio 1, but the claim outranks the ratio and puts it below task 7 at 0.
  EXPECT_EQ(ids(), (std::vector<int>{4, 6, 5, 2, 7, 1}));

  // The twin still counts for the red point, but not for the chests.
  EXPECT_EQ(tasks::ClaimableCount(list), 2);                            // 3 (the twin) and 4; 1 is claimed
  // CompletedCount looks only at the positions passed in, which leaves out the twin. A claimed
  // task still counts as completed, so claiming a reward cannot close a chest again.
  EXPECT_EQ(tasks::CompletedCount(list, tasks::DisplayList(list)), 2);  // 1 (claimed) and 4
}

TEST(TaskRules, StoredTextRoundTripsInItsFormat) {
  const Rows rows({{1, K(TaskType::Daily_Login), 1, 20, 1}, {8, K(TaskType::LJ_Login), 0, 100, 7}});
  auto list = rows.Fresh();
  list[0]._Progress = 1;
  list[0]._Claimed = true;
  list[0]._Time = kToday;
  list[1]._Progress = 3;
  const std::string text = tasks::Serialize(list);
  // The exact text is compared, so field order and the lack of spaces are part of the format.
  EXPECT_EQ(text, R"({"target":[{"_TaskID":1,"_Progress":1,"_Claimed":true,"_Time":20261225},)"
                  R"({"_TaskID":8,"_Progress":3,"_Claimed":false,"_Time":0}]})");
  const auto read = tasks::Parse(text);
  ASSERT_FALSE(read.damaged) << read.problem;
  // Reading back is two steps: Parse yields bare entries, Build joins them to the table rows.
  const auto again = tasks::Build(*rows, read.entries);
  EXPECT_EQ(tasks::Serialize(again), text);
}

TEST(TaskRules, DamagedTextsAreToldApartFromGoodOnes) {
  // Unknown extra fields are accepted, but a missing field, a wrong type, a fraction or a number
  // too large for an int damages the text. Damage yields no entries at all, not the readable part,
  // and must come with a problem message.
  struct Case {
    std::string text;
    bool damaged;
    size_t entries;
  } cases[] = {
      {"", false, 0},
      {R"({"target":[]})", false, 0},
      {R"({"target":[{"_TaskID":1,"_Progress":-5,"_Claimed":false,"_Time":0}]})", false, 1},
      {R"({"target":[{"_TaskID":1,"_Progress":2,"_Claimed":false,"_Time":0,"extra":1}],"more":2})", false, 1},
      {"{not json", true, 0},
      {"[1,2]", true, 0},
      {R"({"tasks":[]})", true, 0},
      {R"({"target":{}})", true, 0},
      {R"({"target":[7]})", true, 0},
      {R"({"target":[{"_TaskID":"1","_Progress":0,"_Claimed":false,"_Time":0}]})", true, 0},
      {R"({"target":[{"_TaskID":1,"_Progress":1.5,"_Claimed":false,"_Time":0}]})", true, 0},
      {R"({"target":[{"_TaskID":1,"_Progress":99999999999,"_Claimed":false,"_Time":0}]})", true, 0},
      {R"({"target":[{"_TaskID":1,"_Progress":0,"_Claimed":1,"_Time":0}]})", true, 0},
      {R"({"target":[{"_TaskID":1,"_Progress":0,"_Claimed":false}]})", true, 0},
      {std::string(5000, '[') + std::string(5000, ']'), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    const auto read = tasks::Parse(c.text);
    EXPECT_EQ(read.damaged, c.damaged) << read.problem;
    EXPECT_EQ(read.entries.size(), c.entries);
    if (c.damaged) {
      EXPECT_FALSE(read.problem.empty());
    }
  }
  EXPECT_EQ(tasks::Parse(cases[2].text).entries[0].progress, 0) << "a negative count reads as none";
}

TEST(TaskRules, StoredTasksFollowTheTable) {
  const Rows rows({{1, K(TaskType::Daily_Login), 1, 20, 1},
                   {2, K(TaskType::Daily_Ads), 1, 30, 2},
                   {9, K(TaskType::LJ_UseCoin), 0, 150, 500}});
  // Stored: 9 and 1 in another order, 5 that the table lost, 1 again.
  const std::vector<tasks::Stored> stored = {
      {9, 300, false, 0}, {5, 4, true, kToday}, {1, 1, true, kToday}, {1, 7, false, 0}};
  std::vector<std::string> notes;
  const auto list = tasks::Build(*rows, stored, &notes);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]._TaskID, 1);
  EXPECT_EQ(list[0]._Progress, 1);
  EXPECT_TRUE(list[0]._Claimed);
  EXPECT_EQ(list[1]._TaskID, 2) << "a row new in the table is added";
  EXPECT_EQ(list[1]._Progress, 0);
  EXPECT_EQ(list[2]._TaskID, 9);
  EXPECT_EQ(list[2]._Progress, 300);
  // Only dropped entries are noted; task 2, which had no stored entry, adds no note.
  EXPECT_EQ(notes.size(), 2u) << "the dropped 5 and the repeated 1";
}

TEST(TaskRules, DayChestsNeedTwoThreeAndFourTasks) {
  // The day is part of the key, so each day has its own record of opened chests.
  EXPECT_EQ(tasks::ChestKey(kToday, 2), "20261225TaskReward2");
  const struct {
    int completed;
    // Indexed by chest: chest i needs i + 2 completed tasks, so 3 tasks open chests 0 and 1 but
    // not 2.
    bool ready[3];
  } rows[] = {{0, {false, false, false}}, {1, {false, false, false}}, {2, {true, false, false}},
              {3, {true, true, false}},   {4, {true, true, true}},    {12, {true, true, true}}};
  for (const auto& r : rows)
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(tasks::ChestReady(r.completed, i, false), r.ready[i]) << r.completed << " chest " << i;
      EXPECT_FALSE(tasks::ChestReady(r.completed, i, true)) << "an opened chest is never ready";
    }
  // Nine tasks would satisfy each of the three chests, so these two fail purely because indexes 3
  // and -1 are out of range.
  EXPECT_FALSE(tasks::ChestReady(9, 3, false));
  EXPECT_FALSE(tasks::ChestReady(9, -1, false));
  int coins = 0;
  for (const auto& c : tasks::kDayChests) coins += c.coins;
  EXPECT_EQ(coins, 50 + 100 + 150);
}

}  // namespace
