#pragma once
// One card of a cascading collect animation: it walks its curved path point
// by point (each step 0.07 s, the next starting 0.06 s after the previous)
// and reports its index when it reaches the last point.
#include <functional>
#include <vector>

#include "core/Vec2.h"
#include "gui/Tween.h"

namespace gui {
class Component;
}

class AniCard {
 public:
  void Set(gui::Component* card, int index, Vec2 target, std::vector<Vec2> points, std::function<void(int)> cbv);
  // Starts walking after `delay` seconds; `rotate` also plays the card's
  // transition "rotate" as it starts.
  void Start(double delay, bool rotate);
  void Stop();

  gui::Component* _Card = nullptr;
  int _Index = 0;
  Vec2 _Target;
  std::vector<Vec2> _Points;
  std::function<void(int)> _Cbv;

 private:
  void Step(size_t point);
  gui::TweenRef _Move, _Next;
  unsigned _Run = 0;
};
