#pragma once
// Where things lie on the board. The game window's layout supplies named
// anchors ("_DeskTop" n1..n10, "_Dealer" n0..n4, "_Collect" c0..c7); the
// board reads them when a window is built or turned and hard-codes only the
// card sizes and spacings below.
//
// Units. "_DeskTop" is scaled by the card scale (0.7 in portrait, 1 in
// landscape), so inside it a card is 100 x 150 and the spacings are in card
// units; GetPos converts to root units. Every anchor and card view is placed
// by its centre (pivot 0.5, 0.5 as anchor).
#include <map>

#include "core/Vec2.h"
#include "spider/rules/CardTypes.h"

namespace gui {
class Component;
class Object;
}  // namespace gui

class PositionMgr {
 public:
  // ---- sizes of the current orientation (recomputed by ResetSize)
  static inline float _Size = 0.7f;  // card scale
  static inline Vec2 _Scale{0.7f, 0.7f};
  static inline float _Width = 70;          // card width in root units
  static inline float _Height = 105;        // card height in root units
  static inline Vec2 _CardSize{49, 73.5f};  // the scale applied twice (landing effect)
  static inline int _InferHeight = 58;      // face-up step in card units
  static inline Vec2 _Infer{0, 40.6f};      // the same step in root units
  // Centred above the top of the screen: where dealt cards come from and
  // where pooled views rest (root units, a card's centre).
  static inline Vec2 _Zero{360, -52.5f};
  // Room kept under the columns: 250 in portrait (buttons, banner), 100 in
  // landscape.
  static float BottomMargin();
  static void ResetSize();

  // ---- anchors of the window in use
  static inline gui::Component* _Wnd = nullptr;
  static inline gui::Component* _Root = nullptr;         // "_DeskTop"
  static inline gui::Component* _DealerRoot = nullptr;   // "_Dealer"
  static inline gui::Component* _CollectRoot = nullptr;  // "_Collect"
  // 100 + c: column c; 1000 + i: stock pile i; 10000 + j: collect place j.
  // Local positions in their area.
  static inline std::map<int, Vec2> _Data;

  // Read every anchor of a window (built or turned).
  static void ResetUI(gui::Component* wnd);
  // A place in root units: DEAL (the top stock pile), DESK_TOP (a = column,
  // b = card id: that card's laid-out place, the column's anchor for a
  // negative id or an empty column, the bottom card for an id above 103),
  // COLLECT (a = place, negative: the first empty one, 7 when all are
  // full). Anything else: (0, 0).
  static Vec2 GetPos(CARD_TYPE area, int a, int b);
  // Local position of an anchor key (0,0 when absent).
  static Vec2 Anchor(int key);
  // The stock pile the next deal comes from for a stock of `size` cards.
  static int DealPile(int stockSize);
  // The collect place of a request (see GetPos).
  static int CollectPlace(int place);
  // Forget the window (tests).
  static void Reset();

 private:
  static Vec2 ToRoot(gui::Component* area, Vec2 local);
};
