/*
 * Flies groups of 13 cards from their collect places to their own spots in the window, one after
 * another, then plays a "scale" transition on them and finishes. Begin() prepares the cards and
 * must run before Step(), which advances the clock and has Place() work out each position from the
 * elapsed time alone, so uneven frames do not change the path. ReturnCards() gives the card
 * objects back to the pool.
 */
#include "spider/window/celebrations/Animation1.h"

#include <algorithm>

#include <string>

#include "core/PoolsMgr.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Lookups.h"
#include "gui/Transition.h"
#include "gui/Tween.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/window/celebrations/AnimationCard.h"
#include "spider/window/celebrations/CelebrationMath.h"

using namespace celebration;

namespace {
// Builds the names instead of listing them: each group's prefix is followed by 0 to 12, so a
// prefix 'a' would give "a0" to "a12". Begin() composes the same names and has to stay in step.
gui::LookupNames Names() {
  gui::LookupNames names{.package = "Card", .component = "AnimationWnd"};
  for (const ConvergeGroup& g : kConvergeGroups)
    for (int k = 0; k < 13; ++k) {
      const std::string name = g.prefix + std::to_string(k);
      names.children.push_back(name);
      names.kinds.emplace_back(name, "button");
      names.controllers.push_back({name, {"status"}});
      names.transitions.push_back({name, {"scale"}});
    }
  return names;
}
const gui::DeclaredLookups kLookups{Names()};
}  // namespace

const gui::DeclaredLookups& Animation1::Lookups() const { return kLookups; }

namespace {
// The last card of the last group leaves at this time.
constexpr float kLastStart = kConvergeGroups[3].delay + 12 * kConvergeCardEvery;

// With a delay of 0.5 and 0.1 between cards, card 3 would start at 0.8. kLastStart is the same sum
// for group 3, card 12, so that group must stay the last to start, or the pulse would be timed too
// early for the others.
float StartTime(int group, int k) {
  return kConvergeGroups[static_cast<size_t>(group)].delay + static_cast<float>(k) * kConvergeCardEvery;
}
}  // namespace

void Animation1::Begin() {
  _Time = 0;
  _Pulsed = false;
  char name[4] = {0, 0, 0, 0};
  for (size_t g = 0; g < _Groups.size(); ++g) {
    Group& group = _Groups[g];
    group = Group{};
    const ConvergeGroup& def = kConvergeGroups[g];
    // The collect place is converted from root to window coordinates, because Place() mixes it
    // with positions inside the window.
    group.start = _Wnd->RootToLocal(PositionMgr::GetPos(CARD_TYPE::COLLECT, def.place, 0));
    for (int k = 0; k < 13; ++k) {
      name[0] = def.prefix;
      // Writes the number by hand into the small buffer: 7 becomes '7' and a terminator, 12
      // becomes '1' and '2', with the fourth byte ending the text.
      name[1] = static_cast<char>(k < 10 ? '0' + k : '1');
      name[2] = k < 10 ? 0 : static_cast<char>('0' + k - 10);
      gui::Object* child = _Wnd->GetChild(name);
      gui::Component* button = child ? child->AsComponent() : nullptr;
      if (!button) continue;
      group.present = true;
      button->SetScale(PositionMgr::_Scale);
      button->SetTouchable(false);
      // Each row is one suit, ace to king from the left.
      ThemeCtrl::_SetCard(button, 4 * k + def.place % 4, false);
      if (gui::Controller* status = button->GetController("status")) status->SetSelectedIndex(1);
      // Stays hidden until Place() reaches the card's start time.
      button->SetVisible(false);
      group.cards[static_cast<size_t>(k)] = AnimationCard::Get(button);
    }
  }
  // Places the cards at time 0, so one that starts without delay is already visible at the start
  // point before the first Step().
  Place();
}

void Animation1::Step(float seconds) {
  _Time += seconds;
  Place();
  // _Pulsed makes this happen once; without it the transitions would be started again on every
  // later frame.
  if (!_Pulsed && _Time >= kLastStart + kConvergePulseAfter) {
    _Pulsed = true;
    for (Group& group : _Groups)
      for (AnimationCard* card : group.cards)
        if (card && card->_Card)
          if (gui::Transition* t = card->_Card->GetTransition("scale")) t->Play();
  }
  if (_Pulsed && _Time >= kLastStart + kConvergePulseAfter + kConvergeCloseAfter) Finish();
}

// Every card whose time has come, on its way from the start point to its
// place; cards at home are left alone.
void Animation1::Place() {
  for (size_t g = 0; g < _Groups.size(); ++g) {
    Group& group = _Groups[g];
    for (int k = 0; k < 13; ++k) {
      AnimationCard* card = group.cards[static_cast<size_t>(k)];
      if (!card || !card->_Card || group.home[static_cast<size_t>(k)]) continue;
      const float t0 = StartTime(static_cast<int>(g), k);
      if (_Time < t0) continue;
      // The fraction is capped at 1, so a long frame cannot carry a card past its target. QuadOut
      // starts fast and slows down: halfway through the flight the card has covered 0.75 of the
      // way.
      const float p = gui::ApplyEase(gui::Ease::QuadOut, std::min(1.0f, (_Time - t0) / kConvergeFlight));
      // Marked before the final move below, which still runs with p at 1 and puts the card exactly
      // on its target. From the next frame on the card is skipped.
      if (p >= 1) group.home[static_cast<size_t>(k)] = true;
      card->_Card->SetVisible(true);
      card->_Card->SetPosition(group.start + (card->_Target - group.start) * p);
    }
  }
}

void Animation1::ReturnCards() {
  for (Group& group : _Groups) {
    for (AnimationCard*& card : group.cards) {
      if (!card) continue;
      // Transitions are stopped before the card goes back to the pool, so that none keeps running
      // on a returned card.
      if (card->_Card)
        for (const auto& t : card->_Card->Transitions()) t->Stop(false, false);
      PoolsMgr::Reset(card);
      // card is a reference into the group, so this empties the slot itself: a second call finds
      // nothing to return, and Place() skips it.
      card = nullptr;
    }
  }
}
