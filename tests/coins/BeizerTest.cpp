// Coin flights: the curve of one icon, its speed and size, a stream of nine,
// and what a landing touches.
#include <cmath>

#include "coins_fixture.h"
#include "core/Msg.h"
#include "core/PoolsMgr.h"
#include "effects/Beizer.h"
#include "gui/Component.h"
#include "gui/Tween.h"

namespace {

Beizer* Icon(Vec2 from, Vec2 to, float scale, MsgCallback cb = {}) {
  return Beizer::Get(from, to, std::move(cb), 0, 150.0f, nullptr, scale, "_Coin");
}

TEST_F(CoinsTest, TheCurveBowsSidewaysAndAlittleBack) {
  Beizer* b = Icon({100, 100}, {100, 500}, 1);
  ASSERT_EQ(b->_Points.size(), 10u);
  // Control point (250, 290): the middle, 150 to the right, 10 back.
  const Vec2 mid = b->_Points[4];  // t = 0.5
  EXPECT_NEAR(mid.x, 0.25f * 100 + 0.5f * 250 + 0.25f * 100, 1e-3);
  EXPECT_NEAR(mid.y, 0.25f * 100 + 0.5f * 290 + 0.25f * 500, 1e-3);
  EXPECT_EQ(b->_Points.back(), (Vec2{100, 500}));
  PoolsMgr::Reset(b);
}

TEST_F(CoinsTest, AnIconWaitsThenFliesAtMost09UnitsPerMillisecond) {
  Beizer* b = Beizer::Get({0, 0}, {0, 900}, nullptr, 50, 0.0f, nullptr, 1, "_Coin");
  EXPECT_FALSE(b->OnUpdate(40));
  EXPECT_FALSE(b->_Shown);
  EXPECT_FALSE(b->OnUpdate(16));  // the wait drops below 0: shown on the first point
  EXPECT_TRUE(b->_Shown);
  const Vec2 first = b->_Points.front();
  EXPECT_EQ(b->_Pos, first);
  b->OnUpdate(10);  // it stands on the first point: that point is reached
  EXPECT_EQ(b->index, 1);
  b->OnUpdate(10);
  EXPECT_NEAR(b->_Pos.y - first.y, 9.0f, 1e-3);
  int frames = 0;
  while (!b->OnUpdate(16) && frames < 1000) ++frames;
  // 810 units left at 14.4 per frame, plus a frame per point reached.
  EXPECT_GT(frames, 50);
  EXPECT_LT(frames, 80);
  EXPECT_TRUE(b->Ended());
  PoolsMgr::Reset(b);
}

TEST_F(CoinsTest, ALargeIconShrinksToItsOwnSizeOverItsLastStretch) {
  struct Row {
    float scale;
    float at;  // distance from the end
    float expect;
  };
  // Scale 1.6: 1.6 until 160 from the end, linear to 1 at 100, then 1.
  const Row rows[] = {{1.6f, 300, 1.6f}, {1.6f, 161, 1.6f}, {1.6f, 130, 1.3f}, {1.6f, 100, 1.0f},
                      {1.6f, 40, 1.0f},  {1.0f, 300, 1.0f}, {1.0f, 50, 1.0f}};
  for (const Row& r : rows) {
    Beizer* b = Beizer::Get({0, 0}, {1000, 0}, nullptr, 0, 0.0f, nullptr, r.scale, "_Coin");
    b->OnUpdate(1);  // shown
    // Straight line: steps until the icon stands `at` from the end.
    float last = r.scale;
    while (b->_Pos.x < 1000 - r.at - 0.01f) {
      const float left = (1000 - r.at) - b->_Pos.x;
      b->OnUpdate(std::max(1, static_cast<int>(std::min(left, 9.0f) / Beizer::_Sp)));
      last = b->_CurScale;
      if (b->Ended()) break;
    }
    EXPECT_NEAR(last, r.expect, 0.02f) << "scale " << r.scale << " at " << r.at;
    PoolsMgr::Reset(b);
  }
}

TEST_F(CoinsTest, AnIconWhoseStartIsItsEndLandsTenFramesAfterItShows) {
  int calls = 0;
  Beizer* b = Icon({300, 300}, {300, 300}, 1, [&] { ++calls; });
  EXPECT_FALSE(b->OnUpdate(16));  // shows
  int frames = 0;
  while (!b->OnUpdate(16)) ++frames;
  EXPECT_EQ(frames + 1, 10);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(b->OnUpdate(16)) << "an ended flight stays ended";
  EXPECT_EQ(calls, 1);
  PoolsMgr::Reset(b);
}

TEST_F(CoinsTest, AStreamIsNineIconsNineCoinSoundsAndOneCallbackAfterTheLast) {
  Flights();
  int calls = 0;
  int iconsLeftAtCallback = -1;
  ASSERT_TRUE(Msg::PlayLoopBeizer(
      {100, 900}, {600, 80},
      [&] {
        ++calls;
        iconsLeftAtCallback = static_cast<int>(Flights()._Data.size());
      },
      nullptr, 1.6f, "_Coin"));
  EXPECT_EQ(Flights()._Data.size(), 9u);
  EXPECT_EQ(Flights().StreamsInFlight(), 1);
  int frames = 0;
  while (!Flights()._Data.empty() && frames < 2000) {
    Flights().Step(16);
    ++frames;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(iconsLeftAtCallback, 1) << "the callback runs as the ninth lands";
  EXPECT_EQ(recorder->sounds, std::vector<std::string>(9, "金币"));
  EXPECT_EQ(Flights().StreamsInFlight(), 0);
  // No target image: no pulse, and the flight still ended.
  EXPECT_TRUE(recorder->vibrations.empty());
}

TEST_F(CoinsTest, ALandingPulsesALiveImageAndLeavesADisposedOneAlone) {
  Flights();
  auto live = std::make_shared<gui::Component>();
  auto gone = std::make_shared<gui::Component>();
  Flights().Play({0, 0}, {0, 0}, nullptr, live, 1, "_Coin");
  Flights().Play({0, 0}, {0, 0}, nullptr, gone, 1, "_Coin");
  gone->Dispose();
  for (int i = 0; i < 200 && !Flights()._Data.empty(); ++i) Flights().Step(16);
  ASSERT_TRUE(Flights()._Data.empty());
  EXPECT_TRUE(gui::Tween::IsTweening(live.get()));
  EXPECT_FALSE(gui::Tween::IsTweening(gone.get()));
  gui::Tween::Advance(0.25);
  EXPECT_FLOAT_EQ(live->ScaleX(), 1.0f);
  EXPECT_FLOAT_EQ(gone->ScaleX(), 1.0f);
  // One vibration per pulse of the live image's nine landings.
  gui::Tween::Advance(1.0);
  ASSERT_FALSE(recorder->vibrations.empty());
  EXPECT_EQ(recorder->vibrations.front(), (std::pair<int, int>{15, 170}));
}

TEST_F(CoinsTest, ATurnOfThePhoneLandsEveryStreamAtOnce) {
  Flights();
  Shop();
  int calls = 0;
  const int ticket = Shop().InComeHeld(30);
  Flights().Play(
      {0, 0}, {500, 500},
      [&] {
        ++calls;
        Shop().Release(ticket);
      },
      nullptr, 1.6f, "_Coin");
  Flights().Step(16);
  Msg::Send(MsgID::SCREEN_SWITCH);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Flights()._Data.empty());
  EXPECT_EQ(Shop().Shown(), 130);
  EXPECT_EQ(Shop().GetCoin(), 130);
}

}  // namespace
