#pragma once
// A one-suit player that plans from what a player sees: the ranks of the
// face-up cards, how many cards lie face down in each column and how many
// deals the stock holds. Face-down ids are in the `state` reply too; reading
// them would be cheating, so a View is built from face-up cards only.
//
// It searches short sequences of known moves (stopping at a move that turns a
// card, whose rank is unknown until the game shows it) and takes the one
// that gains most: runs collected, cards turned, empty columns, natural
// pairs. Positions it has already stood in, or planned to reach, are not
// planned again, so after an undo it takes another branch.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Board.h"

namespace reliability {

constexpr int kDown = -1;   // face down: unknown
constexpr int kFresh = -2;  // turned by a planned move: unknown until the game shows it

struct PlanMove {
  int from = -1, index = -1, to = -1;
};

struct View {
  std::array<std::vector<int>, 10> cols;
  int stock = 0;  // cards left to deal
  int collected = 0;

  static View Of(const Position& p) {
    View v;
    for (size_t c = 0; c < 10; ++c)
      for (const Card& card : p.columns[c]) v.cols[c].push_back(card.up ? Rank(card.id) : kDown);
    v.stock = static_cast<int>(p.stock.size());
    v.collected = p.Collected();
    return v;
  }

  std::string Key() const {
    std::string k;
    k.reserve(140);
    for (const auto& col : cols) {
      for (int r : col) k += static_cast<char>('a' + r + 2);
      k += '|';
    }
    k += std::to_string(stock) + "/" + std::to_string(collected);
    return k;
  }

  // The top of the natural run at the bottom of column c: the first card
  // that can be picked up (the column's size when it is empty).
  int RunStart(int c) const {
    const auto& col = cols[static_cast<size_t>(c)];
    int i = static_cast<int>(col.size());
    if (i == 0 || col.back() < 0) return i;
    --i;
    while (i > 0 && col[static_cast<size_t>(i - 1)] >= 0 &&
           col[static_cast<size_t>(i - 1)] == col[static_cast<size_t>(i)] + 1)
      --i;
    return i;
  }

  bool AnyEmpty() const {
    for (const auto& col : cols)
      if (col.empty()) return true;
    return false;
  }
  int Cards() const {
    int n = 0;
    for (const auto& col : cols) n += static_cast<int>(col.size());
    return n;
  }

  // Every legal move, but one empty column stands for all (they are alike)
  // and a whole column never moves to an empty one (nothing would change).
  std::vector<PlanMove> Moves() const {
    std::vector<PlanMove> out;
    int empty = -1;
    for (int d = 0; d < 10; ++d)
      if (cols[static_cast<size_t>(d)].empty()) {
        empty = d;
        break;
      }
    for (int c = 0; c < 10; ++c) {
      const auto& col = cols[static_cast<size_t>(c)];
      for (int i = RunStart(c); i < static_cast<int>(col.size()); ++i) {
        const int rank = col[static_cast<size_t>(i)];
        if (rank < 0) continue;
        for (int d = 0; d < 10; ++d) {
          if (d == c) continue;
          const auto& dst = cols[static_cast<size_t>(d)];
          if (dst.empty() ? (d == empty && i > 0) : dst.back() == rank + 1) out.push_back({c, i, d});
        }
      }
    }
    return out;
  }

  // Plays a move as the game would: the run moves, a king-to-ace run at the
  // bottom of the target goes to a collect pile, and a face-down card left
  // at the bottom turns. Answers whether a card turned.
  bool Apply(const PlanMove& m) {
    auto& src = cols[static_cast<size_t>(m.from)];
    auto& dst = cols[static_cast<size_t>(m.to)];
    dst.insert(dst.end(), src.begin() + m.index, src.end());
    src.resize(static_cast<size_t>(m.index));
    bool turned = false;
    if (dst.size() >= 13) {
      bool run = true;
      for (size_t k = 0; k < 13 && run; ++k) run = dst[dst.size() - 1 - k] == static_cast<int>(k);
      if (run) {
        dst.resize(dst.size() - 13);
        ++collected;
        if (!dst.empty() && dst.back() == kDown) dst.back() = kFresh, turned = true;
      }
    }
    if (!src.empty() && src.back() == kDown) src.back() = kFresh, turned = true;
    return turned;
  }

  // Higher is better. A collected run outweighs everything; then turned
  // cards (fewer face down), empty columns and natural pairs (a card on the
  // next rank up), the last so that joining runs is a gain and shuffling a
  // run between equal targets is not.
  int Score() const {
    int down = 0, empty = 0, pairs = 0, fresh = 0, spread = 0;
    for (const auto& col : cols) {
      if (col.empty()) ++empty;
      const int hidden = static_cast<int>(std::count(col.begin(), col.end(), kDown));
      spread += hidden * hidden;
      for (size_t i = 0; i < col.size(); ++i) {
        if (col[i] == kDown) ++down;
        if (col[i] == kFresh) ++fresh;
        if (i > 0 && col[i] >= 0 && col[i - 1] == col[i] + 1) ++pairs;
      }
    }
    // A fresh card may make a pair or not. The spread of the face-down
    // cards makes the column nearest to empty the one to dig out first.
    return 2000 * collected - 60 * down + 45 * empty + 10 * pairs + 3 * fresh - 2 * spread;
  }
};

struct Plan {
  std::vector<PlanMove> moves;
  int score = 0;
  std::string leafKey;  // where the plan ends, as the planner sees it
};

// The best sequence of at most `depth` known moves that ends above the
// root's score and in no position already in `known`; shorter wins a tie.
// `nodes` bounds the search.
inline std::optional<Plan> BestPlan(const View& root, const std::unordered_set<std::string>& known, int depth = 3,
                                    int nodes = 60000) {
  std::optional<Plan> best;
  const int base = root.Score();
  // Moves left when a position was searched: met again with more left, it is
  // searched again (a depth-first search meets the long way round first).
  std::unordered_map<std::string, int> seen{{root.Key(), depth}};
  std::vector<PlanMove> path;
  int visited = 0;
  auto dfs = [&](auto&& self, const View& v, int left) -> void {
    for (const PlanMove& m : v.Moves()) {
      if (++visited > nodes) return;
      View next = v;
      const bool turned = next.Apply(m);
      std::string key = next.Key();
      if (known.count(key)) continue;
      if (auto [at, added] = seen.emplace(key, left - 1); !added) {
        if (at->second >= left - 1) continue;
        at->second = left - 1;
      }
      path.push_back(m);
      const int s = next.Score();
      if (s > base && (!best || s > best->score || (s == best->score && path.size() < best->moves.size())))
        best = Plan{path, s, key};
      // An unknown card ends what can be planned; a collected run is
      // taken before anything else.
      if (!turned && left > 1 && next.collected == v.collected) self(self, next, left - 1);
      path.pop_back();
    }
  };
  dfs(dfs, root, depth);
  return best;
}

// Moves that leave no column empty, so the stock can be dealt: each empty
// column takes the run whose leaving costs least (its score after the move),
// the higher run first on a tie, as a king there blocks nothing.
// Empty when it cannot be done (fewer cards than columns).
inline std::optional<std::vector<PlanMove>> FillEmpty(View v) {
  std::vector<PlanMove> out;
  while (v.AnyEmpty()) {
    std::optional<PlanMove> pick;
    long bestValue = 0;
    for (const PlanMove& m : v.Moves()) {
      if (!v.cols[static_cast<size_t>(m.to)].empty()) continue;
      View next = v;
      next.Apply(m);
      const long value =
          static_cast<long>(next.Score()) * 16 + v.cols[static_cast<size_t>(m.from)][static_cast<size_t>(m.index)];
      if (!pick || value > bestValue) pick = m, bestValue = value;
    }
    if (!pick) return std::nullopt;
    v.Apply(*pick);
    out.push_back(*pick);
  }
  return out;
}

// The column a tap on the card at `index` of column `from` sends its run to,
// as the game picks it: among columns whose bottom card is one rank higher
// (and of the suit), the one whose movable run starts highest, the leftmost
// on a tie; failing that the first column that accepts it at all, an empty
// one included. -1 when none does.
inline int TapTarget(const Position& p, int from, int index) {
  const Card& card = p.columns[static_cast<size_t>(from)][static_cast<size_t>(index)];
  int first = -1, best = -1, bestHead = -1;
  for (int d = 0; d < 10; ++d) {
    if (d == from) continue;
    const auto& col = p.columns[static_cast<size_t>(d)];
    if (col.empty()) {
      if (first < 0) first = d;
      continue;
    }
    if (Rank(col.back().id) != Rank(card.id) + 1) continue;
    if (first < 0) first = d;
    if (p.suits != 1 && Suit(col.back().id) != Suit(card.id)) continue;
    int head = -1;
    for (const Card& c : col)
      if (c.status == 2) {
        head = Rank(c.id);
        break;
      }
    if (head > bestHead) bestHead = head, best = d;
  }
  return best >= 0 ? best : first;
}

}  // namespace reliability
