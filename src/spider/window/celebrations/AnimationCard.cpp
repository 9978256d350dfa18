#include "spider/window/celebrations/AnimationCard.h"

#include "core/PoolsMgr.h"
#include "gui/Component.h"

AnimationCard* AnimationCard::Get(gui::Component* card) {
  auto* a = PoolsMgr::Get<AnimationCard>();
  a->_Card = card;
  if (card) {
    a->_Target = card->Position();
    a->_Rotation = card->Rotation();
  }
  return a;
}

void AnimationCard::Reset() {
  // The button dies with the window; only the pointer is forgotten.
  _Card = nullptr;
  _Target = {};
  _Rotation = 0;
}
