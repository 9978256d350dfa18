#include "spider/rules/solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <queue>

#include "spider/rules/solver/Score.h"

namespace solver {
namespace {

using Clock = std::chrono::steady_clock;

inline uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Every position met, packed, with the move that first reached it. The table
// finds a position by its hash and believes it only when the whole packed
// position matches: two positions with one hash are still two positions.
// Nodes and keys live in blocks that never move: a vector grown by doubling
// held its old and its new copy at once, half as much again as the budget
// the search is held to, and twice what it had filled.
class Table {
 public:
  struct Node {
    uint64_t hash;
    uint32_t keyAt;
    uint32_t parent;
    uint16_t keyLen;
    Move move;
  };
  static constexpr uint32_t kNone = 0xFFFFFFFFu;

  Table() { slots_.assign(1u << 16, kNone); }

  // The index of the position, inserting it when new; `added` says which.
  uint32_t Insert(const std::vector<uint8_t>& key, uint64_t hash, uint32_t parent, Move move, bool& added) {
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    const size_t mask = slots_.size() - 1;
    size_t at = Mix(hash) & mask;
    for (;; at = (at + 1) & mask) {
      const uint32_t n = slots_[at];
      if (n == kNone) break;
      const Node& node = At(n);
      if (node.hash == hash && node.keyLen == key.size() && std::memcmp(KeyOf(n), key.data(), key.size()) == 0) {
        added = false;
        return n;
      }
    }
    const uint32_t index = static_cast<uint32_t>(size_);
    if (size_ == nodeBlocks_.size() * kNodeBlock) nodeBlocks_.emplace_back(new Node[kNodeBlock]);
    if (keyBlocks_.empty() || keyUsed_ + key.size() > kKeyBlock) {
      keyBlocks_.emplace_back(new uint8_t[kKeyBlock]);
      keyUsed_ = 0;
    }
    const uint32_t keyAt = static_cast<uint32_t>((keyBlocks_.size() - 1) * kKeyBlock + keyUsed_);
    std::memcpy(keyBlocks_.back().get() + keyUsed_, key.data(), key.size());
    keyUsed_ += key.size();
    nodeBlocks_[index / kNodeBlock][index % kNodeBlock] =
        Node{hash, keyAt, parent, static_cast<uint16_t>(key.size()), move};
    ++size_;
    slots_[at] = index;
    added = true;
    return index;
  }

  const Node& At(uint32_t n) const { return nodeBlocks_[n / kNodeBlock][n % kNodeBlock]; }
  bool Contains(const std::vector<uint8_t>& key, uint64_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = Mix(hash) & mask;; at = (at + 1) & mask) {
      const uint32_t n = slots_[at];
      if (n == kNone) return false;
      const Node& node = At(n);
      if (node.hash == hash && node.keyLen == key.size() && std::memcmp(KeyOf(n), key.data(), key.size()) == 0)
        return true;
    }
  }
  const uint8_t* KeyOf(uint32_t n) const {
    const uint32_t at = At(n).keyAt;
    return keyBlocks_[at / kKeyBlock].get() + at % kKeyBlock;
  }
  size_t Size() const { return size_; }
  size_t Bytes() const {
    return keyBlocks_.size() * kKeyBlock + nodeBlocks_.size() * kNodeBlock * sizeof(Node) +
           slots_.capacity() * sizeof(uint32_t);
  }

 private:
  static constexpr size_t kNodeBlock = 1u << 14;  // nodes
  static constexpr size_t kKeyBlock = 1u << 18;   // bytes, far more than one packed position
  void Grow() {
    std::vector<uint32_t> bigger(slots_.size() * 2, kNone);
    const size_t mask = bigger.size() - 1;
    for (uint32_t n = 0; n < size_; ++n) {
      size_t at = Mix(At(n).hash) & mask;
      while (bigger[at] != kNone) at = (at + 1) & mask;
      bigger[at] = n;
    }
    slots_.swap(bigger);
  }

  std::vector<std::unique_ptr<Node[]>> nodeBlocks_;
  std::vector<std::unique_ptr<uint8_t[]>> keyBlocks_;
  size_t size_ = 0;
  size_t keyUsed_ = 0;  // bytes taken in the last key block
  std::vector<uint32_t> slots_;
};

struct Entry {
  int64_t score;
  uint32_t node;
  bool operator<(const Entry& o) const { return score < o.score; }
};

class Frontier : public std::priority_queue<Entry> {
 public:
  size_t Bytes() const { return c.capacity() * sizeof(Entry); }
};

// Which moves a stage looks at.
enum class Moves {
  Narrow,  // only moves that gain order
  Full,    // every move but swaps of columns the rules cannot tell apart: exhaustion proves a loss
  Beam,    // the full moves without those that only trade one parent for an equal one
};

// The moves a stage looks at. The full stage takes every legal move except
// those that only swap columns the rules cannot tell apart, so its
// exhaustion is a proof; the narrow stage keeps the moves that gain order.
void StageMoves(const Position& p, Moves mode, std::vector<Move>& out) {
  const bool narrow = mode == Moves::Narrow;
  out.clear();
  int firstEmpty = -1;
  for (int d = 0; d < kColumns && firstEmpty < 0; ++d)
    if (p.len[static_cast<size_t>(d)] == 0) firstEmpty = d;
  for (int s = 0; s < kColumns; ++s) {
    const size_t ss = static_cast<size_t>(s);
    const int run = p.RunLength(s);
    const int n = p.len[ss];
    for (int k = 1; k <= run; ++k) {
      const Card top = p.cards[ss][static_cast<size_t>(n - k)];
      const bool whole = k == n;  // nothing stays behind, nothing is turned
      const bool uncovers = n - k == p.hidden[ss] && !whole;
      // The card left above the moved run and whether it held the run.
      const Card above = n - k > 0 ? p.cards[ss][static_cast<size_t>(n - k - 1)] : 0;
      const bool heldByRank = n - k > p.hidden[ss] && RankOf(above) == RankOf(top) + 1;
      const bool heldBySuit = heldByRank && ColourOf(above) == ColourOf(top);
      for (int d = 0; d < kColumns; ++d) {
        if (d == s) continue;
        const size_t dd = static_cast<size_t>(d);
        const int m = p.len[dd];
        if (m == 0) {
          if (whole) {
            // Swapping whole columns matters only for the rows still to be
            // dealt; with none left it is the same game.
            if (p.rowsLeft == 0 || narrow) continue;
          } else if (d != firstEmpty) {
            // Any other empty column is one whole-column move away.
            continue;
          }
          if (narrow && (k != run || heldByRank)) continue;
          out.push_back(Move::Run(s, d, k));
          continue;
        }
        const Card target = p.cards[dd][static_cast<size_t>(m - 1)];
        if (RankOf(target) != RankOf(top) + 1) continue;
        // A run leaving a parent for a card of the same rank and colour
        // turns nothing and frees nothing new: the two columns only trade
        // what lies above their equal cards. Not a swap the rules cannot tell
        // apart, so the full stage keeps it for its proof.
        if (mode == Moves::Beam && heldByRank && target == above) continue;
        if (narrow) {
          const bool suits = ColourOf(target) == ColourOf(top);
          // A run already held by a card of its colour stays; one held by
          // rank only moves to a card of its colour; a loose one anywhere.
          if (heldBySuit) continue;
          if (heldByRank && !suits) continue;
          if (k != run && !suits) continue;
          (void)uncovers;
        }
        out.push_back(Move::Run(s, d, k));
      }
    }
  }
  if (p.rowsLeft > 0 && !p.AnyEmpty()) out.push_back(Move::Deal());
}

struct Search {
  const Fixed& fixed;
  const Options& options;
  Clock::time_point start;
  Outcome& out;

  // One best-first search from `root`; true when it ended the solve (win,
  // proof, budget), false when a narrow stage ran dry or spent its share.
  bool Run(const Position& root, bool narrow, uint64_t nodeCap, double msCap) {
    Table table;
    Frontier frontier;
    std::vector<uint8_t> key;
    std::vector<Move> moves;
    root.Pack(key);
    bool added = false;
    const uint32_t rootIndex = table.Insert(key, root.hash, Table::kNone, Move::Deal(), added);
    frontier.push(Entry{Score(root, options.seed, options.weights), rootIndex});
    uint64_t expanded = 0;
    while (!frontier.empty()) {
      if ((out.nodes & 63) == 0) {
        if (Spent(table.Bytes() + frontier.Bytes())) return true;
        if (out.ms >= msCap) return false;
      }
      if (expanded >= nodeCap) return false;
      const uint32_t index = frontier.top().node;
      frontier.pop();
      ++expanded;
      ++out.nodes;
      const bool won = Expand(table, index, narrow ? Moves::Narrow : Moves::Full, moves, key,
                              [&](const Position& child, const Move& m) {
                                const uint32_t at = table.Insert(key, child.hash, index, m, added);
                                if (!added) return;
                                ++out.generated;
                                frontier.push(Entry{Score(child, options.seed, options.weights), at});
                              });
      if (won) return true;
    }
    out.peakBytes = std::max(out.peakBytes, table.Bytes() + frontier.Bytes());
    if (narrow) return false;
    out.verdict = Verdict::None;
    return true;
  }

  // Deal by deal: from each kept position with some rows left, a small
  // best-first search over the moves before the next deal; the `keep`
  // positions that look best with the next row dealt onto them go on. A deal
  // is what no move takes back, so that is where the choice is made. Never a
  // proof (the stages drop positions); false when it ran dry or spent `msCap`.
  bool Stages(const Position& root, size_t keep, uint64_t perStart, double msCap) {
    Table table;
    std::vector<uint8_t> key;
    std::vector<Move> moves;
    struct Lazy {
      int64_t score;
      uint32_t parent;
      Move move;
      bool operator<(const Lazy& o) const { return score < o.score; }
    };
    struct Dealt {
      int64_t score;
      uint32_t parent;
    };
    std::vector<Lazy> frontier;  // a heap; a child is stored only when taken
    std::vector<Dealt> dealt;
    std::vector<uint32_t> starts;
    root.Pack(key);
    bool added = false;
    starts.push_back(table.Insert(key, root.hash, Table::kNone, Move::Deal(), added));
    auto bytes = [&] { return table.Bytes() + frontier.capacity() * sizeof(Lazy) + dealt.capacity() * sizeof(Dealt); };
    while (!starts.empty()) {
      dealt.clear();
      for (const uint32_t start : starts) {
        frontier.clear();
        uint32_t index = start;
        for (uint64_t taken = 0;;) {
          if ((out.nodes & 63) == 0) {
            if (Spent(bytes())) return true;
            if (out.ms >= msCap) return false;
          }
          ++out.nodes;
          ++taken;
          const bool won = Expand(table, index, Moves::Beam, moves, key, [&](const Position& child, const Move& m) {
            if (m.IsDeal())
              dealt.push_back(Dealt{Score(child, options.seed, options.weights), index});
            else if (!table.Contains(key, child.hash)) {
              frontier.push_back(Lazy{Score(child, options.seed, options.weights), index, m});
              std::push_heap(frontier.begin(), frontier.end());
            }
          });
          if (won) return true;
          // The next position not yet met, stored as it is taken.
          bool found = false;
          while (!found && taken < perStart && !frontier.empty()) {
            std::pop_heap(frontier.begin(), frontier.end());
            const Lazy next = frontier.back();
            frontier.pop_back();
            const Table::Node& parent = table.At(next.parent);
            Position child = Position::Unpack(table.KeyOf(next.parent), parent.keyLen, fixed, parent.hash);
            child.Apply(next.move, fixed);
            child.Pack(key);
            index = table.Insert(key, child.hash, next.parent, next.move, added);
            found = added;
            if (added) ++out.generated;
          }
          if (!found) break;
        }
      }
      if (dealt.size() > keep) {
        std::nth_element(dealt.begin(), dealt.begin() + static_cast<std::ptrdiff_t>(keep), dealt.end(),
                         [](const Dealt& a, const Dealt& b) { return a.score > b.score; });
        dealt.resize(keep);
      }
      starts.clear();
      for (const Dealt& d : dealt) {
        const Table::Node& parent = table.At(d.parent);
        Position child = Position::Unpack(table.KeyOf(d.parent), parent.keyLen, fixed, parent.hash);
        child.Apply(Move::Deal(), fixed);
        child.Pack(key);
        const uint32_t at = table.Insert(key, child.hash, d.parent, Move::Deal(), added);
        if (added) {
          ++out.generated;
          starts.push_back(at);
        }
      }
    }
    out.peakBytes = std::max(out.peakBytes, bytes());
    return false;
  }

  // One beam pass: every layer keeps the `width` best new positions met
  // from the layer before. Never a proof (the beam drops positions).
  bool Beam(const Position& root, size_t width) {
    Table table;
    std::vector<uint8_t> key;
    std::vector<Move> moves;
    struct Candidate {
      int64_t score;
      uint32_t parent;
      Move move;
    };
    std::vector<Candidate> candidates;
    std::vector<uint32_t> layer, next;
    root.Pack(key);
    bool added = false;
    layer.push_back(table.Insert(key, root.hash, Table::kNone, Move::Deal(), added));
    while (!layer.empty()) {
      candidates.clear();
      for (const uint32_t index : layer) {
        if ((out.nodes & 63) == 0 && Spent(table.Bytes() + candidates.capacity() * sizeof(Candidate))) return true;
        ++out.nodes;
        const bool won =
            Expand(table, index, options.pruneBeam ? Moves::Beam : Moves::Full, moves, key,
                   [&](const Position& child, const Move& m) {
                     if (!table.Contains(key, child.hash))
                       candidates.push_back(Candidate{Score(child, options.seed, options.weights), index, m});
                   });
        if (won) return true;
      }
      if (candidates.size() > width) {
        std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(width), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        candidates.resize(width);
      }
      next.clear();
      for (const Candidate& c : candidates) {
        Position child =
            Position::Unpack(table.KeyOf(c.parent), table.At(c.parent).keyLen, fixed, table.At(c.parent).hash);
        child.Apply(c.move, fixed);
        child.Pack(key);
        const uint32_t at = table.Insert(key, child.hash, c.parent, c.move, added);
        if (added) {
          ++out.generated;
          next.push_back(at);
        }
      }
      layer.swap(next);
    }
    return false;
  }

  // Every position one move from node `index`, each packed into `key` and
  // handed to `visit` with its move. True, with the line recorded, when one
  // of them is won: the search ends there.
  template <class Visit>
  bool Expand(const Table& table, uint32_t index, Moves mode, std::vector<Move>& moves, std::vector<uint8_t>& key,
              Visit&& visit) {
    const Position p = Position::Unpack(table.KeyOf(index), table.At(index).keyLen, fixed, table.At(index).hash);
    StageMoves(p, mode, moves);
    for (const Move& m : moves) {
      Position child = p;
      child.Apply(m, fixed);
      if (child.Won()) {
        Line(table, index, m);
        out.verdict = Verdict::Win;
        return true;
      }
      child.Pack(key);
      visit(child, m);
    }
    return false;
  }

  // Reads the clock and notes the peak; true when the solve must stop now
  // (cancelled, or the time, node or memory budget spent).
  bool Spent(size_t bytes) {
    out.peakBytes = std::max(out.peakBytes, bytes);
    out.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (options.cancel && options.cancel->load(std::memory_order_relaxed)) {
      out.cancelled = true;
      return true;
    }
    return out.ms >= options.timeBudgetMs || out.nodes >= options.nodeBudget || bytes >= options.memoryBudget;
  }

  void Line(const Table& table, uint32_t index, Move last) {
    out.moves.clear();
    out.moves.push_back(last);
    for (uint32_t n = index; table.At(n).parent != Table::kNone; n = table.At(n).parent)
      out.moves.push_back(table.At(n).move);
    std::reverse(out.moves.begin(), out.moves.end());
  }
};

Outcome& Finish(Outcome& out, Clock::time_point start) {
  out.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return out;
}

}  // namespace

const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Win: return "win";
    case Verdict::None: return "none";
    case Verdict::Unknown:
    default: return "unknown";
  }
}

Outcome Solve(const Layout& layout, const Options& options) {
  Outcome out;
  const auto start = Clock::now();
  Fixed fixed;
  const auto root = Position::From(layout, fixed);
  if (!root) return out;
  if (root->Won()) {
    out.verdict = Verdict::Win;
    return out;
  }
  Search search{fixed, options, start, out};
  // The narrow stage gets a share of the budget; the full stage the rest.
  // Stage one, narrow and greedy: most one-suit deals end here.
  if (search.Run(*root, true, options.narrowNodes, options.timeBudgetMs / 8.0)) return Finish(out, start);
  // Stage two, the full moves: a best-first search that may exhaust a small
  // position (the only way to a proof). Stage three, deal by deal with ever
  // more positions kept, within its share of the budget; the beams after it.
  if (search.Run(*root, false, options.fullNodes, options.timeBudgetMs / 8.0)) return Finish(out, start);
  const double stagesMs = options.timeBudgetMs * options.stageShare;
  const uint64_t stagesNodes = static_cast<uint64_t>(static_cast<double>(options.nodeBudget) * options.stageShare);
  for (size_t k = options.stageKeep, n = options.stageNodes;
       !options.interleave && k > 0 && out.ms < stagesMs && out.nodes < stagesNodes; k *= 2, n *= 2)
    if (search.Stages(*root, k, n, stagesMs)) return Finish(out, start);
  // Then rounds, each wider than the last: a beam, or (interleaved) deal by
  // deal and then a beam, so each gets its turn at every size.
  size_t keep = options.stageKeep, per = options.stageNodes;
  for (size_t width = options.beamWidth; out.verdict == Verdict::Unknown && !out.cancelled;
       width *= 2, keep *= 2, per *= 2) {
    if (options.interleave && keep > 0 && search.Stages(*root, keep, per, options.timeBudgetMs)) break;
    if (search.Beam(*root, width)) break;
  }
  return Finish(out, start);
}

}  // namespace solver
