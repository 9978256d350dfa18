// The solver on a fixed, seeded corpus: for 1, 2 and 4 suits, random deals
// (a seeded shuffle) and constructed deals (the winnable generator with a
// seeded draw). Every line found is replayed by the independent checker on
// the engine's own store before it counts. Prints one table.
//
//   bench_solver [--count N] [--budget-ms MS] [--suits 1|2|4] [--group random|constructed]
//
// Defaults: 100 deals per group, 2000 ms per solve (the goals' limit).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "spider/rules/RandomCard.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Solver.h"

namespace {

std::vector<int> Shuffled(uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<int> ids(104);
  std::iota(ids.begin(), ids.end(), 0);
  for (size_t i = ids.size(); i-- > 1;) std::swap(ids[i], ids[std::uniform_int_distribution<size_t>(0, i)(rng)]);
  return ids;
}

std::vector<int> Constructed(uint64_t seed) {
  std::mt19937_64 rng(seed);
  const auto order =
      RandomCard::LivePlan([&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); });
  return {order.begin(), order.end()};
}

struct Row {
  int deals = 0, solved = 0, proved = 0, rejected = 0, firstDraw = 0;
  std::vector<double> ms;
  std::vector<double> nodes;
  std::vector<double> certifyMs;  // constructed only: time to a certified deal
  size_t peak = 0;
  int lineMax = 0;
};

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t at = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[at];
}

bool Certified(const std::vector<int>& ids, int suits, const solver::Options& options, Row& row, double& ms,
               bool& checked) {
  const auto layout = solver::Layout::FromStockOrder(ids, suits);
  const auto out = solver::Solve(layout, options);
  ms = out.ms;
  row.peak = std::max(row.peak, out.peakBytes);
  row.nodes.push_back(static_cast<double>(out.nodes));
  checked = false;
  if (out.verdict == solver::Verdict::None) ++row.proved;
  if (out.verdict != solver::Verdict::Win) return false;
  // The checker replays from the deal as the game holds it: all in the stock.
  Cards01::Ptr store = Cards01::New();
  for (int id : ids) {
    CardInfo01* card = CardInfo01::Get();
    card->SetID(id);
    card->SetType(CARD_TYPE::DEAL);
    store->Add(CardArea::Deal * 100, card);
  }
  const auto check = solver::CheckLine(*store, solver::ColorsOf(suits), out.moves);
  checked = true;
  if (!check.won) {
    ++row.rejected;
    std::fprintf(stderr, "checker refused a line at move %d: %s\n", check.failedAt, check.why.c_str());
    return false;
  }
  row.lineMax = std::max(row.lineMax, static_cast<int>(out.moves.size()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 100;
  int budgetMs = 2000;
  std::vector<int> suitsList = {1, 2, 4};
  std::string group;
  std::string weights;
  size_t beam = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--count") count = std::max(1, std::atoi(next()));
    else if (a == "--budget-ms") budgetMs = std::max(1, std::atoi(next()));
    else if (a == "--suits") suitsList = {std::atoi(next())};
    else if (a == "--group") group = next();
    else if (a == "--weights") weights = next();
    else if (a == "--beam") beam = static_cast<size_t>(std::atoi(next()));
    else {
      std::fprintf(stderr, "usage: bench_solver [--count N] [--budget-ms MS] [--suits 1|2|4] [--group random|constructed] "
                   "[--weights collected,stock,hidden,breaks,rankLink,looseTop,empty] [--beam WIDTH]\n");
      return 2;
    }
  }
  solver::Options options;
  options.timeBudgetMs = budgetMs;
  options.nodeBudget = UINT64_MAX;
  if (beam > 0) options.beamWidth = beam;
  if (!weights.empty()) {
    // collected,stock,hidden,breaks,rankLink,looseTop,empty
    int* fields[] = {&options.weights.collected, &options.weights.stock,    &options.weights.hidden,
                     &options.weights.breaks,    &options.weights.rankLink, &options.weights.looseTop,
                     &options.weights.empty};
    size_t at = 0;
    for (int* f : fields) {
      if (at >= weights.size()) break;
      *f = std::atoi(weights.c_str() + at);
      const size_t comma = weights.find(',', at);
      at = comma == std::string::npos ? weights.size() : comma + 1;
    }
  }

  std::printf("solver corpus: %d deals per group, %d ms budget per solve, one thread\n", count, budgetMs);
  std::printf("%-6s %-12s %7s %8s %8s %8s %10s %10s %8s %8s %6s\n", "suits", "group", "solved", "proved", "med ms",
              "p95 ms", "med nodes", "p95 nodes", "peak MB", "rejected", "line");
  for (int suits : suitsList) {
    for (const char* kind : {"random", "constructed"}) {
      if (!group.empty() && group != kind) continue;
      const bool constructed = std::strcmp(kind, "constructed") == 0;
      Row row;
      for (int d = 0; d < count; ++d) {
        const uint64_t seed = 1000003ull * static_cast<uint64_t>(suits) + static_cast<uint64_t>(d) +
                              (constructed ? 7777777ull : 0);
        ++row.deals;
        double ms = 0;
        bool checked = false;
        if (!constructed) {
          if (Certified(Shuffled(seed), suits, options, row, ms, checked)) ++row.solved;
          row.ms.push_back(ms);
          continue;
        }
        // A constructed deal is drawn again until one is certified, as the
        // game does; the first draw's time is the solve time.
        const auto begin = std::chrono::steady_clock::now();
        for (uint64_t draw = 0; draw < 20; ++draw) {
          const bool ok = Certified(Constructed(seed * 31 + draw), suits, options, row, ms, checked);
          if (draw == 0) {
            row.ms.push_back(ms);
            if (ok) ++row.solved, ++row.firstDraw;
          }
          if (ok) break;
        }
        row.certifyMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
      }
      std::printf("%-6d %-12s %6.1f%% %8d %8.1f %8.1f %10.0f %10.0f %8.1f %8d %6d\n", suits, kind,
                  100.0 * row.solved / row.deals, row.proved, Quantile(row.ms, 0.5), Quantile(row.ms, 0.95),
                  Quantile(row.nodes, 0.5), Quantile(row.nodes, 0.95), static_cast<double>(row.peak) / (1 << 20),
                  row.rejected, row.lineMax);
      if (constructed)
        std::printf("%-6d %-12s time to a certified deal: median %.1f ms, p95 %.1f ms, max %.1f ms; "
                    "certified on the first draw %d of %d\n",
                    suits, kind, Quantile(row.certifyMs, 0.5), Quantile(row.certifyMs, 0.95),
                    Quantile(row.certifyMs, 1.0), row.firstDraw, row.deals);
      else
        std::printf("%-6d %-12s max %.1f ms\n", suits, kind, Quantile(row.ms, 1.0));
      std::fflush(stdout);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("process peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
