#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "GuiFixture.h"

using namespace gui;
using guitest::GuiFixture;

TEST(Ease, CurvesMeetTheirEndsAndShapes) {
  struct Case {
    Ease e;
    float t, expect;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::QuadIn, 0.5f, 0.25f},
      {Ease::QuadOut, 0.5f, 0.75f},
      {Ease::QuadInOut, 0.25f, 0.125f},
      {Ease::QuadInOut, 0.75f, 0.875f},
      {Ease::CubicIn, 0.5f, 0.125f},
      {Ease::CubicOut, 0.5f, 0.875f},
      {Ease::CubicInOut, 0.25f, 0.0625f},
      {Ease::SineOut, 0.5f, std::sin(3.14159265f / 4)},
  };
  for (const Case& c : cases) EXPECT_NEAR(ApplyEase(c.e, c.t), c.expect, 1e-4) << static_cast<int>(c.e);
  for (Ease e : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::CubicIn, Ease::CubicOut,
                 Ease::CubicInOut, Ease::SineIn, Ease::SineOut, Ease::SineInOut, Ease::BackOut, Ease::BounceOut}) {
    EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-5);
    EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-5);
  }
  EXPECT_EQ(EaseFromName("Quad.Out"), Ease::QuadOut);
  EXPECT_EQ(EaseFromName("cubicInOut"), Ease::CubicInOut);
  EXPECT_EQ(EaseFromName("nonsense"), Ease::Linear);
}

TEST_F(GuiFixture, TweensMoveOverTimeAndComplete) {
  auto o = std::make_shared<Graph>();
  Root::Get().AddChild(o);
  int completes = 0, updates = 0;
  o->TweenMove({100, 50}, 0.5).SetEase(Ease::Linear).OnUpdate([&](const TweenRef&) { ++updates; }).OnComplete([&] {
    ++completes;
  });
  Tween::Advance(0.25);
  EXPECT_NEAR(o->X(), 50, 1e-3);
  EXPECT_NEAR(o->Y(), 25, 1e-3);
  Tween::Advance(0.25);
  EXPECT_FLOAT_EQ(o->X(), 100);
  EXPECT_EQ(completes, 1);
  EXPECT_GT(updates, 1);
  Tween::Advance(1);
  EXPECT_EQ(completes, 1);

  // A value tween with a quadratic ease, read in the update.
  float last = -1;
  Tween::To(0, 180, 0.3).SetEase(Ease::QuadOut).OnUpdate([&](const TweenRef& t) { last = t.Value(); });
  Tween::Advance(0.15);
  EXPECT_NEAR(last, 180 * 0.75f, 1e-2);
}

// A flight ends on its target itself, not on start + (target - start),
// which misses it by a rounding from far away: the landed card and the
// same card laid out in its column must be the same picture to the
// comparison of frames, which holds positions to the bit.
TEST_F(GuiFixture, AMoveEndsExactlyOnItsTargetWhateverTheEase) {
  // Far enough apart that the sum does not come back to the target.
  const Vec2 from{-745.33f, 2000.7f}, to{1.4999982f, 282.00003f};
  ASSERT_NE(from.x + (to.x - from.x), to.x);
  for (Ease e : {Ease::Linear, Ease::QuadOut, Ease::CubicOut, Ease::BackOut, Ease::BounceOut}) {
    SCOPED_TRACE(static_cast<int>(e));
    auto o = std::make_shared<Graph>();
    Root::Get().AddChild(o);
    o->SetPosition(from);
    bool done = false;
    Vec2 atEnd{};
    o->TweenMove(to, 0.1).SetEase(e).OnComplete([&] {
      done = true;
      atEnd = o->Position();
    });
    for (int i = 0; i < 7; ++i) Tween::Advance(1.0 / 60);
    ASSERT_TRUE(done);
    EXPECT_EQ(atEnd.x, to.x);
    EXPECT_EQ(atEnd.y, to.y);
  }
  // Played back, a round ends on the start itself.
  auto o = std::make_shared<Graph>();
  Root::Get().AddChild(o);
  o->SetPosition(to);
  o->TweenMove(from, 0.1).SetRepeat(1, true);
  for (int i = 0; i < 13; ++i) Tween::Advance(1.0 / 60);
  EXPECT_EQ(o->X(), to.x);
  EXPECT_EQ(o->Y(), to.y);
}

TEST_F(GuiFixture, KillStopsOrCompletesATween) {
  auto o = std::make_shared<Graph>();
  bool done = false;
  TweenRef t = o->TweenFade(0, 1).OnComplete([&] { done = true; });
  Tween::Advance(0.5);
  t.Kill(false);
  EXPECT_FALSE(done);
  EXPECT_FALSE(t.IsRunning());
  const float alpha = o->Alpha();
  Tween::Advance(1);
  EXPECT_FLOAT_EQ(o->Alpha(), alpha);

  TweenRef s = o->TweenScale({2, 2}, 1).OnComplete([&] { done = true; });
  Tween::Kill(o.get(), true);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(o->ScaleX(), 2);
  t.Kill(true);  // harmless on a finished tween
}

TEST_F(GuiFixture, DelayedCallsAndChainsRunToTheEndInOneLongStep) {
  std::vector<int> seen;
  Tween::DelayedCall(0.2, [&] {
    seen.push_back(1);
    Tween::DelayedCall(0.3, [&] { seen.push_back(2); });
  });
  Tween::Advance(0.19);
  EXPECT_TRUE(seen.empty());
  Tween::Advance(10);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(Tween::RunningCount(), 0);

  // Twelve frames of 1/60 s make the 0.2 s exactly.
  bool fired = false;
  Tween::DelayedCall(0.2, [&] { fired = true; });
  for (int i = 0; i < 12; ++i) Tween::Advance(1.0 / 60);
  EXPECT_TRUE(fired);
}

TEST_F(GuiFixture, ControllerPagesSetChildrenAndFireChanged) {
  ASSERT_NE(Package::Add("UI/Test"), nullptr);
  auto obj = Package::Create("Test", "Panel");
  ASSERT_NE(obj, nullptr);
  auto* panel = obj->AsComponent();
  Controller* c = panel->GetController("status");
  ASSERT_NE(c, nullptr);
  auto* title = panel->Get<TextField>("title");
  auto* dot = panel->Get<Image>("dot");
  ASSERT_TRUE(title && dot);
  EXPECT_EQ(title->Text(), "Spider");
  int changes = 0;
  c->OnChanged([&](Controller& ctrl) {
    ++changes;
    EXPECT_EQ(&ctrl, c);
  });

  c->SetSelectedIndex(1);
  EXPECT_EQ(c->SelectedPage(), "open");
  EXPECT_EQ(title->Text(), "Open");
  EXPECT_FALSE(dot->Visible());
  EXPECT_EQ(dot->Position(), (Vec2{100, 100}));

  c->SetSelectedIndex(2);
  EXPECT_EQ(title->Text(), "Busy");
  EXPECT_EQ(title->TextColor(), (Color{255, 0, 0, 255}));
  EXPECT_TRUE(dot->Visible());  // pages that say nothing restore the authored look
  EXPECT_EQ(dot->Position(), (Vec2{10, 10}));

  c->SetSelectedIndex(0);
  EXPECT_EQ(title->Text(), "Spider");
  EXPECT_EQ(title->TextColor(), Color::White());
  EXPECT_EQ(changes, 3);
  c->SetSelectedIndex(0);  // same page: no event
  c->SetSelectedIndex(7);  // no such page: ignored
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(c->SelectedIndex(), 0);
}

TEST_F(GuiFixture, TransitionsFollowTheirTimelineAndCompleteOnce) {
  ASSERT_NE(Package::Add("Test"), nullptr);
  auto obj = Package::Create("Test", "Panel");
  auto* panel = obj->AsComponent();
  Root::Get().AddChild(obj);
  Transition* show = panel->GetTransition("show");
  ASSERT_NE(show, nullptr);
  EXPECT_DOUBLE_EQ(show->Duration(), 0.5);
  Object* title = panel->GetChild("title");
  Object* group = panel->GetChild("group");
  Object* dot = panel->GetChild("dot");
  const Vec2 home = group->Position();
  int completes = 0;
  show->Play([&] { ++completes; });
  EXPECT_TRUE(show->IsPlaying());
  EXPECT_FLOAT_EQ(title->Alpha(), 0);
  Tween::Advance(0.25);
  EXPECT_NEAR(title->Alpha(), 0.5, 0.02);
  EXPECT_NEAR(group->Y(), home.y + 1280 * (1 - 0.05f / 0.3f), 2);
  EXPECT_TRUE(dot->Visible());
  Tween::Advance(0.2);
  EXPECT_FALSE(dot->Visible());
  EXPECT_EQ(completes, 0);
  Tween::Advance(0.1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(show->IsPlaying());
  EXPECT_FLOAT_EQ(title->Alpha(), 1);
  EXPECT_EQ(group->Position(), home);

  // Twice, after a delay.
  show->Play([&] { ++completes; }, 2, 0.5);
  Tween::Advance(0.4);
  EXPECT_FLOAT_EQ(title->Alpha(), 1);  // not started yet
  Tween::Advance(0.6);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(show->IsPlaying());
  Tween::Advance(0.6);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(group->Position(), home);  // relative moves do not drift over rounds

  // Stop: jumps to the end, completion only when asked.
  show->Play([&] { ++completes; });
  Tween::Advance(0.1);
  show->Stop(true, false);
  EXPECT_FALSE(show->IsPlaying());
  EXPECT_FLOAT_EQ(title->Alpha(), 1);
  EXPECT_EQ(completes, 2);
  show->Play([&] { ++completes; });
  show->Stop(true, true);
  EXPECT_EQ(completes, 3);
}

TEST_F(GuiFixture, TheTurnOfACardIsAHorizontalSqueeze) {
  auto card = std::make_shared<Graph>();
  card->DrawRect(100, 150, 0, Color::Black(), Color::White());
  card->SetPosition(100, 100);
  card->SetPivot(0.5f, 0.5f);
  Root::Get().AddChild(card);
  card->SetRotationY(60);  // cos 60 = 0.5
  Rect r = card->RootRect();
  EXPECT_NEAR(r.width, 50, 1e-3);
  EXPECT_NEAR(r.height, 150, 1e-3);
  EXPECT_NEAR(r.x, 125, 1e-3);
  card->SetRotationY(90);
  EXPECT_NEAR(card->RootRect().width, 0, 1e-3);
}

TEST_F(GuiFixture, SecondsToNextIsZeroWhileMovingAndTheDelayLeftWhileWaiting) {
  EXPECT_GT(Tween::SecondsToNext(), 1e6);
  int fired = 0;
  Tween::DelayedCall(1.5, [&] { ++fired; });
  Tween::DelayedCall(4.0, [&] { ++fired; });
  EXPECT_NEAR(Tween::SecondsToNext(), 1.5, 1e-9);
  Tween::Advance(0.5);
  EXPECT_NEAR(Tween::SecondsToNext(), 1.0, 1e-6);
  auto o = std::make_shared<Graph>();
  Root::Get().AddChild(o);
  o->TweenMove({10, 0}, 0.2).SetDelay(0.3);
  EXPECT_NEAR(Tween::SecondsToNext(), 0.3, 1e-6);
  Tween::Advance(0.35);
  EXPECT_EQ(Tween::SecondsToNext(), 0);  // moving
  Tween::Advance(0.7);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(Tween::SecondsToNext(), 4.0 - 1.55, 1e-6);
}

// The callbacks tweens keep: small ones inside, large ones on the heap,
// both called, moved and destroyed exactly once with what they captured;
// an empty function or a null given to one leaves it empty.
TEST(Callbacks, CallMoveAndReleaseWhatTheyHold) {
  struct Case {
    const char* name;
    bool large;
  };
  for (const Case c : {Case{"small", false}, Case{"large", true}}) {
    SCOPED_TRACE(c.name);
    auto held = std::make_shared<int>(5);
    int calls = 0;
    Callback<int(int)> f;
    if (c.large) {
      std::array<char, 200> padding{};
      padding[7] = 2;
      f = [held, &calls, padding](int x) mutable { return ++calls, x * *held + padding[7]; };
    } else {
      f = [held, &calls](int x) { return ++calls, x * *held; };
    }
    EXPECT_EQ(held.use_count(), 2);
    ASSERT_TRUE(static_cast<bool>(f));
    EXPECT_EQ(f(3), c.large ? 17 : 15);
    Callback<int(int)> g = std::move(f);
    EXPECT_FALSE(static_cast<bool>(f));
    EXPECT_EQ(held.use_count(), 2);  // moved, not copied
    EXPECT_EQ(g(1), c.large ? 7 : 5);
    EXPECT_EQ(calls, 2);
    g = nullptr;
    EXPECT_EQ(held.use_count(), 1);
  }
  Callback<void()> none = std::function<void()>();
  EXPECT_FALSE(static_cast<bool>(none));
  void (*nothing)() = nullptr;
  EXPECT_FALSE(static_cast<bool>(Callback<void()>(nothing)));
  EXPECT_THROW(none(), std::bad_function_call);
}

// Tweens are made again from the ones that ended: a reference kept to an
// ended tween still reads it as it ended, whatever starts after it, and
// what an ended tween's callbacks held is let go.
TEST_F(GuiFixture, EndedTweensStayWhatTheyWereWhileNewOnesStart) {
  auto o = std::make_shared<Graph>();
  auto held = std::make_shared<int>(1);
  bool done = false;
  TweenRef kept = Tween::To(0, 10, 0.1).OnComplete([held, &done] { done = *held == 1; });
  Tween::Advance(1);
  EXPECT_TRUE(done);
  EXPECT_EQ(held.use_count(), 1);
  for (int round = 0; round < 3; ++round) {
    std::vector<int> order;
    for (int i = 0; i < 20; ++i) Tween::DelayedCall(0.01 * i, [&order, i] { order.push_back(i); });
    TweenRef move = o->TweenMove({100.0f * static_cast<float>(round + 1), 0}, 0.2);
    Tween::Advance(1);
    EXPECT_EQ(order.size(), 20u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_FLOAT_EQ(o->X(), 100.0f * static_cast<float>(round + 1));
    EXPECT_FALSE(move.IsRunning());
  }
  EXPECT_FALSE(kept.IsRunning());
  EXPECT_FLOAT_EQ(kept.Value(), 10);
  EXPECT_DOUBLE_EQ(kept.Duration(), 0.1);
}
