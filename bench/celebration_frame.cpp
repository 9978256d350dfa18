// Frames of the four win celebrations over a full-size board (1080 x 1920):
// the choreography's own step, and the whole frame with drawing. Each reports
// heap allocations per frame; the step must make none once its cards are
// warm. A closed celebration must leave frames costing nothing at all.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/AppParam.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "gui/Gui.h"
#include "spider/board/CardArray.h"
#include "spider/board/PositionMgr.h"
#include "spider/window/BoardLifetime.h"
#include "spider/window/celebrations/CelebrationWnd.h"
#include "spider_windows/AnimationCtrl.h"

namespace {

struct Stage {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<gui::Component> wnd;
  std::unique_ptr<CardArray> columns;
  std::filesystem::path dir;

  Stage() {
    engine::Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() / ("spider_bench_celebration_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::PrefsStore::Get().Open(dir / "prefs.db");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    engine::Resources::Configure({}, std::filesystem::current_path());
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(1080, 1920);
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    gui::Package::Add("UI/Card");
    wnd = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Card01"));
    gui::Root::Get().AddChild(wnd);
    wnd->MakeFullScreen();
    AppParam::_CurrentOrient = 1;
    columns = SetUpBoard(wnd.get());
  }
  ~Stage() {
    AnimationCtrl::Inst().Reset();
    TearDownBoard();
    columns.reset();
    wnd.reset();
    gui::Root::Shutdown();
    gui::Package::RemoveAll();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir);
  }
  // The celebration's tick (UIRoot's part of the frame) and the toolkit's.
  void Frame(CelebrationWnd* w, bool draw) {
    engine::Time::Advance(1.0 / 60);
    w->OnUpdate(16);
    gui::Root& root = gui::Root::Get();
    root.Frame(1.0 / 60, nullptr);
    if (draw && gui::Root::IsDirty()) root.Render(renderer);
  }
};

// Opens `kind`, warms it (one full run, so every card and glide exists), then
// measures frames; a celebration that ends is opened again outside the count.
void Celebrate(benchmark::State& state, int kind, bool draw) {
  Stage stage;
  CelebrationWnd* w = AnimationCtrl::Inst().Open(kind);
  while (w->_Exist()) stage.Frame(w, false);
  w = AnimationCtrl::Inst().Open(kind);
  for (int i = 0; i < 30; ++i) stage.Frame(w, draw);
  long long allocs = 0;
  long frames = 0, allocating = 0, runs = 1;
  for (auto _ : state) {
    if (!w->_Exist()) {
      ++runs;
      state.PauseTiming();
      w = AnimationCtrl::Inst().Open(kind);
      for (int i = 0; i < 30; ++i) stage.Frame(w, draw);
      state.ResumeTiming();
    }
    const long long before = g_allocations.load();
    stage.Frame(w, draw);
    allocs += g_allocations.load() - before;
    allocating += g_allocations.load() != before ? 1 : 0;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  // Frames that allocated at all, per showing: the close (and the pulse of
  // the first kind) and nothing else.
  state.counters["allocating/run"] = benchmark::Counter(static_cast<double>(allocating) / static_cast<double>(runs));
}

void BM_Step(benchmark::State& state) { Celebrate(state, static_cast<int>(state.range(0)), false); }
BENCHMARK(BM_Step)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrame(benchmark::State& state) { Celebrate(state, static_cast<int>(state.range(0)), true); }
BENCHMARK(BM_DrawnFrame)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// After the close: the root's frame with the closed window still ticked.
void BM_AfterClose(benchmark::State& state) {
  Stage stage;
  CelebrationWnd* w = AnimationCtrl::Inst().Open(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) stage.Frame(w, true);
  w->Tap();
  for (int i = 0; i < 10; ++i) stage.Frame(w, true);
  const long long allocs = g_allocations.load();
  const long drawn = gui::Root::Get().FramesDrawn();
  for (auto _ : state) stage.Frame(w, true);
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - allocs) / n);
  state.counters["drawn/frame"] = benchmark::Counter(static_cast<double>(gui::Root::Get().FramesDrawn() - drawn) / n);
}
BENCHMARK(BM_AfterClose)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
