/*
 * Checks single widgets (buttons, progress bars, loaders, particle emitters) and one-shot sounds.
 * A widget is built from a package or in code and, where touches or drawing matter, put on the
 * root; the test then acts on it and reads its state or its pixels. Time stands still between
 * steps, so tweens and particles move only when a test calls Advance with a number of seconds.
 */
#include "GuiFixture.h"
#include "engine/Audio.h"

using namespace gui;
using guitest::GuiFixture;

TEST_F(GuiFixture, CheckButtonsToggleOnClickAndReportTheChange) {
  ASSERT_NE(Package::Add("Test"), nullptr);
  auto row = Package::Create("Test", "Row");
  Root::Get().AddChild(row);
  auto* b = row->AsButton();
  ASSERT_NE(b, nullptr);
  int changed = 0;
  b->OnChanged([&] { ++changed; });
  Tap(10, 10);
  EXPECT_TRUE(b->Selected());
  Tap(10, 10);
  EXPECT_FALSE(b->Selected());
  EXPECT_EQ(changed, 2);
  b->SetSelected(true);  // from code: no event
  EXPECT_EQ(changed, 2);
  b->SetEnabled(false);
  // The button is still selected from the call above, so a tap that got through would toggle it
  // off.
  Tap(10, 10);
  EXPECT_TRUE(b->Selected());
  EXPECT_TRUE(b->Grayed());
}

TEST_F(GuiFixture, ButtonsShowTheirPressOnTheButtonController) {
  ASSERT_NE(Package::Add("Test"), nullptr);
  auto btn = Package::Create("Test", "Btn");
  Root::Get().AddChild(btn);
  Controller* c = btn->AsComponent()->GetController("button");
  ASSERT_NE(c, nullptr);
  // The touch is split in two instead of a Tap so that the pressed state can be read in between.
  // The fill colour shows that the page change reached the child, not just the controller.
  Touch(engine::TouchPhase::Began, 50, 40);
  EXPECT_EQ(c->SelectedPage(), "down");
  EXPECT_EQ(btn->AsComponent()->Get<Graph>("bg")->FillColor(), (Color{0x20, 0x40, 0x80, 0xFF}));
  Touch(engine::TouchPhase::Ended, 50, 40);
  EXPECT_EQ(c->SelectedPage(), "up");
}

TEST_F(GuiFixture, ProgressBarsStretchTheirBarAndTweenTheValue) {
  ASSERT_NE(Package::AddFromText("Bars", R"({"components": {"Bar": {"extends": "progress", "size": [400, 40],
      "progress": {"max": 200, "value": 50, "titleType": "valueAndMax"},
      "children": [{"type": "graph", "name": "bar", "size": [400, 40]},
                   {"type": "text", "name": "title", "xy": [0, 0]}]}}})"),
            nullptr);
  auto bar = Package::Create("Bars", "Bar");
  auto* pb = bar->AsProgressBar();
  ASSERT_NE(pb, nullptr);
  Object* fill = pb->GetChild("bar");
  // The designed width of 400 stands for the maximum, so 50 of 200 fills a quarter of it: 100.
  EXPECT_FLOAT_EQ(fill->Width(), 100);
  EXPECT_EQ(pb->Get<TextField>("title")->Text(), "50/200");
  bool arrived = false;
  pb->TweenValue(150, 1).OnComplete([&] { arrived = true; });
  // Halfway through the second from 50 to 150 the value is about 100, which is half of 200 and so
  // half of the 400 units.
  Tween::Advance(0.5);
  EXPECT_NEAR(pb->Value(), 100, 1);
  EXPECT_NEAR(fill->Width(), 200, 2);
  // This makes 1.1 seconds in total, past the end, so the value rests at exactly 150 and the bar
  // at 150 / 200 * 400 = 300.
  Tween::Advance(0.6);
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(fill->Width(), 300);
  pb->SetValue(500);  // beyond the maximum: full, not more
  EXPECT_FLOAT_EQ(fill->Width(), 400);
}

TEST_F(GuiFixture, LoadersFitPicturesAndShowComponents) {
  ASSERT_NE(Package::Add("Test"), nullptr);
  auto l = std::make_shared<Loader>();
  l->SetSize(200, 100);
  l->SetURL("ui://Test/card");  // 40 x 60 picture
  Root::Get().AddChild(l);
  EXPECT_TRUE(l->HasContent());
  // Content gives only a component built for the address; for a picture it is null although
  // HasContent is true.
  EXPECT_EQ(l->Content(), nullptr);
  Root::Get().SetBackground(Color::Black());
  Render();
  // Fitted by height: 66.7 x 100, centred, so the box's left edge stays black.
  const Vec2 left = Root::Get().RootToScreen({20, 50});
  const Vec2 mid = Root::Get().RootToScreen({100, 50});
  // The picture spans x 66.7 to 133.3 of the 200-wide box, so 20 falls in the margin and 100
  // inside it. The mask leaves the alpha out of the comparison.
  EXPECT_EQ(Pixel(int(left.x), int(left.y)) & 0xFFFFFF, 0u);
  EXPECT_NE(Pixel(int(mid.x), int(mid.y)) & 0xFFFFFF, 0u);
  l->SetURL("ui://Test/Btn");
  EXPECT_TRUE(l->HasContent());
  ASSERT_NE(l->Content(), nullptr);
  EXPECT_NE(l->Content()->AsButton(), nullptr);
  l->SetURL("");
  EXPECT_FALSE(l->HasContent());
  // By package and item: the same address, switched to another item and
  // back, and emptied by an empty item.
  l->SetItem("Test", "card");
  EXPECT_EQ(l->URL(), "ui://Test/card");
  EXPECT_TRUE(l->HasContent());
  EXPECT_EQ(l->Content(), nullptr);
  l->SetItem("Test", "Btn");
  EXPECT_EQ(l->URL(), "ui://Test/Btn");
  EXPECT_TRUE(l->HasContent());
  ASSERT_NE(l->Content(), nullptr);
  l->SetItem("Test", "card");
  EXPECT_TRUE(l->HasContent());
  EXPECT_EQ(l->Content(), nullptr);
  l->SetItem("Test", "");
  EXPECT_EQ(l->URL(), "");
  EXPECT_FALSE(l->HasContent());
}

TEST_F(GuiFixture, ParticleBurstsLiveTheirLifeAndDraw) {
  auto e = std::make_shared<ParticleEmitter>();
  e->SetPosition(360, 640);
  e->Settings().color = {255, 220, 0, 255};
  e->Settings().lifeMin = 0.3f;
  e->Settings().lifeMax = 0.6f;
  Root::Get().AddChild(e);
  Root::Get().SetBackground(Color::Black());
  e->Burst(30);
  EXPECT_EQ(e->Alive(), 30);
  Root::Get().Advance(0.1);
  Render();
  int ink = 0;
  for (int y = 0; y < surface_->h; ++y)
    for (int x = 0; x < surface_->w; ++x)
      if (Pixel(x, y) & 0xFFFFFF) ++ink;
  EXPECT_GT(ink, 50);
  // With the 0.1 before it, 0.7 seconds have passed, more than the longest life of 0.6, so the
  // whole burst is gone.
  Root::Get().Advance(0.6);
  EXPECT_EQ(e->Alive(), 0);
  EXPECT_EQ(Root::Get().ObjectAt({360, 640}), nullptr);  // particles never take touches
}

TEST_F(GuiFixture, OneShotSoundsGoThroughTheHostWithTheirVolume) {
  // Drops sounds recorded earlier, so that the count below covers this test alone.
  engine::Audio::TakePlayed();
  SoundPlayer::SetMasterVolume(0.5f);
  SoundPlayer::PlayOneShot("sound/click.wav", 0.8f);
  SoundPlayer::SetEnabled(false);
  SoundPlayer::PlayOneShot("sound/click.wav", 1.0f);
  // Both settings are static and outlive the test, so they are put back before the first assertion
  // that could end it early. The one sound expected has volume 0.5 * 0.8 = 0.4.
  SoundPlayer::SetEnabled(true);
  SoundPlayer::SetMasterVolume(1.0f);
  const auto played = engine::Audio::TakePlayed();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].path, "sound/click.wav");
  EXPECT_NEAR(played[0].volume, 0.4f, 1e-5);
  EXPECT_FALSE(played[0].loop);
}
