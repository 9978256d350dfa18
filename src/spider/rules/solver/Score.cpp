/*
 * Sums rewards and costs over one pass of the columns into a number where higher means more
 * promising. It reads only the position, the seed and the weights.
 */
#include "spider/rules/solver/Score.h"

namespace solver {

int64_t Score(const Position& p, uint64_t seed, const Weights& w) {
  int64_t s = static_cast<int64_t>(p.collected) * w.collected;
  s -= static_cast<int64_t>(p.rowsLeft) * kColumns * w.stock;
  for (int c = 0; c < kColumns; ++c) {
    const size_t cc = static_cast<size_t>(c);
    const int n = p.len[cc];
    const int h = p.hidden[cc];
    if (n == 0) {
      s += w.empty;
      continue;
    }
    s -= static_cast<int64_t>(h) * w.hidden;
    const auto& col = p.cards[cc];
    if (h == 0 && RankOf(col[0]) != 12) s -= w.looseTop;
    // Starts after the first face-up card, which is never charged for what it lies on.
    for (int i = h + 1; i < n; ++i) {
      const Card above = col[static_cast<size_t>(i - 1)];
      const Card below = col[static_cast<size_t>(i)];
      if (RankOf(above) != RankOf(below) + 1)
        s -= w.breaks;
      else if (ColourOf(above) != ColourOf(below))
        s -= w.rankLink;
    }
  }
  // Jitter below one point of score, bound to the position and the seed.
  uint64_t z = p.hash ^ (seed * 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 31)) * 0xD6E8FEB86659FD93ull;
  z ^= z >> 32;
  // Scaling by 8 leaves room for a jitter of 0 to 7, which only separates equal scores: -508
  // becomes -4064 to -4057, and -507 starts at -4056.
  return s * 8 + static_cast<int64_t>(z & 7);
}

}  // namespace solver
