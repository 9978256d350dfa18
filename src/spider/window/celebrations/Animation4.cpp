/*
 * Lifts four columns of pooled cards while swaying them sideways. The two motions share each
 * card's position but not an axis: Step lowers y by a fixed amount per frame, and Sway changes x
 * through glides that leave y alone. Columns start by frame count, whereas the sways are timed in
 * seconds from the moment their column started.
 */
#include "spider/window/celebrations/Animation4.h"

#include <string>

#include "core/PoolsMgr.h"
#include "gui/Lookups.h"
#include "gui/Root.h"
#include "spider/board/PositionMgr.h"
#include "spider/window/celebrations/AnimationCard2.h"
#include "spider/window/celebrations/CelebrationMath.h"

using namespace celebration;

namespace {
// The same window as the dance, its own declaration.
const gui::DeclaredLookups kLookups{{.package = "Card", .component = "AnimationWnd3"}};
// _Leg of a card: 0 not swaying yet, 1 swaying left, 2 swaying right,
// 3 done swaying; _Wait counts the pause between two sways.
constexpr int kLeft = 1, kRight = 2, kStill = 3;
}  // namespace

const gui::DeclaredLookups& Animation4::Lookups() const { return kLookups; }

void Animation4::Begin() {
  gui::Root& root = gui::Root::Get();
  const float w = root.Width(), h = root.Height();
  _Time = 0;
  _F = 0;
  _Started = {};
  _StartedAt = {};
  for (size_t s = 0; s < 4; ++s) _ColumnX[s] = 0.2f * w * static_cast<float>(s + 1);
  // Card 5 goes to group 1 as k = 1 and shows 1 + 4 * 11 = 45, one rank below that group's king,
  // 49. Each card is put on top of those made before it.
  for (int n = 0; n < 52; ++n) {
    const size_t s = static_cast<size_t>(n % 4);
    const int k = n / 4;
    AnimationCard2* card = AnimationCard2::Get(Layer(), RiseCardId(n), true);
    const Vec2 start{_ColumnX[s] + static_cast<float>(k) * PositionMgr::_Infer.x,
                     h + PositionMgr::_Height + static_cast<float>(k) * PositionMgr::_Infer.y};
    card->SetValue_2(start);
    card->Start();
    _Groups[s][static_cast<size_t>(k)] = card;
  }
}

void Animation4::Step(float seconds) {
  _Time += seconds;
  ++_F;
  const float top = -PositionMgr::_Height;
  for (size_t s = 0; s < 4; ++s) {
    // _F is already raised, so group 0 starts in the first frame and group 1 when _F reaches 51.
    // _StartedAt is taken once, as the zero point for the column's sways.
    if (!_Started[s] && _F > kRiseGroupFrame[s]) {
      _Started[s] = true;
      _StartedAt[s] = _Time;
    }
    if (!_Started[s]) continue;
    for (int k = 0; k < 13; ++k) {
      AnimationCard2* card = _Groups[s][static_cast<size_t>(k)];
      Sway(card, s, k, seconds);
      if (card->Pos().y >= top) card->SetPos({card->Pos().x, card->Pos().y - kRiseStep});
    }
  }
  // The ace of the group that starts last decides the end for all the cards.
  if (_Groups[3][12]->Pos().y < top) Finish();
}

// From side to side of its column until it is half a card above the top.
void Animation4::Sway(AnimationCard2* card, size_t group, int k, float seconds) {
  if (card->_Leg == kStill) return;
  if (card->_Leg == 0) {
    // The delay grows down the run: the king sways at once, card 12 after 0.36 s.
    if (_Time - _StartedAt[group] < kRiseSwayEvery * static_cast<float>(k)) return;
    card->_Leg = kLeft;
    // The target's y of 0 is ignored because moveY is false; otherwise the glide would fight the
    // rise.
    card->GlideTo({_ColumnX[group] - PositionMgr::_Width, 0}, kRiseSwaySeconds, gui::Ease::CubicInOut, false);
    return;
  }
  if (card->Gliding()) {
    card->AdvanceGlide(seconds);
    return;
  }
  // Checked only between glides, so a card stops swaying at the end of a sway and not in the
  // middle of one.
  if (card->Pos().y < -PositionMgr::_Height / 2) {
    card->_Leg = kStill;
    return;
  }
  // The pause begins in the frame after a glide arrives. Each later sway crosses two card widths,
  // from one side of the column to the other.
  card->_Wait += seconds;
  if (card->_Wait < kRiseSwayPause) return;
  card->_Wait = 0;
  card->_Leg = card->_Leg == kLeft ? kRight : kLeft;
  const float side = card->_Leg == kLeft ? -PositionMgr::_Width : PositionMgr::_Width;
  card->GlideTo({_ColumnX[group] + side, 0}, kRiseSwaySeconds, gui::Ease::CubicInOut, false);
}

// Clearing the slots keeps this window from touching cards that the pool may hand out again.
void Animation4::ReturnCards() {
  for (auto& group : _Groups)
    for (AnimationCard2*& card : group) {
      PoolsMgr::Reset(card);
      card = nullptr;
    }
}
