#pragma once
// What a test player sees of the board: the `state` reply read into lists,
// the legal moves of that position, the gestures that make them, and the
// checks every position must pass.
#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"

namespace reliability {

inline int Rank(int id) { return (id % 52) / 4; }
inline int Suit(int id) { return id % 4; }

struct Card {
  int id = -1;
  bool up = false;
  int status = 0;  // 2 = movable with the run below it
  bool operator==(const Card&) const = default;
};

struct Position {
  std::vector<int> stock;
  std::array<std::vector<Card>, 10> columns;
  std::array<std::vector<int>, 8> collect;
  bool tween = false, started = false, success = false;
  bool busy = false;  // a flight, turn, collection, deal, hint, wand or undo still holds the board
  int score = 0, moves = 0, suits = 0, undoDepth = 0;

  static std::optional<Position> From(const json& s) {
    if (!s.is_object() || !s.value("ok", false) || !s.contains("columns") || s["columns"].size() != 10 ||
        !s.contains("collect") || s["collect"].size() != 8)
      return std::nullopt;
    Position p;
    for (const auto& id : s["stock"]) p.stock.push_back(id.get<int>());
    for (size_t c = 0; c < 10; ++c)
      for (const auto& card : s["columns"][c])
        p.columns[c].push_back({card.value("id", -1), card.value("up", false), card.value("status", 0)});
    for (size_t k = 0; k < 8; ++k)
      for (const auto& id : s["collect"][k]) p.collect[k].push_back(id.get<int>());
    p.tween = s.value("_IsTween", false);
    p.busy = s.value("flights", 0) > 0 || s.value("collecting", false) || s.value("wand", false) ||
             s.value("undoing", false) || s.value("busy", false);
    p.started = s.value("_Start", false);
    p.success = s.value("_Success", false);
    p.score = s.value("score", 0);
    p.moves = s.value("moves", 0);
    p.suits = s.value("suits", 0);
    p.undoDepth = s.value("undoDepth", 0);
    return p;
  }

  int Collected() const {
    int n = 0;
    for (const auto& pile : collect) n += pile.empty() ? 0 : 1;
    return n;
  }

  // Where every card lies and which way up: what a saved game must keep.
  bool SameLayout(const Position& o) const {
    if (stock != o.stock || collect != o.collect) return false;
    for (size_t c = 0; c < 10; ++c) {
      if (columns[c].size() != o.columns[c].size()) return false;
      for (size_t i = 0; i < columns[c].size(); ++i)
        if (columns[c][i].id != o.columns[c][i].id || columns[c][i].up != o.columns[c][i].up) return false;
    }
    return true;
  }
};

// Empty when the position is a legal game: the 104 cards once each, the stock
// a whole number of deals, every collect pile a king-to-ace run, and
// no face-down card below a face-up one in a column (but the bottom card, which
// a deal lays face down and turns a moment later).
// `cardsOnly` checks just the first: mid-animation a collection fills its
// pile card by card.
inline std::string Illegal(const Position& p, bool cardsOnly = false) {
  std::set<int> seen;
  size_t total = 0;
  auto note = [&](int id) {
    ++total;
    if (id >= 0 && id < 104) seen.insert(id);
  };
  for (int id : p.stock) note(id);
  for (const auto& col : p.columns)
    for (const Card& c : col) note(c.id);
  for (const auto& pile : p.collect)
    for (int id : pile) note(id);
  if (total != 104 || seen.size() != 104)
    return "cards: " + std::to_string(total) + " placed, " + std::to_string(seen.size()) + " distinct";
  if (cardsOnly) return "";
  if (p.stock.size() % 10 != 0) return "stock of " + std::to_string(p.stock.size());
  for (const auto& pile : p.collect) {
    if (pile.empty()) continue;
    if (pile.size() != 13) return "collect pile of " + std::to_string(pile.size());
    for (size_t i = 0; i < 13; ++i)
      // Ranks only: which ids share a suit depends on the game's suit count.
      if (Rank(pile[i]) != 12 - static_cast<int>(i)) {
        std::string ids;
        for (int id : pile) ids += " " + std::to_string(id);
        return "collect pile out of order:" + ids;
      }
  }
  for (size_t c = 0; c < 10; ++c) {
    bool faceUp = false;
    const auto& col = p.columns[c];
    for (size_t i = 0; i < col.size(); ++i) {
      const Card& card = col[i];
      // A card just dealt lies face down on the bottom until its turn plays.
      if (faceUp && !card.up && i + 1 < col.size()) {
        std::string cards;
        for (const Card& x : p.columns[c]) cards += " " + std::to_string(x.id) + (x.up ? "u" : "d");
        return "face-down card under a face-up one in column " + std::to_string(c) + ":" + cards;
      }
      faceUp = faceUp || card.up;
    }
  }
  return "";
}

struct Move {
  int from = -1, index = -1, to = -1;
  int value = 0;  // higher is better for the simple player
};

// Every legal move between columns: a movable run onto a card one rank
// higher, or onto an empty column.
inline std::vector<Move> LegalMoves(const Position& p) {
  std::vector<Move> out;
  for (int c = 0; c < 10; ++c) {
    const auto& col = p.columns[c];
    for (int i = 0; i < static_cast<int>(col.size()); ++i) {
      if (col[i].status != 2 || !col[i].up) continue;
      for (int d = 0; d < 10; ++d) {
        if (d == c) continue;
        const auto& dst = p.columns[d];
        Move m{c, i, d, 0};
        if (dst.empty()) {
          if (i == 0) continue;  // a whole column to an empty one changes nothing
          m.value = 1 + (!col[i - 1].up ? 10 : 0);
        } else if (dst.back().up && Rank(dst.back().id) == Rank(col[i].id) + 1) {
          const bool sameSuit = p.suits == 1 || Suit(dst.back().id) == Suit(col[i].id);
          const bool exposes = i > 0 && !col[i - 1].up;
          const bool breaksRun = i > 0 && col[i - 1].up && Rank(col[i - 1].id) == Rank(col[i].id) + 1 &&
                                 (p.suits == 1 || Suit(col[i - 1].id) == Suit(col[i].id));
          if (breaksRun && !sameSuit) continue;
          if (breaksRun) {
            // Only worth it when the target's run would grow longer.
            m.value = 2;
          } else {
            m.value = 5 + (sameSuit ? 20 : 0) + (exposes ? 15 : 0) + (i == 0 ? 12 : 0);
          }
        } else {
          continue;
        }
        out.push_back(m);
      }
    }
  }
  std::stable_sort(out.begin(), out.end(), [](const Move& a, const Move& b) { return a.value > b.value; });
  return out;
}

// The game seen through automation: positions, gestures, settling.
struct Table {
  GameProcess& game;

  std::optional<Position> State() { return Position::From(game.Send("state")); }

  // Runs frames until no animation owns the board (or `seconds` pass).
  std::optional<Position> Settle(double seconds = 10) {
    // A gesture takes effect on the next frames.
    game.Send("frames 2");
    for (double t = 0; t <= seconds; t += 0.1) {
      auto p = State();
      if (!p) return p;
      bool turning = false;
      for (const auto& col : p->columns) turning = turning || (!col.empty() && !col.back().up);
      if (!p->tween && !p->busy && !turning) return p;
      game.Send("wait 0.1");
    }
    return State();
  }

  // Waits for the first deal to lie on the table.
  std::optional<Position> WaitForBoard(double seconds = 20) {
    game.Send("wait 4");
    for (double t = 0; t < seconds; t += 0.25) {
      auto p = State();
      // Any column may be empty in a restored game; every column's bottom
      // card face up means the deal-in has turned them all.
      bool laid = false, turned = true;
      for (const auto& col : p ? p->columns : std::array<std::vector<Card>, 10>{}) {
        laid = laid || !col.empty();
        turned = turned && (col.empty() || col.back().up);
      }
      if (p && p->started && !p->tween && !p->busy && laid && turned) {
        // The first deal's last flights end a little after the store says so;
        // a tap in that moment is ignored, as it would be for a player.
        game.Send("wait 1");
        return State();
      }
      game.Send("wait 0.25");
    }
    return std::nullopt;
  }

  // A point on the visible top strip of a card, in root units.
  std::optional<std::pair<double, double>> CardPoint(int id) {
    const json r = game.Send("card " + std::to_string(id));
    if (!r.value("view", false)) return std::nullopt;
    return std::make_pair(r.value("x", 0.0) + r.value("width", 0.0) / 2, r.value("y", 0.0) + 12);
  }

  std::pair<double, double> ColumnPoint(int column) {
    const json r = game.Send("pos DESK_TOP " + std::to_string(column));
    return {r.value("x", 0.0), r.value("y", 0.0)};
  }

  // A tap on the run's top card: the game picks the best accepting column.
  bool Tap(int id) {
    auto pt = CardPoint(id);
    if (!pt) return false;
    return game.Send("tap " + std::to_string(pt->first) + " " + std::to_string(pt->second)).value("ok", false);
  }

  // A drag of the run from its top card onto the target column.
  bool Drag(const Position& p, const Move& m, double seconds = 0.3) {
    auto from = CardPoint(p.columns[m.from][m.index].id);
    if (!from) return false;
    std::pair<double, double> to;
    if (p.columns[m.to].empty()) {
      to = ColumnPoint(m.to);
    } else {
      auto pt = CardPoint(p.columns[m.to].back().id);
      if (!pt) return false;
      to = {pt->first, pt->second + 20};
    }
    return game
        .Send("drag " + std::to_string(from->first) + " " + std::to_string(from->second) + " " +
              std::to_string(to.first) + " " + std::to_string(to.second) + " " + std::to_string(seconds))
        .value("ok", false);
  }

  // The drag a player makes to put the run from card `index` of column
  // `from` onto column `to`. The game drops a dragged run on the first
  // column under the run's left edge (an empty one takes anything), worked
  // out from where the finger grabbed the card: the drag grabs near the
  // left edge. The game takes the grab point where the drag began, a step
  // (up to a twentieth of the screen) after the finger went down, so the
  // run is judged up to a step short of where it is let go: it is let go
  // near the far edge of the target's span, and that step still falls in it.
  bool DragRun(const Position& p, int from, int index, int to) {
    const auto& src = p.columns[static_cast<size_t>(from)];
    if (index < 0 || static_cast<size_t>(index) >= src.size()) return false;
    const json grabbed = game.Send("card " + std::to_string(src[static_cast<size_t>(index)].id));
    if (!grabbed.value("view", false)) return false;
    const double width = grabbed.value("width", 0.0);
    const double grab = 6, x1 = grabbed.value("x", 0.0) + grab, y1 = grabbed.value("y", 0.0) + 12;
    double left, top;
    const auto& dst = p.columns[static_cast<size_t>(to)];
    if (dst.empty()) {
      const json at = game.Send("pos DESK_TOP " + std::to_string(to));  // the column's centre
      left = at.value("x", 0.0) - width / 2;
      top = at.value("y", 0.0) - grabbed.value("height", 0.0) / 2;
    } else {
      const json at = game.Send("card " + std::to_string(dst.back().id));
      if (!at.value("view", false)) return false;
      left = at.value("x", 0.0);
      top = at.value("y", 0.0) + 20;
    }
    const double x2 = grab + (left > grabbed.value("x", 0.0) ? left + width - 10 : left + 10), y2 = top + 12;
    return game
        .Send("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
              std::to_string(y2) + " 0.3")
        .value("ok", false);
  }

  // Makes a move and answers the settled position after it. A gesture that
  // changed nothing is tried again, up to three times, as a player would.
  // (The "ignored first tap" seen before was a tap whose flight had not yet
  // landed when settling stopped looking; settling now waits for flights.)
  std::optional<Position> MoveBy(const Position& before, const Move& m, bool drag) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const bool sent = drag ? Drag(before, m) : Tap(before.columns[m.from][m.index].id);
      if (!sent) return std::nullopt;
      auto after = Settle();
      if (!after || after->moves != before.moves || !after->SameLayout(before)) return after;
      game.Send("wait 0.25");
    }
    return Settle();
  }

  bool Deal() {
    const json r = game.Send("pos DEAL 0");
    return game.Send("tap " + std::to_string(r.value("x", 0.0)) + " " + std::to_string(r.value("y", 0.0)))
        .value("ok", false);
  }
};

// One move of a winning line as `solve` answers it: a deal, or `count`
// cards from the bottom of column `from` onto column `to`.
struct LineMove {
  bool deal = false;
  int from = -1, to = -1, count = 0;
};

inline std::vector<LineMove> LineOf(const json& solveReply) {
  std::vector<LineMove> out;
  for (const json& m : solveReply.value("moves", json::array()))
    out.push_back({m.value("deal", false), m.value("from", -1), m.value("to", -1), m.value("count", 0)});
  return out;
}

// Plays one move of a winning line and answers the settled position after
// it. A gesture that changed nothing is made again, up to three times, as a
// player would; nullopt (and `why`) when the board would not take it.
inline std::optional<Position> PlayLineMove(Table& table, const Position& before, const LineMove& m,
                                            std::string* why = nullptr) {
  auto fail = [why](const std::string& w) -> std::optional<Position> {
    if (why) *why = w;
    return std::nullopt;
  };
  if (!m.deal) {
    if (m.from < 0 || m.from > 9 || m.to < 0 || m.to > 9) return fail("a line move outside the columns");
    if (m.count < 1 || static_cast<size_t>(m.count) > before.columns[static_cast<size_t>(m.from)].size())
      return fail("the line and the board disagree");
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int index = m.deal ? -1 : static_cast<int>(before.columns[static_cast<size_t>(m.from)].size()) - m.count;
    if (m.deal ? !table.Deal() : !table.DragRun(before, m.from, index, m.to)) return fail("the gesture was not made");
    auto after = table.Settle();
    if (!after) return fail("no state after the gesture");
    if (!after->SameLayout(before)) return after;
    table.game.Send("wait 0.25");
  }
  return fail("the board refused the line's move");
}

}  // namespace reliability
