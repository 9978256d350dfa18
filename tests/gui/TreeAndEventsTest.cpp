/*
 * Exercises the gui toolkit through its public calls, from the scaling of the root down to the
 * order in which children draw. A typical test builds a small tree under the shared Root, feeds it
 * a new screen size, touches or tween time, and reads the resulting state back. Input enters at
 * the Root, which finds the topmost object under a point and lets a click climb from there through
 * the parents. The tests keep their own shared pointers, so objects can still be examined after
 * they have left the tree.
 */
#include <climits>

#include "GuiFixture.h"

using namespace gui;
using guitest::Box;
using guitest::GuiFixture;

// The scale is the smaller of width/720 and height/1280, and the root is the screen divided by
// that scale. For 720x1600 the ratios are 1 and 1.25, so the scale is 1 and the extra height goes
// to the root instead of stretching the content.
TEST_F(GuiFixture, RootScalesFromTheReferenceMatchingWidthOrHeight) {
  struct Case {
    int w, h;
    float scale, rootW, rootH;
  };
  const Case cases[] = {
      {450, 800, 0.625f, 720, 1280},  // same aspect as the reference
      {720, 1600, 1.0f, 720, 1600},   // taller phone: width decides
      {900, 1280, 1.0f, 900, 1280},   // wider: height decides
      {1280, 720, 1.0f, 1280, 720},   // landscape uses the turned reference
  };
  for (const Case& c : cases) {
    Resize(c.w, c.h);
    EXPECT_FLOAT_EQ(Root::Get().ContentScale(), c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(Root::Get().Width(), c.rootW) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(Root::Get().Height(), c.rootH) << c.w << "x" << c.h;
  }
}

TEST_F(GuiFixture, HitTestFindsTheTopmostTouchableChild) {
  auto panel = std::make_shared<Component>();
  panel->SetName("panel");
  panel->SetSize(400, 400);
  panel->SetPosition(100, 100);
  Root::Get().AddChild(panel);
  auto low = Box("low", 0, 0, 200, 200);
  auto high = Box("high", 50, 50, 200, 200);
  panel->AddChild(low);
  panel->AddChild(high);

  // The panel starts at (100,100), so this point is (10,10) inside it: within low, but short of
  // high, which begins at (50,50). The point (200,200) used below is (100,100) inside the panel,
  // where both boxes lie.
  EXPECT_EQ(Root::Get().ObjectAt({110, 110}), low.get());
  EXPECT_EQ(Root::Get().ObjectAt({200, 200}), high.get());  // both there: the later child is on top
  low->SetSortingOrder(5);
  EXPECT_EQ(Root::Get().ObjectAt({200, 200}), low.get());  // sorting order beats child order
  low->SetTouchable(false);
  EXPECT_EQ(Root::Get().ObjectAt({200, 200}), high.get());
  high->SetVisible(false);
  EXPECT_EQ(Root::Get().ObjectAt({200, 200}), nullptr);  // a plain component's empty area lets touches through
  panel->SetOpaque(true);
  EXPECT_EQ(Root::Get().ObjectAt({200, 200}), panel.get());
  // Even an opaque panel is hit only within its own bounds, which begin at (100,100).
  EXPECT_EQ(Root::Get().ObjectAt({50, 50}), nullptr);
}

TEST_F(GuiFixture, HitTestFollowsScaleRotationAndPivot) {
  auto b = Box("b", 100, 100, 100, 50);
  Root::Get().AddChild(b);
  b->SetPivot(0.5f, 0.5f);
  b->SetRotation(90);  // now 50 wide and 100 tall about the centre (150,125)
  // The turned box covers x 125 to 175 and y 75 to 175. This point lies above the unturned box and
  // the next one lies inside it, so both checks fail if rotation is ignored.
  EXPECT_EQ(Root::Get().ObjectAt({150, 80}), b.get());
  EXPECT_EQ(Root::Get().ObjectAt({110, 125}), nullptr);
  b->SetRotation(0);
  b->SetScale(2, 2);  // 200 x 100 about the centre
  EXPECT_EQ(Root::Get().ObjectAt({60, 90}), b.get());
  // Local coordinates stay in unscaled units: the centre is (50,25) although the box shows at 200
  // x 100. Its left edge is then at 150 - 100 = 50 in the root.
  const Vec2 local = b->RootToLocal({150, 125});
  EXPECT_NEAR(local.x, 50, 1e-3);
  EXPECT_NEAR(local.y, 25, 1e-3);
  EXPECT_NEAR(b->LocalToRoot({0, 0}).x, 50, 1e-3);
}

TEST_F(GuiFixture, ClicksBubbleUntilStopped) {
  auto outer = std::make_shared<Component>();
  outer->SetName("outer");
  outer->SetSize(720, 1280);
  Root::Get().AddChild(outer);
  auto inner = std::make_shared<Component>();
  inner->SetName("inner");
  inner->SetSize(300, 300);
  outer->AddChild(inner);
  auto leaf = Box("leaf", 10, 10, 100, 100);
  inner->AddChild(leaf);

  std::vector<std::string> order;
  Object* initiator = nullptr;
  leaf->OnClick([&](EventContext& e) {
    order.push_back("leaf");
    initiator = e.Initiator();
  });
  inner->OnClick([&](EventContext&) { order.push_back("inner"); });
  // The id is kept because Off needs it to remove this one listener, while OffAll drops every
  // click listener of an object.
  const int outerId = outer->OnClick([&](EventContext&) { order.push_back("outer"); });

  Tap(50, 50);
  EXPECT_EQ(order, (std::vector<std::string>{"leaf", "inner", "outer"}));
  EXPECT_EQ(initiator, leaf.get());

  order.clear();
  // Without this the earlier listener would stay beside the new one and "inner" would be recorded
  // twice.
  inner->OffAll(EventType::Click);
  inner->OnClick([&](EventContext& e) {
    order.push_back("inner");
    e.StopPropagation();
  });
  Tap(50, 50);
  EXPECT_EQ(order, (std::vector<std::string>{"leaf", "inner"}));

  order.clear();
  outer->Off(EventType::Click, outerId);
  Tap(500, 500);  // on nothing: no listener runs
  EXPECT_TRUE(order.empty());
}

TEST_F(GuiFixture, AMoveBeyondTheThresholdIsNoClickAndFingersAreCounted) {
  auto b = Box("b", 0, 0, 400, 400);
  Root::Get().AddChild(b);
  int clicks = 0;
  b->OnClick([&] { ++clicks; });
  Touch(engine::TouchPhase::Began, 100, 100);
  Touch(engine::TouchPhase::Began, 300, 300, 1);
  EXPECT_EQ(Root::Get().FingersDown(), 2);
  // The second finger goes down and up in place, so it clicks although the first is still held.
  // Each finger is judged by its own movement.
  Touch(engine::TouchPhase::Ended, 300, 300, 1);
  EXPECT_EQ(clicks, 1);
  Touch(engine::TouchPhase::Moved, 100 + Root::ClickThreshold + 5, 100);
  Touch(engine::TouchPhase::Ended, 100 + Root::ClickThreshold + 5, 100);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Root::Get().FingersDown(), 0);
  Touch(engine::TouchPhase::Began, 100, 100);
  Touch(engine::TouchPhase::Moved, 105, 103);  // a small jitter is still a click
  Touch(engine::TouchPhase::Ended, 105, 103);
  EXPECT_EQ(clicks, 2);
}

TEST_F(GuiFixture, ChildOrderAndPathLookup) {
  auto a = std::make_shared<Component>();
  a->SetName("a");
  Root::Get().AddChild(a);
  auto b = std::make_shared<Component>();
  b->SetName("b");
  a->AddChild(b);
  auto c = Box("c", 0, 0, 1, 1);
  b->AddChild(c);
  auto d = Box("d", 0, 0, 1, 1);
  auto e = Box("e", 0, 0, 1, 1);
  a->AddChild(d);
  // The children are now e, b, d. Moving e to the top gives b, d, e, and moving d to the back
  // gives d, b, e.
  a->AddChildAt(e, 0);
  EXPECT_EQ(Root::Get().GetChildByPath("a/b/c"), c.get());
  EXPECT_EQ(Root::Get().GetChildByPath("a.b.c"), c.get());
  EXPECT_EQ(Root::Get().GetChildByPath("a/x/c"), nullptr);
  EXPECT_EQ(a->GetChildIndex(e.get()), 0);
  a->MoveToTop(e.get());
  EXPECT_EQ(a->GetChildAt(a->NumChildren() - 1), e.get());
  a->MoveToBack(d.get());
  EXPECT_EQ(a->GetChildAt(0), d.get());
  // The removed child comes back as an owning pointer and keeps its own subtree, but paths from
  // the root no longer reach it.
  auto removed = a->RemoveChild(b.get());
  EXPECT_EQ(removed.get(), b.get());
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_EQ(Root::Get().GetChildByPath("a/b/c"), nullptr);
}

TEST_F(GuiFixture, RelationsKeepLayoutsFittingOtherAspectRatios) {
  auto win = std::make_shared<Component>();
  win->SetName("win");
  Root::Get().AddChild(win);
  // The window must have its full size before the relations are added, since the boxes are placed
  // for a 720 x 1280 window and their distances to its edges are what must be kept.
  win->MakeFullScreen();
  auto bar = Box("bar", 0, 1180, 720, 100);  // stretched along the bottom
  bar->AddRelation(win.get(), RelationType::Width);
  bar->AddRelation(win.get(), RelationType::Bottom);
  auto btn = Box("btn", 620, 20, 80, 80);  // top-right corner
  btn->AddRelation(win.get(), RelationType::Right);
  auto mid = Box("mid", 310, 590, 100, 100);  // centred
  mid->AddRelation(win.get(), RelationType::CenterX);
  mid->AddRelation(win.get(), RelationType::CenterY);
  win->AddChild(bar);
  win->AddChild(btn);
  win->AddChild(mid);

  struct Case {
    int w, h;
  };
  // Each size follows from the previous one, and the last has the reference aspect again, so
  // errors that add up over resizes would show. At 450x1000 the root is 720 x 1600: the bar moves
  // down by 320 to y 1500.
  for (const Case c : {Case{450, 1000}, Case{1000, 1000}, Case{1280, 720}, Case{450, 800}}) {
    Resize(c.w, c.h);
    const float W = Root::Get().Width(), H = Root::Get().Height();
    EXPECT_FLOAT_EQ(win->Width(), W);
    EXPECT_FLOAT_EQ(win->Height(), H);
    EXPECT_FLOAT_EQ(bar->Width(), W) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(bar->Y() + bar->Height(), H);
    EXPECT_FLOAT_EQ(btn->X() + btn->Width(), W - 20);
    EXPECT_FLOAT_EQ(mid->X() + 50, W / 2);
    EXPECT_FLOAT_EQ(mid->Y() + 50, H / 2);
  }
}

TEST_F(GuiFixture, DisposedObjectsLeaveTheTreeAndStopTheirTweens) {
  auto b = Box("b", 0, 0, 10, 10);
  Root::Get().AddChild(b);
  bool done = false;
  b->TweenMove({100, 0}, 1).OnComplete([&] { done = true; });
  EXPECT_TRUE(Tween::IsTweening(b.get()));
  b->Dispose();
  EXPECT_EQ(b->Parent(), nullptr);
  EXPECT_FALSE(Tween::IsTweening(b.get()));
  // Twice the tween's length, so a tween that survived Dispose would have moved the box and called
  // back.
  Tween::Advance(2);
  EXPECT_FALSE(done);
  EXPECT_EQ(b->X(), 0);
}

// Children draw by ascending sorting order; equal orders keep the order
// they were added in, however the orders change.
TEST_F(GuiFixture, DrawOrderIsBySortingOrderThenChildOrder) {
  auto panel = std::make_shared<Component>();
  std::vector<std::shared_ptr<Graph>> kids;
  for (int i = 0; i < 9; ++i) {
    kids.push_back(Box(("k" + std::to_string(i)).c_str(), 0, 0, 10, 10));
    panel->AddChild(kids.back());
  }
  // Joins the digits of the names in draw order, so "k7" adds "7".
  auto names = [&] {
    std::string s;
    for (Object* o : panel->DrawOrder()) s += o->Name().substr(1);
    return s;
  };
  EXPECT_EQ(names(), "012345678");
  kids[2]->SetSortingOrder(3);
  kids[7]->SetSortingOrder(-1);
  kids[5]->SetSortingOrder(3);
  kids[0]->SetSortingOrder(1);
  // Order -1 gives 7, order 0 gives 1 3 4 6 8, order 1 gives 0, and order 3 gives 2 5. Card 2 was
  // set before 5, but child order is what decides between them.
  EXPECT_EQ(names(), "713468025");
  kids[2]->SetSortingOrder(0);
  panel->RemoveChild(kids[4].get());
  panel->AddChild(kids[4]);
  // Back at order 0, child 2 returns to its place between 1 and 3. Child 4 was added again, so it
  // is now the last child of order 0 and draws after 8.
  EXPECT_EQ(names(), "712368405");
}
