#include "spider/motion/Collect3.h"

#include "gui/Component.h"
#include "gui/Transition.h"
#include "gui/Tween.h"

void Collect3::Set(Vec2 start, int color, Done cb) {
  ResetUI(start, color, std::move(cb));
  const unsigned run = _Run;
  // A pulse running up the run from the ace, one card every 0.02 s.
  for (int i = 12; i >= 0; --i) {
    gui::Component* child = _Data[static_cast<size_t>(i)];
    gui::Tween::DelayedCall(0.02 * (12 - i), [this, run, child] {
      if (run != _Run) return;
      if (gui::Transition* t = child->GetTransition("scale")) t->Play();
    }).SetTarget(_Com.get());
  }
  // The cascade starts 0.2 s after the fifth card's pulse.
  Cascade(0.02 * (12 - 4) + 0.2, true);
}
