// The launch prompts, the rules window with its guide, and the rating and
// share windows, on the real packages.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "../common/TestDir.h"
#include "../platform/services_fixture.h"
#include "core/AppParam.h"
#include "core/MessageCenter.h"
#include "core/Msg.h"
#include "core/MsgPayloads.h"
#include "core/MsgResults.h"
#include "core/UIRoot.h"
#include "data/MText.h"
#include "data/PlayerPrefsMgr.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "gui/TextField.h"
#include "gui/Tween.h"
#include "meta/AutoMgr.h"
#include "meta/GoodMgr.h"
#include "meta/GoodWnd.h"
#include "meta/ShareFriendWnd.h"
#include "meta/ShareMgr.h"
#include "spider/rules/CardTypes.h"
#include "spider_windows/GuidePager.h"
#include "spider_windows/RuleMgr.h"
#include "spider_windows/RuleWnd.h"

namespace {

using servicestest::RecordingBridge;

// Records what the prompts send to the rest of the game.
class Recorder final : public MessagerBase {
 public:
  // One handler serves the three messages and sorts them by payload type: a number goes to ints
  // under its message id, a task to tasks. A message with neither payload leaves no entry. The
  // answer One tells the sender that it was handled.
  Recorder() {
    for (MsgID id : {MsgID::CARD01_START, MsgID::OpenSettingWnd, MsgID::CompleteTask})
      Bind(id, MsgHandler([this, id](IMsg* m) -> IMsgRst* {
             if (auto* i = dynamic_cast<MsgInt*>(m)) ints[id].push_back(i->_Value);
             if (auto* t = dynamic_cast<MsgTaskType*>(m)) tasks.push_back({t->_Value, t->_Value2, t->_IsAdd});
             return MsgRstInt::One();
           }));
  }
  // Values are kept in order of arrival. Reading an id that has not occurred creates an empty
  // list, which is why tests can ask for its size directly.
  std::map<MsgID, std::vector<int>> ints;
  struct Task {
    TaskType type;
    int amount;
    bool add;
  };
  std::vector<Task> tasks;
};

class PromptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    dir = gametest::FreshTestDir("prompts");
    ASSERT_TRUE(engine::PrefsStore::Get().Open(dir / "prefs.db"));
    PlayerPrefsMgr::ClearCache();
    engine::Screen::Reset(720, 1280);
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(720, 1280);
    AppParam::_CurrentOrient = 1;
    // Half of the 720 by 1280 screen set above, so the two must be changed together.
    AppParam::offxy = {360, 640};
    ASSERT_TRUE(gui::Package::Add("UI/UtilsPkg"));
    ASSERT_TRUE(gui::Package::Add("UI/Card"));
    SDKUtils::_inst = &bridge;
    // The bus comes first because the recorder binds its messages as soon as it is constructed,
    // and the managers communicate through it. The recorder stands in for the board, the settings
    // and the tasks, which this fixture does not create.
    bus = std::make_unique<MessageCenter>();
    root = std::make_unique<UIRoot>();
    root->InitMgr();
    rec = std::make_unique<Recorder>();
    rules = std::make_unique<RuleMgr>();
    rules->InitMgr();
    good = std::make_unique<GoodMgr>();
    good->InitMgr();
    share = std::make_unique<ShareMgr>();
    share->InitMgr();
    autoMgr = std::make_unique<AutoMgr>();
    autoMgr->InitMgr();
  }
  void TearDown() override {
    // Running animations are stopped first, since they may still refer to windows. The managers
    // then go in reverse order of creation, with the bus last, and the packages and the GUI root
    // follow once no manager is left.
    gui::Tween::KillAll();
    autoMgr.reset();
    share.reset();
    good.reset();
    rules.reset();
    rec.reset();
    root.reset();
    bus.reset();
    SDKUtils::_inst = nullptr;
    gui::Package::RemoveAll();
    gui::Root::Shutdown();
    LgeMgr::Reset();
    MutilLge::Reset();
    PlayerPrefsMgr::ClearCache();
    engine::PrefsStore::Get().Close();
    std::filesystem::remove_all(dir);
  }
  // Advances animations and GUI by hand in steps of a sixtieth of a second, so 0.4 s is about 24
  // frames and no real time passes. Without it, opening and closing windows would not progress.
  static void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      gui::Tween::Advance(1.0 / 60);
      gui::Root::Get().Advance(1.0 / 60);
    }
  }
  static void Touch(engine::TouchPhase phase, float x, float y) {
    gui::Root::Get().HandleTouch(0, static_cast<int>(phase), x, y);
  }
  // Touches the centre of the object through the root, so the tap takes the same path as a finger
  // and can be caught by something lying on top. The position is read anew each time. A null
  // object fails the test but leaves just this helper; the test itself goes on.
  static void Tap(gui::Object* o) {
    ASSERT_NE(o, nullptr);
    const gui::Rect r = o->RootRect();
    Touch(engine::TouchPhase::Began, r.x + r.width / 2, r.y + r.height / 2);
    Touch(engine::TouchPhase::Ended, r.x + r.width / 2, r.y + r.height / 2);
  }
  // A horizontal swipe of dx units across the middle of the guide list.
  void Swipe(float dx) {
    gui::Object* list = Rule()->Wnd()->GetChild("list");
    const gui::Rect r = list->RootRect();
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    // The finger moves in two steps and is lifted where the second one ended. For -30 that means
    // -15, then -30, so the distance between touching and lifting is exactly dx.
    Touch(engine::TouchPhase::Began, x, y);
    Touch(engine::TouchPhase::Moved, x + dx / 2, y);
    Touch(engine::TouchPhase::Moved, x + dx, y);
    Touch(engine::TouchPhase::Ended, x + dx, y);
  }
  std::vector<std::string> Open() const {
    std::vector<std::string> out;
    // A window may stay registered after closing, so an entry counts as open while it has a
    // component that is not disposed.
    for (IUI* w : root->_Data)
      if (w->Wnd() && !w->Wnd()->IsDisposed()) out.push_back(w->Wnd()->Name());
    return out;
  }
  RuleWnd* Rule() const { return rules->Wnd(); }
  void CloseAll() {
    // Iterates over a copy, because closing a window may change the list it is registered in. The
    // run afterwards gives the closing animations time to finish.
    for (IUI* w : std::vector<IUI*>(root->_Data)) w->Close();
    Run(0.5);
  }

  std::filesystem::path dir;
  RecordingBridge bridge;
  std::unique_ptr<MessageCenter> bus;
  std::unique_ptr<UIRoot> root;
  std::unique_ptr<Recorder> rec;
  std::unique_ptr<RuleMgr> rules;
  std::unique_ptr<GoodMgr> good;
  std::unique_ptr<ShareMgr> share;
  std::unique_ptr<AutoMgr> autoMgr;
};

TEST(LaunchDecision, FirstTenLaunches) {
  using P = AutoMgr::Prompt;
  struct Case {
    int launch;  // 1-based; the stored count before it is launch - 1
    P unrated, rated;
  };
  const Case cases[] = {
      {1, P::Guide, P::Guide}, {2, P::None, P::None},     {3, P::None, P::None},   {4, P::None, P::None},
      {5, P::None, P::None},   {6, P::None, P::None},     {7, P::Share, P::Share}, {8, P::Rating, P::Share},
      {9, P::Share, P::Share}, {10, P::Rating, P::Share},
  };
  for (const Case& c : cases) {
    // Decide works on the number of launches completed before this one. Launch 8 is therefore
    // asked with 7: an unrated player gets the rating request, a rated one the share window.
    EXPECT_EQ(AutoMgr::Decide(c.launch - 1, false), c.unrated) << "launch " << c.launch;
    EXPECT_EQ(AutoMgr::Decide(c.launch - 1, true), c.rated) << "launch " << c.launch;
  }
}

TEST_F(PromptsTest, TenLaunchesOpenTheirPromptAndCountInAutoFirst) {
  // The same sequence as the unrated column of the decision table, this time through the message,
  // the stored counter and the real windows.
  const std::vector<std::vector<std::string>> expected = {
      {"RuleWnd"}, {}, {}, {}, {}, {}, {"ShareFriendWnd"}, {"GoodWnd"}, {"ShareFriendWnd"}, {"GoodWnd"}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("launch " + std::to_string(i + 1));
    EXPECT_EQ(Msg::ResultInt(Msg::Send(MsgID::AutoOpenWnd)), 1);
    Run(0.4);
    EXPECT_EQ(Open(), expected[i]);
    // The counter also rises on launches that show nothing. If it moved with the prompts alone, it
    // would stand still after the first one and launch 7 would never come.
    EXPECT_EQ(PlayerPrefsMgr::GetInt("AutoFirst"), static_cast<int>(i + 1));
    CloseAll();
  }
}

TEST_F(PromptsTest, OnceRatedEveryLaterPromptIsTheShare) {
  // Seven finished launches, so the next message is treated as the eighth, the first one that asks
  // for a rating.
  PlayerPrefsMgr::SetInt("AutoFirst", 7);
  Msg::Send(MsgID::AutoOpenWnd);  // launch 8: the rating request
  Run(0.4);
  ASSERT_EQ(Open(), std::vector<std::string>{"GoodWnd"});
  Tap(good->Wnd()->_BtmPanel->GetChild("_GoodBtn"));
  Run(0.5);
  EXPECT_EQ(bridge.storeJumps, 1);
  EXPECT_TRUE(good->_Rated);
  // Reads the store directly instead of going through PlayerPrefsMgr, whose cache could show a
  // value that has not been written yet.
  EXPECT_EQ(engine::PrefsStore::Get().GetInt("_OpenedStore").value_or(0), 1) << "stored at once";
  EXPECT_TRUE(Open().empty());
  // The range includes launch 10, which would ask for a rating again if the player had not rated.
  for (int launch = 9; launch <= 12; ++launch) {
    Msg::Send(MsgID::AutoOpenWnd);
    Run(0.4);
    EXPECT_EQ(Open(), std::vector<std::string>{"ShareFriendWnd"}) << "launch " << launch;
    CloseAll();
  }
  // A new run reads the rated flag back.
  GoodMgr again;
  again.InitMgr();
  EXPECT_TRUE(again._Rated);
}

TEST_F(PromptsTest, ShareHandsTheTranslatedTextToTheBridgeAndCountsOncePerShare) {
  // The keys of the translation table are the Chinese texts. In another language the result
  // differs from its key, so the test can tell a translated text from one passed on raw.
  ASSERT_TRUE(LgeMgr::SetLanguage("English"));
  Msg::Send(MsgID::OpenShareFriend);
  Run(0.4);
  auto* panel = share->Wnd()->_BtmPanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetChild("_DescLab1")->AsTextField()->Text(), MutilLge::Translate("一起玩游戏，放松您的大脑！"));
  Tap(panel->GetChild("_ShareBtn"));
  Run(0.5);
  // The task window's share goes the same way.
  Msg::Send(MsgID::OnShare);
  // One entry comes from the button and one from the message. The two shares must also give
  // exactly two tasks of amount 1, so neither way may report twice.
  ASSERT_EQ(bridge.clipboard.size(), 2u);
  EXPECT_EQ(bridge.clipboard[0].first, MutilLge::Translate("分享"));
  EXPECT_EQ(bridge.clipboard[0].second, MutilLge::Translate("据说IQ 130的才能可以达到这个水平！"));
  EXPECT_NE(bridge.clipboard[0].second, "据说IQ 130的才能可以达到这个水平！") << "translated";
  ASSERT_EQ(rec->tasks.size(), 2u);
  for (const auto& t : rec->tasks) {
    EXPECT_EQ(t.type, TaskType::Daily_Share);
    EXPECT_EQ(t.amount, 1);
    EXPECT_TRUE(t.add);
  }
  EXPECT_TRUE(Open().empty());
}

TEST(GuidePagerTest, SwipesNeedMoreThanTenUnitsAndArrowsStopAtTheEnds) {
  struct Case {
    int page;
    float dx;
    int after;
  };
  // The distance has to exceed 10: -10 stays on page 3, while -10.5 goes on to 4. A swipe to the
  // left moves forward and one to the right moves back. At pages 0 and 6 a swipe outwards changes
  // nothing, however long it is.
  const Case cases[] = {
      {3, -10.0f, 3}, {3, 10.0f, 3},  {3, -10.5f, 4}, {3, 10.5f, 2}, {3, 0.0f, 3},
      {0, 40.0f, 0},  {6, -40.0f, 6}, {0, -40.0f, 1}, {6, 40.0f, 5},
  };
  for (const Case& c : cases) {
    GuidePager p;
    p.page = c.page;
    p.TouchBegin(100);
    p.TouchEnd(100 + c.dx);
    EXPECT_EQ(p.page, c.after) << "page " << c.page << " dx " << c.dx;
  }
  GuidePager p;
  // Left and Right return whether the page changed. There are seven pages, so six steps lead from
  // 0 to 6 and the seventh reports false.
  EXPECT_FALSE(p.Left());
  for (int i = 1; i <= 6; ++i) EXPECT_TRUE(p.Right());
  EXPECT_FALSE(p.Right());
  EXPECT_EQ(p.page, 6);
  // The controller moved during this touch: the swipe turns nothing more.
  p.TouchBegin(100);
  p.ControllerChanged();
  EXPECT_FALSE(p.TouchEnd(0));
  EXPECT_EQ(p.page, 6);
  // The mark lasts one touch only.
  p.TouchBegin(100);
  // A new touch clears the mark. This one moves 100 units to the right and turns back from 6 to 5.
  EXPECT_TRUE(p.TouchEnd(200));
  EXPECT_EQ(p.page, 5);
}

TEST_F(PromptsTest, TheGuideTurnsBySwipeAndArrowsOnTheRealWindow) {
  // The value 1 opens the window as the guide; without a value it opens as the plain text page.
  // The status controller shows which of the two is active.
  Msg::Send(MsgID::OpenRuleWnd, 1);
  Run(0.4);
  RuleWnd* w = Rule();
  ASSERT_TRUE(w && w->_Exist());
  auto* wnd = w->Wnd();
  EXPECT_EQ(wnd->GetController("status")->SelectedIndex(), 1);
  auto* list = wnd->GetChild("list")->AsList();
  ASSERT_EQ(list->NumItems(), 7);
  // Each item: the page's text and its picture.
  auto* item = list->GetItem(4)->AsComponent();
  EXPECT_EQ(item->GetChild("title")->AsTextField()->Text(),
            MutilLge::Translate("游戏目标是按数字大小顺序组合桌面上的牌,相同花色并且从K到A逆序排列的牌就可以进行消除,"
                                "最终移除桌面上所有的牌取得胜利"));
  EXPECT_EQ(item->GetChild("icon")->AsLoader()->URL(), "ui://RuleWnd/guiz_5");
  auto* type = wnd->GetController("type");
  Tap(wnd->GetChild("left"));
  EXPECT_EQ(w->Page(), 0) << "left does nothing on the first page";
  Swipe(-10);
  Run(0.5);
  EXPECT_EQ(w->Page(), 0) << "exactly 10 units is no swipe";
  Swipe(-30);
  Run(0.5);
  // The page is held in three places: the window's own number, the type controller and the
  // scrolled list. A swipe has to move them together, or dots, arrows and picture would disagree.
  EXPECT_EQ(w->Page(), 1);
  EXPECT_EQ(type->SelectedIndex(), 1);
  EXPECT_EQ(list->CurrentPage(), 1);
  Swipe(30);
  Run(0.5);
  EXPECT_EQ(w->Page(), 0);
  // No frames run between the taps, so the page number must follow each one at once, without
  // waiting for the scrolling. Six of the eight taps lead from 0 to 6; the other two come to
  // nothing.
  for (int i = 0; i < 8; ++i) Tap(wnd->GetChild("right"));
  Run(0.5);
  EXPECT_EQ(w->Page(), 6) << "right stops on the last page";
  EXPECT_EQ(list->CurrentPage(), 6);
  Tap(wnd->GetChild("left"));
  Run(0.5);
  EXPECT_EQ(w->Page(), 5);
}

TEST_F(PromptsTest, OnlyTheGuideStartsAGameAndItsCloseOnlyTheFirstTime) {
  // Looks up the list on each call, so the count is current after every step of the test.
  const auto starts = [this] { return rec->ints[MsgID::CARD01_START].size(); };
  // The text page from the settings: closing it never deals, even though
  // the rules never started a game yet.
  Msg::Send(MsgID::OpenRuleWnd);
  Run(0.4);
  EXPECT_EQ(Rule()->Wnd()->GetController("status")->SelectedIndex(), 0);
  Tap(Rule()->_BtmPanel->GetChild("_CloseBtn"));
  Run(0.8);
  EXPECT_FALSE(Rule()->_Exist());
  EXPECT_EQ(starts(), 0u);
  EXPECT_EQ(PlayerPrefsMgr::GetInt("RUNE_START_GAME"), 0);

  // The guide: its first close starts a winnable game and closes the settings.
  Msg::Send(MsgID::OpenRuleWnd, 1);
  Run(0.4);
  Tap(Rule()->_BtmPanel->GetChild("_CloseBtn"));
  // The game starts through the closing of the window, so the frames have to run before the count
  // can be checked.
  Run(0.8);
  ASSERT_EQ(starts(), 1u);
  EXPECT_EQ(rec->ints[MsgID::CARD01_START][0], static_cast<int>(START_STATUS::LIVING));
  // The single value -1 also shows that the plain text page, closed earlier, sent nothing to the
  // settings.
  EXPECT_EQ(rec->ints[MsgID::OpenSettingWnd], std::vector<int>{-1});
  EXPECT_EQ(PlayerPrefsMgr::GetInt("RUNE_START_GAME"), 1);

  // Later closes of the guide start nothing; "现在开始" always does, once.
  Msg::Send(MsgID::OpenRuleWnd, 1);
  Run(0.4);
  Tap(Rule()->_BtmPanel->GetChild("_CloseBtn"));
  Run(0.8);
  EXPECT_EQ(starts(), 1u);
  Msg::Send(MsgID::OpenRuleWnd, 1);
  Run(0.4);
  gui::Object* play = Rule()->Wnd()->GetChild("play");
  EXPECT_EQ(play->AsComponent()->GetChild("title")->AsTextField()->Text(), MutilLge::Translate("现在开始"));
  // The second tap falls on a window that is already closing. The count must go from 1 to 2 and
  // not to 3, or a quick double tap would deal twice.
  Tap(play);
  Tap(play);
  Run(0.8);
  EXPECT_EQ(starts(), 2u);
  EXPECT_FALSE(Rule()->_Exist());
}

TEST_F(PromptsTest, TheTextPageFollowsTheLanguageAndFallsBackToEnglish) {
  struct Case {
    const char* code;
    int page;
  };
  const Case cases[] = {{"English", 0}, {"ChineseSimplified", 1}, {"Arabic", 3}, {"Korean", 8}, {"Vietnamese", 12}};
  for (const Case& c : cases) {
    // The language is set before the window opens, and CloseAll ends each round, so the next case
    // opens the window again under its own language.
    ASSERT_TRUE(LgeMgr::SetLanguage(c.code));
    Msg::Send(MsgID::OpenRuleWnd);
    Run(0.3);
    auto* scr = Rule()->Wnd()->GetChild("_TexPanel")->AsComponent()->GetChild("scr")->AsComponent();
    EXPECT_EQ(scr->GetController("lge")->SelectedIndex(), c.page) << c.code;
    // Exactly the page of that language shows.
    for (int i = 0; i < 13; ++i)
      EXPECT_EQ(scr->GetChild("t" + std::to_string(i))->Visible(), i == c.page) << c.code << " t" << i;
    EXPECT_EQ(Rule()->_TitleLab->Text(), MutilLge::Translate("游戏规则！"));
    CloseAll();
  }
  // A code without a text of its own gets page 0, the English one, as does an empty code.
  EXPECT_EQ(RuleWnd::TextPageOf("Klingon"), 0);
  EXPECT_EQ(RuleWnd::TextPageOf(""), 0);
}

TEST_F(PromptsTest, TurningThePhoneKeepsTheGuideOnItsPageWithoutStartingAGame) {
  Msg::Send(MsgID::OpenRuleWnd, 1);
  Run(0.4);
  Tap(Rule()->Wnd()->GetChild("right"));
  Tap(Rule()->Wnd()->GetChild("right"));
  Run(0.4);
  ASSERT_EQ(Rule()->Page(), 2);
  Msg::Send(MsgID::SCREEN_SWITCH);
  // The guide needs time to come back after the switch. The window is fetched through Rule() again
  // in each check, since a pointer from before the turn could refer to a replaced component.
  Run(0.8);
  ASSERT_TRUE(Rule()->_Exist());
  EXPECT_EQ(Rule()->Page(), 2);
  EXPECT_EQ(Rule()->Wnd()->GetController("type")->SelectedIndex(), 2);
  EXPECT_EQ(Rule()->Wnd()->GetController("status")->SelectedIndex(), 1);
  // Coming back must not count as closing the guide for the first time, which would start a game.
  EXPECT_TRUE(rec->ints[MsgID::CARD01_START].empty());
  // The rating and share windows just close.
  Msg::Send(MsgID::OpenShareFriend);
  Run(0.4);
  Msg::Send(MsgID::SCREEN_SWITCH);
  Run(0.8);
  // The share window has gone and was not reopened, while the guide below it has survived a second
  // turn.
  EXPECT_EQ(Open(), std::vector<std::string>{"RuleWnd"});
}

}  // namespace
