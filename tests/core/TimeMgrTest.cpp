// The timer service: frame tick in 16 ms units with the remainder carried,
// interval timers with catch-up, loops and ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TimeMgr.h"

namespace {

// The service starts at 0, so the times passed to Serve are milliseconds since the start.
class TimeMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { service.Begin(0.0); }
  TimeMgr service;
};

// The sentinel counts in ChainLength, so a length of 1 for interval timers means that no real
// timer is linked.
TEST_F(TimeMgrTest, StartsWithTheSentinelHeadingTheIntervalChain) {
  ASSERT_EQ(service._mgr.size(), 1u);
  EXPECT_EQ(service._mgr[0]->Type, TimeState::InterTimer);
  EXPECT_FALSE(service._mgr[0]->Back);
  EXPECT_EQ(static_cast<TimeEvent&>(*service._mgr[0]).Interval, TimeMgr::kSentinelInterval);
  EXPECT_EQ(TimeMgr::Instance, &service);
}

// The time carried after each 10 ms frame is 10, 4, 14, 8, 2, 12 and 6. A frame reports 16 when
// the carried rest plus 10 reaches 16, otherwise 0.
TEST_F(TimeMgrTest, FrameTickCarriesRemaindersOfTenMillisecondFrames) {
  std::vector<int> ticks;
  service.AddEvent(TimeState::Index, [&](int tick, float) { ticks.push_back(tick); });
  for (int frame = 1; frame <= 7; ++frame) service.Serve(frame * 10.0);
  EXPECT_EQ(ticks, (std::vector<int>{0, 16, 0, 16, 16, 0, 16}));
}

TEST_F(TimeMgrTest, FrameTicksAddUpToElapsedTimeLessARemainderBelowSixteen) {
  int total = 0;
  service.AddEvent(TimeState::Index, [&](int tick, float) {
    EXPECT_EQ(tick % 16, 0);
    total += tick;
  });
  double now = 0.0;
  const double frames[] = {7.3, 33.0, 16.0, 1.0, 250.4, 15.99, 16.01, 0.0, 49.7};
  for (double dt : frames) {
    now += dt;
    service.Serve(now);
  }
  // The frames sum to 389.4 ms, of which 24 units of 16, or 384, have been reported and 5.4 is
  // still carried.
  EXPECT_LE(total, now);
  EXPECT_GT(total, now - 16.0);
}

TEST_F(TimeMgrTest, EveryFrameTickEventRunsOnceAFrameInChainOrder) {
  std::string order;
  service.AddEvent(TimeState::Index, [&](int, float) { order += 'a'; });
  service.AddEvent(TimeState::Index, [&](int, float) { order += 'b'; });
  service.Serve(5.0);  // tick 0: receivers still run
  service.Serve(40.0);
  EXPECT_EQ(order, "abab");
  EXPECT_EQ(service.ChainLength(TimeState::Index), 2);
}

// The interval is counted from the last served time, 500, so the timer falls due at 1500 and 1499
// is still too early.
TEST_F(TimeMgrTest, FirstRunIsOneIntervalAfterCreation) {
  int runs = 0;
  service.Serve(500.0);
  service.AddInter([&](int, float) { ++runs; }, 1000, -1);
  service.Serve(1499.0);
  EXPECT_EQ(runs, 0);
  service.Serve(1500.0);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimeMgrTest, StalledTimerCatchesUpOneRunPerFrame) {
  std::vector<double> lastTimes;
  TimeEventRef timer;
  timer = service.AddInter([&](int, float) { lastTimes.push_back(timer->LastTime); }, 1000, -1);
  // Three runs are owed at 3500. A run moves LastTime on by one interval rather than to the
  // present time, and one run is made per frame, so the fourth frame at 3548 finds nothing due
  // before 4000.
  service.Serve(3500.0);
  service.Serve(3516.0);
  service.Serve(3532.0);
  service.Serve(3548.0);
  service.Serve(3999.0);
  EXPECT_EQ(lastTimes, (std::vector<double>{1000.0, 2000.0, 3000.0}));
  service.Serve(4000.0);
  EXPECT_EQ(lastTimes.size(), 4u);
}

// A used-up timer is not unlinked by its last run but at its next due time: with a loop of 3 it
// runs at 100, 200 and 300 and leaves the chain at 400.
TEST_F(TimeMgrTest, LoopCountsAndUnlinking) {
  struct Case {
    int loop;
    int expectedRuns;
  };
  for (const Case c : {Case{1, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.loop);
    TimeMgr svc;
    svc.Begin(0.0);
    int runs = 0;
    svc.AddInter([&](int, float) { ++runs; }, 100, c.loop);
    EXPECT_EQ(svc.ChainLength(TimeState::InterTimer), 2);
    for (int i = 1; i <= c.loop; ++i) svc.Serve(i * 100.0);
    EXPECT_EQ(runs, c.expectedRuns);
    // Still linked until it falls due once more.
    EXPECT_EQ(svc.ChainLength(TimeState::InterTimer), 2);
    svc.Serve((c.loop + 1) * 100.0);
    EXPECT_EQ(svc.ChainLength(TimeState::InterTimer), 1);
    for (int i = c.loop + 2; i < c.loop + 6; ++i) svc.Serve(i * 100.0);
    EXPECT_EQ(runs, c.expectedRuns);
  }
}

TEST_F(TimeMgrTest, EndlessTimerKeepsRunning) {
  int runs = 0;
  service.AddInter([&](int, float) { ++runs; }, 16, -1);
  for (int i = 1; i <= 50; ++i) service.Serve(i * 16.0);
  EXPECT_EQ(runs, 50);
  EXPECT_EQ(service.ChainLength(TimeState::InterTimer), 2);
}

TEST_F(TimeMgrTest, TimerEndedBeforeItsFirstDueTimeNeverRuns) {
  int runs = 0;
  TimeEventRef timer = service.AddInter([&](int, float) { ++runs; }, 200, -1);
  service.Serve(100.0);
  timer->Destroy();
  service.Serve(200.0);
  service.Serve(400.0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(service.ChainLength(TimeState::InterTimer), 1);
  // The owner's handle outlives the unlink; ending it again is harmless.
  timer->Destroy();
}

// By 300, b has been overdue since 100 and c since 200, yet a runs first: the chain is walked in
// creation order, not by due time.
TEST_F(TimeMgrTest, TimersDueInTheSameFrameRunInCreationOrder) {
  std::string order;
  service.AddInter([&](int, float) { order += 'a'; }, 300, -1);
  service.AddInter([&](int, float) { order += 'b'; }, 100, -1);
  service.AddInter([&](int, float) { order += 'c'; }, 200, -1);
  service.Serve(300.0);
  EXPECT_EQ(order, "abc");
}

TEST_F(TimeMgrTest, CallbackMayAddAndEndTimers) {
  std::string order;
  TimeEventRef victim;
  // The callback captures victim by reference because it is assigned only after this timer has
  // been added.
  service.AddInter(
      [&](int, float) {
        order += 'a';
        // The victim is also due in this walk but stands further back, so ending it here keeps it
        // from running.
        victim->Destroy();
        // Appended behind the others and reached in this same walk.
        service.AddInter([&](int, float) { order += 'n'; }, 0, 1);
      },
      100, 1);
  victim = service.AddInter([&](int, float) { order += 'v'; }, 100, -1);
  service.Serve(100.0);
  EXPECT_EQ(order, "an");
  service.Serve(300.0);
  EXPECT_EQ(order, "an");
  EXPECT_EQ(service.ChainLength(TimeState::InterTimer), 1);
}

TEST_F(TimeMgrTest, CallbackGetsTheServiceClock) {
  float seen = -1.0f;
  service.AddInter(
      [&](int tick, float now) {
        EXPECT_EQ(tick, 0);
        // The callback gets the clock's 64, not the due time 50.
        seen = now;
      },
      50, 1);
  service.Serve(64.0);
  EXPECT_FLOAT_EQ(seen, 64.0f);
}

TEST(TimeUtilsTest, DayIsChinaStandardTime) {
  // 2026-12-17 16:30 UTC is already the 18th at UTC+8.
  EXPECT_EQ(TimeUtils::FormatDay(1797525000), "2026-12-18");
  EXPECT_EQ(TimeUtils::FormatDay(0), "1970-01-01");
}

TEST_F(TimeMgrTest, NextDueIsTheNearestAwaitedTimer) {
  // Nothing but the sentinel: nothing to wake for.
  EXPECT_GT(service.NextDueMs(), 1e9);
  service.Serve(100.0);
  auto clock = service.AddInter([](int, float) {}, 1000, -1);  // due at 1100
  bool pending = false;
  auto poll = service.AddInter([](int, float) {}, 16, -1);
  // While the predicate is false the poll is left out of the wake-up estimate, which leaves the
  // clock timer: 1100 - 400 = 700.
  poll->WakesWhen = [&] { return pending; };
  service.Serve(400.0);
  EXPECT_DOUBLE_EQ(service.NextDueMs(), 700.0);  // the poll has nothing to do
  pending = true;
  // The poll, moving in 16 ms steps, lags far behind 400, and the wait is reported as 0 rather
  // than as a negative number.
  EXPECT_DOUBLE_EQ(service.NextDueMs(), 0.0);  // behind: due at once
  pending = false;
  clock->Destroy();
  EXPECT_GT(service.NextDueMs(), 1e9);  // an ended timer never runs again
  // Frame-tick listeners count time in ticks: served a few times a second.
  service.AddEvent(TimeState::Index, [](int, float) {});
  // A frame-tick listener limits the wait even with no interval timer left to run.
  EXPECT_DOUBLE_EQ(service.NextDueMs(), TimeMgr::kIdleTickMs);
}

}  // namespace
