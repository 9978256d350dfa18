// Whole one-suit games played to the win through automation, the way a player
// plays: taps and drags chosen from what the board shows (Planner.h), the
// stock dealt when nothing better is left, undo when a branch goes nowhere.
// Every gesture is checked: the position stays legal, the run lands where it
// was sent, the move counter only counts up, a collected run scores and an
// undo gives back exactly the position before. SPIDER_WIN_SEEDS raises the
// number of games for a long local run, SPIDER_WIN_GESTURES the gestures a
// game may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Planner.h"
#include "Play.h"

namespace reliability {
namespace {

struct WinResult {
  bool won = false;
  int gestures = 0, taps = 0, drags = 0, undos = 0, deals = 0, plans = 0, lines = 0;
  double seconds = 0;
  std::string problem;
};

class Player {
 public:
  Player(GameProcess& game, WinResult& r) : game_(game), table_{game}, r_(r) {}

  // `deal` empty plays the deal of a fresh start; else a `newgame` kind.
  void Play(int limit, const std::string& deal) {
    auto start = table_.WaitForBoard();
    if (start && !deal.empty()) {
      const json r = game_.Send("newgame " + deal);
      if (!r.value("ok", false)) return Fail("newgame " + deal + ": " + r.dump());
      start = table_.WaitForBoard();
    }
    if (!start) return Fail("no board");
    if (start->suits != 1) return Fail("not a one-suit game: " + std::to_string(start->suits));
    undo_ = RowButton(game_, 4);
    if (undo_.empty()) return Fail("no undo button");
    pos_ = *start;
    if (!Check(pos_, "the first deal")) return;
    Remember(pos_);
    while (r_.problem.empty() && r_.gestures < limit && pos_.Collected() < 8) {
      const View view = View::Of(pos_);
      if (auto plan = BestPlan(view, known_)) {
        ++r_.plans;
        known_.insert(plan->leafKey);
        choices_.push_back(pos_.undoDepth);
        for (const PlanMove& m : plan->moves) {
          const int collected = pos_.Collected();
          if (!MoveRun(m)) return;
          // Once a game, the first collection is taken back and made
          // again: the undo must put the run back on the table and take its
          // score away, as a player who pressed undo by mistake sees.
          if (pos_.Collected() > collected && !retaken_) {
            retaken_ = true;
            if (!Undo() || !MoveRun(m)) return;
          }
        }
        continue;
      }
      if (view.stock > 0 && DealFrom(view)) continue;
      if (!r_.problem.empty()) return;
      // Nothing new from here: back to the last choice, which plans again
      // without the positions already known.
      if (choices_.empty()) return Fail("no branch left untried");
      const int back = choices_.back();
      choices_.pop_back();
      while (pos_.undoDepth > back)
        if (!Undo()) return;
    }
    if (r_.problem.empty() && pos_.Collected() < 8 && r_.gestures >= limit) FollowTheWinningLine(limit);
    if (pos_.Collected() == 8) Won();
  }

  // Out of gestures, the player asks for the winning line (what the W key
  // shows, `solve` in automation) and plays it with the same checked
  // gestures. Every deal is certified winnable; this planner does not find
  // every win by itself.
  void FollowTheWinningLine(int limit) {
    json s = game_.Send("solve");
    // From a position the planner has lost (the search may prove it), the
    // player takes every move back: the deal itself is certified.
    if (s.value("result", "") != "win") {
      while (pos_.undoDepth > 0)
        if (!Undo()) return;
      s = game_.Send("solve");
    }
    if (s.value("result", "") != "win") return Fail("no winning line from here: " + s.dump().substr(0, 300));
    ++r_.lines;
    for (const json& m : s.value("moves", json::array())) {
      if (!r_.problem.empty() || pos_.Collected() == 8 || r_.gestures >= 3 * limit) return;
      if (m.value("deal", false)) {
        if (!DealNow()) return;
        continue;
      }
      const int from = m.value("from", -1), count = m.value("count", 0), to = m.value("to", -1);
      if (from < 0 || from > 9 || to < 0 || to > 9) return Fail("a line move outside the columns: " + m.dump());
      const int index = static_cast<int>(pos_.columns[static_cast<size_t>(from)].size()) - count;
      if (index < 0) return Fail("the line and the board disagree: " + m.dump());
      if (!MoveRun(PlanMove{from, index, to})) return;
    }
  }

 private:
  void Fail(const std::string& why) {
    if (r_.problem.empty()) r_.problem = why + " (after " + std::to_string(r_.gestures) + " gestures)";
  }

  void Remember(const Position& p) {
    known_.insert(View::Of(p).Key());
    atDepth_.resize(static_cast<size_t>(p.undoDepth) + 1);
    atDepth_[static_cast<size_t>(p.undoDepth)] = p;
  }

  // The checks every settled position passes; also that the game's run
  // status is what the face-up cards say: a card can be picked up exactly
  // when a natural run leads from it to the bottom.
  bool Check(const Position& p, const std::string& after) {
    if (const std::string bad = Illegal(p); !bad.empty()) return Fail(after + ": " + bad), false;
    const View v = View::Of(p);
    for (int c = 0; c < 10; ++c) {
      const auto& col = p.columns[static_cast<size_t>(c)];
      const int start = v.RunStart(c);
      for (int i = 0; i < static_cast<int>(col.size()); ++i)
        if (col[static_cast<size_t>(i)].up && (col[static_cast<size_t>(i)].status == 2) != (i >= start))
          return Fail(after + ": column " + std::to_string(c) + " card " + std::to_string(i) + " has status " +
                      std::to_string(col[static_cast<size_t>(i)].status)),
                 false;
    }
    return true;
  }

  // What every gesture that changed the board must show: one more move on
  // the counter (the game counts a collection as a move of its own) and one
  // more (or, for an undo, one fewer) step to undo.
  bool Counted(const Position& before, const Position& after, int depthChange, const std::string& what) {
    if (after.moves < before.moves) return Fail(what + ": moves went back"), false;
    const int collections = std::max(0, after.Collected() - before.Collected());
    if (after.moves != before.moves + 1 + collections)
      return Fail(what + ": moves " + std::to_string(before.moves) + " -> " + std::to_string(after.moves)), false;
    if (after.undoDepth != before.undoDepth + depthChange)
      return Fail(what + ": undo depth " + std::to_string(before.undoDepth) + " -> " + std::to_string(after.undoDepth)),
             false;
    if (after.Collected() > before.Collected() && after.score <= before.score)
      return Fail(what + ": a collected run did not score"), false;
    return true;
  }

  bool Drag(const Position& p, const PlanMove& m) { return table_.DragRun(p, m.from, m.index, m.to); }

  // A gesture and the settled position after it. One that changed nothing
  // is made again, up to three times, as a player would.
  std::optional<Position> Gesture(const Position& before, const PlanMove& m, bool tap) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const bool sent = tap ? table_.Tap(before.columns[static_cast<size_t>(m.from)][static_cast<size_t>(m.index)].id)
                            : Drag(before, m);
      if (!sent) return std::nullopt;
      auto after = table_.Settle();
      if (!after || !after->SameLayout(before)) return after;
      game_.Send("wait 0.25");
    }
    return table_.Settle();
  }

  bool MoveRun(const PlanMove& m) {
    const Position before = pos_;
    const auto& src = before.columns[static_cast<size_t>(m.from)];
    if (m.index >= static_cast<int>(src.size()) || !src[static_cast<size_t>(m.index)].up)
      return Fail("the plan and the board disagree"), false;
    // A tap where the game would pick the planned column anyway, a drag
    // elsewhere (and every other time, so both are played).
    const bool tap = TapTarget(before, m.from, m.index) == m.to && r_.taps <= r_.drags;
    ++r_.gestures;
    ++(tap ? r_.taps : r_.drags);
    const std::string what = std::string(tap ? "tap" : "drag") + " of column " + std::to_string(m.from) + " card " +
                             std::to_string(m.index) + " to column " + std::to_string(m.to);
    auto after = Gesture(before, m, tap);
    if (!after) return Fail(what + ": no reply"), false;
    if (after->SameLayout(before)) return Fail(what + ": refused"), false;
    if (!Check(*after, what) || !Counted(before, *after, 1, what)) return false;
    // The run left its column and lies on the target (or went on to a
    // collect pile with the run it completed).
    const std::vector<Card> run(src.begin() + m.index, src.end());
    const auto& dst = after->columns[static_cast<size_t>(m.to)];
    const bool landed =
        dst.size() >= run.size() && std::equal(run.begin(), run.end(), dst.end() - static_cast<long>(run.size()),
                                               [](const Card& a, const Card& b) { return a.id == b.id; });
    if (after->columns[static_cast<size_t>(m.from)].size() != static_cast<size_t>(m.index) ||
        (!landed && after->Collected() == before.Collected())) {
      std::string cols;
      for (size_t c = 0; c < 10; ++c)
        cols += " " + std::to_string(before.columns[c].size()) + ">" + std::to_string(after->columns[c].size());
      return Fail(what + ": the run did not land there; column sizes" + cols + ", collected " +
                  std::to_string(after->Collected())),
             false;
    }
    pos_ = *after;
    Remember(pos_);
    return true;
  }

  // Fills the empty columns (the game deals only onto full ones), then
  // deals, once from any one position. False when that cannot be done.
  bool DealFrom(const View& view) {
    if (view.AnyEmpty()) {
      const auto fill = FillEmpty(view);
      if (!fill) return false;
      View expect = view;
      for (const PlanMove& m : *fill) {
        expect.Apply(m);
        if (!MoveRun(m)) return false;
        // A card turned: worth a new plan before the deal.
        if (View::Of(pos_).Key() != expect.Key()) return true;
      }
    }
    if (!dealtFrom_.insert(View::Of(pos_).Key()).second) return false;
    return DealNow();
  }

  bool DealNow() {
    const Position before = pos_;
    ++r_.gestures;
    ++r_.deals;
    table_.Deal();
    auto after = table_.Settle();
    if (!after) return Fail("deal: no reply"), false;
    if (!Check(*after, "deal") || !Counted(before, *after, 1, "deal")) return false;
    if (after->stock.size() + 10 != before.stock.size()) return Fail("deal: the stock did not give ten cards"), false;
    pos_ = *after;
    Remember(pos_);
    return true;
  }

  bool Undo() {
    const Position before = pos_;
    ++r_.gestures;
    ++r_.undos;
    game_.Send("click " + undo_);
    auto after = table_.Settle();
    if (!after) return Fail("undo: no reply"), false;
    if (!Check(*after, "undo") || !Counted(before, *after, -1, "undo")) return false;
    if (after->Collected() < before.Collected() && after->score >= before.score)
      return Fail("undo: a run taken back out kept its score"), false;
    const Position& earlier = atDepth_[static_cast<size_t>(after->undoDepth)];
    if (!after->SameLayout(earlier)) return Fail("undo: not the position before"), false;
    pos_ = *after;
    Remember(pos_);
    return true;
  }

  // The game reports the win on its own: `_Success`, the game over, all
  // eight piles full and nothing left on the table or in the stock.
  void Won() {
    game_.Send("wait 1");
    const auto final = table_.Settle();
    if (!final) return Fail("won: no reply");
    // The winning position was checked when its last run was collected; half
    // a second after the win the card store is cleared for the celebration
    // and the next game, so by now the table may be empty.
    bool cleared = final->stock.empty() && final->Collected() == 0;
    for (const auto& col : final->columns) cleared = cleared && col.empty();
    if (!cleared && !Check(*final, "the win")) return;
    if (!final->success) return Fail("eight runs collected but no _Success");
    if (final->started) return Fail("won but the game still running");
    if (!final->stock.empty() || (!cleared && final->Collected() != 8)) return Fail("won with cards left");
    for (const auto& col : final->columns)
      if (!col.empty()) return Fail("won with cards left");
    r_.won = true;
  }

  GameProcess& game_;
  Table table_;
  WinResult& r_;
  Position pos_;
  std::string undo_;
  std::unordered_set<std::string> known_;      // positions stood in or planned
  std::unordered_set<std::string> dealtFrom_;  // positions the stock was dealt from
  std::vector<int> choices_;                   // undo depth at each plan taken
  std::vector<Position> atDepth_;              // the position at each undo depth
  bool retaken_ = false;                       // the first collection was undone and made again
};

WinResult PlayToTheWin(unsigned seed, int limit, const std::string& deal) {
  WinResult r;
  const auto t0 = std::chrono::steady_clock::now();
  {
    TempDir dir;
    // Nobody looks at the screen between gestures: frames skip the drawing.
    GameProcess game(RunArgs(dir.path, seed, "180x320", {"--draw", "lazy"}));
    Player(game, r).Play(limit, deal);
    game.Send("quit");
    game.Wait();
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!r.won && r.problem.empty()) r.problem = "not won in " + std::to_string(r.gestures) + " gestures";
  return r;
}

// Fresh starts deal the game's "winnable" layouts; the seeds are the first
// few, not picked ones. SPIDER_WIN_DEAL=random plays shuffled deals instead
// (a new game of that kind after the first; not every shuffle can be won).
TEST(PlayToTheWin, OneSuitGamesOnSeveralSeeds) {
  const int seeds = FromEnv("SPIDER_WIN_SEEDS", kSlowdown > 1 ? 1 : 5);
  const int limit = FromEnv("SPIDER_WIN_GESTURES", 400);
  const char* deal = std::getenv("SPIDER_WIN_DEAL");
  int taps = 0, drags = 0;
  for (int s = 1; s <= seeds; ++s) {
    SCOPED_TRACE("seed " + std::to_string(s));
    const WinResult r = PlayToTheWin(static_cast<unsigned>(s), limit, deal ? deal : "");
    std::printf(
        "[ figures  ] win seed %d: %s, %d gestures (%d taps, %d drags, %d deals, %d undos), %d plans, "
        "%d winning lines asked for, %.1f s\n",
        s, r.won ? "won" : "lost", r.gestures, r.taps, r.drags, r.deals, r.undos, r.plans, r.lines, r.seconds);
    std::fflush(stdout);
    EXPECT_TRUE(r.won) << r.problem;
    taps += r.taps;
    drags += r.drags;
  }
  // Both gestures were played, or one of them went untested.
  EXPECT_GT(taps, 0);
  EXPECT_GT(drags, 0);
}

}  // namespace
}  // namespace reliability
