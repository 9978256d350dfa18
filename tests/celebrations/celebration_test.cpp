// The win celebrations: each runs to its close, a tap ends any of them
// through the interstitial exactly once, and their choreographies keep the
// speeds, bounces, legs and cards they are made of.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "celebration_fixture.h"
#include "engine/Automation.h"
#include "engine/Host.h"
#include "gui/Loader.h"
#include "spider/board/ThemeCtrl.h"
#include "spider/window/celebrations/Animation1.h"
#include "spider/window/celebrations/Animation2.h"
#include "spider/window/celebrations/Animation3.h"
#include "spider/window/celebrations/Animation4.h"

namespace {

struct Choreo {
  int kind;
  bool landscape;
  int minFrames, maxFrames;  // when it closes by itself, 16 ms frames
};

// Converge: the last card leaves at 0.54 s, the pulse 1 s later, the close
// 5 s after that: 6.54 s. Dance: the last tour starts at frame 220 and takes
// 8.5 s, the last card goes home 60 frames later, lands 0.5 s later and the
// window waits 1 s. Bounce and rise depend on the root; they are bounded.
const Choreo kRuns[] = {
    {1, false, 408, 411}, {2, false, 1940, 1975}, {3, false, 900, 912},
    {4, true, 350, 356},  {1, true, 408, 411},    {3, true, 900, 912},
};

}  // namespace

TEST_F(CelebrationTest, EachRunsToItsCloseAndReportsTheWinOnce) {
  for (const Choreo& r : kRuns) {
    SCOPED_TRACE("celebration " + std::to_string(r.kind) + (r.landscape ? " landscape" : " portrait"));
    AppParam::_CurrentOrient = r.landscape ? 3 : 1;
    gui::Root::Get().ApplyScreenSize(r.landscape ? 1280 : 720, r.landscape ? 720 : 1280);
    PositionMgr::ResetSize();
    board->sent.clear();
    CelebrationWnd* w = Ctrl().Open(r.kind);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->_Exist());
    EXPECT_EQ(w->Kind(), r.kind);
    EXPECT_EQ(Ctrl().Current(), w);
    const int frames = RunToClose(w, 4000);
    EXPECT_GE(frames, r.minFrames);
    EXPECT_LE(frames, r.maxFrames);
    EXPECT_FALSE(w->_ClickClose);
    EXPECT_EQ(Successes(2), 1);
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_TRUE(ads->requests.empty()) << "only a tap asks for an interstitial";
    EXPECT_EQ(Ctrl().Current(), nullptr);
    EXPECT_EQ(LayerCards(), 0) << "every loose card is back in its pool, off the layer";
    EXPECT_EQ(CardsOut(), 0);
    // Closed, it costs nothing: further ticks neither step nor report.
    const int stepped = w->Frames();
    for (int i = 0; i < 5; ++i) Frame(w);
    EXPECT_EQ(w->Frames(), stepped);
    EXPECT_EQ(Successes(2), 1);
  }
}

TEST_F(CelebrationTest, ATapEndsAnyOfThemThroughTheInterstitialExactlyOnce) {
  for (int kind = 1; kind <= 4; ++kind) {
    SCOPED_TRACE("celebration " + std::to_string(kind));
    board->sent.clear();
    ads->requests.clear();
    CelebrationWnd* w = Ctrl().Open(kind);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 40; ++i) Frame(w);
    // A tap on the window itself, through the player's input.
    const gui::Vec2 centre{gui::Root::Get().Width() / 2, gui::Root::Get().Height() / 2};
    Tap(centre);
    Tap(centre);
    EXPECT_TRUE(w->_ClickClose);
    EXPECT_FALSE(w->_Exist());
    EXPECT_EQ(Refreshes(), 1);
    EXPECT_EQ(LayerCards(), 0);
    EXPECT_EQ(CardsOut(), 0);
    ASSERT_EQ(ads->requests.size(), 1u) << "a second tap asks for nothing";
    EXPECT_EQ(Successes(2), 0) << "the win window waits for the interstitial";
    for (int i = 0; i < 10; ++i) Frame(w);
    EXPECT_EQ(Successes(2), 0);
    // The callback goes on whatever the ad did, and only once.
    ads->requests[0](false);
    EXPECT_EQ(Successes(2), 1);
    ads->requests[0](true);
    EXPECT_EQ(Successes(2), 1);
  }
}

TEST_F(CelebrationTest, WithNoAdControllerATapStillReachesTheWinWindowOnce) {
  ads = std::make_unique<AdsStandIn>(false);
  CelebrationWnd* w = Ctrl().Open(3);
  ASSERT_NE(w, nullptr);
  Frame(w);
  w->Tap();
  w->Tap();
  EXPECT_FALSE(w->_Exist());
  EXPECT_EQ(Successes(2), 1);
}

TEST_F(CelebrationTest, TurningThePhoneEndsItAsATapWouldAndTheNextWinStartsClean) {
  CelebrationWnd* w = Ctrl().Open(2);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 300; ++i) Frame(w);
  ASSERT_GT(LayerCards(), 0);
  Ctrl().CloseAsTap();
  EXPECT_FALSE(w->_Exist());
  EXPECT_TRUE(w->_ClickClose);
  ASSERT_EQ(ads->requests.size(), 1u);
  EXPECT_EQ(Successes(2), 0);
  ads->requests[0](true);
  EXPECT_EQ(Successes(2), 1);
  Ctrl().CloseAsTap();  // nothing open: nothing asked
  EXPECT_EQ(ads->requests.size(), 1u);

  // The same kind again reuses the warm cards and starts from its beginning.
  const int made = CardsMade();
  CelebrationWnd* again = Ctrl().Open(2);
  ASSERT_EQ(again, w);
  EXPECT_FALSE(again->_ClickClose);
  EXPECT_EQ(again->Frames(), 0);
  EXPECT_EQ(CardsMade(), made);
  EXPECT_EQ(LayerCards(), 8 * 13);
}

TEST_F(CelebrationTest, TheFlowOpensTheDrawnCelebrationOrGoesStraightToTheResults) {
  struct Case {
    bool show;
    int draw;
    bool landscape;
    int kind;  // 0: none, the results at once
  };
  const Case cases[] = {
      {true, 0, false, 1}, {true, 1, false, 2}, {true, 2, false, 3},  {true, 0, true, 1},
      {true, 1, true, 4},  {true, 2, true, 3},  {false, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("draw " + std::to_string(c.draw) + (c.show ? "" : " animations off"));
    AppParam::_CurrentOrient = c.landscape ? 3 : 1;
    SettingInfo::_ShowAnimation(c.show);
    Lay({{{Id(12, 0), true}}});
    ads->results = 0;
    Ctrl().ForceNext(c.draw);
    Ctrl().Run();
    CelebrationWnd* open = Ctrl().Current();
    EXPECT_EQ(open ? open->Kind() : 0, c.kind);
    EXPECT_EQ(ads->results, c.kind == 0 ? 1 : 0);
    EXPECT_TRUE(Col(0).empty()) << "the store is cleared either way";
    EXPECT_EQ(Ctrl().Forced(), -1) << "a forced draw serves once";
    Ctrl().Reset();
  }
}

TEST_F(CelebrationTest, ACelebrationThatCannotBeBuiltStillLeadsToTheWinWindow) {
  // A damaged package: the window cannot open, so it could never end.
  const std::filesystem::path broken =
      std::filesystem::temp_directory_path() / ("celebration_broken_" + std::to_string(::getpid()));
  std::filesystem::create_directories(broken / "UI" / "Card");
  std::ofstream(broken / "UI" / "Card" / "package.json") << "{ not json";
  gui::Package::RemoveAll();
  engine::Resources::Configure(broken, SPIDER_TEST_BINARY_DIR);
  Lay({{{Id(12, 0), true}}});
  Ctrl().ForceNext(2);
  Ctrl().Run();
  EXPECT_EQ(Ctrl().Current(), nullptr);
  EXPECT_EQ(Successes(2), 1);
  EXPECT_EQ(CardsOut(), 0);
  EXPECT_TRUE(Col(0).empty());
  engine::Resources::Configure({}, SPIDER_TEST_BINARY_DIR);
  std::filesystem::remove_all(broken);
}

TEST_F(CelebrationTest, BouncingCardsBounceEverLowerAndRunFasterOnAWiderRoot) {
  // Sideways: one step of a launched card, on a 720 and a 1080 wide root.
  auto sideStep = [](int width) {
    gui::Root::Get().ApplyScreenSize(width, 1280);
    auto* w = static_cast<Animation2*>(Ctrl().Open(2));
    AnimationCard2* card = w->_Piles[0].cards[0];
    while (!card->_Start) Frame(w);
    const float x0 = card->Pos().x;
    Frame(w);
    const float dx = card->Pos().x - x0;
    Ctrl().Reset();
    return dx;
  };
  const float narrow = sideStep(720), wide = sideStep(1080);
  EXPECT_GT(narrow, 0);
  EXPECT_NEAR(wide / narrow, 1.5f, 1e-3f);

  // Bounces: on the real window a card leaves the screen after three; a lone
  // card on a far wider floor shows the sequence on.
  gui::Root::Get().ApplyScreenSize(720, 1280);
  auto* w = static_cast<Animation2*>(Ctrl().Open(2));
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->_Floor, 1280 - 175);
  AnimationCard2* card = w->_Piles[0].cards[0];
  std::vector<float> bounces;
  auto watch = [&bounces, &w](AnimationCard2* c, int& bounced) {
    if (c->_Index == bounced) return;
    bounced = c->_Index;
    bounces.push_back(c->_Speed2);
    EXPECT_GE(c->Pos().y, w->_Floor) << "it bounces off the floor";
  };
  int bounced = 0;
  for (int f = 0; f < 2000 && (card->_Start || card->_Leg == 0); ++f) {
    Frame(w);
    watch(card, bounced);
  }
  EXPECT_FALSE(card->_Start);
  EXPECT_GE(card->Pos().x, 720 + PositionMgr::_Width) << "it stops only past the right edge";
  ASSERT_EQ(bounces.size(), 3u);

  AnimationCard2* lone = AnimationCard2::Get(CelebrationWnd::Layer(), 48, false);
  lone->SetValue({0, 0}, {30, -90}, 2.2f);
  lone->SetA({0, 200});
  lone->Start();
  bounces.clear();
  bounced = 0;
  for (int f = 0; f < 3000 && bounces.size() < 7; ++f) {
    lone->Step();
    lone->ReStart(1e6f, w->_Floor, celebration::BounceSpeed(lone->_Index));
    watch(lone, bounced);
  }
  PoolsMgr::Reset(lone);
  const std::vector<float> expected{-380, -330, -280, -270, -260, -250, -240};
  EXPECT_EQ(bounces, expected);
}

TEST_F(CelebrationTest, DancingCardsTourTheirPointsWithTheirLegTimes) {
  Lay({}, {}, {{48}, {49}, {50}, {51}, {100}, {101}, {102}, {103}});
  auto* w = static_cast<Animation3*>(Ctrl().Open(3));
  ASSERT_NE(w, nullptr);
  // Each group is a king-to-ace run of one suit, king first.
  for (const auto& group : w->_Groups)
    for (int k = 0; k < 13; ++k) EXPECT_EQ(group[static_cast<size_t>(k)]->Id(), 4 * (12 - k));
  // All piles are full: the cards start from the last collect place.
  const gui::Vec2 start = PositionMgr::GetPos(CARD_TYPE::COLLECT, 7, 0);
  EXPECT_FLOAT_EQ(w->_Groups[2][5]->Pos().x, start.x);
  // The ace of the first group tours first; time each leg and where it ends.
  AnimationCard2* ace = w->_Groups[0][12];
  const int tour[] = {0, 1, 2, 0, 1, 2, 3};
  const float legs[] = {2, 1, 1, 1.5f, 1, 1, 1};
  int leg = ace->_Leg, frames = 0, seen = 0;
  for (int f = 0; f < 1500 && seen < 7; ++f) {
    Frame(w);
    ++frames;
    if (ace->_Leg == leg) continue;
    if (leg >= 2) {
      EXPECT_NEAR(frames * 0.016f, legs[seen], 0.017f) << "leg " << seen;
      const gui::Vec2 p = w->_Points[static_cast<size_t>(tour[seen])];
      EXPECT_NEAR(ace->Pos().x, p.x, 0.01f) << "leg " << seen;
      EXPECT_NEAR(ace->Pos().y, p.y, 0.01f) << "leg " << seen;
      ++seen;
    } else if (ace->_Leg == 2) {
      EXPECT_EQ(w->_F, 101) << "the first tour starts at frame 100";
    }
    leg = ace->_Leg;
    frames = 0;
  }
  EXPECT_EQ(seen, 7);
  // While the gathered cards wait for their tours nothing moves, yet the
  // frames must keep coming: the window asks the loop not to sleep.
  Ctrl().Reset();
  w = static_cast<Animation3*>(Ctrl().Open(3));
  for (int f = 0; f < 60; ++f) Frame(w);
  ASSERT_FALSE(w->_Groups[0][0]->Gliding());
  engine::Host::Frame(0.016);
  ASSERT_GT(engine::Host::NextWake(), 0.0);
  Frame(w);
  EXPECT_EQ(engine::Host::NextWake(), 0.0);
  // Portrait way points: 70 from the sides, 300 from top and bottom.
  EXPECT_FLOAT_EQ(w->_Points[0].x, 70);
  EXPECT_FLOAT_EQ(w->_Points[1].y, 300);
  EXPECT_FLOAT_EQ(w->_Points[3].y, 1280 - 300);
}

TEST_F(CelebrationTest, RisingColumnsShowKingsToAcesOfOneSuitEach) {
  AppParam::_CurrentOrient = 3;
  gui::Root::Get().ApplyScreenSize(1280, 720);
  PositionMgr::ResetSize();
  auto* w = static_cast<Animation4*>(Ctrl().Open(4));
  ASSERT_NE(w, nullptr);
  const float W = gui::Root::Get().Width(), H = gui::Root::Get().Height();
  // Column 3 stands at 60 % of the width and holds suit 2, king at the bottom edge.
  const auto& column3 = w->_Groups[2];
  for (int k = 0; k < 13; ++k) {
    AnimationCard2* c = column3[static_cast<size_t>(k)];
    EXPECT_EQ(c->Id(), 2 + 4 * (12 - k)) << "card " << k;
    EXPECT_FLOAT_EQ(c->Pos().x, 0.6f * W);
    EXPECT_FLOAT_EQ(c->Pos().y, H + PositionMgr::_Height + k * PositionMgr::_Infer.y);
  }
  // The face is painted in the current face theme.
  const ThemeCtrl::Face king = ThemeCtrl::FaceOf(50, ThemeCtrl::GetTheme(ThemeCtrl::FRONT));
  auto* icon = column3[0]->_Card->GetChildByPath("card/icon");
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(icon->AsLoader(), nullptr);
  EXPECT_NE(icon->AsLoader()->URL().find(king.icon), std::string::npos);

  // Columns start one after another; a started one rises 8 a frame and sways
  // a card width to either side of its column.
  for (int f = 0; f < 60; ++f) Frame(w);
  EXPECT_TRUE(w->_Started[0] && w->_Started[1]);
  EXPECT_FALSE(w->_Started[2]);
  EXPECT_FLOAT_EQ(w->_Groups[0][0]->Pos().y, H + PositionMgr::_Height - 60 * 8);
  EXPECT_FLOAT_EQ(w->_Groups[2][0]->Pos().y, H + PositionMgr::_Height);
  float left = 1e9f, right = -1e9f;
  for (int f = 0; f < 100; ++f) {
    Frame(w);
    left = std::min(left, w->_Groups[0][0]->Pos().x);
    right = std::max(right, w->_Groups[0][0]->Pos().x);
  }
  EXPECT_NEAR(left, 0.2f * W - PositionMgr::_Width, 0.5f);
  EXPECT_NEAR(right, 0.2f * W + PositionMgr::_Width, 0.5f);
}

TEST_F(CelebrationTest, AutomationNamesTheOpenCelebrationChoosesTheNextAndTapsIt) {
  RegisterCelebrationAutomation();
  engine::json reply = engine::Automation::Execute("celebration next 2");
  EXPECT_TRUE(reply["ok"].get<bool>());
  EXPECT_EQ(reply["next"], 2);
  Ctrl().Run();
  reply = engine::Automation::Execute("celebration");
  EXPECT_EQ(reply["kind"], 3);
  EXPECT_EQ(reply["window"], "AnimationWnd3");
  EXPECT_EQ(reply["layerCards"], 52);
  reply = engine::Automation::Execute("celebration tap");
  EXPECT_TRUE(reply["ok"].get<bool>());
  EXPECT_EQ(reply["kind"], 0);
  EXPECT_EQ(ads->requests.size(), 1u);
  EXPECT_FALSE(engine::Automation::Execute("celebration tap")["ok"].get<bool>());
  EXPECT_FALSE(engine::Automation::Execute("celebration next 3")["ok"].get<bool>());
  // Opened for a picture, without a win; another kind replaces it silently.
  reply = engine::Automation::Execute("celebration open 4");
  EXPECT_EQ(reply["kind"], 4);
  EXPECT_EQ(engine::Automation::Execute("celebration open 1")["kind"], 1);
  EXPECT_EQ(LayerCards(), 0) << "the rising columns' cards went back";
  EXPECT_FALSE(engine::Automation::Execute("celebration open 5")["ok"].get<bool>());
  engine::Automation::Unregister("celebration");
}
