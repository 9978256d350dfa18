#pragma once
// The hint finder: the search for useful moves and its four users (the hint
// button, the idle hint, the tap target, the automatic player).

#include <array>
#include <cstddef>
#include <vector>

#include "spider/rules/CardInfo01.h"

// One candidate move.
struct MoveAB {
  int _A_TYPE = 0, _B_TYPE = 0;    // areas of the moving card and of the target
  int _A_ID = -1, _B_ID = -1;      // ids (-1: an empty-column target)
  int _A_SLOT = -1, _B_SLOT = -1;  // columns
  int _A_COLOR = 0, _B_COLOR = 0;  // colours (an empty target has the placeholder's)
  MoveAB() = default;
  MoveAB(const CardInfo01& a, const CardInfo01& b);
  bool operator==(const MoveAB&) const = default;
};

class PromptTool {
 public:
  static inline std::vector<MoveAB> _Data;         // the candidate list
  static inline std::vector<MoveAB> _SameColor;    // scratch list of a tap
  static inline std::array<int, 104> _KeyValue{};  // card id -> column, one empty-column move per card
  static inline bool _TwenTips = false;            // a hint sequence is playing
  // Counts hint sequences: a flight hidden by a break still calls back, and
  // must not go on with the sequence started after it.
  static inline unsigned _Chain = 0;
  static inline bool _TipsEffect = false;  // a highlight is shown

  // Fill _Data with every useful move of the current store.
  static void Search();
  // The same search into `out` (no side effects).
  static void Search(std::vector<MoveAB>& out);
  // Is p -> q worth suggesting.
  static bool Useful(const CardInfo01& p, const CardInfo01& q);
  // Same-colour moves and moves to an empty column first (unless exactly ten).
  static constexpr size_t kUnsortedCount = 10;
  static void Order(std::vector<MoveAB>& moves);
  static bool Preferred(const MoveAB& move);

  // The hint button.
  static void Tips();
  // The idle hint.
  static void AutoTips();
  // Cancel every hint.
  static void Break();
  // One step of the automatic player.
  static void Auto();
  // The tap target of `card` (lying in `column`): true and `target` set when
  // some other column accepts it.
  static bool Loop(const CardInfo01& card, int column, CardInfo01*& target);
  // Does `target` accept `card`.
  static bool InArray(const CardInfo01& card, const CardInfo01& target);

  static void Reset();

 private:
  static void ShowTip(std::size_t index);
};
