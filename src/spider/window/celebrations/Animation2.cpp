/*
 * Runs a frame-driven bounce of 104 pooled cards. Begin dresses the eight pile buttons and fetches
 * the cards hidden; once a short delay has passed, Step counts frames in _F, launches cards by
 * that count and moves the launched ones with AnimationCard2's physics. A card's _Leg tells
 * waiting from launched, and its _Start tells whether it still moves. The window finishes when the
 * frame count is past its limit and no card waits or moves, and ReturnCards gives the cards back.
 */
#include "spider/window/celebrations/Animation2.h"

#include <string>

#include "core/PoolsMgr.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Lookups.h"
#include "gui/Root.h"
#include "spider/board/PositionMgr.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/window/celebrations/AnimationCard2.h"
#include "spider/window/celebrations/CelebrationMath.h"

using namespace celebration;

namespace {
gui::LookupNames Names() {
  gui::LookupNames names{.package = "Card", .component = "AnimationWnd2"};
  for (int i = 0; i < 8; ++i) {
    const std::string name = "collect" + std::to_string(i);
    names.children.push_back(name);
    names.kinds.emplace_back(name, "button");
    names.controllers.push_back({name, {"status"}});
  }
  return names;
}
const gui::DeclaredLookups kLookups{Names()};
}  // namespace

const gui::DeclaredLookups& Animation2::Lookups() const { return kLookups; }

namespace {
constexpr float kLoopDelay = 0.3f;
// Launched cards carry this mark, so a card that has left stays gone.
constexpr int kLaunched = 1;
}  // namespace

void Animation2::Begin() {
  gui::Root& root = gui::Root::Get();
  _Width = root.Width();
  _Floor = root.Height() - kBounceFloorGap;
  _Side = SideSpeed(_Width);
  _F = 0;
  _Wait = 0;
  for (int i = 0; i < 8; ++i) {
    Pile& pile = _Piles[static_cast<size_t>(i)];
    pile = Pile{};
    const Vec2 place = PositionMgr::GetPos(CARD_TYPE::COLLECT, i, 0);
    // The button is optional: without it the pile's cards still fly. It shows the same king that
    // leaves first, as BouncePileId(5) and BounceCardId(5, 0) are both 49.
    if (gui::Object* child = _Wnd->GetChild("collect" + std::to_string(i)); child && child->AsComponent()) {
      pile.button = child->AsComponent();
      pile.button->SetScale(PositionMgr::_Scale);
      pile.button->SetTouchable(false);
      ThemeCtrl::_SetCard(pile.button, BouncePileId(i), false);
      if (gui::Controller* status = pile.button->GetController("status")) status->SetSelectedIndex(1);
      pile.button->SetPosition(_Wnd->RootToLocal(place));
      pile.button->SetVisible(true);
    }
    // Each new card goes to the back of the layer, so the king, made first, covers the rest of its
    // run. Pile 5, k = 2 shows card 1 - 8 + 48 = 41.
    for (int k = 0; k < 13; ++k) {
      AnimationCard2* card = AnimationCard2::Get(Layer(), BounceCardId(i, k), false);
      card->SetValue(place, {_Side, kBounceRise}, kBounceFactor);
      card->SetA({0, kBounceGravity});
      pile.cards[static_cast<size_t>(k)] = card;
    }
  }
}

void Animation2::Step(float seconds) {
  if (_Wait < kLoopDelay) {
    _Wait += seconds;
    return;
  }
  // Cards still to leave their pile count as moving: the last pile starts
  // after frame 1080 and must not be cut off.
  bool moving = false;
  for (int i = 0; i < 8; ++i) {
    Pile& pile = _Piles[static_cast<size_t>(i)];
    // Frames since this pile's turn, negative before it. Pile 2 starts at _F = 360, so at _F = 385
    // t is 25 and cards 0 to 2 have been launched.
    const int t = _F - kBounceGroupFrames * i;
    if (t >= 20 && pile.button) pile.button->SetVisible(false);
    for (int k = 0; k < 13; ++k) {
      AnimationCard2* card = pile.cards[static_cast<size_t>(k)];
      if (!card) continue;
      // The test for t >= 0 is needed because integer division rounds toward zero: at t = -5, t /
      // 10 is 0 and the king would leave early.
      if (t >= 0 && k <= t / 10 && card->_Leg != kLaunched) {
        card->_Leg = kLaunched;
        card->Start();
      }
      if (card->_Leg != kLaunched) {
        moving = true;
        continue;
      }
      if (!card->_Start) continue;
      card->Step();
      // The bounce speed is read before ReStart raises _Index, so the first bounce gets -380 and
      // the second -330.
      card->ReStart(_Width, _Floor, BounceSpeed(card->_Index));
      moving = moving || card->_Start;
    }
  }
  ++_F;
  if (_F > kBounceLastFrame && !moving) Finish();
}

void Animation2::ReturnCards() {
  for (Pile& pile : _Piles) {
    for (AnimationCard2*& card : pile.cards) {
      PoolsMgr::Reset(card);
      card = nullptr;
    }
    pile.button = nullptr;
  }
}
