// The solver on a fixed, seeded corpus: for 1, 2 and 4 suits, random deals
// (a seeded shuffle) and constructed deals (the winnable generator with a
// seeded draw). Every line found is replayed by the independent checker on
// the engine's own store before it counts. Prints one table.
//
//   bench_solver [--count N] [--budget-ms MS] [--suits 1|2|4] [--group random|constructed]
//
// Defaults: 100 deals per group, 2000 ms per solve (the goals' limit), solves
// on up to six threads at once (each solve on one), checks on the main thread.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "spider/rules/RandomCard.h"
#include "spider/rules/solver/LineChecker.h"
#include "spider/rules/solver/Solver.h"

namespace {

// Fisher-Yates from the top: i runs from 103 down to 1 and swaps with a position in 0..i, both
// ends included, so position 0 needs no step of its own. The same seed gives the same deal with
// the same standard library; the standard fixes the generator's output but not how
// uniform_int_distribution maps it, so another library may deal other cards.
std::vector<int> Shuffled(uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<int> ids(104);
  std::iota(ids.begin(), ids.end(), 0);
  for (size_t i = ids.size(); i-- > 1;) std::swap(ids[i], ids[std::uniform_int_distribution<size_t>(0, i)(rng)]);
  return ids;
}

// The generator asks for numbers in a half-open range, lo up to but not including hi, while
// uniform_int_distribution includes both ends, hence hi - 1. A call with hi equal to lo would
// break the distribution's precondition.
std::vector<int> Constructed(uint64_t seed) {
  std::mt19937_64 rng(seed);
  const auto order =
      RandomCard::LivePlan([&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); });
  return {order.begin(), order.end()};
}

// Totals of one table row. The fields differ in what they count: ms takes one entry per deal, from
// its first draw, while nodes, proved and peak take in every draw handed to Checked, so for
// constructed deals proved can exceed deals.
struct Row {
  int deals = 0, solved = 0, proved = 0, rejected = 0, firstDraw = 0;
  std::vector<double> ms;
  std::vector<double> nodes;
  std::vector<double> certifyMs;  // constructed only: time to a certified deal
  size_t peak = 0;
  int lineMax = 0;
};

// Nearest rank on a sorted copy, without interpolation. For 100 values, q 0.95 gives 0.95 * 99 +
// 0.5 = 94.55, so index 94, and q 0.5 gives index 50, the upper of the two middle values. No
// values give 0.
double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t at = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5));
  return v[at];
}

// One solve, run on any thread: the checker waits for the main thread.
struct Solved {
  // Kept beside the outcome so the main thread can rebuild the very deal this line was found for.
  std::vector<int> ids;
  solver::Outcome out;
};

// Runs on several threads at once over the same options object, which must therefore stay
// unchanged until the pool has been joined.
Solved SolveDeal(const std::vector<int>& ids, int suits, const solver::Options& options) {
  return Solved{ids, solver::Solve(solver::Layout::FromStockOrder(ids, suits), options)};
}

// The independent check, from the deal as the game holds it: all in the
// stock. Main thread only (the store's pools).
bool Checked(const Solved& s, int suits, Row& row) {
  // Recorded before the verdict is looked at, so solves that ran out of budget weigh on the
  // medians too.
  row.peak = std::max(row.peak, s.out.peakBytes);
  row.nodes.push_back(static_cast<double>(s.out.nodes));
  if (s.out.verdict == solver::Verdict::None) ++row.proved;
  if (s.out.verdict != solver::Verdict::Win) return false;
  Cards01::Ptr store = Cards01::New();
  // Same order of ids as SolveDeal gave to FromStockOrder; another order would be another deal and
  // the moves would not fit it.
  for (int id : s.ids) {
    CardInfo01* card = CardInfo01::Get();
    card->SetID(id);
    card->SetType(CARD_TYPE::DEAL);
    store->Add(CardArea::Deal * 100, card);
  }
  const auto check = solver::CheckLine(*store, solver::ColorsOf(suits), s.out.moves);
  if (!check.won) {
    ++row.rejected;
    std::fprintf(stderr, "checker refused a line at move %d: %s\n", check.failedAt, check.why.c_str());
    return false;
  }
  row.lineMax = std::max(row.lineMax, static_cast<int>(s.out.moves.size()));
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
  bool prune = solver::Options{}.pruneBeam;
  size_t stageKeep = solver::Options{}.stageKeep, stageNodes = solver::Options{}.stageNodes;
  double stageShare = solver::Options{}.stageShare;
  bool interleave = solver::Options{}.interleave;
  uint64_t nodes = 0;   // a node budget instead of time alone: the same search on a loaded machine
  size_t memoryMb = 0;  // 0: the solver's default
  // hardware_concurrency may return 0 when the count is unknown; the outer max then leaves one
  // thread.
  int threads = std::max(1, std::min(6, static_cast<int>(std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i past the value it returns. A flag at the end of the line yields an empty string,
    // which atoi reads as 0, so a trailing --count ends up as 1.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--count")
      count = std::max(1, std::atoi(next()));
    else if (a == "--budget-ms")
      budgetMs = std::max(1, std::atoi(next()));
    else if (a == "--suits")
      suitsList = {std::atoi(next())};
    else if (a == "--group")
      group = next();
    else if (a == "--weights")
      weights = next();
    else if (a == "--beam")
      beam = static_cast<size_t>(std::atoi(next()));
    else if (a == "--nodes")
      nodes = std::strtoull(next(), nullptr, 10);
    else if (a == "--stages") {
      // keep,nodes,share
      const std::string v = next();
      double share = 0.5;
      unsigned long keepArg = 0, perArg = 0;
      // One number is enough: "500" sets stageKeep to 500, leaves stageNodes at 0, which below
      // means the solver's own default, and sets the share to 0.5.
      if (std::sscanf(v.c_str(), "%lu,%lu,%lf", &keepArg, &perArg, &share) >= 1) {
        stageKeep = keepArg;
        stageNodes = perArg;
        stageShare = share;
      }
    } else if (a == "--prune")
      prune = std::atoi(next()) != 0;
    else if (a == "--threads")
      threads = std::max(1, std::atoi(next()));
    else if (a == "--memory-mb")
      memoryMb = static_cast<size_t>(std::max(1, std::atoi(next())));
    else {
      std::fprintf(stderr,
                   "usage: bench_solver [--count N] [--budget-ms MS] [--suits 1|2|4] [--group random|constructed] "
                   "[--weights collected,stock,hidden,breaks,rankLink,looseTop,empty] [--beam WIDTH] [--stages "
                   "KEEP,NODES,SHARE] [--interleave 0|1] [--prune 0|1] [--nodes N] [--threads N] [--memory-mb MB]\n");
      return 2;
    }
  }
  solver::Options options;
  options.timeBudgetMs = budgetMs;
  // UINT64_MAX leaves the time budget as the limit that counts.
  options.nodeBudget = nodes > 0 ? nodes : UINT64_MAX;
  if (memoryMb > 0) options.memoryBudget = memoryMb << 20;
  if (beam > 0) options.beamWidth = beam;
  options.pruneBeam = prune;
  options.stageKeep = stageKeep;
  if (stageNodes > 0) options.stageNodes = stageNodes;
  options.stageShare = stageShare;
  options.interleave = interleave;
  if (!weights.empty()) {
    // collected,stock,hidden,breaks,rankLink,looseTop,empty
    int* fields[] = {&options.weights.collected, &options.weights.stock,    &options.weights.hidden,
                     &options.weights.breaks,    &options.weights.rankLink, &options.weights.looseTop,
                     &options.weights.empty};
    // A short list leaves the remaining weights at their defaults: "5,3" sets collected and stock,
    // then at reaches the end and the loop stops. An item left empty between commas reads as 0.
    size_t at = 0;
    for (int* f : fields) {
      if (at >= weights.size()) break;
      *f = std::atoi(weights.c_str() + at);
      const size_t comma = weights.find(',', at);
      at = comma == std::string::npos ? weights.size() : comma + 1;
    }
  }

  std::printf("solver corpus: %d deals per group, %d ms budget per solve, each solve on one thread (%d at once)\n",
              count, budgetMs, threads);
  std::printf("%-6s %-12s %7s %8s %8s %8s %10s %10s %8s %8s %6s\n", "suits", "group", "solved", "proved", "med ms",
              "p95 ms", "med nodes", "p95 nodes", "peak MB", "rejected", "line");
  // Every deal's solves run on a pool of threads (each solve on one core,
  // so its time is a one-core time); the checks follow on this thread.
  struct Job {
    int suits;
    bool constructed;
    int index;
    std::vector<Solved> draws;  // a constructed deal is drawn again until one is solved
  };
  // Filled completely before the threads start: workers hold references into it, which a growing
  // vector would invalidate.
  std::vector<Job> jobs;
  for (int suits : suitsList)
    for (const char* kind : {"random", "constructed"}) {
      if (!group.empty() && group != kind) continue;
      for (int d = 0; d < count; ++d) jobs.push_back(Job{suits, std::strcmp(kind, "constructed") == 0, d, {}});
    }
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to one thread, so a job's draws need no lock. Every thread leaves
    // on its first index past the end.
    for (size_t j; (j = next.fetch_add(1)) < jobs.size();) {
      Job& job = jobs[j];
      // Depends on the job alone, not on which thread takes it. For one suit and index 5 the
      // random seed is 1000003 + 5 = 1000008, the constructed one 8777785.
      const uint64_t seed = 1000003ull * static_cast<uint64_t>(job.suits) + static_cast<uint64_t>(job.index) +
                            (job.constructed ? 7777777ull : 0);
      if (!job.constructed) {
        job.draws.push_back(SolveDeal(Shuffled(seed), job.suits, options));
        continue;
      }
      // With fewer than 31 draws, seed * 31 + draw cannot meet the draws of the neighbouring seed.
      // A win can only be the last entry of draws.
      for (uint64_t draw = 0; draw < 20; ++draw) {
        job.draws.push_back(SolveDeal(Constructed(seed * 31 + draw), job.suits, options));
        if (job.draws.back().out.verdict == solver::Verdict::Win) break;
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(work);
  // After the join the main thread owns all results and may use the store's pools.
  for (std::thread& t : pool) t.join();

  for (int suits : suitsList) {
    for (const char* kind : {"random", "constructed"}) {
      if (!group.empty() && group != kind) continue;
      const bool constructed = std::strcmp(kind, "constructed") == 0;
      Row row;
      for (const Job& job : jobs) {
        if (job.suits != suits || job.constructed != constructed) continue;
        ++row.deals;
        double spent = 0;
        bool certified = false;
        for (size_t draw = 0; draw < job.draws.size() && !certified; ++draw) {
          const auto t0 = std::chrono::steady_clock::now();
          certified = Checked(job.draws[draw], suits, row);
          // Solve time as the worker measured it plus the check just made, summed over the draws.
          // A deal that is never certified still enters certifyMs with the sum of all its draws.
          spent += job.draws[draw].out.ms +
                   std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
          // Later draws do not count as solved, so both groups' solved share rests on one solve
          // per deal.
          if (draw == 0) {
            row.ms.push_back(job.draws[draw].out.ms);
            if (certified) ++row.solved, ++row.firstDraw;
          }
          if (!constructed) break;
        }
        if (constructed) row.certifyMs.push_back(spent);
      }
      // deals is at least 1 here, since count is and the jobs were built with the same group
      // filter.
      std::printf("%-6d %-12s %6.1f%% %8d %8.1f %8.1f %10.0f %10.0f %8.1f %8d %6d\n", suits, kind,
                  100.0 * row.solved / row.deals, row.proved, Quantile(row.ms, 0.5), Quantile(row.ms, 0.95),
                  Quantile(row.nodes, 0.5), Quantile(row.nodes, 0.95), static_cast<double>(row.peak) / (1 << 20),
                  row.rejected, row.lineMax);
      if (constructed)
        std::printf(
            "%-6d %-12s time to a certified deal: median %.1f ms, p95 %.1f ms, max %.1f ms; "
            "certified on the first draw %d of %d\n",
            suits, kind, Quantile(row.certifyMs, 0.5), Quantile(row.certifyMs, 0.95), Quantile(row.certifyMs, 1.0),
            row.firstDraw, row.deals);
      else
        std::printf("%-6d %-12s max %.1f ms\n", suits, kind, Quantile(row.ms, 1.0));
      std::fflush(stdout);
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes. This covers the whole process with its parallel solves,
  // whereas the table's peak is the largest single solve.
  std::printf("process peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
