// One frame of the game window (advance + draw on the software renderer) on
// a 1080 x 2340 phone with a full board of real card views, for every kind of
// frame a player sees move: idle, a drag, a stock deal, each collection, the
// deal-in, a card turn, a hint flight, the splash and the toast. Each reports
// heap allocations per frame (after a warm-up round of the same animation)
// and how many frames drew. The budget of a frame is 16.7 ms; `budget%` is
// the frame's share of it in CPU time of the drawing thread.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <SDL.h>
// Under callgrind (--collect-atstart=no) only the measured frames count.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/PlayerPrefsMgr.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "gui/Gui.h"
#include "gui/render/RenderContext.h"
#include "spider/board/CardArray.h"
#include "spider/board/GameCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/input/StaticDrag.h"
#include "spider/input/StaticInput.h"
#include "spider/motion/RealCardAnimator.h"
#include "spider/motion/TweenMgr.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/CardRefresh.h"
#include "spider/rules/LicensingCard.h"
#include "spider/rules/RandomCard.h"
#include "spider/window/BoardLifetime.h"

namespace {

constexpr int kWidth = 1080, kHeight = 2340;
constexpr double kBudgetMs = 1000.0 / 60;

// The frame's own CPU time: the machine may be busy with other work.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The game window with a new game dealt and shown (or, for the splash, an
// empty screen).
struct Board {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<gui::Component> wnd;
  std::unique_ptr<CardArray> columns;
  std::filesystem::path dir;

  explicit Board(bool withBoard = true) {
    engine::Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() / ("spider_bench_board_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::PrefsStore::Get().Open(dir / "prefs.db");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    engine::Resources::Configure({}, std::filesystem::current_path());
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(kWidth, kHeight);
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    gui::RenderContext::SetSurfaceOf(renderer, surface);
    if (!withBoard) return;
    gui::Package::Add("UI/Card");
    wnd = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Card01"));
    gui::Root::Get().AddChild(wnd);
    wnd->MakeFullScreen();
    columns = SetUpBoard(wnd.get());

    engine::Random::Seed(7);
    CardCore01::ResetAll();
    CardCore01::_ColorType = COLOR_TYPE::TWO;
    CardCore01::_Cards = Cards01::New();
    RandomCard::LiveCards(*CardCore01::_Cards);
    LicensingCard::Reset(*CardCore01::_Cards);
    for (int c = 0; c < 10; ++c) CardCore01::Get(CardArea::DeskTop, c).back()->SetShow(true);
    CardCore01::_Start = true;
    Relayout();
    Frames(30);
  }
  ~Board() {
    if (columns) TearDownBoard();
    columns.reset();
    wnd.reset();
    gui::Root::Shutdown();
    gui::Package::RemoveAll();
    gui::RenderContext::SetSurfaceOf(renderer, nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir);
  }
  void Relayout() {
    for (auto& column : columns->_Array) column->_Refresh();
    CardPools::RefreshHide();
  }
  // The host's frame: advance, then draw when something changed. (Outside
  // the host nothing else ever asks for a redraw.)
  void Frame() {
    engine::Time::Advance(1.0 / 60);
    gui::Root& root = gui::Root::Get();
    root.Frame(1.0 / 60, nullptr);
    if (gui::Root::IsDirty()) root.Render(renderer);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Touch(engine::TouchPhase ph, gui::Vec2 at) {
    const gui::Vec2 p = gui::Root::Get().RootToScreen(at);
    engine::Input::InjectTouch({0, ph, p.x, p.y});
  }
  const CardInfo01& Bottom(int column) { return *CardCore01::Get(CardArea::DeskTop, column).back(); }
};

// Every measured frame's CPU time and its place in the animation, kept in
// room reserved before the count starts so the record allocates nothing.
// `budget%` is the mean, `p99%` the frame that 99 % of the frames fit
// under (the steady cost), `worst%` the dearest one (a one-off shows there
// and nowhere else). SPIDER_BENCH_WORST=N prints the N dearest frames with
// their frame number in the animation and the round they were in.
class FrameTimes {
 public:
  FrameTimes() { frames_.reserve(kRoom); }
  void Add(double ms, int frame, int round) {
    sum_ += ms;
    ++count_;
    if (frames_.size() < kRoom) frames_.push_back({ms, frame, round});
  }
  void Report(benchmark::State& state, const std::string& kind) {
    if (count_ == 0) return;
    std::vector<Sample> sorted = frames_;
    std::sort(sorted.begin(), sorted.end(), [](const Sample& a, const Sample& b) { return a.ms > b.ms; });
    const size_t p99 = std::min(sorted.size() - 1, sorted.size() / 100);
    state.counters["budget%"] = benchmark::Counter(100.0 * sum_ / static_cast<double>(count_) / kBudgetMs);
    state.counters["p99%"] = benchmark::Counter(100.0 * sorted[p99].ms / kBudgetMs);
    // Every frame must fit, not only the mean.
    state.counters["worst%"] = benchmark::Counter(100.0 * sorted.front().ms / kBudgetMs);
    // `dear%`, the dearest frame of the animation: each frame's median over
    // the rounds that played it, the largest of those. A virtual machine
    // slows down for whole rounds at a time (the same build's worst frame
    // swings from 5 to 18 % between runs, and a loop doing the very same work
    // over and over has its slowest pass at twice its mean), so a frame's own
    // cost is what it takes in most rounds, not in the slowest one.
    int last = 0;
    for (const Sample& f : frames_) last = std::max(last, f.frame);
    std::vector<std::vector<double>> byFrame(static_cast<size_t>(last) + 1);
    for (const Sample& f : frames_) byFrame[static_cast<size_t>(f.frame)].push_back(f.ms);
    double dear = -1;  // none when no frame came round three times (idle never ends)
    int dearAt = 0;
    for (size_t k = 0; k < byFrame.size(); ++k) {
      std::vector<double>& v = byFrame[k];
      if (v.size() < 3) continue;  // too few rounds to tell a cost from a hiccup
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      if (v[v.size() / 2] > dear) {
        dear = v[v.size() / 2];
        dearAt = static_cast<int>(k);
      }
    }
    if (dear >= 0) state.counters["dear%"] = benchmark::Counter(100.0 * dear / kBudgetMs);
    if (const char* env = std::getenv("SPIDER_BENCH_WORST")) {
      const size_t n = std::min(sorted.size(), static_cast<size_t>(std::max(0, std::atoi(env))));
      std::fprintf(stderr,
                   "%s: dearest frames of %zu (frame in animation / round: share of budget); frame %d costs most in "
                   "most rounds\n",
                   kind.c_str(), sorted.size(), dearAt);
      for (size_t i = 0; i < n; ++i)
        std::fprintf(stderr, "  #%d / %d: %.2f %%\n", sorted[i].frame, sorted[i].round,
                     100.0 * sorted[i].ms / kBudgetMs);
    }
  }

 private:
  struct Sample {
    double ms;
    int frame, round;
  };
  static constexpr size_t kRoom = 1 << 20;
  std::vector<Sample> frames_;
  double sum_ = 0;
  long count_ = 0;
};

// SPIDER_BENCH_MARKS=file writes when every counted frame began and ended
// (CLOCK_MONOTONIC), so a sampling profile taken with `perf record -k
// CLOCK_MONOTONIC` can be cut to those frames (tools/frame-profile.py):
// where their time goes, not their instructions, which callgrind counts.
FILE* const g_marks = [] {
  const char* path = std::getenv("SPIDER_BENCH_MARKS");
  return path ? std::fopen(path, "w") : nullptr;
}();

// SPIDER_BENCH_ONLY=A-B lets callgrind count only frames A..B of every
// round (the dearest ones SPIDER_BENCH_WORST named), so two builds compare
// over exactly those.
bool Counted(int frame) {
  static const std::pair<int, int> only = [] {
    const char* env = std::getenv("SPIDER_BENCH_ONLY");
    const char* dash = env ? std::strchr(env, '-') : nullptr;
    if (!dash) return std::pair<int, int>{0, 1 << 30};
    return std::pair<int, int>{std::atoi(env), std::atoi(dash + 1)};
  }();
  return frame >= only.first && frame <= only.second;
}

// Frames of an animation that `start` begins and that ends by itself: two
// whole rounds are played first, the second started as the measured ones
// are (so every flight, texture and text exists, and the pools hold the
// flights a round starts while the last one's still rest on the table),
// then frames are measured, the animation started again outside the count
// whenever it has ended.
void Animate(benchmark::State& state, const std::string& kind, Board& board,
             const std::function<void(bool& playing)>& start) {
  bool playing = false;
  for (int round = 0; round < 2; ++round) {
    start(playing);
    for (int i = 0; playing && i < 600; ++i) board.Frame();
    board.Frames(2);
  }
  FrameTimes times;
  long long allocs = 0;
  long frames = 0, drawn = 0;
  int frame = 0, round = 0;
  for (auto _ : state) {
    if (!playing) {
      state.PauseTiming();
      board.Frames(2);
      start(playing);
      frame = 0;
      ++round;
      state.ResumeTiming();
    }
    const long long a = g_allocations.load();
    const long d = gui::Root::Get().FramesDrawn();
    const double t0 = CpuMs();
    const bool counted = Counted(frame);
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    timespec m0{}, m1{};
    if (counted && g_marks) clock_gettime(CLOCK_MONOTONIC, &m0);
    board.Frame();
    if (counted && g_marks) clock_gettime(CLOCK_MONOTONIC, &m1);
    if (counted) CALLGRIND_TOGGLE_COLLECT;
    const double tt = CpuMs() - t0;
    if (counted && g_marks)
      std::fprintf(g_marks, "%lld.%09ld %lld.%09ld\n", static_cast<long long>(m0.tv_sec), m0.tv_nsec,
                   static_cast<long long>(m1.tv_sec), m1.tv_nsec);
    times.Add(tt, frame++, round);
    allocs += g_allocations.load() - a;
    drawn += gui::Root::Get().FramesDrawn() - d;
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / n);
  state.counters["drawn/frame"] = benchmark::Counter(static_cast<double>(drawn) / n);
  times.Report(state, kind);
}

// SPIDER_BENCH_FRAMES=N measures exactly N frames of every kind, so two
// builds under callgrind (--collect-atstart=no counts the measured frames
// only) are compared over the same frames.
void Frames(benchmark::internal::Benchmark* b) {
  if (const char* env = std::getenv("SPIDER_BENCH_FRAMES"); env && std::atoi(env) > 0) b->Iterations(std::atoi(env));
}

void BM_Idle(benchmark::State& state) {
  Board board;
  Animate(state, "idle", board, [](bool& playing) { playing = true; });
}
BENCHMARK(BM_Idle)->Unit(benchmark::kMillisecond)->Apply(Frames);

void BM_Drag(benchmark::State& state) {
  Board board;
  // Pick up the bottom card of column 4 and carry it around.
  const gui::Vec2 from = PositionMgr::GetPos(CARD_TYPE::DESK_TOP, 4, board.Bottom(4)._id);
  board.Touch(engine::TouchPhase::Began, from);
  board.Touch(engine::TouchPhase::Moved, from + gui::Vec2{0, 30});
  if (!StaticDrag::Inst().Dragging()) state.SkipWithError("the drag did not start");
  board.Frames(5);
  int step = 0;
  // A finger moves every frame: the "animation" never ends. One sweep of
  // its path (600 frames) is played first, so what it passes over has been
  // drawn once.
  auto move = [&] {
    ++step;
    board.Touch(engine::TouchPhase::Moved,
                from + gui::Vec2{static_cast<float>(step % 200), 30.0f + static_cast<float>(step % 300)});
    board.Frame();
  };
  for (int i = 0; i < 600; ++i) move();
  FrameTimes times;
  long long allocs = 0;
  long frames = 0;
  for (auto _ : state) {
    const long long a = g_allocations.load();
    const double t0 = CpuMs();
    CALLGRIND_TOGGLE_COLLECT;
    move();
    CALLGRIND_TOGGLE_COLLECT;
    times.Add(CpuMs() - t0, step % 600, 0);
    allocs += g_allocations.load() - a;
    ++frames;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  times.Report(state, "drag");
  board.Touch(engine::TouchPhase::Ended, from);
}
BENCHMARK(BM_Drag)->Unit(benchmark::kMillisecond)->Apply(Frames);

void BM_StockDeal(benchmark::State& state) {
  Board board;
  std::vector<int> ids;
  for (int c = 0; c < 10; ++c) ids.push_back(board.Bottom(c)._id);
  Animate(state, "stock deal", board, [&](bool& playing) {
    playing = true;
    CardAnimator::Get().Deal(ids, [&playing] { playing = false; });
  });
}
BENCHMARK(BM_StockDeal)->Unit(benchmark::kMillisecond)->Apply(Frames);

// The four collect animations (kind 0..3) from the bottom card of column 3.
void BM_Collection(benchmark::State& state) {
  Board board;
  const int kind = static_cast<int>(state.range(0));
  const int king = board.Bottom(3)._id;
  Animate(state, "collection " + std::to_string(kind + 1), board, [&](bool& playing) {
    playing = true;
    CardAnimator::Get().Collect(kind, 3, king, 1, [&playing] { playing = false; });
  });
}
BENCHMARK(BM_Collection)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Apply(Frames);

void BM_DealIn(benchmark::State& state) {
  Board board;
  Animate(state, "deal-in", board, [&](bool& playing) {
    playing = true;
    board.columns->DealIn();
    CardAnimator::Get().Delay(1.3, [&playing] { playing = false; });
  });
}
BENCHMARK(BM_DealIn)->Unit(benchmark::kMillisecond)->Apply(Frames);

void BM_CardTurn(benchmark::State& state) {
  Board board;
  bool open = false;
  Animate(state, "card turn", board, [&](bool& playing) {
    playing = true;
    open = !open;
    CardAnimator::Get().Turn(board.Bottom(6), open, [&playing] { playing = false; });
  });
}
BENCHMARK(BM_CardTurn)->Unit(benchmark::kMillisecond)->Apply(Frames);

void BM_HintFlight(benchmark::State& state) {
  Board board;
  Animate(state, "hint flight", board, [&](bool& playing) {
    playing = true;
    CardAnimator::Get().HintFlight(board.Bottom(1), board.Bottom(8), 0.5, 0.3, [&playing] { playing = false; });
  });
}
BENCHMARK(BM_HintFlight)->Unit(benchmark::kMillisecond)->Apply(Frames);

// The splash window's opening transition, on the screen alone as at launch.
void BM_Splash(benchmark::State& state) {
  Board board(false);
  gui::Package::Add("UI/SplashWnd");
  auto splash = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("SplashWnd", "SplashWnd"));
  if (!splash) return state.SkipWithError("no splash window");
  gui::Root::Get().AddChild(splash);
  splash->MakeFullScreen();
  gui::Transition* show = splash->GetTransition("show");
  if (!show) return state.SkipWithError("the splash has no show transition");
  Animate(state, "splash", board, [&](bool& playing) {
    playing = true;
    show->Play([&playing] { playing = false; });
  });
}
BENCHMARK(BM_Splash)->Unit(benchmark::kMillisecond)->Apply(Frames);

// A toast over the board: the label's own transition in and out.
void BM_Toast(benchmark::State& state) {
  Board board;
  gui::Package::Add("UI/UtilsPkg");
  auto toast = gui::Package::Create("UtilsPkg", "TipText");
  auto* comp = toast ? toast->AsComponent() : nullptr;
  gui::Transition* tran = comp ? comp->GetTransition("tran") : nullptr;
  if (!tran) return state.SkipWithError("no toast label with a transition");
  toast->SetTouchable(false);
  toast->SetSortingOrder(INT_MAX - 1);
  gui::Root::Get().AddChild(toast);
  if (auto* title = comp->GetChild("title"); title && title->AsTextField())
    title->AsTextField()->SetText("No more moves: try undo");
  Animate(state, "toast", board, [&](bool& playing) {
    playing = true;
    toast->SetVisible(true);
    tran->Play([&playing] { playing = false; });
  });
}
BENCHMARK(BM_Toast)->Unit(benchmark::kMillisecond)->Apply(Frames);

}  // namespace
