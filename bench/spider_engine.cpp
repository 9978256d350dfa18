// The engine's hot paths: the hint search on a full mid-game board, the undo
// snapshot (a deep copy of the store), one winnable deal, one restore of a
// saved game. Each reports the heap allocations it makes per iteration.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"

#include "engine/Random.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/CardRefresh.h"
#include "spider/rules/LicensingCard.h"
#include "spider/rules/PlayerPrefsStep.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/RandomCard.h"

namespace {

// A board in play: a winnable deal, three rows dealt, every exposed card up.
void MidGame() {
  engine::Random::Seed(42);
  CardCore01::ResetAll();
  CardCore01::_ColorType = COLOR_TYPE::TWO;
  CardCore01::_Cards = Cards01::New();
  RandomCard::LiveCards(*CardCore01::_Cards);
  LicensingCard::Reset(*CardCore01::_Cards);
  auto& stock = CardCore01::Get(CardArea::Deal, 0);
  for (int row = 0; row < 3; ++row)
    for (int c = 0; c < 10 && !stock.empty(); ++c) {
      CardInfo01* card = stock.front();
      stock.erase(stock.begin());
      card->_slot = c;
      card->_type = CARD_TYPE::DESK_TOP;
      CardCore01::Get(CardArea::DeskTop, c).push_back(card);
    }
  // Face up the bottom half of every column, as a game in progress has it.
  for (int c = 0; c < 10; ++c) {
    auto& col = CardCore01::Get(CardArea::DeskTop, c);
    for (size_t i = col.size() / 2; i < col.size(); ++i) col[i]->_show = true;
    CardCore01::_Cards->RunStatus(200 + c);
  }
}

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs/iter"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_HintSearch(benchmark::State& state) {
  MidGame();
  std::vector<MoveAB> moves;
  moves.reserve(128);
  PromptTool::Search(moves);  // warm
  const long long before = g_allocations.load();
  for (auto _ : state) {
    PromptTool::Search(moves);
    benchmark::DoNotOptimize(moves.data());
  }
  ReportAllocations(state, before);
  state.counters["moves"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_HintSearch);

void BM_Snapshot(benchmark::State& state) {
  MidGame();
  { Cards01::Ptr warm = CardCore01::_Cards->DeepCopy(); }
  const long long before = g_allocations.load();
  for (auto _ : state) {
    Cards01::Ptr copy = CardCore01::_Cards->DeepCopy();
    benchmark::DoNotOptimize(copy.get());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_Snapshot);

void BM_WinnableDeal(benchmark::State& state) {
  engine::Random::Seed(7);
  {
    Cards01::Ptr warm = Cards01::New();
    RandomCard::LiveCards(*warm);
  }
  const long long before = g_allocations.load();
  for (auto _ : state) {
    Cards01::Ptr set = Cards01::New();
    RandomCard::LiveCards(*set);
    benchmark::DoNotOptimize(set.get());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_WinnableDeal);

void BM_Restore(benchmark::State& state) {
  MidGame();
  const std::string text = PlayerPrefsStep::ToJson(*CardCore01::_Cards);
  const long long before = g_allocations.load();
  for (auto _ : state) {
    auto records = PlayerPrefsStep::Parse(text);
    Cards01::Ptr cards = PlayerPrefsStep::Build(*records);
    benchmark::DoNotOptimize(cards.get());
  }
  ReportAllocations(state, before);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Restore);

}  // namespace
