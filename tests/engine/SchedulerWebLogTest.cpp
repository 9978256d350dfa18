/*
 * Tests deferred work, web requests and logging, which meet in one place: the scheduler's queue,
 * drained by RunDue, with each call standing for one frame. Timed calls follow a clock the tests
 * move by hand, while web replies arrive in real time, so the web tests alternate frames with
 * short sleeps. Web completions and log lines from a worker thread are both checked to wait for
 * such a frame and then run on the test's own thread. The scheduler, clock and log are
 * process-wide, so the fixtures reset them around each test.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "../common/GameProcess.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/Web.h"

using namespace engine;

namespace {

struct SchedulerTest : ::testing::Test {
  void SetUp() override {
    Scheduler::Clear();
    Time::Reset();
    Log::SetMainThread();
  }
  // Callbacks here capture test locals by reference; clearing the queue keeps a leftover one from
  // running in a later test, when those locals are gone.
  void TearDown() override { Scheduler::Clear(); }
};

TEST_F(SchedulerTest, PostedWorkRunsInALaterFrameNotWhilePosting) {
  std::vector<int> ran;
  Scheduler::Post([&] {
    ran.push_back(1);
    Scheduler::Post([&] { ran.push_back(2); });  // posted while running: next frame
  });
  EXPECT_TRUE(ran.empty());
  Scheduler::RunDue();
  EXPECT_EQ(ran, std::vector<int>{1});
  Scheduler::RunDue();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// The clock reads 0.04 at the first check, so nothing is due. At 0.06 both live 0.05 calls run in
// the order they were added, and at 1.06 the 0.10 call runs.
TEST_F(SchedulerTest, DelayedCallsFollowTheGameClockInOrderAndCancel) {
  std::vector<std::string> ran;
  Scheduler::After(0.10, [&] { ran.push_back("b"); });
  Scheduler::After(0.05, [&] { ran.push_back("a"); });
  const int cancelled = Scheduler::After(0.05, [&] { ran.push_back("never"); });
  Scheduler::After(0.05, [&] { ran.push_back("a2"); });
  Scheduler::Cancel(cancelled);
  Time::Advance(0.04);
  Scheduler::RunDue();
  EXPECT_TRUE(ran.empty());
  Time::Advance(0.02);
  Scheduler::RunDue();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "a2"}));
  Time::Advance(1.0);  // one long frame runs what is overdue, once
  Scheduler::RunDue();
  Scheduler::RunDue();
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "a2", "b"}));
}

TEST_F(SchedulerTest, RoutineResumesEachFrameUntilDone) {
  int steps = 0;
  // Returning true asks for another frame: the calls give 1 < 3, 2 < 3, then 3 < 3, which is false
  // and ends the routine, so the last two of the five frames add nothing.
  Scheduler::Start([&] { return ++steps < 3; });
  for (int i = 0; i < 5; ++i) Scheduler::RunDue();
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(Scheduler::PendingCount(), 0);
}

TEST_F(SchedulerTest, PostIsSafeFromManyThreads) {
  std::atomic<int> count{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) Scheduler::Post([&] { ++count; });
    });
  // Joining first means all 4 * 500 posts are queued before the single RunDue that must run them.
  for (auto& t : threads) t.join();
  Scheduler::RunDue();
  EXPECT_EQ(count, 2000);
}

// A one-shot HTTP server on 127.0.0.1: answers each connection with `reply`
// (or holds it open without a word when `reply` is empty).
struct TinyServer {
  int fd = -1;
  int port = 0;
  std::string reply;
  std::thread thread;
  std::atomic<bool> stop{false};
  explicit TinyServer(std::string r) : reply(std::move(r)) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // Listening starts before the constructor returns, so a client may connect before the thread
    // reaches accept.
    listen(fd, 4);
    thread = std::thread([this] {
      const int c = accept(fd, nullptr, nullptr);
      if (c < 0) return;
      char buf[2048];
      (void)!read(c, buf, sizeof buf);
      if (!reply.empty()) (void)!write(c, reply.data(), reply.size());
      while (reply.empty() && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      close(c);
    });
  }
  ~TinyServer() {
    // The flag ends the silent hold and the shutdown wakes an accept that no client ever reached;
    // without them the join could wait forever. The join must finish before the members go, since
    // the thread uses them through this.
    stop = true;
    shutdown(fd, SHUT_RDWR);
    close(fd);
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

struct WebResult {
  bool called = false, ok = false;
  long status = 0;
  std::string body;
  std::thread::id thread;
};

// Runs frames until the completion arrives (or 10 s of wall time pass).
void Pump(const WebResult& r) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!r.called && std::chrono::steady_clock::now() < until) {
    Scheduler::RunDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The callback keeps a reference, so the result must outlive the request. The braces fill the
// fields in their declared order, ending with the id of the thread that ran the completion.
Web::Done Into(WebResult& r) {
  return [&r](bool ok, long status, std::string body) {
    r = {true, ok, status, std::move(body), std::this_thread::get_id()};
  };
}

struct WebTest : SchedulerTest {
  void TearDown() override {
    // Web stops first, so any completion it still queues is dropped by the Clear in the base
    // TearDown.
    Web::Shutdown();
    SchedulerTest::TearDown();
  }
};

TEST_F(WebTest, CompletionArrivesOnTheMainThreadInALaterFrame) {
  TinyServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
  WebResult r;
  Web::Get(server.Url("/log?log=x&apkName=y"), 5, Into(r));
  // Time enough for the local reply to come in, but no frame runs, so the completion must still be
  // held back.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(r.called) << "the completion must wait for the scheduler";
  Pump(r);
  ASSERT_TRUE(r.called);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hello");
  EXPECT_EQ(r.thread, std::this_thread::get_id());
}

TEST_F(WebTest, HttpErrorIsNotOk) {
  TinyServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  WebResult r;
  Web::Get(server.Url("/missing"), 5, Into(r));
  Pump(r);
  ASSERT_TRUE(r.called);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 404);
}

TEST_F(WebTest, SilentServerTimesOut) {
  TinyServer server("");
  WebResult r;
  const auto start = std::chrono::steady_clock::now();
  Web::Get(server.Url("/"), 0.3, Into(r));
  Pump(r);
  ASSERT_TRUE(r.called);
  EXPECT_FALSE(r.ok);
  // The bound lies far above the 0.3 timeout and below the 10 s at which Pump gives up.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(WebTest, FileAddressAndRefusedScheme) {
  gametest::TempDir dir;
  std::ofstream(dir.path / "a.txt") << "from a file";
  WebResult file;
  Web::Get("file://" + (dir.path / "a.txt").string(), 5, Into(file));
  Pump(file);
  EXPECT_TRUE(file.ok);
  EXPECT_EQ(file.body, "from a file");

  WebResult refused;
  Web::Get("ftp://127.0.0.1/x", 5, Into(refused));
  // Even a request refused at once must not call back from inside Get; a single frame then
  // delivers the failure, with no network wait.
  EXPECT_FALSE(refused.called);
  Scheduler::RunDue();
  EXPECT_TRUE(refused.called);
  EXPECT_FALSE(refused.ok);
}

struct LogTest : SchedulerTest {
  void SetUp() override {
    SchedulerTest::SetUp();
    // Drops lines buffered by earlier tests, so the exact line counts below hold.
    Log::TakeLines();
  }
};

TEST_F(LogTest, SubscribersSeeLevelMessageAndStackUntilUnsubscribed) {
  std::vector<std::tuple<LogLevel, std::string, std::string>> seen;
  const int id =
      Log::Subscribe([&](LogLevel l, const std::string& m, const std::string& s) { seen.emplace_back(l, m, s); });
  Log::Debug("d");
  Log::Warning("w");
  Log::Error("e");
  Log::Exception("boom", "at Foo()\nat Bar()");
  Log::Unsubscribe(id);
  Log::Error("after");
  // Four, because "after" was logged once the subscriber had gone; the buffer still takes it and
  // holds five.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], std::make_tuple(LogLevel::Debug, std::string("d"), std::string()));
  EXPECT_EQ(seen[3], std::make_tuple(LogLevel::Exception, std::string("boom"), std::string("at Foo()\nat Bar()")));
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4].message, "after");
  EXPECT_TRUE(Log::TakeLines().empty());
}

TEST_F(LogTest, SubscriberThatLogsDoesNotLoopAndMayUnsubscribeOthers) {
  int reporter = 0, other = 0;
  // Declared before the first subscriber, which captures it by reference and reads the id assigned
  // further down.
  int otherId = 0;
  const int reporterId = Log::Subscribe([&](LogLevel, const std::string&, const std::string&) {
    ++reporter;
    Log::Error("report failed");  // printed and buffered, not dispatched again
    Log::Unsubscribe(otherId);
  });
  otherId = Log::Subscribe([&](LogLevel, const std::string&, const std::string&) { ++other; });
  // The reporter runs first and removes the other subscriber before its turn, so the counts are 1
  // and 0. The buffer gets two lines, this one and the nested "report failed".
  Log::Error("first");
  Log::Unsubscribe(reporterId);
  EXPECT_EQ(reporter, 1);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(Log::TakeLines().size(), 2u);
}

TEST_F(LogTest, LineFromAWorkerReachesSubscribersOnTheMainThread) {
  std::thread::id where;
  int calls = 0;
  const int id = Log::Subscribe([&](LogLevel, const std::string&, const std::string&) {
    where = std::this_thread::get_id();
    ++calls;
  });
  // The join proves the line was logged before the check, so a count of 0 means delivery is
  // waiting for the frame.
  std::thread([] { Log::Warning("from worker"); }).join();
  EXPECT_EQ(calls, 0);
  Scheduler::RunDue();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(where, std::this_thread::get_id());
  Log::Unsubscribe(id);
}

}  // namespace
