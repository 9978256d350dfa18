/*
 * Carries a pooled view from one point to another, waits, calls back and returns its owner to the
 * pool, with Ground as the way to stop it early.
 */
#include "spider/motion/CardFlight.h"

#include "core/PoolsMgr.h"
#include "gui/Component.h"
#include "gui/Root.h"
#include "gui/Tween.h"
#include "spider/board/PositionMgr.h"

void CardFlight::Prepare(gui::Component& view) {
  view.SetPivot(0.5f, 0.5f, true);
  view.SetTouchable(false);
  view.SetVisible(false);
}

void CardFlight::Fly(const std::shared_ptr<gui::Component>& view, IPool* pooled, const unsigned& current, unsigned run,
                     Vec2 start, Vec2 end, double duration, double stay, std::function<void()> done) {
  view->SetVisible(true);
  view->SetAlpha(1);
  view->SetScale(PositionMgr::_Scale);
  view->SetPosition(start);
  gui::Root::Get().AddChild(view);
  view->TweenMove(end, duration).OnComplete([&view, pooled, &current, run, stay, done = std::move(done)]() mutable {
    // Checked here and again in finish, since a reset can come during the move or during the wait.
    if (run != current) return;
    auto finish = [pooled, &current, run, done = std::move(done)] {
      if (run != current) return;
      if (done) done();
      // Last, because it gives the owner back; done runs before that.
      PoolsMgr::Reset(pooled);
    };
    if (stay <= 0)
      finish();
    else
      gui::Tween::DelayedCall(stay, std::move(finish)).SetTarget(view.get());
  });
}

void CardFlight::Ground(gui::Component& view) {
  gui::Tween::Kill(&view);
  view.SetVisible(false);
  view.RemoveFromParent();
}
