// Labels that shrink together, wrapping text held to a number of lines, and
// components that mirror their children for a right-to-left language.
#include "GuiFixture.h"

using namespace gui;
using guitest::GuiFixture;

namespace {

// A window with a row of three buttons whose titles share a fit group, a
// label outside the group, and a second window with a label of the same
// group name.
const char* kRowPackage = R"({"components": {
  "Btn": {"extends": "button", "size": [120, 60], "children": [
    {"type": "text", "name": "title", "xy": [0, 0], "size": [120, 40], "autoSize": "shrink", "singleLine": true,
     "fontSize": 24, "align": "center", "fitGroup": "row"}]},
  "Wnd": {"size": [720, 400], "children": [
    {"type": "component", "name": "bar", "xy": [0, 300], "size": [720, 100], "children": [
      {"type": "button", "name": "b0", "src": "Btn", "xy": [0, 0]},
      {"type": "button", "name": "b1", "src": "Btn", "xy": [140, 0]},
      {"type": "button", "name": "b2", "src": "Btn", "xy": [280, 0]}]},
    {"type": "text", "name": "alone", "xy": [0, 0], "size": [120, 40], "autoSize": "shrink", "singleLine": true,
     "fontSize": 24}]},
  "Other": {"size": [720, 400], "children": [
    {"type": "text", "name": "same", "xy": [0, 0], "size": [120, 40], "autoSize": "shrink", "singleLine": true,
     "fontSize": 24, "fitGroup": "row"}]},
  "Toast": {"size": [400, 80], "children": [
    {"type": "text", "name": "title", "xy": [0, 0], "size": [400, 40], "autoSize": "height", "fontSize": 30,
     "maxLines": 2}]}
}})";

TextField* Title(Object* wnd, const char* button) {
  return wnd->AsComponent()->Get<Component>("bar")->Get<Component>(button)->Get<TextField>("title");
}

}  // namespace

TEST_F(GuiFixture, LabelsOfAFitGroupShareTheSmallestFitOfTheirWindow) {
  ASSERT_NE(Package::AddFromText("Row", kRowPackage), nullptr);
  auto wnd = Package::Create("Row", "Wnd");
  auto other = Package::Create("Row", "Other");
  Root::Get().AddChild(wnd);
  Root::Get().AddChild(other);
  TextField *a = Title(wnd.get(), "b0"), *b = Title(wnd.get(), "b1"), *c = Title(wnd.get(), "b2");
  auto* alone = wnd->AsComponent()->Get<TextField>("alone");
  auto* same = other->AsComponent()->Get<TextField>("same");
  for (TextField* t : {a, b, c, alone, same}) t->SetText("Undo");
  Render();
  for (TextField* t : {a, b, c, alone, same}) EXPECT_EQ(t->ShownFontSize(), 24);

  // One long title: the whole row takes the size it needs, nothing else.
  b->SetText("Einstellungen und mehr");
  alone->SetText("Einstellungen und mehr");
  Render();
  const int shrunk = b->ShownFontSize();
  EXPECT_LT(shrunk, 24);
  EXPECT_LE(b->TextSize().x, b->Width() + 0.5f) << "the long title fits its box";
  EXPECT_EQ(a->ShownFontSize(), shrunk);
  EXPECT_EQ(c->ShownFontSize(), shrunk);
  EXPECT_EQ(alone->ShownFontSize(), shrunk) << "the same text outside the group shrinks on its own";
  EXPECT_EQ(same->ShownFontSize(), 24) << "another window's group of the same name is its own";

  // The long one gets shorter: the row grows back, also the labels that
  // did not change.
  b->SetText("Ajustes");
  Render();
  for (TextField* t : {a, b, c}) EXPECT_EQ(t->ShownFontSize(), 24);

  // A narrower box makes its group shrink as a text would.
  c->SetText("Rückgängig");
  c->SetSize(60, 40);
  Render();
  EXPECT_LT(a->ShownFontSize(), 24);
  EXPECT_EQ(a->ShownFontSize(), c->ShownFontSize());

  // A member that goes away leaves the others to their own fits.
  wnd->AsComponent()->Get<Component>("bar")->Get<Component>("b2")->Dispose();
  Render();
  EXPECT_EQ(a->ShownFontSize(), 24);
  EXPECT_EQ(b->ShownFontSize(), 24);
}

TEST_F(GuiFixture, WrappingTextShrinksToStayWithinItsLines) {
  ASSERT_NE(Package::AddFromText("Row", kRowPackage), nullptr);
  auto toast = Package::Create("Row", "Toast");
  Root::Get().AddChild(toast);
  auto* t = toast->AsComponent()->Get<TextField>("title");
  t->SetText("Short");
  EXPECT_EQ(t->LineCount(), 1);
  EXPECT_EQ(t->ShownFontSize(), 30);
  const std::string longText =
      "Every column needs at least one card before you can deal. Unlimited dealing is currently switched off.";
  t->SetText(longText);
  EXPECT_LE(t->LineCount(), 2);
  EXPECT_LT(t->ShownFontSize(), 30);
  EXPECT_NEAR(t->Height(), t->TextSize().y, 1.0f) << "the box still follows the text";
  // Without the limit the same text takes more lines at the authored size.
  t->SetMaxLines(0);
  EXPECT_GT(t->LineCount(), 2);
  EXPECT_EQ(t->ShownFontSize(), 30);
}

namespace {

const char* kMirrorPackage = R"({"components": {
  "Bar": {"size": [720, 60], "children": [
    {"type": "component", "name": "panel", "mirrorRtl": true, "size": [720, 60],
     "relations": [{"target": "", "types": ["width"]}], "children": [
      {"type": "text", "name": "left", "xy": [16, 0], "size": [170, 52], "align": "left", "text": "a"},
      {"type": "text", "name": "mid", "xy": [260, 0], "size": [200, 52], "align": "center", "text": "b"},
      {"type": "text", "name": "right", "xy": [594, 0], "size": [110, 52], "align": "right", "text": "c",
       "relations": [{"target": "", "types": ["right"]}]},
      {"type": "graph", "name": "dot", "xy": [100, 30], "size": [20, 20], "pivot": [0.25, 0.5],
       "pivotAsAnchor": true, "touchable": true}]},
    {"type": "component", "name": "plain", "xy": [0, 0], "size": [100, 60], "children": [
      {"type": "text", "name": "t", "xy": [10, 0], "size": [50, 52], "align": "left", "text": "d"}]}]}
}})";

struct MirrorFixture : GuiFixture {
  void TearDown() override {
    Component::SetRightToLeft(false);
    GuiFixture::TearDown();
  }
};

}  // namespace

TEST_F(MirrorFixture, AMirroringComponentLaysItsChildrenOutFromTheRightInARightToLeftInterface) {
  ASSERT_NE(Package::AddFromText("Mirror", kMirrorPackage), nullptr);
  auto bar = Package::Create("Mirror", "Bar");
  Root::Get().AddChild(bar);
  auto* panel = bar->AsComponent()->Get<Component>("panel");
  auto* left = panel->Get<TextField>("left");
  auto* right = panel->Get<TextField>("right");
  auto* mid = panel->Get<TextField>("mid");
  Object* dot = panel->GetChild("dot");
  auto* plain = bar->AsComponent()->Get<Component>("plain")->Get<TextField>("t");

  EXPECT_FLOAT_EQ(left->RootRect().x, 16);
  EXPECT_FLOAT_EQ(right->RootRect().x, 594);
  EXPECT_FLOAT_EQ(dot->RootRect().x, 95);
  EXPECT_EQ(left->ShownAlign(), AlignH::Left);

  Component::SetRightToLeft(true);
  // Each child's box is mirrored about the panel's middle.
  EXPECT_FLOAT_EQ(left->RootRect().x, 720 - 16 - 170);
  EXPECT_FLOAT_EQ(mid->RootRect().x, 260);
  EXPECT_FLOAT_EQ(right->RootRect().x, 720 - 594 - 110);
  EXPECT_FLOAT_EQ(dot->RootRect().x, 720 - 95 - 20);
  EXPECT_EQ(left->ShownAlign(), AlignH::Right);
  EXPECT_EQ(right->ShownAlign(), AlignH::Left);
  EXPECT_EQ(mid->ShownAlign(), AlignH::Center);
  // Touches find children where they are drawn.
  EXPECT_EQ(Root::Get().ObjectAt({720 - 95 - 10, 30}), dot);
  // A component that does not follow the direction keeps its layout.
  EXPECT_FLOAT_EQ(plain->RootRect().x, 10);
  EXPECT_EQ(plain->ShownAlign(), AlignH::Left);
  // The authored positions are untouched, so relations keep working: a
  // wider bar keeps the right label at its (now left) edge.
  EXPECT_FLOAT_EQ(right->X(), 594);
  bar->SetSize(1000, 60);
  EXPECT_FLOAT_EQ(right->X(), 874);
  EXPECT_FLOAT_EQ(right->RootRect().x, 16);
  EXPECT_FLOAT_EQ(left->RootRect().x, 1000 - 16 - 170);

  Component::SetRightToLeft(false);
  EXPECT_FLOAT_EQ(right->RootRect().x, 874);
  EXPECT_EQ(left->ShownAlign(), AlignH::Left);
}

// A button item used in several places joins a group only where its
// instances say so, and a shrinking title given lines wraps before it
// shrinks further.
TEST_F(GuiFixture, ButtonInstancesJoinTheirTitlesAndMayWrapThem) {
  ASSERT_NE(Package::AddFromText("Choices", R"({"components": {
    "Big": {"extends": "button", "size": [300, 96], "children": [
      {"type": "text", "name": "title", "xy": [24, 6], "size": [252, 72], "autoSize": "shrink", "fontSize": 36,
       "align": "center", "valign": "middle"}]},
    "Wnd": {"size": [720, 600], "children": [
      {"type": "button", "name": "a", "src": "Big", "xy": [0, 0], "titleFitGroup": "choices", "titleMaxLines": 2},
      {"type": "button", "name": "b", "src": "Big", "xy": [0, 100], "titleFitGroup": "choices", "titleMaxLines": 2},
      {"type": "button", "name": "c", "src": "Big", "xy": [0, 200]}]}}})"),
            nullptr);
  auto wnd = Package::Create("Choices", "Wnd");
  Root::Get().AddChild(wnd);
  auto title = [&](const char* b) { return wnd->AsComponent()->Get<Component>(b)->Get<TextField>("title"); };
  const std::string longText = "Permainan yang Bisa Dimenangkan";
  title("a")->SetText("Game Baru");
  title("b")->SetText(longText);
  title("c")->SetText(longText);
  EXPECT_EQ(title("b")->LineCount(), 2) << "wraps instead of shrinking to one line";
  EXPECT_EQ(title("c")->LineCount(), 1) << "without lines a shrinking title stays on one line";
  EXPECT_GT(title("b")->ShownFontSize(), title("c")->ShownFontSize());
  EXPECT_LE(title("b")->TextSize().y, title("b")->Height() + 0.5f);
  EXPECT_EQ(title("a")->ShownFontSize(), title("b")->ShownFontSize());
  EXPECT_LT(title("a")->ShownFontSize(), 36);
  EXPECT_EQ(title("a")->LineCount(), 1);
}
