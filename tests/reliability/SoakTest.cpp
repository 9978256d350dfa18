// Random legal gestures over many deals, in a few long-lived game processes:
// the cards are checked after every gesture, the process's memory after every
// deal, and the sanitized build's leak check runs when each process exits.
// SPIDER_SOAK_STEPS sets the gestures of each shard for a long local run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Play.h"

namespace reliability {
namespace {

// Resident and peak resident memory of a process, in kB; -1 when unreadable.
struct Memory {
  long rss = -1, peak = -1;
};

Memory MemoryOf(pid_t pid) {
  Memory m;
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    long kb = -1;
    words >> key >> kb;
    if (key == "VmRSS:") m.rss = kb;
    if (key == "VmHWM:") m.peak = kb;
  }
  return m;
}

// One process's share of the soak. The shards differ in seed, so ctest runs
// them side by side on different deals.
struct Shard {
  int index;
  unsigned seed;
};

// Gestures of one shard: 20,000 over the four. Sanitized a gesture costs
// fifteen to twenty times as much (unoptimised, every frame walks the
// toolkit's tree), so 1,600 there.
constexpr int kShards = 4;
int ShardSteps() { return FromEnv("SPIDER_SOAK_STEPS", (kSlowdown > 1 ? 1600 : 20000) / kShards); }

// A deal ends after this many gestures (random play rarely wins one), so a
// shard's process plays a couple of dozen deals (five sanitized).
constexpr int kGesturesPerDeal = kSlowdown > 1 ? 100 : 250;

// Memory may grow while caches fill (card faces, text, pooled views, the
// store's pages, the allocator's arenas); once a third of the gestures are
// played it must stay about flat, or past one late step flat over the
// second half of what is measured. A healthy shard moves 0.4-0.75 MB after
// that point (0.7 MB over 10,000 gestures in a long run); the bound is 1.5 MB or
// 200 bytes a gesture, whichever is more. A build that kept 100 bytes at
// every `state` (some 600 bytes a gesture) went past it with 2.2 MB.
// Sanitized, freed blocks wait in a quarantine of a few hundred MB that fills
// during the run, so resident memory says nothing there: the figures are
// printed, and the leak check at exit is the judge.
long GrowthBoundKb(int gesturesAfterWarmUp) { return std::max(1536L, gesturesAfterWarmUp * 200L / 1024); }
constexpr bool kJudgeGrowth = kSlowdown == 1;

void PrintTo(const Shard& s, std::ostream* os) { *os << "shard " << s.index << ", seed " << s.seed; }

class Soak : public ::testing::TestWithParam<Shard> {};

// The next deal: sometimes another suit count, sometimes a random deal or the
// last deal again, the way a player picks them in the settings and the
// new-game window.
void NewDeal(GameProcess& game, std::mt19937& rng, int deal) {
  static const char* const kKinds[] = {"winnable", "winnable", "random", "replay"};
  game.Send("prefs set _CardColor " + std::to_string(rng() % 3));
  const json r = game.Send(std::string("newgame ") + kKinds[rng() % 4]);
  ASSERT_TRUE(r.value("ok", false)) << "deal " << deal << ": " << r.dump();
}

// It once found a collect pile of nine cards (a wand that ended after an undo
// had put some of its cards back into the stock).
TEST_P(Soak, RandomLegalGesturesKeepEveryCardOnceAndMemoryFlat) {
  const Shard shard = GetParam();
  const int steps = ShardSteps();
  std::mt19937 rng(shard.seed);
  TempDir dir;
  // Nobody looks at the board between gestures, so frames skip the drawing;
  // the screenshots below draw it, mid-animation too, so drawing random
  // positions is still exercised (and leak-checked).
  const std::string shots = (dir.path / "shot.png").string();
  // SPIDER_SOAK_DRAW=always draws every frame instead (a few times slower).
  const char* draw = std::getenv("SPIDER_SOAK_DRAW");
  GameProcess game(RunArgs(dir.path, shard.seed, "180x320", {"--draw", draw && *draw ? draw : "lazy"}));
  Table table{game};
  auto pos = table.WaitForBoard();
  ASSERT_TRUE(pos) << "shard " << shard.index << ": no board";
  const std::string undo = RowButton(game, 4), hint = RowButton(game, 3);
  ASSERT_FALSE(undo.empty());
  ASSERT_FALSE(hint.empty());

  bool landscape = false;
  int done = 0, deals = 1, inDeal = 0, shotsTaken = 0;
  Memory warm, last = MemoryOf(game.Pid());
  std::vector<long> perDeal;  // resident kB at the end of each deal
  long worst = 0;             // the largest growth over `warm`, kB
  int worstDeal = 0, warmDeal = 0, warmDone = 0, logErrors = 0;
  // Between deals: the memory noted, the log read.
  auto checkpoint = [&] {
    // A search on the solver's thread holds its tables while it runs (tens
    // of megabytes, given back when it ends): memory is read at rest.
    for (int i = 0; i < 1500 && game.Send("state").value("solving", false); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The log keeps its lines until asked (up to a bound): drained here so
    // they do not count as growth, and the worst ones are shown.
    const json log = game.Send("log");
    for (const json& l : log.value("lines", json::array())) {
      const std::string level = l.value("level", "");
      if ((level == "error" || level == "exception") && ++logErrors <= 5)
        std::printf("[ log      ] shard %d deal %d: %s %s\n", shard.index, deals, level.c_str(),
                    l.value("message", "").c_str());
    }
    last = MemoryOf(game.Pid());
    perDeal.push_back(last.rss);
    if (warm.rss < 0 && done >= steps / 3) {
      warm = last;
      warmDeal = deals;
      warmDone = done;
    }
    if (warm.rss > 0 && last.rss - warm.rss > worst) {
      worst = last.rss - warm.rss;
      worstDeal = deals;
    }
  };
  while (done < steps) {
    const int kind = static_cast<int>(rng() % 100);
    const auto moves = LegalMoves(*pos);
    if (kind < 40 && !moves.empty()) {
      const Move& m = moves[rng() % moves.size()];
      if (rng() % 2)
        table.Tap(pos->columns[m.from][m.index].id);
      else
        table.Drag(*pos, m, (rng() % 4) * 0.1);
    } else if (kind < 50) {
      // A drag to anywhere, a tap on anything: refused moves must do no harm.
      game.Send("drag " + std::to_string(rng() % 720) + " " + std::to_string(rng() % 1280) + " " +
                std::to_string(rng() % 720) + " " + std::to_string(rng() % 1280));
    } else if (kind < 62) {
      table.Deal();
    } else if (kind < 77) {
      game.Send("click " + undo);
    } else if (kind < 84) {
      game.Send("click " + hint);
    } else if (kind < 90) {
      game.Send("click _Mobang");
    } else if (kind < 94) {
      landscape = !landscape;
      game.Send(landscape ? "resize 320x180" : "resize 180x320");
      game.Send("wait 0.5");
    } else {
      game.Send("wait " + std::to_string((rng() % 10) * 0.1));
    }
    // A window over the board (shop, no-moves offer) is closed as a player would.
    const json w = game.Send("windows");
    if (w["windows"].is_array() && w["windows"].size() > 1) game.Send("key Escape");
    const bool settle = rng() % 3 != 0;  // sometimes mid-animation
    pos = settle ? table.Settle() : table.State();
    ++done;
    ++inDeal;
    ASSERT_TRUE(pos) << "shard " << shard.index << " step " << done << ": no reply (did the game die?)";
    ASSERT_EQ(Illegal(*pos, !settle), "") << "shard " << shard.index << " deal " << deals << " step " << done;
    if (rng() % 50 == 0) {
      const json s = game.Send("screenshot " + shots);
      ASSERT_TRUE(s.value("ok", false)) << s.dump();
      ++shotsTaken;
    }

    if (pos->Collected() == 8 || inDeal >= kGesturesPerDeal) {
      pos = table.Settle();
      // A hint chain may hold the board for a while; a hold that never ends
      // (an animation killed before its completion ran) would refuse the
      // player's undo, deal, hint and wand for the rest of the game.
      if (pos && (pos->tween || pos->busy)) {
        game.Send("wait 60");
        pos = table.State();
      }
      ASSERT_TRUE(pos);
      EXPECT_FALSE(pos->tween || pos->busy) << "shard " << shard.index << " deal " << deals
                                            << ": the board is still held a minute after the last gesture";
      checkpoint();
      NewDeal(game, rng, deals + 1);
      if (HasFatalFailure()) return;
      ++deals;
      inDeal = 0;
      game.Send("wait 1.5");
      pos = table.Settle();
      ASSERT_TRUE(pos) << "shard " << shard.index << " deal " << deals << ": no board after the new deal";
      ASSERT_EQ(Illegal(*pos), "") << "shard " << shard.index << " deal " << deals << " (fresh)";
      ASSERT_EQ(pos->undoDepth, 0) << "a new deal keeps the last one's undo history";
    }
  }
  checkpoint();
  std::string trail;
  for (long kb : perDeal) trail += " " + std::to_string(kb);
  std::printf(
      "[ figures  ] soak shard %d: %d gestures over %d deals, %d screenshots; resident kB per deal:%s; "
      "peak %ld kB; growth after deal %d: %ld kB; %d error lines logged\n",
      shard.index, done, deals, shotsTaken, trail.c_str(), last.peak, warmDeal, worst, logErrors);
  // Too short a run has no warm-up to measure from; the cards were still checked.
  if (kJudgeGrowth && warm.rss > 0) {
    // A cache that fills late (a window or a search first met after the
    // warm-up) is one step; a leak is a slope and also shows over the second
    // half of the measured deals, where the step has passed.
    const long bound = GrowthBoundKb(done - warmDone);
    const size_t from = static_cast<size_t>(warmDeal - 1), middle = from + (perDeal.size() - from) / 2;
    long lateWorst = 0;
    for (size_t i = middle; i < perDeal.size(); ++i) lateWorst = std::max(lateWorst, perDeal[i] - perDeal[middle]);
    if (worst > bound) {
      EXPECT_LE(lateWorst, bound / 2) << "resident memory grew " << worst << " kB after deal " << warmDeal
                                      << " (by deal " << worstDeal << ") and " << lateWorst << " kB after deal "
                                      << middle + 1 << ":" << trail << " kB";
    }
  }
  game.Send("quit");
  // Sanitized, a leak makes the exit status non-zero.
  EXPECT_EQ(game.Wait(), 0) << "shard " << shard.index;
}

INSTANTIATE_TEST_SUITE_P(
    Shards, Soak, ::testing::Values(Shard{0, 20240601}, Shard{1, 20240602}, Shard{2, 20240603}, Shard{3, 20240604}),
    [](const ::testing::TestParamInfo<Shard>& i) { return "Shard" + std::to_string(i.param.index); });

}  // namespace
}  // namespace reliability
