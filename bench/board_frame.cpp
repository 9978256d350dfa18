// One frame of the game window (advance + draw on the software renderer) with
// a full board of real card views: idle, while the drag agent carries a run,
// and while a row is being dealt. Each reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "data/PlayerPrefsMgr.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "gui/Gui.h"
#include "spider/window/BoardLifetime.h"
#include "spider/board/CardArray.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardPools.h"
#include "spider/rules/CardRefresh.h"
#include "spider/board/GameCard.h"
#include "spider/rules/LicensingCard.h"
#include "spider/board/PositionMgr.h"
#include "spider/rules/RandomCard.h"
#include "spider/motion/RealCardAnimator.h"
#include "spider/input/StaticDrag.h"
#include "spider/input/StaticInput.h"
#include "spider/motion/TweenMgr.h"

namespace {

// The game window on a 1080 x 1920 phone with a new game dealt and shown.
struct Board {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<gui::Component> wnd;
  std::unique_ptr<CardArray> columns;
  std::filesystem::path dir;

  Board() {
    engine::Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() / ("spider_bench_board_" + std::to_string(::getpid()));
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
};

void Report(benchmark::State& state, long long allocsBefore, long drawnBefore) {
  const double n = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - allocsBefore) / n);
  state.counters["drawn/frame"] =
      benchmark::Counter(static_cast<double>(gui::Root::Get().FramesDrawn() - drawnBefore) / n);
}

void BM_IdleBoard(benchmark::State& state) {
  Board board;
  const long long allocs = g_allocations.load();
  const long drawn = gui::Root::Get().FramesDrawn();
  for (auto _ : state) board.Frame();
  Report(state, allocs, drawn);
}
BENCHMARK(BM_IdleBoard)->Unit(benchmark::kMillisecond);

void BM_DragFrame(benchmark::State& state) {
  Board board;
  // Pick up the bottom card of column 4 and carry it around.
  const gui::Vec2 from = PositionMgr::GetPos(CARD_TYPE::DESK_TOP, 4, CardCore01::Get(CardArea::DeskTop, 4).back()->_id);
  board.Touch(engine::TouchPhase::Began, from);
  board.Touch(engine::TouchPhase::Moved, from + gui::Vec2{0, 30});
  if (!StaticDrag::Inst().Dragging()) state.SkipWithError("the drag did not start");
  const long long allocs = g_allocations.load();
  const long drawn = gui::Root::Get().FramesDrawn();
  int step = 0;
  for (auto _ : state) {
    ++step;
    board.Touch(engine::TouchPhase::Moved, from + gui::Vec2{static_cast<float>(step % 200), 30.0f + static_cast<float>(step % 300)});
    board.Frame();
  }
  Report(state, allocs, drawn);
  board.Touch(engine::TouchPhase::Ended, from);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond);

void BM_DealFrame(benchmark::State& state) {
  Board board;
  std::vector<int> ids;
  for (int c = 0; c < 10; ++c) ids.push_back(CardCore01::Get(CardArea::DeskTop, c).back()->_id);
  bool dealing = false;
  const long long allocs = g_allocations.load();
  const long drawn = gui::Root::Get().FramesDrawn();
  for (auto _ : state) {
    // A row's ten flights (0.9 s of frames), then the next row.
    if (!dealing) {
      dealing = true;
      CardAnimator::Get().Deal(ids, [&dealing] { dealing = false; });
    }
    board.Frame();
  }
  Report(state, allocs, drawn);
}
BENCHMARK(BM_DealFrame)->Unit(benchmark::kMillisecond);

}  // namespace
