#pragma once
// Player input on the board: a drag carries a run with the drag agent and
// drops it on a column; a tap (when tap-to-move is on) sends the run to the
// best accepting column. The store changes only when a flight lands.
#include <vector>

#include "core/Vec2.h"

namespace gui {
class EventContext;
}
class CardInfo01;
class GameCard;

struct StaticInput {
  static inline std::vector<int> _Array;  // ids of the run being dragged, top first
  // Engine-clock seconds of the last accepted drag start or tap move; one
  // gesture counts once per kLock seconds.
  static inline double _Lock = -1000;
  static constexpr double kLock = 0.2;

  // Hands the board's views their gesture handlers (tap, drag start, drop).
  static void Install();

  // A tap on a card view. True when it started a move.
  static bool _OnClick(GameCard* card, gui::EventContext& ctx);
  // A card view's DragStart: the view's own drag is cancelled and the run
  // is carried by the drag agent. True when the drag started.
  static bool _OnDragStart(GameCard* card, gui::EventContext& ctx);
  // A drop on the columns area. `column` is the board's guess and is not
  // needed: the drop test looks at both edges of the dragged card.
  static void _OnDrop(int column, gui::EventContext& ctx);
  // A drop on the game window outside the columns: the run flies back.
  static void _EmptyDrop(gui::EventContext& ctx);

  // The drop test: is there a column other than the card's own whose band
  // holds x, with y near its bottom card, that accepts the card. (x, y) is
  // the dragged card's top-left corner in root units.
  static bool Match(float x, float y, const CardInfo01& card, CardInfo01*& target);

  // The tap move itself: false when refused (locked, tap-to-move off, a drag
  // in progress, no target).
  static bool TapMove(CardInfo01& card);
  // Forget the lock and any drag (tests, a new board).
  static void Reset();

 private:
  static double Now();
  // Apply a landed move, unless the board changed under the flight.
  static void Land(int cardId, int targetColumn, bool toEmpty);
  static void FlyBack(CardInfo01& card, Vec2 fromTopLeft);
};
