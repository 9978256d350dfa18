/*
 * Checks lists and dragging through real touches in root units. A list builds its rows when the
 * item count is set, hands each to the renderer callback and turns taps into click events and a
 * selection, with its scroll pane deciding which row lies under a finger. A drag begins once the
 * finger passes the threshold: the object then follows by itself, unless its DragStart handler
 * prevents that and gives the run to the DragDrop agent, which carries a payload to a Drop
 * listener.
 */
#include "GuiFixture.h"

using namespace gui;
using guitest::Box;
using guitest::GuiFixture;

TEST_F(GuiFixture, ListBuildsRendersAndSelectsItems) {
  ASSERT_NE(Package::Add("Test"), nullptr);
  auto menu = Package::Create("Test", "Menu");
  ASSERT_NE(menu, nullptr);
  Root::Get().AddChild(menu);
  menu->SetPosition(100, 100);
  auto* list = menu->AsComponent()->Get<List>("list");
  ASSERT_NE(list, nullptr);
  list->SetItemRenderer([](int i, Object* item) { item->AsButton()->SetTitle("Row " + std::to_string(i)); });
  std::vector<int> clicked;
  list->OnClickItem([&](int i, Object*) { clicked.push_back(i); });
  list->SetNumItems(6);
  ASSERT_EQ(list->NumChildren(), 6);
  EXPECT_EQ(list->GetItem(3)->AsButton()->Title(), "Row 3");
  EXPECT_FLOAT_EQ(list->GetItem(1)->Y(), 64);  // 60 high + 4 gap
  EXPECT_FLOAT_EQ(list->GetItem(3)->Y(), 192);

  // 100 is the menu's position, 64 the step from row to row and 30 half a row, so the tap lands in
  // the middle of row 1.
  Tap(150, 100 + 64 + 30);  // second row
  EXPECT_EQ(clicked, (std::vector<int>{1}));
  EXPECT_EQ(list->SelectedIndex(), 1);
  EXPECT_TRUE(list->GetItem(1)->AsButton()->Selected());
  Tap(150, 100 + 30);
  EXPECT_EQ(list->SelectedIndex(), 0);
  EXPECT_FALSE(list->GetItem(1)->AsButton()->Selected());  // single selection

  // Rows below the view (240 high) are clipped until scrolled to.
  list->ScrollToView(5);
  EXPECT_FLOAT_EQ(list->GetScrollPane()->PosY(), 6 * 64 - 4 - 240);
  // The list is scrolled by 380 - 240 = 140, so 230 down the view is 370 in the content, inside
  // row 5, which spans 320 to 380.
  Tap(150, 100 + 230);
  EXPECT_EQ(clicked.back(), 5);

  // Fewer items reuse the rows; more build again.
  list->SetNumItems(2);
  EXPECT_EQ(list->NumChildren(), 2);
  list->SetNumItems(4);
  // The title shows that the renderer callback ran again for the rows added back.
  EXPECT_EQ(list->GetItem(3)->AsButton()->Title(), "Row 3");

  Render();
  int ink = 0;
  for (int y = 0; y < surface_->h; ++y)
    for (int x = 0; x < surface_->w; ++x)
      if ((Pixel(x, y) & 0xFFFFFF) == 0xEEEEEE) ++ink;
  EXPECT_GT(ink, 1000);  // the row backgrounds are drawn
}

TEST_F(GuiFixture, PageModeScrollsWholePages) {
  auto pane = std::make_shared<List>();
  pane->SetSize(400, 300);
  pane->SetLayout(ListLayout::Pages);
  Root::Get().AddChild(pane);
  ASSERT_TRUE(Package::Add("Test"));
  pane->SetDefaultItem("ui://Test/Row");
  pane->SetNumItems(3);
  EXPECT_EQ(pane->GetScrollPane()->PageCountX(), 3);
  Touch(engine::TouchPhase::Began, 300, 100);
  // Fourteen small moves carry the finger 150 units left, less than half of the 400-wide page, and
  // the pane still settles on the next one. Both clocks are then advanced to let it come to rest.
  for (int x = 280; x >= 150; x -= 10) Touch(engine::TouchPhase::Moved, float(x), 100);
  Touch(engine::TouchPhase::Ended, 150, 100);
  Tween::Advance(1);
  Root::Get().Advance(1);
  EXPECT_EQ(pane->CurrentPage(), 1);
  EXPECT_FLOAT_EQ(pane->GetScrollPane()->PosX(), 400);
  // Unlike the swipe this needs no time to pass: the position is read at once as 2 * 400.
  pane->SetCurrentPage(2);
  EXPECT_FLOAT_EQ(pane->GetScrollPane()->PosX(), 800);
}

TEST_F(GuiFixture, DraggableObjectsFollowTheFingerPastTheThreshold) {
  auto card = Box("card", 100, 100, 100, 150);
  card->SetDraggable(true);
  Root::Get().AddChild(card);
  int starts = 0, ends = 0, clicks = 0;
  card->On(EventType::DragStart, [&](EventContext&) { ++starts; });
  card->On(EventType::DragEnd, [&](EventContext&) { ++ends; });
  card->OnClick([&] { ++clicks; });
  Touch(engine::TouchPhase::Began, 150, 150);
  Touch(engine::TouchPhase::Moved, 150 + Root::DragThreshold / 2, 150);
  EXPECT_EQ(starts, 0);
  // The offset counts from where the finger went down, not from where the threshold was passed:
  // (50, 30) from (150, 150) takes the card from (100, 100) to (150, 130).
  Touch(engine::TouchPhase::Moved, 200, 180);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(card->IsDragging());
  EXPECT_FLOAT_EQ(card->X(), 150);
  EXPECT_FLOAT_EQ(card->Y(), 130);
  Touch(engine::TouchPhase::Moved, 300, 400);
  EXPECT_FLOAT_EQ(card->X(), 250);
  Touch(engine::TouchPhase::Ended, 300, 400);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(card->IsDragging());
}

TEST_F(GuiFixture, DropGoesToTheFirstListenerUpTheParents) {
  auto desk = std::make_shared<Component>();
  desk->SetName("desk");
  desk->SetSize(720, 600);
  Root::Get().AddChild(desk);
  auto column = Box("column", 100, 100, 100, 400);
  desk->AddChild(column);
  auto card = Box("card", 400, 800, 100, 150);
  card->SetDraggable(true);
  Root::Get().AddChild(card);

  int dropped = -1;
  Object* dropOn = nullptr;
  Object* under = nullptr;
  desk->On(EventType::Drop, [&](EventContext& e) {
    dropped = std::any_cast<int>(e.Data());
    dropOn = e.Sender();
    under = e.Initiator();
  });
  // The card's drag start hands the run to an agent, as the board does; the
  // board keeps its one agent for the whole run.
  auto keptAgent = Box("agent", 0, 0, 100, 150);
  card->On(EventType::DragStart, [&](EventContext& e) {
    // Stops the card's own drag. The agent takes over the same touch, held at (50, 20) from its
    // corner, with 42 as the payload.
    e.PreventDefault();
    EXPECT_TRUE(DragDrop::Get().Start(keptAgent, {50, 20}, 42, e.TouchId()));
  });
  std::any lost;
  DragDrop::Get().SetOnNoTarget([&](const std::any& p) { lost = p; });

  Touch(engine::TouchPhase::Began, 450, 820);
  Touch(engine::TouchPhase::Moved, 450, 780);
  ASSERT_TRUE(DragDrop::Get().IsDragging());
  EXPECT_FALSE(card->IsDragging());  // prevented: only the agent moves
  Object* agent = DragDrop::Get().Agent();
  EXPECT_EQ(agent->Parent(), &Root::Get());
  EXPECT_EQ(agent->SortingOrder(), INT_MAX);
  Touch(engine::TouchPhase::Moved, 150, 300);
  // The finger at (150, 300) less the grip of (50, 20) puts the agent at (100, 280).
  EXPECT_FLOAT_EQ(agent->X(), 100);
  EXPECT_FLOAT_EQ(agent->Y(), 280);
  EXPECT_EQ(Root::Get().ObjectAt({150, 300}), column.get());  // the agent takes no touches
  Touch(engine::TouchPhase::Ended, 150, 300);
  // The column under the finger has no Drop listener, so the event goes up to the desk. The sender
  // is the object that listens, the initiator the one that was hit.
  EXPECT_EQ(dropped, 42);
  EXPECT_EQ(dropOn, desk.get());
  EXPECT_EQ(under, column.get());
  EXPECT_FALSE(DragDrop::Get().IsDragging());
  // The agent has left the tree, but keptAgent still owns it, so the raw pointer stays valid and
  // the next drag can use it again.
  EXPECT_EQ(agent->Parent(), nullptr);
  EXPECT_FALSE(lost.has_value());

  // Released where nobody listens: the no-target handler gets the payload.
  Touch(engine::TouchPhase::Began, 450, 820);
  Touch(engine::TouchPhase::Moved, 450, 760);
  Touch(engine::TouchPhase::Moved, 450, 1000);
  // At y 1000 the finger is below both the desk, which ends at 600, and the card, which stayed at
  // 800 to 950.
  Touch(engine::TouchPhase::Ended, 450, 1000);
  ASSERT_TRUE(lost.has_value());
  EXPECT_EQ(std::any_cast<int>(lost), 42);
  // The handler refers to the local variable lost, so it has to be cleared before the test
  // returns.
  DragDrop::Get().SetOnNoTarget({});
}
