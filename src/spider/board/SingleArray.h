#pragma once
// One column of the board: which of its cards are shown, where each lies,
// and the hint glow on a run.
#include <functional>
#include <vector>

#include "core/Vec2.h"
#include "spider/rules/CardTypes.h"

namespace gui {
class Component;
class Object;
}  // namespace gui

class SingleArray {
 public:
  // How tightly a column is squeezed to fit above the bottom of the board.
  enum class Mode { NONE = 0, HIDE = 1, MASK = 2, ALL = 3 };

  // The offsets (card units, from the column's anchor) of the cards of a
  // column with these run statuses, top first, in `available` card units.
  struct Layout {
    Mode mode = Mode::NONE;
    float s = 1, t = 1;
    std::vector<float> y;  // y[0] = 0
  };
  static Layout Compute(const std::vector<STATUS>& statuses, float available, int inferHeight);
  // The same into a layout kept by the caller (its rows reused).
  static void Compute(const std::vector<STATUS>& statuses, float available, int inferHeight, Layout& out);
  // The gap below a card of status `upper` when the next one is `lower`.
  static float Gap(STATUS upper, STATUS lower, Mode mode, float s, float t, int inferHeight);

  explicit SingleArray(int index) : _Index(index) {}

  // Bind to a window's columns area (after building or turning the window).
  void Bind(gui::Component* deskTop);

  // A column whose bottom card lies face down turns it up (animated, the
  // board held meanwhile) and then re-lays out; otherwise re-lays out now.
  void Refresh();
  // Status pass and layout with every card shown.
  void _Refresh();
  // After a stock deal: every card but the new bottom one (still flying).
  void Dealer();
  // The deal-in of a new game: the cards fly in one by one from above the
  // screen, `delay` seconds from now, each landing showing one more. With a
  // `layer` (CardArray::DealLayer) a card flies in it and goes back on top
  // of the columns when it lands.
  void DealIn(double delay, std::function<void()> done = {}, gui::Component* layer = nullptr);
  // Show only the cards above the card `id` (all when it is not here, none
  // when negative): a run an animation carries is hidden meanwhile.
  void StartTween(int id);
  // Render every card, show the top `count` of them and lay them out.
  void SetNumItems(int count);
  // Glow on the card `id` and every card below it; -1 none.
  void ShowEffect(int id);
  // The run-status pass on this column.
  void SetCardStatus();
  // Lay the shown cards out (the squeeze of Compute).
  void SetHeight();
  // The room left under the anchor, in card units.
  float Available() const;

  int _Index = 0;
  Vec2 _StartPos;   // anchor in "_DeskTop"
  Vec2 _GlobalPos;  // anchor in root units
  gui::Component* _Root = nullptr;
  gui::Object* _ListCom = nullptr;
  bool _ClickMask = false;
  int _EffectID = -1;
  int _ListCount = 0;
  Mode _MyStatus = Mode::NONE;
  std::vector<STATUS> _Statuses;  // SetHeight's, kept
  Layout _Layout;
};
