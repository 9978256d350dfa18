#pragma once
// Player input on the board: the entry points the card views, the columns
// area and the game window hand their touches to. Tap and drag rules, the
// drag agent and the move flights live behind these.
namespace gui {
class EventContext;
}
class GameCard;

struct StaticInput {
  // A tap on a card view (a click of its button).
  static void _OnClick(GameCard* card, gui::EventContext& ctx);
  // A card view's DragStart; PreventDefault() to carry the run with an agent
  // instead of the view itself.
  static void _OnDragStart(GameCard* card, gui::EventContext& ctx);
  // A drop on the columns area, over column `column` (0..9, the column whose
  // anchor is nearest to the finger). ctx.Data() holds the drag's payload.
  static void _OnDrop(int column, gui::EventContext& ctx);
  // A drop on the game window outside the columns.
  static void _EmptyDrop(gui::EventContext& ctx);
};
