#pragma once
// The four animations of a completed king-to-ace run leaving its column.
// Each kind is created once by the collect manager and reused; Set starts it
// from the king's place in the run's colour and calls back when it ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Vec2.h"

namespace gui {
class Component;
}

class CollectBase {
 public:
  using Done = std::function<void()>;
  virtual ~CollectBase();

  // start: the king's place (root units, its centre); color 0..3.
  virtual void Set(Vec2 start, int color, Done cb) = 0;
  bool Playing() const { return _Playing; }
  // Stop without calling back (a new game).
  virtual void Stop();

  std::shared_ptr<gui::Component> _Com;
  std::vector<gui::Component*> _Data;   // "n0".."n12"
  std::vector<gui::Component*> _Group;  // their card buttons
  int _CardColor = 0;
  Done _CallBack;
  Vec2 _Target;  // the landing place in _Com's units

 protected:
  explicit CollectBase(std::string item) : _Item(std::move(item)) {}
  // Show the run at the start: child i shows card color + 48 - 4i (king
  // first) at (50, step * i + 75); computes the landing target. A run still
  // playing is ended first and called back.
  void ResetUI(Vec2 start, int color, Done cb);
  // Hide the component and call back (once per Set).
  void End();
  // Guards delayed work of an earlier run.
  unsigned _Run = 0;

 private:
  void Build();
  std::string _Item;
  bool _Playing = false;
};
