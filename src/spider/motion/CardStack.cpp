/*
 * Plays a particle burst at a point, using one of four effects that all CardStack objects share
 * through a static array. An effect is created when its colour is first needed and reused until
 * Clear disposes it.
 */
#include "spider/motion/CardStack.h"

#include <algorithm>
#include <string>

#include "core/PoolsMgr.h"
#include "gui/Package.h"
#include "gui/Particles.h"
#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/motion/TweenMgr.h"

std::array<CardStack::Effect, 4> CardStack::array;

CardStack* CardStack::Get() { return PoolsMgr::Get<CardStack>(); }

void CardStack::SetValue(Vec2 point, int color, float size) {
  // Keeps the index inside the four entries: 7 becomes 3 and -1 becomes 0.
  color = std::clamp(color, 0, 3);
  Effect& e = array[static_cast<size_t>(color)];
  if (!e.root || e.root->IsDisposed()) {
    TweenMgr::EnsurePackage();
    // Clears child and particles too, as they pointed into the old root.
    e = Effect{};
    e.root = std::dynamic_pointer_cast<gui::Component>(gui::Package::Create("Card", "Stack" + std::to_string(color)));
    if (e.root && e.root->NumChildren() > 0) {
      e.child = e.root->GetChildAt(0);
      e.particles = dynamic_cast<gui::ParticleEmitter*>(e.child);
      // The emitter is either the first child itself or the first child inside that one.
      if (!e.particles)
        if (auto* c = e.child->AsComponent(); c && c->NumChildren() > 0)
          e.particles = dynamic_cast<gui::ParticleEmitter*>(c->GetChildAt(0));
    }
  }
  if (e.root) {
    e.root->SetTouchable(false);
    e.root->SetScale(1, 1);
    e.root->SetPosition(point);
    // Above the board and the flights that land there.
    gui::Root::Get().AddChild(e.root);
    if (e.child) e.child->SetScale(size, size);
    if (e.particles) e.particles->Burst(kBurst);
  }
  // Runs even when no effect could be created, so this object still goes back to the pool.
  gui::Tween::DelayedCall(2.0, [this] { PoolsMgr::Reset(this); });
}

void CardStack::Clear() {
  for (Effect& e : array) {
    if (e.root) e.root->Dispose();
    // An empty entry makes the next SetValue of that colour create the effect again.
    e = Effect{};
  }
}
