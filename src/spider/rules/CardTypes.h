#pragma once
// Enumerations of the Spider engine. Their numeric values are written into
// saved games and preferences, so they never change.

#include <cstdint>

// COLOR_TYPE (the suit count) lives with the settings.
#include "spider/rules/StatsEnums.h"

// Where a card lies.
enum class CARD_TYPE : int32_t {
  NONE = 0,      // not placed
  DEAL = 1,      // in the stock
  DESK_TOP = 2,  // in one of the ten columns
  COLLECT = 3,   // in one of the eight collected runs
};

// Classification given by the run-status pass.
enum class STATUS : int32_t {
  NONE = 0,             // freshly created, not yet classified
  HIDE = 1,             // face down
  SHOW = 2,             // face up, part of the movable run at the column's bottom
  SHOW_MASK = 3,        // face up but not movable
  SHOW_MASK_CLOSE = 4,  // reserved
};

// How a new game is dealt.
enum class START_STATUS : int32_t {
  NONE = 0,       // random shuffle
  RANDOM = 1,     // random shuffle
  CHALLENGE = 2,  // daily challenge: winnable, always one suit
  LIVING = 3,     // winnable deal
  REPLAY = 4,     // the same deal as the last new game
  BEGIN = 5,      // reserved
};

// Kind of move an undo snapshot was taken for.
enum class OPERATE : int32_t {
  NONE = 0,     // a move between columns (also the magic wand)
  DEALER = 1,   // a row dealt from the stock
  MAGIC = 2,    // reserved
  COLLECT = 3,  // reserved
};

// Payload of CARD01_SUCCESS: the end-state check's findings, then the win
// flow's hand-overs to the game window.
enum class SUCCESS_STATUS : int32_t {
  OUT_OF_ORDER = -1,  // no longer every card in order: the finish button goes
  IN_ORDER = 0,       // every card face up and in order: the automatic finish is offered
  WON = 1,            // all eight runs collected: the win flow starts
  CELEBRATED = 2,     // the celebration ended: the win window
  GREETED = 3,        // the win window ended: the results
};

// Kind of scored step (payload of CARD01_STEP).
enum class STEP_STATUS : int32_t {
  NONE = 0,         // a move
  DEALER = 1,       // a row dealt
  BACK = 2,         // an undo
  IN_COLLECT = 3,   // a run collected
  OUT_COLLECT = 4,  // an undo took a run back out of a collect pile
};

// Store areas as the integers used in keys (area * 100 + index).
namespace CardArea {
inline constexpr int Deal = static_cast<int>(CARD_TYPE::DEAL);
inline constexpr int DeskTop = static_cast<int>(CARD_TYPE::DESK_TOP);
inline constexpr int Collect = static_cast<int>(CARD_TYPE::COLLECT);
inline constexpr int Columns = 10;
inline constexpr int CollectPiles = 8;
inline constexpr int CardCount = 104;
}  // namespace CardArea
