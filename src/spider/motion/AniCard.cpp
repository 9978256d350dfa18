/*
 * Moves one card along a list of points with overlapping tweens: Set loads the path, Start waits
 * and then enters Step, and Step schedules itself until the last point calls back with the index.
 */
#include "spider/motion/AniCard.h"

#include "gui/Component.h"
#include "gui/Transition.h"

void AniCard::Set(gui::Component* card, int index, Vec2 target, std::vector<Vec2> points,
                  std::function<void(int)> cbv) {
  Stop();
  _Card = card;
  _Index = index;
  _Target = target;
  _Points = std::move(points);
  _Cbv = std::move(cbv);
}

void AniCard::Start(double delay, bool rotate) {
  // Stop also raises _Run, so a callback holding an older number finds a mismatch and does
  // nothing.
  const unsigned run = ++_Run;
  _Next = gui::Tween::DelayedCall(delay, [this, run, rotate] {
    if (run != _Run || !_Card) return;
    if (rotate)
      if (gui::Transition* t = _Card->GetTransition("rotate")) t->Play();
    Step(0);
  });
}

void AniCard::Step(size_t point) {
  // An empty path reports at once, without moving the card.
  if (point >= _Points.size()) {
    if (_Cbv) _Cbv(_Index);
    return;
  }
  const unsigned run = _Run;
  const bool last = point + 1 == _Points.size();
  // A new step takes over from the one still finishing.
  _Move.Kill();
  // Three points start at 0, 0.06 and 0.12 s after the delay, so the report comes at 0.19 s.
  _Move = _Card->TweenMove(_Points[point], 0.07).SetEase(gui::Ease::Linear);
  if (last) {
    _Move.OnComplete([this, run] {
      if (run == _Run && _Cbv) _Cbv(_Index);
    });
    return;
  }
  _Next = gui::Tween::DelayedCall(0.06, [this, run, point] {
    if (run == _Run) Step(point + 1);
  });
}

void AniCard::Stop() {
  ++_Run;
  _Move.Kill();
  _Next.Kill();
}
