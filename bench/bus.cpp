// The bus with warm pools: time and heap allocations per send (must be 0),
// and the registry's frame tick over all thirty-one managers.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <memory>

#include "core/MessageCenter.h"
#include "core/MgrCtrl.h"
#include "core/Msg.h"
#include "core/TimeMgr.h"
#include "engine/Log.h"

namespace {

class Receiver final : public MessagerBase {
 public:
  Receiver() {
    Bind(MsgID::CARD01_STEP, [this](IMsg* m) -> IMsgRst* {
      total += MsgAs<MsgInt>(m)->_Value;
      return MsgRstInt::One();
    });
    Bind(MsgID::PlayClipSound, [](IMsg*) -> IMsgRst* { return MsgRstInt::One(); });
  }
  long long total = 0;
};

// Several messagers on the bus, as in the game: most have no handler.
class Bystander final : public MessagerBase {};

template <class Send>
void RunSends(benchmark::State& state, Send send) {
  engine::Log::SetEcho(false);
  MessageCenter bus;
  std::vector<std::unique_ptr<MessagerBase>> others;
  for (int i = 0; i < 20; ++i) others.push_back(std::make_unique<Bystander>());
  Receiver receiver;
  // Warm the pools and the recycle queue.
  for (int i = 0; i < 64; ++i) {
    send(i);
    bus.OnUpdate(16);
  }
  const long long before = g_allocations.load();
  long long sends = 0;
  for (auto _ : state) {
    IMsgRst* r = send(static_cast<int>(sends));
    benchmark::DoNotOptimize(r->_I());
    // One frame tick per send: results go back to their pool.
    bus.OnUpdate(16);
    ++sends;
  }
  const long long allocations = g_allocations.load() - before;
  state.counters["allocs_per_send"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(sends ? sends : 1));
  if (allocations != 0) state.SkipWithError("a send with warm pools allocated");
  benchmark::DoNotOptimize(receiver.total);
}

void BM_SendIntWarm(benchmark::State& state) {
  RunSends(state, [](int i) { return Msg::Send(MsgID::CARD01_STEP, i); });
}
BENCHMARK(BM_SendIntWarm);

void BM_SendStringWarm(benchmark::State& state) {
  RunSends(state, [](int) { return Msg::Send(MsgID::PlayClipSound, "通用按钮"); });
}
BENCHMARK(BM_SendStringWarm);

void BM_RegistryFrameTick(benchmark::State& state) {
  engine::Log::SetEcho(false);
  TimeMgr clock;
  clock.Begin(0.0);
  {
    MgrCtrl registry;
    Msg::Send(MsgID::InitMgrCtrl);
    double now = 0.0;
    for (int i = 0; i < 60; ++i) clock.Serve(now += 1000.0 / 60.0);
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
      clock.Serve(now += 1000.0 / 60.0);
      ++frames;
    }
    state.counters["allocs_per_tick"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before) /
                                                           static_cast<double>(frames ? frames : 1));
  }
}
BENCHMARK(BM_RegistryFrameTick);

}  // namespace
