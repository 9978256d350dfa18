/*
 * Plays a completed run in timed steps: a fan, its mirror image, a gathering and a spinning flight
 * to _Target. ResetUI lays out the cards and sets _Run; each delayed step then compares its copy
 * and does nothing if the run was stopped or restarted meanwhile.
 */
#include "spider/motion/Collect1.h"

#include "gui/Component.h"
#include "gui/Transition.h"
#include "gui/Tween.h"

void Collect1::Set(Vec2 start, int color, Done cb) {
  ResetUI(start, color, std::move(cb));
  const unsigned run = _Run;
  auto moveX = [this](int i, float x, double seconds) {
    gui::Component* c = _Data[static_cast<size_t>(i)];
    c->TweenMove({x, c->Y()}, seconds);
  };
  // Around the column's x of 50, card 6 goes to 170 - 240 = -70 and then to -70 + 240 = 170, while
  // cards 0 and 12 stay at 50.
  auto a = [](int i) { return 290.0f - 20.0f * static_cast<float>(i); };
  auto b = [](int i) { return -190.0f + 20.0f * static_cast<float>(i); };
  // Out to the sides ...
  for (int i = 0; i < 13; ++i) moveX(i, i <= 6 ? a(i) - 240 : b(i), 0.2);
  // ... across ...
  gui::Tween::DelayedCall(0.25, [this, run, moveX, a, b] {
    if (run != _Run) return;
    for (int i = 0; i < 13; ++i) moveX(i, i <= 6 ? b(i) + 240 : a(i), 0.4);
  }).SetTarget(_Com.get());
  // ... together ...
  gui::Tween::DelayedCall(0.7, [this, run] {
    if (run != _Run) return;
    for (gui::Component* c : _Data) c->TweenMove({50, 325}, 0.2);
  }).SetTarget(_Com.get());
  // ... and away, spinning; the ace on top hides the rest.
  gui::Tween::DelayedCall(0.95, [this, run] {
    if (run != _Run) return;
    for (size_t i = 0; i < _Data.size(); ++i) {
      gui::Component* c = _Data[i];
      if (gui::Transition* t = c->GetTransition("rotate")) t->Play();
      c->TweenMove(_Target, 1.0);
      c->SetVisible(i == 12);
    }
    // Comes 1.95 s after Set, when the last moves have had their full second.
    gui::Tween::DelayedCall(1.0, [this, run] {
      if (run == _Run) End();
    }).SetTarget(_Com.get());
  }).SetTarget(_Com.get());
}
