#pragma once
// Relations keep an object's edges, centre or size tied to a target (usually
// its parent or a sibling; any object works) so layouts authored at 720 x 1280 fit other aspect
// ratios. Each relation reacts to the target's moves and size changes.
#include <vector>

namespace gui {

class Object;

enum class RelationType {
  Left,   // keep the distance of my left edge to the target's left edge
  Right,  // keep the distance of my left edge to the target's right edge (move with it)
  Top,
  Bottom,   // move with the target's bottom edge
  CenterX,  // keep my horizontal centre tied to the target's
  CenterY,
  Width,  // grow and shrink with the target's width
  Height,
  Size,       // Width and Height
  LeftRight,  // keep both side margins (stretch)
  TopBottom,  // keep both top and bottom margins (stretch)
};

struct Relation {
  Object* target = nullptr;
  RelationType type = RelationType::Left;
  bool percent = false;  // scale the offset/size by the ratio instead of adding the delta
};

using RelationList = std::vector<Relation>;

}  // namespace gui
