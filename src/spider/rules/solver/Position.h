#pragma once
// The solver's own picture of a game: small, copied freely, with every card
// known (the face-down cards and the stock too, so a line found is a line
// that wins, not a guess). Cards are reduced to what the rules look at, rank
// and colour, so two cards the rules cannot tell apart make one position.
//
// Rules, exactly as the game plays them:
// - any card goes on a card one rank higher, whatever its colour;
// - the movable unit is the longest same-colour descending run at a column's
//   bottom, or any bottom part of it;
// - any run goes into an empty column;
// - a same-colour king-to-ace run at a column's bottom is collected at once,
//   and a face-down card left at a bottom is turned up at once;
// - a row is dealt only when no column is empty (the strict rule, so a line
//   holds whatever the unlimited-deal setting says).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace solver {

inline constexpr int kColumns = 10;
inline constexpr int kRuns = 8;
inline constexpr int kDeals = 5;
// A column never holds more: five face-down cards and at most six descending
// stretches (the first face-up card and one per deal) of thirteen.
inline constexpr int kColumnCap = 96;

// Colour of card `id` under a suit count of 1, 2 or 4 (the game's colour
// function: one colour; id mod 4 mod 2; id mod 4).
int ColourOfId(int id, int suits);
inline int RankOfId(int id) { return (id % 52) / 4; }

// A card as the search sees it: rank index (0 ace .. 12 king) in the low
// four bits, colour in the next two.
using Card = uint8_t;
inline constexpr Card MakeCard(int rank, int colour) { return static_cast<Card>(rank | (colour << 4)); }
inline constexpr int RankOf(Card c) { return c & 15; }
inline constexpr int ColourOf(Card c) { return c >> 4; }

// One step of a line: a deal, or `count` cards from the bottom of column
// `from` onto column `to`. Collections and turned cards follow by themselves.
struct Move {
  int8_t from = -1;
  int8_t to = -1;
  uint8_t count = 0;
  static Move Deal() { return Move{}; }
  static Move Run(int from, int to, int count) {
    return Move{static_cast<int8_t>(from), static_cast<int8_t>(to), static_cast<uint8_t>(count)};
  }
  bool IsDeal() const { return from < 0; }
  bool operator==(const Move&) const = default;
};

// A game with every card named: where a solve starts. Columns list ids from
// the top of the screen; the first `hidden[c]` of them lie face down.
struct Layout {
  int suits = 4;
  std::array<std::vector<int>, kColumns> columns;
  std::array<int, kColumns> hidden{};
  std::vector<int> stock;  // next card dealt first
  int collected = 0;       // runs already in the collect piles

  // Empty when the layout is a game the rules can reach; else why not.
  std::string Problem() const;
  // The fresh deal of a stock order of all 104 ids: the initial deal of
  // 6,6,6,6,5,5,5,5,5,5 cards, each column's bottom card face up.
  static Layout FromStockOrder(const std::vector<int>& ids, int suits);
};

// The cards that never move until they are turned: shared by every position
// of one search, so a position keeps only how many are still face down.
struct Fixed {
  std::array<std::array<Card, kColumnCap>, kColumns> hiddenCards{};
  std::array<std::array<Card, kColumns>, kDeals> rows{};  // rows[0] is dealt first
  int rowsAtStart = 0;
};

class Position {
 public:
  std::array<std::array<Card, kColumnCap>, kColumns> cards{};
  std::array<uint8_t, kColumns> len{};
  std::array<uint8_t, kColumns> hidden{};
  uint8_t rowsLeft = 0;
  uint8_t collected = 0;
  // Kept up to date by every change, so a child's hash costs the cards that
  // moved, not the whole position.
  uint64_t hash = 0;

  // The position of a layout and the cards it will turn or deal; nullopt
  // when the layout is not a reachable game.
  static std::optional<Position> From(const Layout& layout, Fixed& fixed);

  bool Won() const { return collected == kRuns; }
  // Length of the same-colour descending run at the bottom of column c.
  int RunLength(int c) const;
  bool AnyEmpty() const;

  // Every legal move, none left out (the rules' own list).
  void LegalMoves(std::vector<Move>& out) const;
  // Whether a move is legal here.
  bool Legal(const Move& m) const;
  // Applies a legal move with its collections and turns.
  void Apply(const Move& m, const Fixed& fixed);

  // The packed form used as the position table's key: rows left, face-down
  // counts, each column's face-up cards. Two positions are the same exactly
  // when their keys are.
  void Pack(std::vector<uint8_t>& out) const;
  static Position Unpack(const uint8_t* key, size_t size, const Fixed& fixed);
  // The same with the hash already known (a table keeps it beside the key).
  static Position Unpack(const uint8_t* key, size_t size, const Fixed& fixed, uint64_t hash);
  // The hash from scratch (what `hash` must equal).
  uint64_t FullHash() const;

 private:
  void Push(int c, Card card);
  Card Pop(int c);
  void Settle(int c);  // turn a face-down bottom card, collect a complete run
};

}  // namespace solver
