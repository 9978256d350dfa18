/*
 * Sends the thirteen cards to _Target on separate curves, card 12 first and card 0 starting 0.48 s
 * after it. Cascade reads _Target and the cards' positions, so ResetUI must run before it. Each
 * arrival comes back to Arrived with the run number it started under.
 */
#include "spider/motion/Collect2.h"

#include <cmath>

#include "effects/BezierUtils.h"
#include "gui/Component.h"
#include "spider/board/ThemeCtrl.h"

void Collect2::Set(Vec2 start, int color, Done cb) {
  ResetUI(start, color, std::move(cb));
  Cascade(0, false);
}

void Collect2::Cascade(double delay, bool rotate) {
  const unsigned run = _Run;
  _EndPos = _Target;
  for (int i = 0; i < 13; ++i) {
    gui::Component* child = _Data[static_cast<size_t>(i)];
    const Vec2 from = child->Position();
    const Vec2 d = _Target - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A card already at the target gets a zero direction instead of a division by zero.
    const Vec2 u = len > 0.00001f ? d * (1.0f / len) : Vec2{};
    AniCard& card = _Array[static_cast<size_t>(i)];
    card.Set(child, i, _Target, BezierUtils::GetBeizerList(from, u * 10.0f, _Target, 10),
             [this, run](int index) { Arrived(run, index); });
    // The ace leaves first, the king last.
    card.Start(delay + 0.04 * (12 - i), rotate);
  }
}

void Collect2::Arrived(unsigned run, int index) {
  if (run != _Run) return;
  // The card on top of the pile shows the king.
  if (index == 12) ThemeCtrl::_SetCard(_Group[12], _CardColor + 48, false);
  if (index == 0) End();
}

// ResetUI reaches this through the virtual Stop, so a restart halts the curve flights too.
void Collect2::Stop() {
  for (AniCard& card : _Array) card.Stop();
  CollectBase::Stop();
}
