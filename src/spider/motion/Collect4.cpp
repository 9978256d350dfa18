/*
 * Plays the component's "tween" transition, or skips it when there is none, then moves all cards
 * to _Target and ends the run.
 */
#include "spider/motion/Collect4.h"

#include "gui/Component.h"
#include "gui/Transition.h"
#include "gui/Tween.h"

void Collect4::Set(Vec2 start, int color, Done cb) {
  ResetUI(start, color, std::move(cb));
  const unsigned run = _Run;
  auto gather = [this, run] {
    if (run != _Run) return;
    for (size_t i = 0; i < _Data.size(); ++i) {
      auto move = _Data[i]->TweenMove(_Target, 0.2);
      // All moves take the same 0.2 s, so one card's completion stands for all and End is called
      // once.
      if (i == 0)
        move.OnComplete([this, run] {
          if (run == _Run) End();
        });
    }
  };
  gui::Transition* t = _Com->GetTransition("tween");
  if (t)
    t->Play(gather);
  else
    gather();
}
