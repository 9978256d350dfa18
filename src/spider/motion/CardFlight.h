#pragma once
// What the pooled flying views share, whether they carry one card
// (SingleCardCom) or a run (CardCom01): how a view fresh from its package is
// set up, how it flies, waits and calls back, and how a reset stops it.
#include <functional>
#include <memory>

#include "core/Vec2.h"

class IPool;
namespace gui {
class Component;
}

struct CardFlight {
  // Hidden, untouchable, placed and scaled about its centre.
  static void Prepare(gui::Component& view);
  // `view` and `current` are the owner's members, read again when the
  // flight lands. Shows `view` on the UI root at the board's scale and moves it from
  // `start` to `end` over `duration`. `stay` seconds after it arrives,
  // `done` runs and `pooled` goes back to its pool, unless the flight was
  // reset meanwhile: the owner's counter `current` then no longer equals
  // `run`, and the late completion is dropped.
  static void Fly(const std::shared_ptr<gui::Component>& view, IPool* pooled, const unsigned& current, unsigned run,
                  Vec2 start, Vec2 end, double duration, double stay, std::function<void()> done);
  // Stops a flight: its tweens and its wait killed, hidden, off the root.
  static void Ground(gui::Component& view);
};
