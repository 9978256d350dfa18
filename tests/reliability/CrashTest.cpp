// SIGKILL at random moments and a restart each time: the store opens, the game
// comes up legal and never older than the save bound. SPIDER_KILLS sets the
// count, SPIDER_KILL_SEED the play and the moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Play.h"

namespace reliability {
namespace {

// A move is in the store within the saved game's timer (3 s) and the next
// write-through (1 s) after it. Both are looked at once a frame, so each
// may come a frame late.
constexpr double kBound = 3.0 + 1.0 + 2.0 / 60;

struct Mark {
  double time;  // game clock once the position had settled: the move was earlier
  Position pos;
};

// What was in the air when the kill came: its result is the newest position
// the store may hold, one the play never settled on.
struct InFlight {
  enum Kind { None, Tap, Deal, Undo } kind = None;
  int column = -1, index = -1;  // a tap: the run's top card
};

std::vector<int> Ids(const std::vector<Card>& cards, size_t count) {
  std::vector<int> ids;
  for (size_t i = 0; i < count && i < cards.size(); ++i) ids.push_back(cards[i].id);
  return ids;
}
std::vector<int> Ids(const std::vector<Card>& cards) { return Ids(cards, cards.size()); }

// Whether `after` holds the cards as `columns` and `stock` say, but for one
// run that was collected from a column onto an empty pile.
bool Holds(const Position& before, const std::array<std::vector<int>, 10>& columns, const std::vector<int>& stock,
           const Position& after) {
  if (after.stock != stock) return false;
  int grown = -1;
  for (size_t p = 0; p < 8; ++p) {
    if (after.collect[p] == before.collect[p]) continue;
    if (!before.collect[p].empty() || grown >= 0) return false;
    grown = static_cast<int>(p);
  }
  int shortened = 0;
  for (size_t c = 0; c < 10; ++c) {
    const std::vector<int> now = Ids(after.columns[c]);
    if (now == columns[c]) continue;
    if (grown < 0 || ++shortened > 1) return false;
    // A run lies king first at the bottom of its column, as its pile lists it.
    const auto& pile = after.collect[static_cast<size_t>(grown)];
    std::vector<int> whole = now;
    whole.insert(whole.end(), pile.begin(), pile.end());
    if (whole != columns[c]) return false;
  }
  return grown < 0 || shortened == 1;
}

// Whether `after` is what the gesture in flight makes of `before`: a tap
// moves its run to some other column, a deal lays the stock's first ten
// cards one a column, an undo brings back `undone`.
bool MadeBy(const InFlight& g, const Position& before, const Position* undone, const Position& after) {
  std::array<std::vector<int>, 10> columns;
  for (size_t c = 0; c < 10; ++c) columns[c] = Ids(before.columns[c]);
  switch (g.kind) {
    case InFlight::None: return false;
    case InFlight::Undo: return undone && undone->SameLayout(after);
    case InFlight::Deal: {
      if (before.stock.size() < 10) return false;
      for (size_t c = 0; c < 10; ++c) columns[c].push_back(before.stock[c]);
      return Holds(before, columns, std::vector<int>(before.stock.begin() + 10, before.stock.end()), after);
    }
    case InFlight::Tap: {
      const auto from = static_cast<size_t>(g.column);
      const auto index = static_cast<size_t>(g.index);
      const std::vector<int> run(columns[from].begin() + static_cast<long>(index), columns[from].end());
      columns[from] = Ids(before.columns[from], index);
      for (size_t to = 0; to < 10; ++to) {
        if (to == from) continue;
        auto moved = columns;
        moved[to].insert(moved[to].end(), run.begin(), run.end());
        if (Holds(before, moved, before.stock, after)) return true;
      }
      return false;
    }
  }
  return false;
}

// Which position of the killed run `restored` is: the newest with its
// layout (play may come back to a layout, and then nothing is lost), or
// history.size() for the gesture the kill interrupted; -1 for none.
int Identify(const std::vector<Mark>& history, const InFlight& g, const Position* undone, const Position& restored) {
  if (!history.empty() && MadeBy(g, history.back().pos, undone, restored)) return static_cast<int>(history.size());
  for (int i = static_cast<int>(history.size()) - 1; i >= 0; --i)
    if (history[static_cast<size_t>(i)].pos.SameLayout(restored)) return i;
  return -1;
}

// The newest position settled more than the bound before `killedAfter`: the
// store must hold it or a newer one.
int Required(const std::vector<Mark>& history, double killedAfter) {
  int required = -1;
  for (size_t i = 0; i < history.size(); ++i)
    if (history[i].time <= killedAfter - kBound) required = static_cast<int>(i);
  return required;
}

// A won game is cleared from the store and a new deal follows it.
bool Won(const Position& p) { return p.success || p.Collected() == 8; }
bool NewDeal(const Position& p) { return p.moves == 0 && p.stock.size() == 50 && p.Collected() == 0; }

std::optional<Position> ClickUndo(GameProcess& game, Table& table) {
  const std::string undo = RowButton(game, 4);
  if (undo.empty() || !game.Send("click " + undo).value("ok", false)) return std::nullopt;
  return table.Settle();
}

TEST(CrashSafety, KilledAtRandomTheStoreOpensWithALegalGameNeverOlderThanTheBound) {
  // A kill costs about 0.1 s of one core, most of it the start-up's
  // loading; sanitized about 2 s, so fewer there.
  const int kills = FromEnv("SPIDER_KILLS", 200 / kSlowdown);
  const unsigned seed = static_cast<unsigned>(FromEnv("SPIDER_KILL_SEED", 77));
  std::mt19937 rng(seed);
  TempDir dir;
  std::vector<Mark> history;    // positions settled in the killed run
  std::vector<Position> undos;  // what each undo of that run brings back
  InFlight inFlight;
  double killedAfter = 0;  // game clock just before the kill's gesture
  // How long the kill's frames run, in wall seconds: the kill falls in them.
  double window = 0.1 * kSlowdown;
  int survived = 0, lost = 0, restored = 0, afterWin = 0, fresh = 0, duringFrames = 0;
  for (int k = 0; k <= kills; ++k) {
    // Nobody looks at these frames: drawing them was most of a kill's cost.
    auto args = RunArgs(dir.path, 500 + static_cast<unsigned>(k));
    args.insert(args.end(), {"--draw", "lazy"});
    GameProcess game(args);
    Table table{game};
    auto pos = table.WaitForBoard();
    // The kill may fall after the winning move was stored and before its run
    // was collected: the restored game collects it, and the win flow opens
    // over a cleared table, which is a legal end. The store no longer holds
    // that game, so the next restart deals afresh.
    if (!pos && k > 0 && game.Send("state").value("_Success", false)) {
      ++survived;
      ++afterWin;
      game.Kill(SIGKILL);
      game.Wait();
      history.clear();
      undos.clear();
      inFlight = {};
      if (k == kills) break;
      continue;
    }
    ASSERT_TRUE(pos) << "restart " << k
                     << ": the game did not come up (store damaged?); last state: " << game.Send("state").dump();
    ASSERT_EQ(Illegal(*pos), "") << "restart " << k;
    bool inStore = false;  // a fresh deal is not saved before its first move
    if (k > 0) {
      ++survived;
      const int found = Identify(history, inFlight, undos.empty() ? nullptr : &undos.back(), *pos);
      const int required = Required(history, killedAfter);
      inStore = found >= 0;
      // The kill's gesture may have won the game too.
      const bool winning =
          !history.empty() &&
          (Won(history.back().pos) || (history.back().pos.Collected() == 7 && inFlight.kind != InFlight::None));
      if (found >= 0)
        ++restored;
      else if (winning && NewDeal(*pos))
        ++afterWin;
      else
        ++fresh;
      if (found < required && !(winning && NewDeal(*pos))) {
        ++lost;
        ADD_FAILURE() << "restart " << k << " (seed " << seed << "): the restored game is older than position "
                      << required << " of " << history.size() << ", settled at "
                      << history[static_cast<size_t>(required)].time << " s, killed after " << killedAfter
                      << " s (found " << found << ", the kill's gesture " << static_cast<int>(inFlight.kind)
                      << ")\n  restored: " << LayoutKey(*pos) << " moves " << pos->moves
                      << "\n  settled last: " << LayoutKey(history.back().pos) << " moves " << history.back().pos.moves;
      }
    }
    if (k == kills) break;
    history.clear();
    undos.clear();
    if (inStore) history.push_back({-1e9, *pos});
    const int gestures = 1 + static_cast<int>(rng() % 6);
    for (int g = 0; g < gestures; ++g) {
      const auto moves = LegalMoves(*pos);
      const unsigned pick = rng() % 10;
      std::optional<Position> next;
      bool undo = false;
      if (pick < 2 && !undos.empty()) {
        next = ClickUndo(game, table);
        undo = true;
      } else if (!moves.empty() && pick < 9) {
        next = table.MoveBy(*pos, moves[rng() % std::min<size_t>(moves.size(), 3)], rng() % 2);
      } else if (!pos->stock.empty() && !AnyEmpty(*pos)) {
        table.Deal();
        next = table.Settle();
      }
      if (!next) break;
      ASSERT_EQ(Illegal(*next), "") << "restart " << k << ", gesture " << g;
      // Nothing changed, nothing saved: a fresh deal stays out of the store.
      if (!undo && next->SameLayout(*pos)) continue;
      if (undo) {
        // A killed undo is judged by what an undo brings back, so it must
        // be the position before the move, exactly.
        ASSERT_TRUE(next->SameLayout(undos.back())) << "restart " << k << ": an undo did not bring back the position";
        undos.pop_back();
      } else {
        undos.push_back(*pos);
      }
      ASSERT_EQ(next->undoDepth, static_cast<int>(undos.size())) << "restart " << k << ", gesture " << g;
      pos = next;
      history.push_back({Clock(game), *pos});
      if (rng() % 2) game.Send("wait " + std::to_string((rng() % 30) * 0.1));
    }

    // The kill: during a gesture, a deal, an undo, a collection or a
    // write-through, while frames run.
    killedAfter = Clock(game);
    inFlight = {};
    const auto moves = LegalMoves(*pos);
    const unsigned pick = rng() % 6;
    if (pick < 3 && !moves.empty()) {
      const auto pt = table.CardPoint(pos->columns[moves[0].from][moves[0].index].id);
      if (pt && game.Write("tap " + std::to_string(pt->first) + " " + std::to_string(pt->second)))
        inFlight = {InFlight::Tap, moves[0].from, moves[0].index};
    } else if (pick == 3) {
      const json d = game.Send("pos DEAL 0");
      if (game.Write("tap " + std::to_string(d.value("x", 0.0)) + " " + std::to_string(d.value("y", 0.0))))
        inFlight = {InFlight::Deal};
    } else if (pick == 4 && !undos.empty()) {
      const std::string undo = RowButton(game, 4);
      if (!undo.empty() && game.Write("click " + undo)) inFlight = {InFlight::Undo};
    }
    game.Write("wait 4");
    // A moment within the frames of that wait. Once they have run the game
    // only waits for its next line, so a kill later would teach nothing.
    const auto start = std::chrono::steady_clock::now();
    const double delay = std::uniform_real_distribution<double>(0, window)(rng);
    bool idle = false;  // the wait's frames had all run
    for (;;) {
      const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (spent >= delay) break;
      const auto r = game.ReadReply(delay - spent);
      if (!r) break;
      if (r->value("cmd", "") == "wait") {
        idle = true;
        window = 0.75 * window + 0.25 * 1.2 * spent;
        break;
      }
    }
    if (!idle) {
      ++duringFrames;
      window *= 1.02;  // so the end of the frames is reached now and then
    }
    game.Kill(SIGKILL);
    game.Wait();
  }
  std::printf(
      "[ figures  ] crash safety (seed %u): %d kills survived, %d games lost; %d restored a position played, "
      "%d a new deal after a win, %d a fresh deal (none saved yet); %d kills while frames ran\n",
      seed, survived, lost, restored, afterWin, fresh, duringFrames);
  EXPECT_EQ(survived, kills);
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace reliability
