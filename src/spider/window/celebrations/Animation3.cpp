/*
 * Moves 52 pooled cards from one collect place through a timed tour and then to the stock. _Phase
 * chooses between Tour and Home, each card's _Leg holds its own progress, and _Finished counts
 * completed tours to trigger the change of phase. Departures are scheduled by the frame count _F,
 * which restarts for Home, while the glides themselves run on elapsed seconds.
 */
#include "spider/window/celebrations/Animation3.h"

#include <string>

#include "core/AppParam.h"
#include "core/PoolsMgr.h"
#include "gui/Lookups.h"
#include "gui/Root.h"
#include "spider/board/PositionMgr.h"
#include "spider/window/celebrations/AnimationCard2.h"
#include "spider/window/celebrations/CelebrationMath.h"

using namespace celebration;

namespace {
const gui::DeclaredLookups kLookups{{.package = "Card", .component = "AnimationWnd3"}};
// _Leg of a card: 0 resting, 1 gathered or gathering, 2..8 on tour leg
// _Leg - 2, 9 finished its tour, 10 on its way home, 11 home.
constexpr int kGather = 1, kFirstLeg = 2, kToured = 9, kGoingHome = 10, kHome = 11;
}  // namespace

const gui::DeclaredLookups& Animation3::Lookups() const { return kLookups; }

void Animation3::Begin() {
  gui::Root& root = gui::Root::Get();
  const float upper = AppParam::IsPortrait() ? 300.0f : PositionMgr::_Height / 2;
  _Points = WayPoints(root.Width(), root.Height(), upper);
  _Stock = PositionMgr::GetPos(CARD_TYPE::DEAL, 0, 0);
  _Phase = Phase::Tour;
  _F = 0;
  _Finished = 0;
  _AfterLast = 0;
  // The first empty collect place (the last when all are full), at its centre.
  const Vec2 start = PositionMgr::GetPos(CARD_TYPE::COLLECT, -1, 0);
  int made = 0;
  // Four cards in a row share a face and go to the four groups: n = 46 is made sixth, shows 44 and
  // becomes slot 1 of group 1. Each goes behind the ones before, which leaves the kings in front.
  for (int n = 51; n >= 0; --n, ++made) {
    AnimationCard2* card = AnimationCard2::Get(Layer(), DanceCardId(n), false);
    card->SetValue_2(start);
    // Get leaves the card hidden and SetValue_2 only places it, so this call is what shows it.
    card->Start();
    _Groups[static_cast<size_t>(made % 4)][static_cast<size_t>(made / 4)] = card;
  }
}

void Animation3::Step(float seconds) {
  if (_Phase == Phase::Tour)
    Tour(seconds);
  else if (_Phase == Phase::Home)
    Home(seconds);
}

void Animation3::Tour(float seconds) {
  // Gather: the aces first, so the kings lie on top at each point.
  if (_F <= 12)
    for (size_t g = 0; g < 4; ++g) {
      AnimationCard2* card = _Groups[g][static_cast<size_t>(12 - _F)];
      card->_Leg = kGather;
      card->GlideTo(_Points[static_cast<size_t>(kDanceFirstPoint[g])], kDanceGatherSeconds, gui::Ease::Linear);
    }
  // Departures fall on frames 100, 110 and so on up to 220, from slot 12 down to slot 0. From
  // frame 230 s is above 12, and the check below keeps the index from going negative.
  if (_F >= kDanceTourStart && (_F - kDanceTourStart) % kDanceTourEvery == 0) {
    const int s = (_F - kDanceTourStart) / kDanceTourEvery;
    if (s <= 12)
      for (size_t g = 0; g < 4; ++g) {
        AnimationCard2* card = _Groups[g][static_cast<size_t>(12 - s)];
        card->_Leg = kFirstLeg;
        card->GlideTo(_Points[static_cast<size_t>(kDanceTour[g][0])], kDanceLegSeconds[0], gui::Ease::Linear);
      }
  }
  for (size_t g = 0; g < 4; ++g) {
    for (AnimationCard2* card : _Groups[g]) {
      // AdvanceGlide stands first so that it runs for every card, whatever its leg. It returns
      // true just in the frame of arrival, so one arrival moves _Leg on once; arrivals of the
      // gathering are passed over.
      if (!card->AdvanceGlide(seconds) || card->_Leg < kFirstLeg || card->_Leg >= kToured) continue;
      // A card arriving on _Leg 2 gets next = 1, the second entry of its tour. Arriving on _Leg 8
      // gives next = 7, past the last entry, so the card becomes kToured and is counted.
      const int next = card->_Leg - kFirstLeg + 1;
      ++card->_Leg;
      if (next < 7) {
        card->GlideTo(_Points[static_cast<size_t>(kDanceTour[g][static_cast<size_t>(next)])],
                      kDanceLegSeconds[static_cast<size_t>(next)], gui::Ease::Linear);
      } else {
        ++_Finished;
      }
    }
  }
  ++_F;
  if (_Finished >= 52) {
    _Phase = Phase::Home;
    _F = 0;
  }
}

void Animation3::Home(float seconds) {
  // One card of each group leaves every fifth frame: slot 12 at frame 0, slot 0 at frame 60.
  if (_F % kDanceHomeEvery == 0 && _F / kDanceHomeEvery <= 12) {
    const int s = _F / kDanceHomeEvery;
    for (size_t g = 0; g < 4; ++g) {
      AnimationCard2* card = _Groups[g][static_cast<size_t>(12 - s)];
      card->_Leg = kGoingHome;
      card->GlideTo(_Stock, kDanceGatherSeconds, gui::Ease::Linear);
    }
  }
  for (auto& group : _Groups)
    for (AnimationCard2* card : group)
      if (card->AdvanceGlide(seconds) && card->_Leg == kGoingHome) card->_Leg = kHome;
  ++_F;
  // The king of the fourth group goes last; a second after it lands, done.
  if (_Groups[3][0]->_Leg == kHome) {
    _AfterLast += seconds;
    if (_AfterLast >= 1) {
      // In Done, Step calls neither Tour nor Home, so the closing is not requested again.
      _Phase = Phase::Done;
      Finish();
    }
  }
}

// Tour and Home use the slots without a null check, so after this Begin must fill them before the
// next Step.
void Animation3::ReturnCards() {
  for (auto& group : _Groups)
    for (AnimationCard2*& card : group) {
      PoolsMgr::Reset(card);
      card = nullptr;
    }
}
