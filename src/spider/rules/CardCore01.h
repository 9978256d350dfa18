#pragma once
// The card store of the game in progress and the engine-wide flags. One game
// at a time, so everything is class-level.

#include <array>
#include <vector>

#include "spider/rules/CardTypes.h"
#include "spider/rules/Cards01.h"

class CardCore01 {
 public:
  // The current layout; null before the first deal or restore.
  static inline Cards01::Ptr _Cards;
  // The last fresh deal (all 104 cards in the stock, in deal order), for replay.
  static inline Cards01::Ptr _OldCards;
  // Scratch list of a move.
  static inline std::vector<CardInfo01*> _Clone;

  // Engine flags.
  static inline bool _Start = false;          // a game is in progress
  static inline bool _CanUpdateTime = false;  // the clock runs
  static inline bool _CanCollect = false;     // every card face up and in order
  static inline bool _Success = false;        // all eight runs collected
  static inline bool _IsTween = false;        // an animation or sequence owns the board
  static inline int _CurrentOrient = 1;       // 1, 2 portrait; 3 landscape
  static inline int _TaskClaim = 0;           // task rewards waiting (red dot)
  // The suit count in play; read from the saved suit count at every new deal
  // and restore (RefreshColorType), set directly by tests.
  static inline COLOR_TYPE _ColorType = COLOR_TYPE::ONE;

  // The long animations that own the board hold it each under its own bit.
  // _IsTween alone cannot say the board is busy: every refresh and every turn
  // that ends clears it, also while a collection, a deal or a hint still plays.
  enum Hold : unsigned {
    HOLD_COLLECT = 1u << 0,  // a collection, from its start to its move into the pile
    HOLD_DEAL = 1u << 1,     // a row being dealt, until its redraw
    HOLD_DEAL_IN = 1u << 2,  // a new game's cards flying in
    HOLD_HINT = 1u << 3,     // the hint flights, until the last has ended
    HOLD_AUTO = 1u << 4,     // a move of the automatic finish in the air
  };
  static inline unsigned _Holds = 0;
  static void SetHold(unsigned hold, bool on) { _Holds = on ? (_Holds | hold) : (_Holds & ~hold); }
  static bool Holding(unsigned hold) { return (_Holds & hold) != 0; }
  // An animation takes the board (flag and hold together) or gives it back.
  static void HoldBoard(unsigned hold, bool on) {
    _IsTween = on;
    SetHold(hold, on);
  }
  // Whether undo, a deal, a hint, the wand and a collection's start must wait:
  // the flag, a hold, an undo or the wand under way.
  static bool Busy();

  // Keys.
  static int _Key(int area, int index) { return area * 100 + (index > 0 ? index : 0); }
  static int _Slot(int key, int area) { return key - area * 100; }

  // The list (area, index) of the current store, created when absent. A store
  // is created when there is none, so a lookup never fails.
  static Cards01::List& Get(int area, int index);
  // The record with that id in list (area, slot), searched from the bottom;
  // the place's placeholder when the id is -1 or not there.
  static CardInfo01* Get(int slot, int id, int area);
  // The placeholder of an empty place (id -1, face down, HIDE).
  static CardInfo01* _EmptyCard(int area, int slot);
  // The record of an id anywhere in the store, or null.
  static CardInfo01* FindCard(int id);

  // Card identity.
  static int GetColor(int id);   // colour under the suit count in play
  static int GetNumber(int id);  // rank index, 0 ace .. 12 king
  static int GetColor(int id, COLOR_TYPE colors);

  // The run-status pass on one column (200 for a negative column).
  static void SortStatus(int column);

  // A new deal of the given kind.
  static void ReStart(START_STATUS kind);
  // Drop the store, the undo history and the saved game; redraw.
  static void Clear();
  static bool _CanReplay() { return static_cast<bool>(_OldCards); }

  // Move `card` and every card below it onto the place of `target`.
  static void Add(CardInfo01* card, CardInfo01* target);

  // ---- the one way a player's move, a deal or the wand's run reaches the
  // store. Input, the automatic finish and the wand ask here; each request is
  // checked against the board as it is now (an animation may have changed it
  // since the gesture) and either applied whole or refused with the reason.
  enum class Refusal {
    None,         // applied
    NoGame,       // no game in progress
    Busy,         // an undo (or, for a deal, any animation) holds the board
    NotInColumn,  // the card is not in a column
    NotMovable,   // the card does not head a movable run
    SameColumn,   // the run is already in that column
    TargetMoved,  // the column's bottom is not what the gesture aimed at
    NotAccepted,  // the column does not take the run
    EmptyStock,   // nothing left to deal
    EmptyColumn,  // a deal needs every column filled (unlimited dealing off)
    RunBroken,    // the wand's run left the columns meanwhile
    NoPile,       // every collect pile is full
  };
  static constexpr int kAnyBottom = -2;  // PlayMove: whatever card the column ends in
  // Move the run headed by `cardId` to `column`. `ontoId` is the card the
  // column must end in, -1 for an empty column, kAnyBottom for any card.
  static Refusal PlayMove(int cardId, int column, int ontoId);
  // Move the wand's thirteen cards (king first) into the first empty pile.
  static Refusal PlayWandRun(const std::vector<int>& ids);
  static const char* Why(Refusal refusal);
  // Deal one card from the stock onto each column (a toast tells the player
  // when a column must be filled first).
  static Refusal Dealer();

  // Reload the suit count in play from the saved setting.
  static void RefreshColorType();
  // Forget the game entirely (tests; the program's end).
  static void ResetAll();

 private:
  static inline std::array<CardInfo01, 4 * 100> _Emptys{};
};
