// The window framework: opening, closing, the shared controls, UIRoot's
// tick and banner reports, toasts and the splash's start-up hand-over.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/AppParam.h"
#include "core/MessageCenter.h"
#include "core/MessagerBase.h"
#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/UIBase.h"
#include "core/UIRoot.h"
#include "data/MText.h"
#include "data/TextMgr.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "gui/Button.h"
#include "gui/Component.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Transition.h"
#include "gui/Tween.h"
#include "shell/SplashLogic.h"
#include "shell/SplashWnd.h"

#include <fstream>
#include <iterator>

#include "DemoWindow.h"

namespace {

// A transition that moves the component a little: long enough to observe.
std::string Trans(const char* name, double seconds = 0.3) {
  // The one item fades alpha from 0.5 to 1. `to_string` writes the duration with six decimals, so
  // the default becomes 0.300000, which is valid JSON.
  return std::string(R"({"name":")") + name + R"(","items":[{"type":"alpha","time":0,"duration":)" +
         std::to_string(seconds) + R"(,"from":0.5,"to":1}]})";
}

// Builds one component as JSON. `transitions` is a comma-separated list without brackets, and may
// be empty. The full-size "_Blank" comes before the title and the close button, so those lie above
// it and a tap on the button does not land on the blank area.
std::string Body(const std::string& transitions, bool coin = true) {
  std::string children = R"([
      {"type":"component","name":"_BtmPanel","xy":[0,0],"size":[720,1280],"children":[
        {"type":"component","name":"_Blank","xy":[0,0],"size":[720,1280],"opaque":true},
        {"type":"text","name":"title","xy":[300,40],"text":"x"},
        {"type":"button","name":"_CloseBtn","xy":[600,40],"size":[80,80],"children":[
          {"type":"graph","name":"bg","size":[80,80],"fill":"#FFFF0000"}]}
      ]})";
  // The leading comma joins this entry to the panel before it. The button's source is in UtilsPkg,
  // which is why SetUp loads that package first.
  if (coin) children += R"(,{"type":"button","src":"ui://UtilsPkg/CoinBtn","name":"_CoinBtn","xy":[20,20]})";
  children += "]";
  return R"({"size":[720,1280],"children":)" + children + R"(,"transitions":[)" + transitions + "]}";
}

// Each component serves a case: "Main" has two opening and two closing transitions, "_Main" is its
// landscape layout with one pair, "OnlyLeft" has no landscape layout and only the left/right pair,
// and "Plain" has neither transitions nor a coin button.
const std::string kPackage =
    "{\"components\":{"
    "\"Main\":" +
    Body(Trans("up_in") + "," + Trans("left_in") + "," + Trans("down_out") + "," + Trans("right_out")) + "," +
    "\"_Main\":" + Body(Trans("up_in") + "," + Trans("down_out")) + "," +
    "\"OnlyLeft\":" + Body(Trans("left_in") + "," + Trans("right_out")) + "," + "\"Plain\":" + Body("", false) + "}}";

// The test package is made from text, so its windows declare only where
// they are; the layout test looks at the game's packages.
const gui::DeclaredLookups kTestWndLookups{{.package = "TestWnd", .component = "Main"}};

// A window whose overrides return public fields, so a test can change its behaviour before opening
// it, and whose counters show which hooks ran.
class TestWnd : public UIBase {
 public:
  explicit TestWnd(std::string name = "Main") : name_(std::move(name)) {}
  const gui::DeclaredLookups& Lookups() const override { return kTestWndLookups; }
  std::string _WndName() const override { return name_; }
  bool _CanCloseForBlank() const override { return blank; }
  bool _Orientation() const override { return oneLayout; }
  std::uint8_t _CanShowAdsBanner() const override { return banner; }
  void ChangeLge() override {
    ++lgeCalls;
    SetTitle(MutilLge::Translate("设置"));
  }

  bool blank = true;
  bool oneLayout = false;
  std::uint8_t banner = 4;
  int lgeCalls = 0;
  int closes = 0;
  int ticks = 0;
  // Adds up the tick values rather than the calls, so seven ticks of 16 give 112.
  void OnUpdate(int tick) override { ticks += tick; }

 protected:
  // Counts completed closes; a close that is cancelled by reopening must leave the counter alone.
  bool OnClose() override {
    ++closes;
    return UIBase::OnClose();
  }

 private:
  std::string name_;
};

// Records the messages the framework sends and answers some of them.
class Recorder final : public MessagerBase {
 public:
  // The handlers capture `this` and read the fields when a message arrives, so a test can change
  // `coins` or `tablesReady` at any time and the next request sees the new value.
  Recorder() {
    for (MsgID id : {MsgID::AdsPos, MsgID::OpenShop, MsgID::PlayClipSound, MsgID::InitMgrCtrl, MsgID::OpenLoading})
      Bind(id, MsgHandler([this, id](IMsg* m) -> IMsgRst* {
             ++count[id];
             // The payload type decides where a value is recorded. A message with no payload, or
             // one of another type, still raises the count but adds nothing to the lists.
             if (auto* i = dynamic_cast<MsgInt*>(m)) ints[id].push_back(i->_Value);
             if (auto* s = dynamic_cast<MsgString*>(m)) strings[id].push_back(s->_Value);
             if (id == MsgID::InitMgrCtrl) {
               order.push_back("InitMgrCtrl");
               return MsgRstInt::One();
             }
             if (id == MsgID::OpenLoading) order.push_back("OpenLoading");
             return nullptr;
           }));
    Bind(MsgID::GetCoin, MsgHandler([this](IMsg*) -> IMsgRst* { return MsgRstInt::Get(coins); }));
    Bind(MsgID::GetTableStatus, MsgHandler([this](IMsg*) -> IMsgRst* { return MsgRstBool::Get(tablesReady); }));
  }
  std::map<MsgID, int> count;
  std::map<MsgID, std::vector<int>> ints;
  std::map<MsgID, std::vector<std::string>> strings;
  // Holds only InitMgrCtrl and OpenLoading, the two messages whose relative order the splash test
  // checks.
  std::vector<std::string> order;
  int coins = 120;
  bool tablesReady = true;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen has the same size as the test layouts. Orientation and offset are global state,
    // so they are set here instead of relying on what an earlier test left.
    engine::Screen::Reset(720, 1280);
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(720, 1280);
    AppParam::_CurrentOrient = 1;
    AppParam::offxy = {};
    ASSERT_TRUE(gui::Package::Add("UI/UtilsPkg"));
    ASSERT_TRUE(gui::Package::AddFromText("TestWnd", kPackage));
    // The bus comes before the root and the recorder that work with it, and TearDown releases the
    // three in the opposite order.
    bus_ = std::make_unique<MessageCenter>();
    root_ = std::make_unique<UIRoot>();
    root_->InitMgr();
    rec_ = std::make_unique<Recorder>();
    // A fixed seed makes the random choice of transitions repeat from run to run.
    engine::Random::Seed(7);
  }
  void TearDown() override {
    // Running tweens go first, so none is left to act on windows and objects released below.
    gui::Tween::KillAll();
    rec_.reset();
    root_.reset();
    bus_.reset();
    gui::Package::RemoveAll();
    gui::Root::Shutdown();
    AppParam::_CurrentOrient = 1;
    LgeMgr::Reset();
    MutilLge::Reset();
  }
  // Frames of the toolkit clock.
  static void Run(double seconds) {
    // Advances only the tween clock, in steps of 1/60 s, and may overshoot by up to one step. It
    // does not call UIRoot's OnUpdate, so tests drive the two clocks separately.
    for (double t = 0; t < seconds; t += 1.0 / 60) gui::Tween::Advance(1.0 / 60);
  }
  // A real tap at the centre of an object.
  static void Tap(gui::Object* o) {
    // The rectangle is in root units and touches are in screen pixels, hence the scale. With a
    // scale of 1, the 80x80 close button at (600, 40) is tapped at (640, 80).
    const gui::Rect r = o->RootRect();
    const float scale = gui::Root::Get().ContentScale();
    const float x = (r.x + r.width / 2) * scale, y = (r.y + r.height / 2) * scale;
    // Going through the root means hit testing applies, so whatever lies on top receives the tap.
    // Click below skips that and sends the event straight to the object.
    gui::Root::Get().HandleTouch(0, static_cast<int>(engine::TouchPhase::Began), x, y);
    gui::Root::Get().HandleTouch(0, static_cast<int>(engine::TouchPhase::Ended), x, y);
  }
  static void Click(gui::Object* o) {
    gui::EventContext ctx(gui::EventType::Click, o);
    o->Bubble(ctx);
  }
  std::unique_ptr<MessageCenter> bus_;
  std::unique_ptr<UIRoot> root_;
  std::unique_ptr<Recorder> rec_;
};

TEST_F(WindowTest, OpenBuildsWiresAndListsTheWindow) {
  TestWnd w;
  w.Open();
  ASSERT_TRUE(w._Exist());
  EXPECT_EQ(w.Wnd()->Name(), "Main");
  EXPECT_EQ(root_->GetLast(), &w);
  EXPECT_TRUE(w._BtmPanel && w._CloseBtn && w._TitleLab && w._CoinBtn && w._CoinIcon);
  EXPECT_EQ(w.lgeCalls, 1) << "opening sets the texts";
  EXPECT_EQ(w._TitleLab->Text(), MutilLge::Translate("设置"));
  ASSERT_TRUE(w._CoinBtn->AsButton());
  EXPECT_EQ(w._CoinBtn->AsButton()->Title(), "120") << "coin count read at opening";
  EXPECT_EQ(w.Wnd()->Width(), 720);
  EXPECT_EQ(w.Wnd()->Height(), 1280);

  // Opening again keeps the component and replays a transition.
  gui::Component* first = w.Wnd();
  // The list must still hold one entry: a second Open must not register the window twice.
  w.Open();
  EXPECT_EQ(w.Wnd(), first);
  EXPECT_EQ(root_->_Data.size(), 1u);
}

TEST_F(WindowTest, TwoQuickTapsOnTheCloseButtonCloseOnce) {
  TestWnd w;
  w.Open();
  Run(0.5);  // opening transition done
  gui::Object* close = w._CloseBtn;
  // The close waits 0.2 s and then plays a 0.3 s transition. At 0.1 s the window must still exist,
  // and the further 1.0 s covers both phases.
  Tap(close);
  EXPECT_TRUE(w.IsClosePending());
  ASSERT_TRUE(w._Occlude) << "the blocker goes up at the first tap";
  Tap(close);    // lands on the blocker
  // Bypasses the blocker on purpose, to show that the pending close itself ignores a second
  // request.
  Click(close);  // and even a click that reaches the button again
  Run(0.1);
  EXPECT_TRUE(w._Exist()) << "the close waits 0.2 s";
  Run(1.0);
  EXPECT_FALSE(w._Exist());
  EXPECT_EQ(w.closes, 1);
  EXPECT_EQ(root_->GetLast(), nullptr);
  EXPECT_GE(rec_->count[MsgID::PlayClipSound], 1) << "the tap clicked audibly";
  EXPECT_EQ(rec_->strings[MsgID::PlayClipSound].front(), "通用按钮");
}

TEST_F(WindowTest, BlankTapClosesOnlyWhenTheWindowAllowsIt) {
  // In the first round the window is still open when it goes out of scope, so its destructor has
  // to take it off the list before the next round.
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    TestWnd w;
    w.blank = allowed;
    w.Open();
    Run(0.5);
    Tap(w._BtmPanel->GetChild("_Blank"));
    Run(1.0);
    EXPECT_EQ(w._Exist(), !allowed);
    EXPECT_EQ(w.closes, allowed ? 1 : 0);
  }
}

TEST_F(WindowTest, LandscapeUsesTheUnderscoreVariantWhenThereIsOne) {
  // Orientation 1 gives the portrait layout and 3 the landscape one, unless the window has a
  // single layout or the package has no underscore variant.
  struct Case {
    const char* name;
    int orient;
    bool oneLayout;
    const char* built;
  } cases[] = {
      {"Main", 1, false, "Main"},
      {"Main", 3, false, "_Main"},
      {"Main", 3, true, "Main"},           // one layout for both orientations
      {"OnlyLeft", 3, false, "OnlyLeft"},  // no landscape layout: the portrait one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " orient " + std::to_string(c.orient));
    AppParam::_CurrentOrient = c.orient;
    TestWnd w(c.name);
    w.oneLayout = c.oneLayout;
    w.Open();
    ASSERT_TRUE(w._Exist());
    EXPECT_EQ(w.Wnd()->Name(), c.built);
    w.Close();
    Run(1.0);
    EXPECT_FALSE(w._Exist());
  }
  // The same window object, reopened after a rotation, takes the new layout.
  AppParam::_CurrentOrient = 1;
  TestWnd w;
  w.Open();
  EXPECT_EQ(w.Wnd()->Name(), "Main");
  w.Close();
  Run(1.0);
  AppParam::_CurrentOrient = 3;
  // The close dropped the component, so this Open builds anew and picks the layout for the current
  // orientation.
  w.Open();
  EXPECT_EQ(w.Wnd()->Name(), "_Main");
}

TEST_F(WindowTest, BannerReportFollowsTheTopmostWindowEvery100ms) {
  TestWnd a, b;
  a.banner = 4;
  b.banner = 6;
  a.Open();
  b.Open();
  // Six ticks of 16 ms stay under the 100 ms period and the seventh crosses it, so exactly one
  // report is due, carrying the value of `b`, opened last.
  for (int i = 0; i < 6; ++i) root_->OnUpdate(16);  // 96 ms
  EXPECT_EQ(rec_->count[MsgID::AdsPos], 0);
  root_->OnUpdate(16);  // 112 ms
  ASSERT_EQ(rec_->ints[MsgID::AdsPos].size(), 1u);
  EXPECT_EQ(rec_->ints[MsgID::AdsPos].back(), 6);
  EXPECT_EQ(a.ticks, 112) << "every window gets the tick";

  b.Close();
  Run(1.0);
  // Another 112 ms crosses the period once more, whether or not the 12 ms beyond the first one
  // were carried over.
  for (int i = 0; i < 7; ++i) root_->OnUpdate(16);
  ASSERT_EQ(rec_->ints[MsgID::AdsPos].size(), 2u);
  EXPECT_EQ(rec_->ints[MsgID::AdsPos].back(), 4) << "the next window down reports once the top one closed";

  // A tick of 0 (a short frame) reports nothing.
  for (int i = 0; i < 20; ++i) root_->OnUpdate(0);
  EXPECT_EQ(rec_->ints[MsgID::AdsPos].size(), 2u);
}

TEST_F(WindowTest, DefaultBannerIsBottomInPortraitAndNoneInLandscape) {
  // Leaves the banner method alone, so the base class's default is what gets tested. The window
  // need not be open for that.
  struct Plain : UIBase {
    const gui::DeclaredLookups& Lookups() const override { return kTestWndLookups; }
    std::string _WndName() const override { return "Plain"; }
  } w;
  EXPECT_EQ(w._CanShowAdsBanner(), 4);
  AppParam::_CurrentOrient = 3;
  EXPECT_EQ(w._CanShowAdsBanner(), 0);
}

TEST_F(WindowTest, OpeningTransitionIsDrawnFromThePresentOnesAndCloseUsesTheSameSlot) {
  std::set<int> slots;
  // One opening shows one slot only; with the fixed seed, 40 of them are enough to see both.
  for (int i = 0; i < 40; ++i) {
    TestWnd w;
    w.Open();
    ASSERT_TRUE(w._Transition);
    // The number drawn at opening indexes both arrays: slot 0 pairs "up_in" with "down_out", slot
    // 1 pairs "left_in" with "right_out".
    const int slot = w._Transition->_RandomNum;
    slots.insert(slot);
    EXPECT_TRUE(w._Transition->_OpenTrans[slot]->IsPlaying());
    Run(0.5);
    w.Close();
    EXPECT_TRUE(w._Transition->_CloseTrans[slot]->IsPlaying());
    EXPECT_TRUE(w._Exist()) << "still listed while the close transition plays";
    Run(0.5);
    EXPECT_FALSE(w._Exist());
  }
  EXPECT_EQ(slots, (std::set<int>{0, 1})) << "both transitions are chosen";

  // Only "left_in": one present entry, slot 0 drawn, slot 0 empty: none plays,
  // and closing is immediate because slot 0 has no close transition either.
  TestWnd only("OnlyLeft");
  only.Open();
  EXPECT_EQ(only._Transition->_RandomNum, 0);
  EXPECT_FALSE(only._Transition->_OpenTrans[1]->IsPlaying());
  // No frames are run before the next check, because with no transition to wait for, Close has to
  // finish within the call.
  only.Close();
  EXPECT_FALSE(only._Exist());
}

TEST_F(WindowTest, ReopeningWhileClosingKeepsTheWindow) {
  TestWnd w;
  w.Open();
  Run(0.5);
  w.Close();
  ASSERT_TRUE(w.IsClosing());
  w.Open();
  EXPECT_FALSE(w.IsClosing());
  EXPECT_FALSE(w._Occlude);
  // Long enough for the abandoned 0.3 s close transition to have ended, so a leftover completion
  // callback would show up as a missing window or a counted close.
  Run(1.0);
  EXPECT_TRUE(w._Exist());
  EXPECT_EQ(w.closes, 0);
}

TEST_F(WindowTest, HideKeepsTheWindowListedAndTicked) {
  TestWnd w;
  w.Open();
  w.Hide();
  EXPECT_FALSE(w.Wnd()->Visible());
  EXPECT_TRUE(root_->Contains(&w));
  root_->OnUpdate(32);
  EXPECT_EQ(w.ticks, 32);
  w.Open();
  EXPECT_TRUE(w.Wnd()->Visible());
}

TEST_F(WindowTest, CoinRefreshReachesOpenWindowsOnly) {
  TestWnd open, hidden, closed;
  open.Open();
  hidden.Open();
  hidden.Hide();
  closed.Open();
  closed.Close();
  Run(1.0);
  ASSERT_FALSE(closed._Exist());
  // The recorder would still answer 120, so a title of 345 proves that the value came from the
  // message.
  Msg::Send(MsgID::RefashCoin, 345);
  EXPECT_EQ(open._CoinBtn->AsButton()->Title(), "345");
  EXPECT_EQ(hidden._CoinBtn->AsButton()->Title(), "345");
  Run(0.05);
  // The pulse is above 1.2 after 0.05 s and must be back at exactly 1 by 0.35 s, or repeated
  // refreshes would leave the icon enlarged.
  EXPECT_GT(open._CoinIcon->ScaleX(), 1.2f) << "the icon pulses";
  Run(0.3);
  EXPECT_FLOAT_EQ(open._CoinIcon->ScaleX(), 1.0f);

  // A window opened later reads the count itself.
  rec_->coins = 999;
  // This window was closed when 345 was sent, so it can show 999 only by asking for the count as
  // it opens.
  closed.Open();
  EXPECT_EQ(closed._CoinBtn->AsButton()->Title(), "999");
}

TEST_F(WindowTest, CoinButtonAndItsAddOpenTheShopOnce) {
  TestWnd w;
  w.Open();
  Run(0.5);
  Click(w._CoinBtn);
  EXPECT_EQ(rec_->count[MsgID::OpenShop], 1);
  // The click bubbles from "add" up through the coin button, so both could react to it; the total
  // may rise by one only.
  Click(w._CoinBtn->AsComponent()->GetChild("add"));
  EXPECT_EQ(rec_->count[MsgID::OpenShop], 2) << "\"add\" inside the button opens one shop, not two";
}

TEST_F(WindowTest, ChangeLgeReTextsEveryOpenWindow) {
  TestWnd a, b;
  a.Open();
  b.Open();
  // Opening has already set each window's texts once, so the check is on the increase, one per
  // window.
  const int before = a.lgeCalls + b.lgeCalls;
  Msg::Send(MsgID::ChangeLge);
  EXPECT_EQ(a.lgeCalls + b.lgeCalls, before + 2);
}

TEST_F(WindowTest, DestroyedWindowLeavesTheList) {
  {
    // The window is destroyed while open, without Close, so the destructor alone must remove it
    // from the list.
    TestWnd w;
    w.Open();
    EXPECT_EQ(root_->_Data.size(), 1u);
  }
  EXPECT_TRUE(root_->_Data.empty());
  // 200 ms is past the banner period, so the tick runs the report as well as the window loop on an
  // empty list.
  root_->OnUpdate(200);  // must not touch the dead window
}

TEST_F(WindowTest, ToastShowsTranslatedFormattedTextNearTheBottom) {
  TextMgr toasts;
  toasts.InitMgr();
  ASSERT_TRUE(toasts._Tex);
  ASSERT_TRUE(toasts._Transition);
  Msg::Send(MsgID::TEXT, "提示 {0}", "2/5");
  auto* title = toasts._Tex->AsComponent()->GetChild("title")->AsTextField();
  // The argument fills the {0} placeholder after translation. The next check looks for "2/5"
  // itself, so it does not depend on the formatting helper.
  EXPECT_EQ(title->Text(), MTextFormatted("提示 {0}", {"2/5"}));
  EXPECT_NE(title->Text().find("2/5"), std::string::npos);
  EXPECT_TRUE(toasts._Transition->IsPlaying());
  EXPECT_TRUE(toasts._Tex->Visible());
  Run(0.35);  // "tran" rises into place
  gui::Root& root = gui::Root::Get();
  // A one-line toast is centred on its place (longer ones grow upward).
  const gui::Rect placed = toasts._Tex->RootRect();
  EXPECT_NEAR(placed.x + placed.width / 2, root.Width() * 0.5f, 0.5f);
  EXPECT_NEAR(placed.y + placed.height / 2, root.Height() - TextMgr::kBottomOffset, 0.5f);

  Run(0.65);
  // The first toast is 1.0 s old here. Without a restart the transition would be 2.0 s in at the
  // last check, instead of 1.0 s.
  Msg::Send(MsgID::TEXT, "设置");  // replaces the running one from its start
  EXPECT_EQ(title->Text(), MutilLge::Translate("设置"));
  Run(1.0);
  EXPECT_TRUE(toasts._Transition->IsPlaying()) << "restarted, so still running 1 s later";
}

TEST_F(WindowTest, SplashHandsOverExactlyOnceAfterShowAndTables) {
  // Starts with the package unloaded, so opening the splash has to load it and the check at the
  // end shows that it was released again.
  gui::Package::Remove("SplashWnd");
  SplashLogic logic;
  logic.InitMgr();
  int shown = 0;
  // A static callback that refers to a local variable; it is cleared at the end of the test so
  // that it cannot outlive `shown`.
  SplashWnd::OnSplashShown = [&] { ++shown; };
  rec_->tablesReady = false;
  IMsgRst* r = Msg::Send(MsgID::OpenSplash);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->_I(), 0);
  ASSERT_TRUE(logic._Wnd && logic._Wnd->_Exist());
  EXPECT_EQ(shown, 1);
  gui::Transition* show = logic._Wnd->Wnd()->GetTransition("show");
  ASSERT_TRUE(show);
  EXPECT_TRUE(show->IsPlaying());

  root_->OnUpdate(16);
  EXPECT_EQ(rec_->count[MsgID::InitMgrCtrl], 0) << "not before \"show\" has played";
  // The hand-over needs two conditions, "show" played and the tables ready. This meets the first
  // alone, and the next tick must still send nothing.
  Run(show->Duration() + 0.1);
  EXPECT_TRUE(logic._Wnd->_CanClose);
  root_->OnUpdate(16);
  EXPECT_EQ(rec_->count[MsgID::InitMgrCtrl], 0) << "waits for the tables";

  rec_->tablesReady = true;
  root_->OnUpdate(16);
  // Further ticks, during and after the closing, check that the hand-over is not repeated while
  // its conditions stay true.
  root_->OnUpdate(16);
  Run(1.0);
  root_->OnUpdate(16);
  EXPECT_EQ(rec_->count[MsgID::InitMgrCtrl], 1);
  EXPECT_EQ(rec_->count[MsgID::OpenLoading], 1);
  EXPECT_EQ(rec_->order, (std::vector<std::string>{"InitMgrCtrl", "OpenLoading"}));
  EXPECT_FALSE(logic._Wnd->_Exist());
  EXPECT_FALSE(gui::Package::ByName("SplashWnd")) << "its package is unloaded";
  SplashWnd::OnSplashShown = nullptr;
}

// Returns the whole text unchanged, or an empty string when the file cannot be opened.
std::string ReadDoc(const char* name) {
  std::ifstream in(std::string(SPIDER_TEST_SOURCE_DIR) + "/" + name);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fenced block of `lang` after `heading`.
std::string Block(const std::string& doc, const std::string& heading, const std::string& lang) {
  // Takes the first fence of that language after the heading, even if another heading comes
  // between. The result leaves out both fences but keeps the final newline, so a block whose only
  // line is {} gives "{}\n". A missing heading, opening or closing fence gives an empty string.
  const size_t section = doc.find(heading);
  if (section == std::string::npos) return {};
  const std::string fence = "```" + lang + "\n";
  const size_t begin = doc.find(fence, section);
  if (begin == std::string::npos) return {};
  const size_t end = doc.find("```", begin + fence.size());
  return end == std::string::npos ? std::string() : doc.substr(begin + fence.size(), end - begin - fence.size());
}

TEST_F(WindowTest, TheWorkedExampleOfTheWindowsDocOpensItsWindowAndClosesItOnATurn) {
  // The comparison is exact, including blanks and the final newline, so the document and the
  // header have to be edited together.
  EXPECT_EQ(Block(ReadDoc("docs/windows.md"), "## Worked example", "cpp"), ReadDoc("tests/windows/DemoWindow.h"))
      << "docs/windows.md shows another example than the one compiled";
  const std::string layout = Block(ReadDoc("docs/ui-packages.md"), "## Worked example", "json");
  ASSERT_FALSE(layout.empty());
  // The layout comes from the other document's example, so the window code and the package text
  // are tested against each other.
  ASSERT_TRUE(gui::Package::AddFromText("Demo", layout));

  demo::DemoMgr mgr;
  mgr.InitMgr();
  Msg::Send(MsgID::OpenShareFriend);
  ASSERT_TRUE(mgr._Wnd && mgr._Wnd->_Exist());
  EXPECT_EQ(root_->GetLast(), mgr._Wnd.get());
  ASSERT_TRUE(mgr._Wnd->_TitleLab);
  EXPECT_EQ(mgr._Wnd->_TitleLab->Text(), MutilLge::Translate("设置"));
  Run(0.5);
  // The OK button is the panel's close button.
  Tap(mgr._Wnd->_CloseBtn);
  // Covers the 0.2 s wait before a tapped close as well as the closing transition.
  Run(0.6);
  EXPECT_FALSE(mgr._Wnd->_Exist());
  // Opened again, then the screen turns: its manager closes it.
  Msg::Send(MsgID::OpenShareFriend);
  ASSERT_TRUE(mgr._Wnd->_Exist());
  // The test sends only the message and never calls Close, so the manager's own handler has to
  // close the window.
  Msg::Send(MsgID::SCREEN_SWITCH);
  Run(0.6);
  EXPECT_FALSE(mgr._Wnd->_Exist());
}

}  // namespace
