/*
 * Checks how packages are loaded, addressed and turned into objects, for sound input and for
 * broken input. A package comes from the asset folder through Add or from a JSON text through
 * AddFromText; Create or CreateFromURL then builds one of its items with its children, using a
 * registered class where there is one. Bad input shows up as a null result or as a logged message
 * beside a partly built object, so many tests read the fixture's log together with the tree.
 */
#include <fstream>

#include "GuiFixture.h"

using namespace gui;
using guitest::GuiFixture;

TEST_F(GuiFixture, PackagesLoadOnceAndBuildTheirItems) {
  Package* p = Package::Add("UI/Test");
  ASSERT_NE(p, nullptr);
  // The name is the last part of the path, so "UI/Test" and "Test" mean one package and the second
  // call gives back the same pointer.
  EXPECT_EQ(Package::Add("Test"), p);  // adding a loaded package does nothing
  EXPECT_EQ(p->Name(), "Test");
  EXPECT_TRUE(p->HasComponent("Panel"));
  EXPECT_TRUE(p->HasImage("red"));
  EXPECT_FALSE(p->HasImage("blue"));
  auto panel = Package::CreateFromURL("ui://Test/Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->ResourceURL(), "ui://Test/Panel");
  auto* btn = panel->AsComponent()->Get<Button>("_CloseBtn");
  ASSERT_NE(btn, nullptr);
  EXPECT_EQ(btn->Title(), "X");
  // Setting the button's title has to reach the text child that displays it, so both are read.
  EXPECT_EQ(btn->Get<TextField>("title")->Text(), "X");
  auto* img = panel->AsComponent()->Get<Image>("dot");
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->Size(), (Vec2{16, 16}));  // a picture without a size takes its own
  EXPECT_NE(panel->AsComponent()->GetChildByPath("group/icon"), nullptr);
}

TEST_F(GuiFixture, PackageErrorsAreLoggedAndNeverCrash) {
  EXPECT_EQ(Package::Add("UI/NoSuchPackage"), nullptr);
  EXPECT_TRUE(Logged("NoSuchPackage"));
  EXPECT_EQ(Package::AddFromText("Broken", "{ \"components\": [1, 2"), nullptr);
  EXPECT_TRUE(Logged("Broken"));
  EXPECT_EQ(Package::AddFromText("Wrong", "{ \"components\": 3 }"), nullptr);
  EXPECT_EQ(Package::Create("NotLoaded", "X"), nullptr);
  EXPECT_EQ(Package::CreateFromURL("not an address"), nullptr);
  ASSERT_NE(Package::Add("Test"), nullptr);
  EXPECT_EQ(Package::Create("Test", "Missing"), nullptr);
  EXPECT_TRUE(Logged("no component Missing"));

  // Unknown kinds, missing pictures and missing children are skipped.
  Package* p = Package::AddFromText("Odd", R"({"components": {
      "Self": {"children": [{"type": "component", "src": "Self"}]},
      "W": {"size": [100, 100], "children": [
        {"type": "wobble", "name": "a"},
        {"type": "image", "name": "ghost", "url": "nothing_here", "size": [50, 50]},
        {"type": "loader", "name": "l", "url": "ui://Odd/nothing", "size": [50, 50]},
        {"type": "graph", "name": "g", "size": [10, 10], "gears": {"none": {"0": {"visible": false}}}}
      ], "transitions": [{"name": "t", "items": [{"type": "spin"}, {"target": "nobody", "type": "alpha", "to": 1}]}]}
    }})");
  ASSERT_NE(p, nullptr);
  auto w = Package::Create("Odd", "W");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->AsComponent()->GetChild("a"), nullptr);
  // A child of unknown kind is left out of the tree, while an image whose picture is missing stays
  // as an object that draws nothing.
  EXPECT_NE(w->AsComponent()->GetChild("ghost"), nullptr);
  EXPECT_TRUE(Logged("unknown kind"));
  // The absent target is reported while the item is built, before the transition has played.
  EXPECT_TRUE(Logged("nobody"));
  Root::Get().AddChild(w);
  Render();  // draws what exists, nothing for the missing picture
  EXPECT_TRUE(Logged("nothing_here"));
  EXPECT_FALSE(w->AsComponent()->Get<Loader>("l")->HasContent());
  // Nothing is compared here: playing the broken transition past its end just has to run through.
  w->AsComponent()->GetTransition("t")->Play();
  Tween::Advance(1);
  // A component that contains itself stops at a depth limit.
  EXPECT_NE(Package::Create("Odd", "Self"), nullptr);
  EXPECT_TRUE(Logged("nest too deep"));
}

namespace {
// Records what a custom class finds when its item has been built. The front pointer does not own
// the child; the component does.
class TurnCard : public Component {
 public:
  void OnConstructed() override {
    // The factory makes the object without children, so the lookup belongs here and not in a
    // constructor: by this call the package's children are in place.
    front = GetChild("card");
    built = true;
  }
  Object* front = nullptr;
  bool built = false;
};
}  // namespace

TEST_F(GuiFixture, CustomClassesBuildRegisteredItemsAtAnyDepth) {
  ASSERT_NE(Package::AddFromText("Cards", R"({"components": {
      "TurnCard": {"size": [100, 150], "children": [{"type": "graph", "name": "card", "size": [100, 150]}]},
      "Table": {"children": [{"type": "component", "name": "t1", "src": "TurnCard"}]}
    }})"),
            nullptr);
  // The factory is tied to the item's address, so it serves a direct Create as well as an item
  // used as a child of another, like t1 in Table.
  Package::RegisterClass("ui://Cards/TurnCard", [] { return std::make_shared<TurnCard>(); });
  auto direct = Package::Create("Cards", "TurnCard");
  auto* tc = dynamic_cast<TurnCard*>(direct.get());
  ASSERT_NE(tc, nullptr);
  EXPECT_TRUE(tc->built);
  EXPECT_NE(tc->front, nullptr);
  auto table = Package::Create("Cards", "Table");
  EXPECT_NE(dynamic_cast<TurnCard*>(table->AsComponent()->GetChild("t1")), nullptr);
  EXPECT_EQ(table->AsComponent()->GetChild("t1")->Name(), "t1");
  // The registration is static, so it is taken back here. After that the same item builds as a
  // plain component again.
  Package::UnregisterClass("ui://Cards/TurnCard");
  EXPECT_EQ(dynamic_cast<TurnCard*>(Package::Create("Cards", "TurnCard").get()), nullptr);
}

TEST_F(GuiFixture, AddressesAndPicturePaths) {
  std::string pkg, item;
  EXPECT_TRUE(Package::ParseURL("ui://Card/p1_1_13", pkg, item));
  EXPECT_EQ(pkg, "Card");
  EXPECT_EQ(item, "p1_1_13");
  // An address needs the scheme, a package and an item; this one has no item and the next has no
  // scheme.
  EXPECT_FALSE(Package::ParseURL("ui://Card", pkg, item));
  EXPECT_FALSE(Package::ParseURL("Card/x", pkg, item));
  EXPECT_EQ(Package::ItemURL("UtilsPkg", "_Coin"), "ui://UtilsPkg/_Coin");
  EXPECT_EQ(Package::ImagePath("ui://Card/PM_F_1"), "UI/Card/PM_F_1.png");
  // A bare name is looked up in the package given as the second argument, while a full address
  // names its own.
  EXPECT_EQ(Package::ImagePath("fengjingtu_1", "Card"), "UI/Card/fengjingtu_1.png");
  EXPECT_EQ(Package::ImagePath("", "Card"), "");
}

TEST_F(GuiFixture, TheWorkedExampleOfThePackageDocsBuilds) {
  std::ifstream in(SPIDER_TEST_SOURCE_DIR "/docs/ui-packages.md");
  ASSERT_TRUE(in.good());
  const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t section = doc.find("## Worked example");
  ASSERT_NE(section, std::string::npos);
  const size_t begin = doc.find("```json\n", section);
  const size_t end = doc.find("```", begin + 8);
  ASSERT_NE(end, std::string::npos);
  // The opening fence with its line break is 8 characters long, so the JSON starts at begin + 8
  // and runs up to the closing fence.
  ASSERT_NE(Package::AddFromText("Demo", doc.substr(begin + 8, end - begin - 8)), nullptr);
  auto wnd = Package::Create("Demo", "Confirm");
  ASSERT_NE(wnd, nullptr);
  Root::Get().AddChild(wnd);
  wnd->MakeFullScreen();
  auto* btn = wnd->AsComponent()->GetChildByPath("_BtmPanel/_CloseBtn");
  ASSERT_NE(btn, nullptr);
  ASSERT_NE(btn->AsButton(), nullptr);
  EXPECT_EQ(btn->AsButton()->Title(), "OK");
  EXPECT_NE(wnd->AsComponent()->GetChildByPath("_BtmPanel/_Blank"), nullptr);
  EXPECT_NE(wnd->AsComponent()->GetChildByPath("_BtmPanel/title")->AsTextField(), nullptr);
  // On a taller screen the panel's content stays centred.
  Resize(450, 1000);
  const Rect r = btn->RootRect();
  EXPECT_NEAR(r.x + r.width / 2, Root::Get().Width() / 2, 0.5);
  // Half of the height beyond 1280 lies above the content. With a root 1600 high, for example,
  // that is 160, and the button's top moves from 720 to 880.
  EXPECT_NEAR(r.y, 720 + (Root::Get().Height() - 1280) / 2, 0.5);
  wnd->AsComponent()->GetTransition("up_in")->Play();
  Tween::Advance(1);
  int closes = 0;
  btn->OnClick([&] { ++closes; });
  // The rectangle was read before the transition ran, so the tap relies on up_in leaving the
  // button in its place once it has finished.
  Tap(r.x + r.width / 2, r.y + r.height / 2);
  EXPECT_EQ(closes, 1);
}

namespace {
// `levels` components of inline children inside each other, under item "Deep".
std::string NestedPackage(int levels) {
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"({"type": "component", "name": "n)" + std::to_string(i) + R"(", "children": [)";
    close += "]}";
  }
  return R"({"components": {"Deep": {"size": [10, 10], "children": [)" + open + close + "]}}}";
}

// Counts the steps down through first children until an object has none or is not a component. A
// null object or one without children gives 0; siblings are not looked at, which is enough for
// chains.
int Depth(Object* o) {
  int d = 0;
  while (o && o->AsComponent() && o->AsComponent()->NumChildren() > 0) {
    o = o->AsComponent()->GetChildAt(0);
    ++d;
  }
  return d;
}
}  // namespace

// Values of the wrong type or beyond their range: each is refused with a
// warning and leaves its property at the default; nothing throws, and the
// next build of the same item is not refused as one that contains itself.
TEST_F(GuiFixture, WronglyTypedValuesAreRefusedWithAWarningAndNoLastingGuard) {
  struct Case {
    const char* name;
    const char* child;  // one child entry of item "W"
    const char* logPart;
  };
  const Case cases[] = {
      {"scale9 holding a string", R"({"type": "image", "name": "x", "size": [8, 8], "scale9": [1, "two", 3, 4]})",
       "bad value for \"scale9\""},
      {"page number beyond an int",
       R"({"type": "graph", "name": "x", "size": [8, 8], "gears": {"c": {"99999999999999999999": {"visible": false}}}})",
       "has no page \"99999999999999999999\""},
      {"size beyond a float", R"({"type": "graph", "name": "x", "size": [1e300, 8]})", "bad value for \"size\""},
      {"font size beyond an int", R"({"type": "text", "name": "x", "fontSize": 1e12, "text": "a"})",
       "bad value for \"fontSize\""},
      {"sorting order as text", R"({"type": "graph", "name": "x", "size": [8, 8], "sortingOrder": "first"})",
       "bad value for \"sortingOrder\""},
      {"unknown alignment", R"({"type": "text", "name": "x", "align": "sideways", "text": "a"})",
       "unknown \"align\" value \"sideways\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a message from an earlier case could satisfy the check below, or spoil the one
    // for "contains itself".
    logs_.clear();
    const std::string text = std::string(R"({"components": {"W": {"size": [100, 100],
        "controllers": [{"name": "c", "pages": ["a", "b"]}], "children": [)") +
                             c.child + "]}}}";
    // Each case loads its text under the same name and relies on it replacing the package of the
    // case before. Add, in contrast, keeps a package that is already loaded.
    ASSERT_NE(Package::AddFromText("Typed", text), nullptr);
    // The second build is the one that would fail if the first had left its mark against
    // self-containing items behind.
    for (int attempt = 0; attempt < 2; ++attempt) {
      ObjectPtr w;
      EXPECT_NO_THROW(w = Package::Create("Typed", "W"));
      ASSERT_NE(w, nullptr) << "attempt " << attempt;
      EXPECT_NE(w->AsComponent()->GetChild("x"), nullptr);
    }
    EXPECT_TRUE(Logged(c.logPart));
    EXPECT_FALSE(Logged("contains itself"));
  }
  // A value in range still counts.
  ASSERT_NE(Package::AddFromText("Typed", R"({"components": {"W": {"children": [
      {"type": "graph", "name": "x", "size": [8, 8], "sortingOrder": 3.0}]}}})"),
            nullptr);
  // Written as 3.0, the number is still whole and fits an int, so it is accepted.
  EXPECT_EQ(Package::Create("Typed", "W")->AsComponent()->GetChild("x")->SortingOrder(), 3);
}

// Nesting far beyond any layout: the text is cut at its depth limit and the
// builders stop at theirs, with a warning, instead of running out of stack.
TEST_F(GuiFixture, DeepNestingIsCutWithAWarning) {
  // 20 levels stay within both limits, so nothing may be lost or logged. 5500 go far beyond them,
  // and the package must still load and build, only shallower.
  for (int levels : {20, 5500}) {
    SCOPED_TRACE(levels);
    logs_.clear();
    ASSERT_NE(Package::AddFromText("Nest", NestedPackage(levels)), nullptr);
    ObjectPtr deep = Package::Create("Nest", "Deep");
    ASSERT_NE(deep, nullptr);
    if (levels == 20) {
      EXPECT_EQ(Depth(deep.get()), 20);
      EXPECT_FALSE(Logged("deeper"));
    } else {
      EXPECT_LE(Depth(deep.get()), 32);
      EXPECT_TRUE(Logged("nests deeper than 64 levels"));
    }
  }
  // Items used inside each other count too: a chain of 40 distinct items.
  std::string chain = R"({"components": {)";
  // Item I0 holds I1, I1 holds I2 and so on. The last, I39, has no child and no comma after it,
  // which keeps the JSON valid.
  for (int i = 0; i < 40; ++i)
    chain += "\"I" + std::to_string(i) + R"(": {"children": [)" +
             (i + 1 < 40 ? R"({"type": "component", "name": "c", "src": "I)" + std::to_string(i + 1) + "\"}" : "") +
             "]}" + (i + 1 < 40 ? "," : "");
  chain += "}}";
  logs_.clear();
  ASSERT_NE(Package::AddFromText("Chain", chain), nullptr);
  ObjectPtr top = Package::Create("Chain", "I0");
  ASSERT_NE(top, nullptr);
  // The items I0 to I31 are the 32 that may nest, and 31 steps lead from the first to the last of
  // them.
  EXPECT_EQ(Depth(top.get()), 31);
  EXPECT_TRUE(Logged("nest too deep (more than 32 levels"));
  // The limit was a scope: a fresh build of a deep item works again.
  EXPECT_NE(Package::Create("Chain", "I10"), nullptr);
  // From I10 to I39 there are 30 items, within the limit, so the whole rest of the chain is built:
  // 29 steps.
  EXPECT_EQ(Depth(Package::Create("Chain", "I10").get()), 29);
}
