/*
 * Keeps the solver's compact game: checks a Layout, turns it into a Position plus the Fixed cards
 * shared by a search, lists and plays moves, and packs positions into byte keys. Changes to a
 * column go through Push, Pop and Settle, which adjust the hash as they go, so it always matches
 * what FullHash would compute. Apply trusts its move and does not test it; Legal or LegalMoves
 * must come first. Packed keys leave out the face-down cards, so Unpack needs the same Fixed that
 * From filled.
 */
#include "spider/rules/solver/Position.h"

#include <algorithm>
#include <cstring>

namespace solver {
namespace {

// Multipliers of the additive hash: one per column and place, one for the
// rows left. Fixed (not seeded), so a hash never depends on the run.
struct HashTable {
  std::array<std::array<uint64_t, kColumnCap>, kColumns> place{};
  uint64_t rows = 0;
  // Steps a counter and scrambles it for each multiplier. The final `| 1u` makes them odd:
  // multiplying by an odd number loses nothing modulo 2^64, so two different values at one place
  // never add the same amount.
  HashTable() {
    uint64_t x = 0x9E3779B97F4A7C15ull;
    auto next = [&x] {
      x += 0x9E3779B97F4A7C15ull;
      uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return (z ^ (z >> 31)) | 1u;
    };
    for (auto& column : place)
      for (auto& p : column) p = next();
    rows = next();
  }
};
const HashTable kHash;

// What a card at a place adds to the hash: its code, and whether it is up.
inline uint64_t Value(Card card, bool up) { return static_cast<uint64_t>(card) + 1 + (up ? 128 : 0); }

}  // namespace

int ColourOfId(int id, int suits) {
  if (suits == 4) return id % 4;
  if (suits == 2) return (id % 4) % 2;
  return 0;
}

// Returns the first problem met. Later code relies on these bounds: kColumnCap is the size of a
// column's array, and a face-down count above 15 would not fit the four bits Pack gives it.
std::string Layout::Problem() const {
  if (suits != 1 && suits != 2 && suits != 4) return "suits must be 1, 2 or 4";
  if (collected < 0 || collected > kRuns) return "collected runs out of range";
  if (stock.size() % kColumns != 0 || stock.size() > static_cast<size_t>(kDeals * kColumns))
    return "the stock must hold whole rows of ten";
  std::array<bool, 104> seen{};
  size_t count = 0;
  // Ticks off one id; false when it is out of range or already seen in the stock or a column.
  auto note = [&](int id) {
    if (id < 0 || id >= 104 || seen[static_cast<size_t>(id)]) return false;
    seen[static_cast<size_t>(id)] = true;
    ++count;
    return true;
  };
  for (int id : stock)
    if (!note(id)) return "a card is missing or twice in the stock";
  for (int c = 0; c < kColumns; ++c) {
    const auto& column = columns[static_cast<size_t>(c)];
    if (column.size() > static_cast<size_t>(kColumnCap)) return "a column is longer than a game can make it";
    const int h = hidden[static_cast<size_t>(c)];
    if (h < 0 || h > static_cast<int>(column.size()) || h > 15) return "face-down count out of range";
    for (int id : column)
      if (!note(id)) return "a card is missing or twice in the columns";
  }
  // With two runs collected, 78 cards must be found in the stock and columns: 78 + 2 * 13 = 104.
  if (count + static_cast<size_t>(collected) * 13 != 104) return "the cards do not add up to two decks";
  return "";
}

Layout Layout::FromStockOrder(const std::vector<int>& ids, int suits) {
  static constexpr int kHeight[kColumns] = {6, 6, 6, 6, 5, 5, 5, 5, 5, 5};
  Layout layout;
  layout.suits = suits;
  size_t taken = 0;
  // Deals row by row: five full passes use 50 cards, and the sixth gives one more to each of the
  // first four columns, 54 in all. The other 50 stay as stock in their order.
  for (int pass = 0; pass < 6; ++pass)
    for (int c = 0; c < kColumns; ++c)
      if (pass < kHeight[c] && taken < ids.size()) layout.columns[static_cast<size_t>(c)].push_back(ids[taken++]);
  for (int c = 0; c < kColumns; ++c)
    layout.hidden[static_cast<size_t>(c)] = static_cast<int>(layout.columns[static_cast<size_t>(c)].size()) - 1;
  layout.stock.assign(ids.begin() + static_cast<std::ptrdiff_t>(taken), ids.end());
  return layout;
}

// `fixed` is left alone when the layout is refused and wholly overwritten otherwise.
std::optional<Position> Position::From(const Layout& layout, Fixed& fixed) {
  if (!layout.Problem().empty()) return std::nullopt;
  Position p;
  fixed = Fixed{};
  p.collected = static_cast<uint8_t>(layout.collected);
  p.rowsLeft = static_cast<uint8_t>(layout.stock.size() / kColumns);
  fixed.rowsAtStart = p.rowsLeft;
  // The rows still to come, in the order they are dealt.
  for (int r = 0; r < p.rowsLeft; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const int id = layout.stock[static_cast<size_t>(r * kColumns + c)];
      // Rows are stored against the end of the array so that Apply can find the next one from
      // `rowsLeft` alone. With two rows left they go to slots 3 and 4, and Apply reads slot 5 - 2
      // = 3 first.
      fixed.rows[static_cast<size_t>(kDeals - p.rowsLeft + r)][static_cast<size_t>(c)] =
          MakeCard(RankOfId(id), ColourOfId(id, layout.suits));
    }
  for (int c = 0; c < kColumns; ++c) {
    const auto& column = layout.columns[static_cast<size_t>(c)];
    p.len[static_cast<size_t>(c)] = static_cast<uint8_t>(column.size());
    p.hidden[static_cast<size_t>(c)] = static_cast<uint8_t>(layout.hidden[static_cast<size_t>(c)]);
    for (size_t i = 0; i < column.size(); ++i) {
      const Card card = MakeCard(RankOfId(column[i]), ColourOfId(column[i], layout.suits));
      p.cards[static_cast<size_t>(c)][i] = card;
      if (i < static_cast<size_t>(layout.hidden[static_cast<size_t>(c)]))
        fixed.hiddenCards[static_cast<size_t>(c)][i] = card;
    }
  }
  // The full hash must be in place before settling, because Settle only adds and subtracts
  // differences.
  p.hash = p.FullHash();
  // A face-down card at a bottom is turned by the next refresh, and a
  // complete run lying there is collected: the game would do both at once.
  for (int c = 0; c < kColumns; ++c) p.Settle(c);
  return p;
}

// Zero when the column is empty or wholly face down. The loop stops at `h`, so a face-down card
// never lengthens a run: ranks 9, 5, 4, 3 of one colour with one card hidden give 3. Ranks end at
// 12, so the result is at most 13.
int Position::RunLength(int c) const {
  const int n = len[static_cast<size_t>(c)];
  const int h = hidden[static_cast<size_t>(c)];
  if (n == h) return 0;
  const auto& col = cards[static_cast<size_t>(c)];
  int run = 1;
  for (int i = n - 1; i > h; --i) {
    const Card below = col[static_cast<size_t>(i)];
    const Card above = col[static_cast<size_t>(i - 1)];
    if (RankOf(above) != RankOf(below) + 1 || ColourOf(above) != ColourOf(below)) break;
    ++run;
  }
  return run;
}

bool Position::AnyEmpty() const {
  for (uint8_t n : len)
    if (n == 0) return true;
  return false;
}

// Tries every bottom part of each column's run against every other column. A king has `top + 1` =
// 13, which no card matches, so it can only go to an empty column.
void Position::LegalMoves(std::vector<Move>& out) const {
  out.clear();
  for (int s = 0; s < kColumns; ++s) {
    const int run = RunLength(s);
    const int n = len[static_cast<size_t>(s)];
    for (int k = 1; k <= run; ++k) {
      const int top = RankOf(cards[static_cast<size_t>(s)][static_cast<size_t>(n - k)]);
      for (int d = 0; d < kColumns; ++d) {
        if (d == s) continue;
        const int m = len[static_cast<size_t>(d)];
        if (m == 0 || RankOf(cards[static_cast<size_t>(d)][static_cast<size_t>(m - 1)]) == top + 1)
          out.push_back(Move::Run(s, d, k));
      }
    }
  }
  if (rowsLeft > 0 && !AnyEmpty()) out.push_back(Move::Deal());
}

// The same rules as LegalMoves for a single move. The column range is tested before any indexing,
// and the count against the run, which keeps `n - m.count` from going negative.
bool Position::Legal(const Move& m) const {
  if (m.IsDeal()) return rowsLeft > 0 && !AnyEmpty();
  if (m.from < 0 || m.from >= kColumns || m.to < 0 || m.to >= kColumns || m.from == m.to) return false;
  if (m.count < 1 || m.count > RunLength(m.from)) return false;
  const int n = len[static_cast<size_t>(m.from)];
  const int top = RankOf(cards[static_cast<size_t>(m.from)][static_cast<size_t>(n - m.count)]);
  const int d = len[static_cast<size_t>(m.to)];
  return d == 0 || RankOf(cards[static_cast<size_t>(m.to)][static_cast<size_t>(d - 1)]) == top + 1;
}

// The card always enters face up, and its hash share depends on the place it lands in. The column
// must have room below kColumnCap.
void Position::Push(int c, Card card) {
  const size_t i = len[static_cast<size_t>(c)]++;
  cards[static_cast<size_t>(c)][i] = card;
  hash += Value(card, true) * kHash.place[static_cast<size_t>(c)][i];
}

// The exact reverse of Push, so it may only take a face-up card; `hidden` is not touched here. The
// old byte stays in the array beyond `len`, where nothing reads it.
Card Position::Pop(int c) {
  const size_t i = --len[static_cast<size_t>(c)];
  const Card card = cards[static_cast<size_t>(c)][i];
  hash -= Value(card, true) * kHash.place[static_cast<size_t>(c)][i];
  return card;
}

// Repeats because taking a run away can leave a face-down card, or another complete run, at the
// bottom.
void Position::Settle(int c) {
  const size_t cc = static_cast<size_t>(c);
  for (;;) {
    if (len[cc] > 0 && hidden[cc] == len[cc]) {
      const size_t i = --hidden[cc];
      // Face down to face up at the same place.
      hash += (Value(cards[cc][i], true) - Value(cards[cc][i], false)) * kHash.place[cc][i];
    }
    const int n = len[cc];
    // The cheap tests come first: thirteen face-up cards and an ace at the bottom, before the run
    // is walked.
    if (n - hidden[cc] < 13 || RankOf(cards[cc][static_cast<size_t>(n - 1)]) != 0 || RunLength(c) < 13) return;
    for (int k = 0; k < 13; ++k) Pop(c);
    ++collected;
  }
}

void Position::Apply(const Move& m, const Fixed& fixed) {
  if (m.IsDeal()) {
    // Must be picked before `rowsLeft` drops, since the index counts the rows already dealt.
    const auto& row = fixed.rows[static_cast<size_t>(kDeals - rowsLeft)];
    hash -= rowsLeft * kHash.rows;
    --rowsLeft;
    hash += rowsLeft * kHash.rows;
    // The whole row is pushed before any column settles, the same order the replay in LineChecker
    // uses.
    for (int c = 0; c < kColumns; ++c) Push(c, row[static_cast<size_t>(c)]);
    for (int c = 0; c < kColumns; ++c) Settle(c);
    return;
  }
  std::array<Card, 13> moving{};
  // Pop gives the bottom card first, so the buffer is filled from its end. Moving 5, 4, 3 pops 3,
  // 4, 5 and pushes 5, 4, 3 again. Thirteen places suffice for the longest run.
  for (int k = m.count; k-- > 0;) moving[static_cast<size_t>(k)] = Pop(m.from);
  for (int k = 0; k < m.count; ++k) Push(m.to, moving[static_cast<size_t>(k)]);
  Settle(m.from);
  Settle(m.to);
}

// One byte for the rows, five for the face-down counts in pairs, then a length and the face-up
// cards for each column; a fresh deal takes 1 + 5 + 10 * 2 = 26 bytes. Collected runs are left out
// because Unpack can derive them.
void Position::Pack(std::vector<uint8_t>& out) const {
  out.clear();
  out.push_back(rowsLeft);
  for (int c = 0; c < kColumns; c += 2)
    out.push_back(static_cast<uint8_t>(hidden[static_cast<size_t>(c)] | (hidden[static_cast<size_t>(c + 1)] << 4)));
  for (int c = 0; c < kColumns; ++c) {
    const size_t cc = static_cast<size_t>(c);
    out.push_back(static_cast<uint8_t>(len[cc] - hidden[cc]));
    out.insert(out.end(), cards[cc].begin() + hidden[cc], cards[cc].begin() + len[cc]);
  }
}

Position Position::Unpack(const uint8_t* key, size_t size, const Fixed& fixed) {
  Position p = Unpack(key, size, fixed, 0);
  p.hash = p.FullHash();
  return p;
}

// The given hash is stored unchecked, so it must belong to this very key; later moves build on it.
Position Position::Unpack(const uint8_t* key, size_t size, const Fixed& fixed, uint64_t hash) {
  Position p;
  size_t at = 0;
  p.rowsLeft = key[at++];
  for (int c = 0; c < kColumns; c += 2) {
    p.hidden[static_cast<size_t>(c)] = key[at] & 15;
    p.hidden[static_cast<size_t>(c + 1)] = static_cast<uint8_t>(key[at] >> 4);
    ++at;
  }
  int inPlay = 0;
  for (int c = 0; c < kColumns && at < size; ++c) {
    const size_t cc = static_cast<size_t>(c);
    const uint8_t up = key[at++];
    // Face-down cards never change place while hidden, so the first `hidden` cards of the starting
    // column are still the right ones.
    std::memcpy(p.cards[cc].data(), fixed.hiddenCards[cc].data(), p.hidden[cc]);
    std::memcpy(p.cards[cc].data() + p.hidden[cc], key + at, up);
    at += up;
    p.len[cc] = static_cast<uint8_t>(p.hidden[cc] + up);
    inPlay += p.len[cc];
  }
  // What is neither on the table nor in the stock has been collected: 48 in play and 3 rows left
  // give (104 - 48 - 30) / 13 = 2.
  p.collected = static_cast<uint8_t>((104 - inPlay - p.rowsLeft * kColumns) / 13);
  p.hash = hash;
  return p;
}

uint64_t Position::FullHash() const {
  uint64_t h = rowsLeft * kHash.rows;
  for (int c = 0; c < kColumns; ++c) {
    const size_t cc = static_cast<size_t>(c);
    for (size_t i = 0; i < len[cc]; ++i) h += Value(cards[cc][i], i >= hidden[cc]) * kHash.place[cc][i];
  }
  return h;
}

}  // namespace solver
