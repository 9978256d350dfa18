#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "GuiFixture.h"
#include "engine/App.h"
#include "engine/Host.h"
#include "engine/HostSetup.h"
#include "gui/render/DrawList.h"
#include "gui/render/RenderContext.h"
#include "gui/render/RestingLayer.h"
#include "gui/render/TextureCache.h"
#include "gui/text/TextEngine.h"

using namespace gui;
using guitest::GuiFixture;

namespace {
// Pixels of the rectangle whose colour differs from the background.
int Ink(SDL_Surface* s, int x0, int y0, int x1, int y1, Uint32 bg) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(s->h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s->w, x1); ++x)
      if ((static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF) != (bg & 0xFFFFFF)) ++n;
  return n;
}
}  // namespace

class TextScripts : public GuiFixture, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(TextScripts, DrawGlyphsWithoutMissingOnes) {
  Root::Get().SetBackground(Color::White());
  auto t = std::make_shared<TextField>();
  t->SetFontSize(40);
  t->SetColor(Color::Black());
  t->SetText(GetParam().second);
  t->SetPosition(20, 20);
  Root::Get().AddChild(t);
  EXPECT_FALSE(t->HasMissingGlyphs()) << GetParam().first;
  EXPECT_GT(t->Width(), 40);
  Render();
  const Vec2 tl = Root::Get().RootToScreen({20, 20});
  const Vec2 br = Root::Get().RootToScreen({20 + t->Width(), 20 + t->Height()});
  const int ink = Ink(surface_, int(tl.x), int(tl.y), int(br.x) + 1, int(br.y) + 1, 0xFFFFFF);
  EXPECT_GT(ink, 60) << GetParam().first;
  EXPECT_EQ(Ink(surface_, int(br.x) + 4, 0, surface_->w, surface_->h, 0xFFFFFF), 0);  // nothing outside the box
}

INSTANTIATE_TEST_SUITE_P(
    Gui, TextScripts,
    ::testing::Values(std::make_pair("Latin", "Spider Solitaire ♠♥"), std::make_pair("Cyrillic", "Пасьянс Паук"),
                      std::make_pair("Vietnamese", "Tiếng Việt: Nhện"), std::make_pair("Chinese", "蜘蛛纸牌 繁體中文"),
                      std::make_pair("Japanese", "スパイダー ソリティア"),
                      std::make_pair("Korean", "거미 카드놀이 한국어"), std::make_pair("Arabic", "سوليتير العنكبوت")),
    [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& p) { return std::string(p.param.first); });

// A hostile text (a megabyte from a language file) is cut to what one text
// may cost: its picture stays within the side limit whichever way the field
// sizes itself, short texts are untouched, and the cut is said once.
TEST_F(GuiFixture, HugeTextsAreCutToTheTextureLimit) {
  std::string words;
  while (words.size() < (1u << 20)) words += "Spider ";
  struct Case {
    const char* name;
    std::string text;
    AutoSize autoSize;
  };
  const Case cases[] = {
      {"one long word, sized to the text", std::string(1 << 20, 'x'), AutoSize::Both},
      {"many words, no wrapping", words, AutoSize::Both},
      {"many words wrapped in a box", words, AutoSize::Height},
      {"many lines", std::string(1 << 16, '\n') + "end", AutoSize::Both},
  };
  const float scale = Root::Get().ContentScale();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs_.clear();
    auto t = std::make_shared<TextField>();
    t->SetName("hostile");
    t->SetAutoSize(c.autoSize);
    t->SetSize(300, 40);
    t->SetText(c.text);
    Root::Get().AddChild(t);
    const Vec2 size = t->TextSize();
    EXPECT_GT(size.y, 0);
    EXPECT_LE(size.x * scale, text::kMaxTextSide + 1);
    EXPECT_LE(size.y * scale, text::kMaxTextSide + 1);
    Render();
    Render();
    int said = 0;
    for (const auto& l : logs_)
      said += l.find("text of hostile") != std::string::npos && l.find("is cut") != std::string::npos;
    EXPECT_EQ(said, 1);
    Root::Get().RemoveChild(t.get());
  }
  logs_.clear();
  auto plain = std::make_shared<TextField>();
  plain->SetText("Spider Solitaire");
  EXPECT_GT(plain->TextSize().x, 0);
  EXPECT_FALSE(Logged("is cut"));
}

TEST_F(GuiFixture, ArabicLinesRunRightToLeft) {
  // An alif and five joined mims, in both orders. The alif is the only tall
  // letter; read right to left it stands at the right when it comes first.
  Root::Get().SetBackground(Color::White());
  const auto alifAt = [this](const char* s) {
    auto t = std::make_shared<TextField>();
    t->SetFontSize(60);
    t->SetColor(Color::Black());
    t->SetText(s);
    Root::Get().RemoveChildren();
    Root::Get().AddChild(t);
    Render();
    int top = surface_->h, bottom = 0, left = surface_->w, right = 0;
    for (int y = 0; y < surface_->h; ++y)
      for (int x = 0; x < surface_->w; ++x)
        if ((Pixel(x, y) & 0xFF) < 128) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    EXPECT_LT(top, bottom);
    // Centre of the ink in the upper third: only the alif reaches there.
    double sum = 0, n = 0;
    for (int y = top; y < top + (bottom - top) / 3; ++y)
      for (int x = left; x <= right; ++x)
        if ((Pixel(x, y) & 0xFF) < 128) sum += x, ++n;
    EXPECT_GT(n, 10);
    return (sum / std::max(1.0, n) - left) / std::max(1, right - left);
  };
  EXPECT_GT(alifAt("ا ممممم"), 0.8);
  EXPECT_LT(alifAt("ممممم ا"), 0.2);

  // Mixed: the Arabic run first in reading order lies right of the digits.
  text::LayoutOptions o;
  o.pixelSize = 30;
  const text::Layout l = text::LayOut("عربي 123", o);
  ASSERT_EQ(l.lines.size(), 1u);
  ASSERT_GE(l.lines[0].runs.size(), 2u);
  EXPECT_TRUE(l.lines[0].rtl);
  EXPECT_GT(l.lines[0].runs[0].x, l.lines[0].runs[1].x);

  // A number inside Arabic text: the space after it reads with the Arabic
  // word after it, so one space stands on each side of the number.
  const text::Layout n = text::LayOut("على 300 عملة", o);
  ASSERT_EQ(n.lines.size(), 1u);
  ASSERT_EQ(n.lines[0].runs.size(), 3u);
  EXPECT_EQ(n.lines[0].runs[1].utf8, "300");
  EXPECT_EQ(n.lines[0].runs[0].utf8, "على ");
  EXPECT_EQ(n.lines[0].runs[2].utf8, " عملة");
  EXPECT_GT(n.lines[0].runs[0].x, n.lines[0].runs[1].x);
  EXPECT_GT(n.lines[0].runs[1].x, n.lines[0].runs[2].x);
  // A closing mark of Chinese or Japanese never starts a line on its own.
  text::LayoutOptions narrow = o;
  narrow.maxWidth = text::LayOut("没有有效移动", o).width + 4;
  const text::Layout cjk = text::LayOut("没有有效移动！", narrow);
  ASSERT_EQ(cjk.lines.size(), 2u);
  ASSERT_FALSE(cjk.lines[1].runs.empty());
  EXPECT_NE(cjk.lines[1].runs[0].utf8, "！") << "the mark goes down with the last character";
  EXPECT_EQ(cjk.lines[1].runs[0].utf8, "动！");
  // Left to right text keeps its spaces where they are.
  const text::Layout e = text::LayOut("Spend 300 عملة", o);
  ASSERT_FALSE(e.lines.empty());
  EXPECT_FALSE(e.lines[0].rtl);
  EXPECT_EQ(e.lines[0].runs[0].utf8, "Spend 300 ");
}

TEST_F(GuiFixture, TextWrapsFormatsAndFillsTemplates) {
  EXPECT_EQ(TextField::Format("{0} of {1}, {0}!", {"3", "8"}), "3 of 8, 3!");
  EXPECT_EQ(TextField::Format("{5} {x}", {"a"}), " {x}");
  auto t = std::make_shared<TextField>();
  t->SetText("Coins: {count=0}");
  t->SetTemplateVars(true);
  const float w0 = t->Width();
  t->SetVar("count", "12345");
  EXPECT_GT(t->Width(), w0);
  auto box = std::make_shared<TextField>();
  box->SetAutoSize(AutoSize::Height);
  box->SetSize(200, 10);
  box->SetFontSize(30);
  box->SetText("one two three four five six seven eight");
  EXPECT_GT(box->Height(), 80);  // several lines
  EXPECT_FLOAT_EQ(box->Width(), 200);
}

TEST_F(GuiFixture, GrayedAlphaAndPicturesReachThePixels) {
  ASSERT_NE(Package::Add("Test"), nullptr);
  Root::Get().SetBackground(Color::Black());
  auto img = std::make_shared<Image>();
  img->SetURL("ui://Test/red");
  img->SetSize(100, 100);
  Root::Get().AddChild(img);
  Render();
  const Vec2 c = Root::Get().RootToScreen({50, 50});
  Uint32 p = Pixel(int(c.x), int(c.y));
  EXPECT_GT((p >> 16) & 255, 200u);
  EXPECT_LT((p >> 8) & 255, 60u);
  img->SetGrayed(true);
  Render();
  p = Pixel(int(c.x), int(c.y));
  EXPECT_EQ((p >> 16) & 255, (p >> 8) & 255);  // grey: red equals green
  img->SetGrayed(false);
  img->SetAlpha(0.5f);
  Render();
  p = Pixel(int(c.x), int(c.y));
  EXPECT_NEAR(double((p >> 16) & 255), 110, 8);
}

class HeadlessHost : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Options o;
    o.headless = true;
    o.width = 360;
    o.height = 640;
    o.assets = SPIDER_TEST_SOURCE_DIR "/tests/gui/data";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(engine::HostSetup::Start(o));
    engine::Resources::Configure(o.assets, SPIDER_TEST_BINARY_DIR);
    Root::Init();
    ASSERT_NE(Package::Add("Test"), nullptr);
    panel_ = Package::Create("Test", "Panel");
    Root::Get().AddChild(panel_);
    panel_->MakeFullScreen();
  }
  void TearDown() override {
    panel_.reset();
    Root::Shutdown();
    Package::RemoveAll();
    engine::HostSetup::Stop();
  }
  ObjectPtr panel_;
};

TEST_F(HeadlessHost, ScreenshotOfTheToolkitIsNotBlank) {
  engine::Host::Frame(1.0 / 60);
  const std::string path = (std::filesystem::temp_directory_path() / "gui_headless_shot.png").string();
  ASSERT_TRUE(engine::Host::SavePNG(path));
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 360);
  EXPECT_EQ(s->h, 640);
  // The panel's background covers the screen, and the title and card show on it.
  EXPECT_GT(Ink(s, 0, 0, s->w, s->h, 0x000000), s->w * s->h / 2);
  EXPECT_GT(Ink(s, 0, 0, s->w, s->h, 0x203040), 500);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

TEST_F(HeadlessHost, NothingNewIsDrawnWhileNothingChanges) {
  engine::Host::Frame(1.0 / 60);
  const long drawn = Root::Get().FramesDrawn();
  EXPECT_GE(drawn, 1);
  for (int i = 0; i < 5; ++i) engine::Host::Frame(1.0 / 60);
  EXPECT_EQ(Root::Get().FramesDrawn(), drawn);
  panel_->AsComponent()->GetChild("dot")->SetAlpha(0.5f);
  engine::Host::Frame(1.0 / 60);
  EXPECT_EQ(Root::Get().FramesDrawn(), drawn + 1);
  panel_->AsComponent()->GetTransition("show")->Play();
  for (int i = 0; i < 10; ++i) engine::Host::Frame(1.0 / 60);
  EXPECT_EQ(Root::Get().FramesDrawn(), drawn + 11);  // every frame of an animation draws
  for (int i = 0; i < 60; ++i) engine::Host::Frame(1.0 / 60);
  const long settled = Root::Get().FramesDrawn();
  for (int i = 0; i < 5; ++i) engine::Host::Frame(1.0 / 60);
  EXPECT_EQ(Root::Get().FramesDrawn(), settled);
}

TEST_F(HeadlessHost, ResizeKeepsTheLayoutAndRedraws) {
  engine::Host::Frame(1.0 / 60);
  engine::HostSetup::ResizeWindow(640, 360);
  engine::Host::Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(Root::Get().Width(), 1280);
  EXPECT_FLOAT_EQ(Root::Get().Height(), 720);
  EXPECT_FLOAT_EQ(panel_->Width(), 1280);
  const std::string path = (std::filesystem::temp_directory_path() / "gui_headless_wide.png").string();
  ASSERT_TRUE(engine::Host::SavePNG(path));
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->w, 640);
  SDL_FreeSurface(raw);
  std::filesystem::remove(path);
}

namespace {
// A full redraw of the tree onto its own surface: the reference a picture
// drawn piece by piece must match pixel for pixel.
SDL_Surface* FullRedraw(int w, int h, Color background) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  RenderContext::SetSurfaceOf(r, s);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, background.r, background.g, background.b, background.a);
  SDL_RenderFillRect(r, nullptr);
  {
    RenderContext rc(r);
    const float k = Root::Get().ContentScale();
    Root::Get().Draw(rc, Transform::ScaleBy(k, k), 1.0f, false);
  }
  SDL_RenderFlush(r);
  RenderContext::SetSurfaceOf(r, nullptr);
  TextureCache::RendererDestroyed(r);
  SDL_DestroyRenderer(r);
  return s;
}
long Differing(SDL_Surface* a, SDL_Surface* b) {
  long n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x)
      if (static_cast<const Uint32*>(a->pixels)[y * (a->pitch / 4) + x] !=
          static_cast<const Uint32*>(b->pixels)[y * (b->pitch / 4) + x])
        ++n;
  return n;
}
// The pixels of what `renderer` drew onto `surface` that differ from a full
// redraw of the tree over `background`.
long DifferingFromFullRedraw(SDL_Renderer* renderer, SDL_Surface* surface, Color background) {
  SDL_RenderFlush(renderer);
  SDL_Surface* full = FullRedraw(surface->w, surface->h, background);
  const long n = Differing(surface, full);
  SDL_FreeSurface(full);
  return n;
}
// A repeatable stream of numbers for the random edits of a tree.
struct Lcg {
  unsigned seed;
  unsigned operator()() { return (seed = seed * 1103515245u + 12345u) >> 16; }
};
// The canvas drawn from its pixels, the test package, the table's colour and
// a clipping pane on the root: the stage of the partial-redraw tests.
std::shared_ptr<Component> StageWithPane(SDL_Renderer* renderer, SDL_Surface* surface, Color table, Rect pane) {
  RenderContext::SetSurfaceOf(renderer, surface);
  Package::Add("UI/Test");
  Root::Get().SetBackground(table);
  auto p = std::make_shared<Component>();
  p->SetSize(pane.width, pane.height);
  p->SetPosition(pane.x, pane.y);
  p->SetOverflow(Overflow::Hidden);
  Root::Get().AddChild(p);
  return p;
}
}  // namespace

// Frames after the first draw only what changed over the kept canvas; the
// picture must still be exactly the full one, whatever moved, faded, turned,
// hid, changed order or text, inside a clipping pane or not.
TEST_F(GuiFixture, DrawingOnlyWhatChangedGivesTheFullPicture) {
  auto pane = StageWithPane(renderer_, surface_, Color{20, 90, 40, 255}, {60, 200, 300, 400});
  std::vector<std::shared_ptr<Object>> things;
  for (int i = 0; i < 6; ++i) {
    auto img = std::make_shared<Image>();
    img->SetURL(i % 2 ? "ui://Test/card" : "ui://Test/red");
    img->SetSize(90 + 7 * i, 130 - 5 * i);
    img->SetPosition(30.0f * i + 0.3f * i, 50.0f * i + 0.7f);
    (i < 3 ? static_cast<Component*>(pane.get()) : static_cast<Component*>(&Root::Get()))->AddChild(img);
    things.push_back(img);
    auto box = guitest::Box("box", 200.0f - 20 * i, 100.0f + 60 * i, 80, 50);
    box->DrawRect(80, 50, 2, Color{255, 255, 255, 160}, Color{200, 40, 40, 128}, 12);
    Root::Get().AddChild(box);
    things.push_back(box);
  }
  auto text = std::make_shared<TextField>();
  text->SetFontSize(30);
  text->SetText("Score 100");
  text->SetPosition(40, 40);
  Root::Get().AddChild(text);
  Render();
  Lcg next{12345u};
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Object& o = *things[next() % things.size()];
    switch (next() % 7) {
      case 0:
        o.SetPosition(o.X() + static_cast<float>(next() % 41) - 20.5f,
                      o.Y() + static_cast<float>(next() % 31) - 15.25f);
        break;
      case 1: o.SetAlpha(static_cast<float>(next() % 100) / 100.0f); break;
      case 2: o.SetRotation(static_cast<float>(next() % 90)); break;
      case 3: o.SetVisible(!o.Visible()); break;
      case 4: o.SetScale(0.5f + static_cast<float>(next() % 100) / 100.0f, 1.0f); break;
      case 5: o.SetSortingOrder(static_cast<int>(next() % 5)); break;
      default: text->SetText("Score " + std::to_string(next() % 1000)); break;
    }
    Render();
    EXPECT_EQ(DifferingFromFullRedraw(renderer_, surface_, Color{20, 90, 40, 255}), 0);
  }
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// A pile of rounded cards (transparent corners, a see-through rim) stacked
// a few pixels apart, each over its own translucent shadow, as the board
// draws its columns: the pixels a later card hides are not drawn again, and
// the picture must still be the full one, with cards moving over and under
// each other, fading (no longer hiding anything), turning, tinted, mirrored
// and cut by a clipping pane.
TEST_F(GuiFixture, LayersHiddenUnderOpaqueCardsLeaveThePictureAsAFullRedraw) {
  const Color table{10, 70, 30, 255};
  auto pane = StageWithPane(renderer_, surface_, table, {300, 100, 260, 500});
  std::vector<std::shared_ptr<Object>> cards;
  for (int i = 0; i < 14; ++i) {
    Component* parent = i % 2 ? pane.get() : static_cast<Component*>(&Root::Get());
    const float x = 40.0f + 9.5f * static_cast<float>(i % 3), y = 60.0f + 13.25f * static_cast<float>(i);
    auto shadow = guitest::Box("shadow", x + 1.5f, y + 1.5f, 92, 132);
    shadow->DrawRect(92, 132, 0, Color{}, Color{0, 0, 0, 48}, 8);
    parent->AddChild(shadow);
    auto card = std::make_shared<Image>();
    card->SetURL("ui://Test/round");
    card->SetSize(90.0f + 0.4f * static_cast<float>(i), 130);
    card->SetPosition(x, y);
    if (i == 5) card->SetColor(Color{200, 220, 255, 255});
    parent->AddChild(card);
    cards.push_back(card);
    cards.push_back(shadow);
  }
  Render();
  Lcg next{777u};
  for (int step = 0; step < 80; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    Object& o = *cards[next() % cards.size()];
    switch (next() % 6) {
      case 0:
        o.SetPosition(o.X() + static_cast<float>(next() % 61) - 30.5f,
                      o.Y() + static_cast<float>(next() % 41) - 20.25f);
        break;
      case 1: o.SetAlpha(next() % 3 ? 1.0f : static_cast<float>(next() % 100) / 100.0f); break;
      case 2: o.SetRotation(next() % 3 ? 0.0f : static_cast<float>(next() % 40)); break;
      case 3: o.SetScale(next() % 4 ? 1.0f : -1.0f, 0.7f + static_cast<float>(next() % 60) / 100.0f); break;
      case 4: o.SetSortingOrder(static_cast<int>(next() % 4)); break;
      default: o.SetVisible(!o.Visible()); break;
    }
    Render();
    EXPECT_EQ(DifferingFromFullRedraw(renderer_, surface_, table), 0);
  }
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// What rests under a moving card is drawn from a kept layer: a backdrop of
// see-through glows under a card that turns, slides and fades, then a glow
// that changes under it (the layer goes and comes back). Every frame must be
// exactly the full picture.
TEST_F(GuiFixture, TheRestingLayerUnderAMovingCardGivesTheFullPicture) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Package::Add("UI/Test");
  const Color table{11, 74, 46, 255};
  Root::Get().SetBackground(table);
  std::vector<std::shared_ptr<Graph>> glows;
  for (int i = 0; i < 6; ++i) {
    auto glow = std::make_shared<Graph>();
    glow->DrawEllipse(400.0f - 50 * i, 420.0f - 40 * i, Color{200, 240, 180, 24});
    glow->SetPosition(25.0f + 25 * i, 190.0f + 20 * i);
    Root::Get().AddChild(glow);
    glows.push_back(glow);
  }
  auto card = std::make_shared<Component>();
  card->SetSize(120, 170);
  card->SetPivot(0.5f, 1.0f, true);
  card->SetPosition(225, 600);
  auto face = guitest::Box("face", 0, 0, 120, 170);
  face->DrawRect(120, 170, 2, Color{185, 178, 160, 255}, Color{253, 251, 244, 255}, 12);
  card->AddChild(face);
  auto pic = std::make_shared<Image>();
  pic->SetURL("ui://Test/card");
  pic->SetSize(60, 80);
  pic->SetPosition(30, 45);
  card->AddChild(pic);
  auto rank = std::make_shared<TextField>();
  rank->SetFontSize(28);
  rank->SetText("K");
  rank->SetPosition(8, 4);
  card->AddChild(rank);
  Root::Get().AddChild(card);
  Render();
  bool layered = false;
  for (int step = 0; step < 40; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    card->SetRotation(-30.0f + 1.7f * static_cast<float>(step));
    card->SetPosition(225.0f + 0.6f * static_cast<float>(step), 600.0f - 1.3f * static_cast<float>(step));
    card->SetAlpha(std::min(1.0f, 0.1f + 0.05f * static_cast<float>(step)));
    if (step == 20) glows[3]->DrawEllipse(250, 300, Color{200, 240, 180, 60});
    if (step == 30) card->SetScale(-1.0f, 1.0f);  // mirrored
    Render();
    layered = layered || Root::Get().RestingCommands() > 0;
    EXPECT_EQ(DifferingFromFullRedraw(renderer_, surface_, table), 0);
  }
  EXPECT_TRUE(layered) << "the backdrop was never kept as a layer";
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// Rows blended on a canvas the toolkit knows must come out exactly as the
// software renderer blends them itself, for every alpha, over see-through
// and opaque pixels alike.
TEST_F(GuiFixture, RowsBlendedOnAKnownCanvasMatchTheRenderersOwn) {
  // `inPieces`: recorded, then replayed area by area, each polygon's rows
  // found once for all of them.
  auto scene = [](SDL_Surface* s, bool known, bool inPieces = false) {
    Uint32 seed = 99;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        seed = seed * 1103515245u + 12345u;
        static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = (y % 3 ? 0xFF000000u : 0u) | (seed >> 8);
      }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (known) RenderContext::SetSurfaceOf(r, s);
    DrawList list;
    list.SetOutput(s->w, s->h);
    {
      RenderContext rc(r, inPieces ? &list : nullptr);
      for (int i = 0; i < 18; ++i) {
        const Uint8 a = static_cast<Uint8>(i == 0 ? 255 : i == 1 ? 1 : i * 14);
        rc.FillRect(Transform::Translate(7.0f * i, 5.0f * i) * Transform::Rotate(static_cast<float>(i * 11)),
                    {10, 10, 120, 90}, Color{static_cast<Uint8>(40 * i), 200, static_cast<Uint8>(255 - 9 * i), a},
                    1.0f);
      }
    }
    if (inPieces) {
      RenderContext rc(r);
      const SDL_Rect areas[] = {{0, 0, s->w, 37}, {0, 37, 101, 90}, {101, 37, s->w - 101, 90}, {0, 127, s->w, s->h}};
      for (const SDL_Rect& area : areas) list.ReplayRange(rc, area, 0, list.Size());
    }
    SDL_RenderFlush(r);
    RenderContext::SetSurfaceOf(r, nullptr);
    SDL_DestroyRenderer(r);
  };
  SDL_Surface* known = SDL_CreateRGBSurfaceWithFormat(0, 260, 240, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 260, 240, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* pieces = SDL_CreateRGBSurfaceWithFormat(0, 260, 240, 32, SDL_PIXELFORMAT_ARGB8888);
  scene(known, true);
  scene(plain, false);
  EXPECT_EQ(Differing(known, plain), 0);
  for (const bool onKnown : {true, false}) {
    SCOPED_TRACE(onKnown ? "in pieces, on a known canvas" : "in pieces, on the renderer's own");
    scene(pieces, onKnown, true);
    EXPECT_EQ(Differing(pieces, plain), 0);
  }
  SDL_FreeSurface(pieces);
  SDL_FreeSurface(known);
  SDL_FreeSurface(plain);
}

// On a canvas drawn from pixels the cache hands out one-pixel stand-ins for
// its pictures and texts; if the canvas is no longer known, the renderer
// draws them itself, and they must still show whole, not as one stretched
// pixel.
TEST_F(GuiFixture, PicturesMadeForAKnownCanvasStillShowWhenTheRendererDrawsThem) {
  Package::Add("UI/Test");
  Root::Get().SetBackground(Color{20, 90, 40, 255});
  auto img = std::make_shared<Image>();
  img->SetURL("ui://Test/card");
  img->SetSize(120, 170);
  img->SetPosition(40, 60);
  Root::Get().AddChild(img);
  auto text = std::make_shared<TextField>();
  text->SetFontSize(40);
  text->SetColor(Color::White());
  text->SetText("Spider 104");
  text->SetPosition(40, 300);
  Root::Get().AddChild(text);
  const Vec2 a = Root::Get().RootToScreen({40, 60}), b = Root::Get().RootToScreen({160, 230});
  const Vec2 ta = Root::Get().RootToScreen({40, 300}),
             tb = Root::Get().RootToScreen({40 + text->Width(), 300 + text->Height()});
  const Uint32 bg = 0x145A28;
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Render();
  SDL_RenderFlush(renderer_);
  const int picture = Ink(surface_, int(a.x), int(a.y), int(b.x), int(b.y), bg);
  const int letters = Ink(surface_, int(ta.x), int(ta.y), int(tb.x), int(tb.y), bg);
  ASSERT_GT(picture, 1000);
  ASSERT_GT(letters, 100);
  RenderContext::SetSurfaceOf(renderer_, nullptr);
  SDL_FillRect(surface_, nullptr, 0);
  Root::MarkDirty();
  Render();  // a canvas not known: drawn whole, by the renderer
  SDL_RenderFlush(renderer_);
  EXPECT_GT(Ink(surface_, int(a.x), int(a.y), int(b.x), int(b.y), bg), picture * 9 / 10);
  EXPECT_LT(Ink(surface_, int(a.x), int(a.y), int(b.x), int(b.y), bg), picture * 11 / 10);
  EXPECT_GT(Ink(surface_, int(ta.x), int(ta.y), int(tb.x), int(tb.y), bg), letters * 8 / 10);
}

// A renderer that draws from its own textures lets the decoded pixels go; a
// canvas drawn from pixels that later asks for the same picture decodes it
// again, and its size never goes.
TEST_F(GuiFixture, PicturesLetGoByTheRendererAreDecodedAgainWhenACanvasNeedsThem) {
  Package::Add("UI/Test");
  Root::Get().SetBackground(Color{20, 90, 40, 255});
  auto img = std::make_shared<Image>();
  img->SetURL("ui://Test/card");
  img->SetSize(120, 170);
  img->SetPosition(40, 60);
  Root::Get().AddChild(img);
  const Vec2 a = Root::Get().RootToScreen({40, 60}), b = Root::Get().RootToScreen({160, 230});
  const Uint32 bg = 0x145A28;
  Render();  // not a known canvas: drawn by the renderer from its texture
  SDL_RenderFlush(renderer_);
  const int drawn = Ink(surface_, int(a.x), int(a.y), int(b.x), int(b.y), bg);
  ASSERT_GT(drawn, 1000);
  int w = 0, h = 0;
  EXPECT_TRUE(TextureCache::Size("UI/Test/card.png", w, h));
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  RenderContext::SetSurfaceOf(renderer_, surface_);
  // Another table colour: the next frame is drawn whole, now from the
  // picture's own pixels.
  Root::Get().SetBackground(Color{20, 90, 41, 255});
  Render();
  SDL_RenderFlush(renderer_);
  EXPECT_EQ(Pixel(2, 2) & 0xFFFFFF, 0x145A29u) << "the frame was not drawn";
  EXPECT_NE(TextureCache::SurfaceOf(TextureCache::Get(renderer_, "UI/Test/card.png").texture), nullptr)
      << "the canvas drew without the picture's own pixels";
  EXPECT_GT(Ink(surface_, int(a.x), int(a.y), int(b.x), int(b.y), 0x145A29), drawn * 9 / 10);
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// Pictures and fills go over the canvas four pixels at a time, a turned
// picture's rows cut to its ink by arithmetic; the plain pixel-by-pixel
// loops (and the ink found pixel by pixel) are the reference, and both must
// give the very same
// pixels for every kind of texel (clear, see-through, opaque) over every
// kind of pixel, upright or turned, scaled, mirrored, tinted and fading,
// however the rows start and end.
TEST_F(GuiFixture, PicturesDrawnFourPixelsAtATimeMatchThePlainLoops) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Lcg next{4242u};
  // Clear margins of uneven widths: only the ink's run of a row is drawn.
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 37, 23, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < pic->h; ++y)
    for (int x = 0; x < pic->w; ++x) {
      const bool margin = x < 4 || y < 3 || x >= pic->w - 5 || y >= pic->h - 2;
      const unsigned kind = margin ? 0 : next() % 4, rgb = (next() << 12) ^ next();
      const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : next() % 256;
      static_cast<Uint32*>(pic->pixels)[y * (pic->pitch / 4) + x] = (alpha << 24) | (rgb & 0xFFFFFF);
    }
  SDL_Texture* tex = TextureCache::FromSurface(renderer_, pic);
  ASSERT_NE(tex, nullptr);
  struct Case {
    const char* what;
    Transform m;
    Rect dst;
    Color tint;
    float alpha;
    bool flip;
  };
  const Color white{255, 255, 255, 255}, amber{230, 150, 40, 255};
  const Case cases[] = {
      {"upright, texel for pixel", Transform::Translate(13, 7), {0, 0, 37, 23}, white, 1.0f, false},
      {"upright, grown", Transform::Translate(20.5f, 31.25f), {0, 0, 151, 97}, white, 1.0f, false},
      {"upright, shrunk and fading", Transform::Translate(3.3f, 140.6f), {0, 0, 21, 15}, white, 0.55f, false},
      {"upright, tinted", Transform::Translate(101, 180), {0, 0, 83, 61}, amber, 1.0f, false},
      {"upright, mirrored", Transform::Translate(240, 20), {0, 0, 90, 50}, white, 1.0f, true},
      {"turned a little",
       Transform::Translate(200, 300) * Transform::Rotate(7),
       {-40, -30, 80, 60},
       white,
       1.0f,
       false},
      {"turned, grown and tinted",
       Transform::Translate(150, 420) * Transform::Rotate(38),
       {-90, -60, 180, 120},
       amber,
       0.8f,
       false},
      {"turned a quarter",
       Transform::Translate(330, 500) * Transform::Rotate(90),
       {-50, -35, 100, 70},
       white,
       1.0f,
       false},
      {"upside down, shrunk",
       Transform::Translate(90, 650) * Transform::Rotate(200),
       {-15, -10, 30, 20},
       white,
       0.3f,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* pictures[2] = {};
    for (int wide = 0; wide < 2; ++wide) {
      // The same canvas both times: opaque, see-through and clear pixels.
      Lcg canvas{99u};
      for (int y = 0; y < surface_->h; ++y)
        for (int x = 0; x < surface_->w; ++x) {
          const unsigned kind = canvas() % 3, rgb = (canvas() << 12) ^ canvas();
          const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : canvas() % 256;
          static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x] = (alpha << 24) | (rgb & 0xFFFFFF);
        }
      RenderContext::SetWideRows(wide == 1);
      {
        RenderContext rc(renderer_);
        rc.DrawTexture(tex, {0, 0, 37, 23}, 37, 23, c.m, c.dst, c.tint, c.alpha, c.flip, false);
        rc.FillRect(c.m, {c.dst.x + 3, c.dst.y + 2, c.dst.width / 2, c.dst.height / 2}, Color{20, 200, 90, 170},
                    c.alpha);
        rc.FillRect(c.m, {c.dst.x + c.dst.width / 2, c.dst.y + 1, c.dst.width / 3, c.dst.height / 3},
                    Color{200, 30, 90, 255}, 1.0f);
      }
      SDL_RenderFlush(renderer_);
      pictures[wide] = SDL_ConvertSurface(surface_, surface_->format, 0);
    }
    RenderContext::SetWideRows(true);
    Lcg canvas{99u};
    long drawn = 0;
    for (int y = 0; y < surface_->h; ++y)
      for (int x = 0; x < surface_->w; ++x) {
        const unsigned kind = canvas() % 3, rgb = (canvas() << 12) ^ canvas();
        const Uint32 alpha = kind == 0 ? 0 : kind == 1 ? 255 : canvas() % 256;
        if (static_cast<const Uint32*>(pictures[1]->pixels)[y * (pictures[1]->pitch / 4) + x] !=
            ((alpha << 24) | (rgb & 0xFFFFFF)))
          ++drawn;
      }
    EXPECT_GT(drawn, 100) << "the case drew (almost) nothing";
    EXPECT_EQ(Differing(pictures[0], pictures[1]), 0);
    SDL_FreeSurface(pictures[0]);
    SDL_FreeSurface(pictures[1]);
  }
  TextureCache::Forget(pic);
  SDL_FreeSurface(pic);
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// A turned opaque picture hides what lies under it: the rectangles it
// claims to cover must be painted opaque by it, pixel for pixel, at every
// angle, size, place and mirroring, and a picture shown only in part (a
// window of its texture) claims nothing beyond what it shows.
TEST_F(GuiFixture, ATurnedPictureCoversOnlyPixelsItPaintsOpaque) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  // A card: opaque inside, see-through rim, clear corners.
  SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 60, 84, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < pic->h; ++y)
    for (int x = 0; x < pic->w; ++x) {
      const int edge = std::min({x, y, pic->w - 1 - x, pic->h - 1 - y});
      const bool corner = (x < 6 || x >= pic->w - 6) && (y < 6 || y >= pic->h - 6);
      const Uint32 alpha = corner ? 0 : edge < 2 ? 120 : 255;
      static_cast<Uint32*>(pic->pixels)[y * (pic->pitch / 4) + x] = (alpha << 24) | 0xF0E0D0;
    }
  SDL_Texture* tex = TextureCache::FromSurface(renderer_, pic);
  ASSERT_NE(tex, nullptr);
  struct Window {
    float u0, v0, u1, v1;
  };
  const Window windows[] = {{0, 0, 1, 1}, {0, 0, 0.5f, 1}, {1, 0, 0, 1}, {0.2f, 0.1f, 0.9f, 0.6f}};
  long covered = 0;
  for (const Window& w : windows)
    for (int angle = 0; angle < 360; angle += 13)
      for (float scale : {0.45f, 1.0f, 2.2f}) {
        SCOPED_TRACE("angle " + std::to_string(angle) + " scale " + std::to_string(scale));
        const Transform m = Transform::Translate(225.3f + static_cast<float>(angle % 7), 400.6f) *
                            Transform::Rotate(static_cast<float>(angle) + 0.37f) * Transform::ScaleBy(scale, scale);
        const float hw = 30, hh = 42;
        const SDL_Color white{255, 255, 255, 255};
        auto corner = [&](float x, float y, float u, float v) {
          const Vec2 p = m.Apply({x, y});
          return SDL_Vertex{{p.x, p.y}, white, {u, v}};
        };
        const SDL_Vertex v[4] = {corner(-hw, -hh, w.u0, w.v0), corner(hw, -hh, w.u1, w.v0), corner(hw, hh, w.u1, w.v1),
                                 corner(-hw, hh, w.u0, w.v1)};
        SDL_FillRect(surface_, nullptr, 0);
        RenderContext rc(renderer_);
        SDL_Rect cover[2];
        const int n = rc.OpaqueCover(tex, v, cover);
        rc.DrawQuadNow(tex, v);
        SDL_RenderFlush(renderer_);
        for (int i = 0; i < n; ++i)
          for (int y = cover[i].y; y < cover[i].y + cover[i].h; ++y)
            for (int x = cover[i].x; x < cover[i].x + cover[i].w; ++x) {
              ASSERT_EQ(Pixel(x, y) >> 24, 255u) << "at " << x << "," << y;
              ++covered;
            }
      }
  // Nearly every case hides something.
  EXPECT_GT(covered, 100000);
  TextureCache::Forget(pic);
  SDL_FreeSurface(pic);
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// Rectangles where both frames draw the same commands in the same order are
// left as they are, tile by tile. Cards that change order where they
// overlap, or only where they do not, or go from a clipped pane whose clip
// does not cut them to the root at the same place (a flight landing in its
// column), must all leave the full picture.
TEST_F(GuiFixture, CommandsInAnotherOrderOrUnderAClipThatCutsNothingKeepTheFullPicture) {
  const Color table{12, 80, 40, 255};
  auto pane = StageWithPane(renderer_, surface_, table, {0, 60, 450, 700});
  std::vector<std::shared_ptr<Image>> cards;
  for (int i = 0; i < 8; ++i) {
    auto card = std::make_shared<Image>();
    card->SetURL("ui://Test/round");
    card->SetSize(96, 136);
    // Two rows of four: neighbours in a row overlap by a few pixels.
    card->SetPosition(10.25f + 92.0f * static_cast<float>(i % 4), 120.5f + 220.0f * static_cast<float>(i / 4));
    (i % 2 ? static_cast<Component*>(pane.get()) : static_cast<Component*>(&Root::Get()))->AddChild(card);
    cards.push_back(card);
  }
  Render();
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  const Step steps[] = {
      {"overlapping neighbours change order", [&] { cards[1]->SetSortingOrder(-1); }},
      {"the whole second row goes under the first",
       [&] {
         for (int i = 4; i < 8; ++i) cards[i]->SetSortingOrder(-2);
       }},
      {"a card leaves the pane for the root at the same place",
       [&] {
         pane->RemoveChild(cards[3].get());
         cards[3]->SetPosition(cards[3]->X(), cards[3]->Y() + 60);
         Root::Get().AddChild(cards[3]);
       }},
      {"a card goes into the pane, whose top cuts it",
       [&] {
         cards[0]->SetPosition(cards[0]->X(), 20);
         Root::Get().RemoveChild(cards[0].get());
         pane->AddChild(cards[0]);
       }},
      {"everything back in the first order",
       [&] {
         for (auto& c : cards) c->SetSortingOrder(0);
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.apply();
    Render();
    EXPECT_EQ(DifferingFromFullRedraw(renderer_, surface_, table), 0);
  }
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// The resting layer stays while frames draw from it, also when the caller
// advances the root and then draws it itself (as the frame benchmark does),
// and goes once the screen has rested half a second.
TEST_F(GuiFixture, TheRestingLayerStaysWhileDrawnFromAndGoesAfterARest) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Root::Get().SetBackground(Color{11, 74, 46, 255});
  for (int i = 0; i < 4; ++i) {
    auto glow = std::make_shared<Graph>();
    glow->DrawEllipse(300.0f - 40 * i, 300.0f - 40 * i, Color{200, 240, 180, 24});
    glow->SetPosition(40.0f + 20 * i, 100.0f + 20 * i);
    Root::Get().AddChild(glow);
  }
  auto card = guitest::Box("card", 100, 500, 80, 110);
  card->DrawRect(80, 110, 0, Color{}, Color{250, 250, 240, 255}, 8);
  Root::Get().AddChild(card);
  Render();
  for (int step = 0; step < 60; ++step) {  // a second of movement, drawn by the caller
    SCOPED_TRACE("step " + std::to_string(step));
    card->SetPosition(100.0f + 2.0f * static_cast<float>(step), 500.0f);
    Root::Get().Frame(1.0 / 60, nullptr);
    if (step > 2) {
      EXPECT_GT(Root::Get().RestingCommands(), 0u) << "let go between two frames that drew from it";
    }
    Render();
  }
  // Nothing moves: nothing is drawn, and after half a second the layer goes.
  for (int step = 0; step < 40; ++step) {
    Root::Get().Frame(1.0 / 60, nullptr);
    EXPECT_FALSE(Root::IsDirty());
  }
  EXPECT_EQ(Root::Get().RestingCommands(), 0u);
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// The same commands in another order (a column's cards laid out again after
// they landed one column after another) can draw other pixels only where
// two of them overlap in the other order; a command one list lacks, or one
// a hair's breadth off, changes its whole rectangle. Whatever is marked,
// drawing only it over the last picture gives the full new one.
TEST_F(GuiFixture, CommandsInAnotherOrderChangeOnlyWhereTheyOverlap) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  const int w = surface_->w, h = surface_->h;
  struct Box {
    float x, y, w, h;
    SDL_Color c;
  };
  // 0..2 apart; 3 overlaps 2 on x 230..250, y 40..50; 4 is 1 a hair off;
  // 5 adjoins 2 (their bounds share a pixel column neither draws); 6 shares
  // 2's last column of pixels.
  const Box boxes[] = {{10, 10, 50, 40, {200, 0, 0, 128}},         {100, 10, 50, 40, {0, 200, 0, 128}},
                       {200, 10, 50, 40, {0, 0, 200, 128}},        {230, 40, 50, 40, {200, 200, 0, 160}},
                       {100.00001f, 10, 50, 40, {0, 200, 0, 128}}, {250, 10, 50, 40, {0, 200, 200, 128}},
                       {249.5f, 10, 50, 40, {200, 0, 200, 128}}};
  auto make = [&](DrawList& list, const std::vector<int>& order) {
    list.Clear();
    list.SetOutput(w, h);
    for (int i : order) {
      const Box& b = boxes[i];
      const Vec2 pts[4] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
      list.AddPolygon(pts, 4, b.c, true, nullptr);
    }
  };
  const SDL_Rect apart{-1, -1, 0, 0}, overlap{229, 39, 22, 12}, box1{99, 9, 53, 42};
  struct Case {
    const char* what;
    std::vector<int> before, after;
    SDL_Rect within;  // all that may be marked ({-1, -1, 0, 0}: nothing)
    bool marked;      // something must be
  } cases[] = {
      {"two apart swapped", {0, 1, 2, 3}, {1, 0, 2, 3}, apart, false},
      {"one apart moved to the end", {0, 1, 2, 3}, {1, 2, 3, 0}, apart, false},
      {"all reversed", {0, 1, 2, 3}, {3, 2, 1, 0}, overlap, true},
      {"the overlapping two swapped", {0, 1, 2, 3}, {0, 1, 3, 2}, overlap, true},
      {"two side by side swapped", {0, 2, 5}, {0, 5, 2}, apart, false},
      {"two sharing a column swapped", {0, 2, 6}, {0, 6, 2}, SDL_Rect{249, 10, 1, 40}, true},
      {"one gone", {0, 1, 2, 3}, {0, 2, 3}, box1, true},
      {"one a hair off, also moved", {0, 1, 2, 3}, {0, 2, 4, 3}, box1, true},
  };
  const Color table{10, 70, 30, 255};
  SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* fullRenderer = SDL_CreateSoftwareRenderer(full);
  RenderContext::SetSurfaceOf(fullRenderer, full);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList before, after;
    make(before, c.before);
    make(after, c.after);
    std::vector<SDL_Rect> dirty;
    DrawList::Diff(before, after, dirty);
    EXPECT_EQ(!dirty.empty(), c.marked);
    for (const SDL_Rect& r : dirty) {
      EXPECT_GE(r.x, c.within.x);
      EXPECT_GE(r.y, c.within.y);
      EXPECT_LE(r.x + r.w, c.within.x + c.within.w);
      EXPECT_LE(r.y + r.h, c.within.y + c.within.h);
    }
    {
      RenderContext rc(renderer_);
      before.Replay(rc, SDL_Rect{0, 0, w, h}, table);
      for (const SDL_Rect& r : dirty) after.Replay(rc, r, table);
      RenderContext whole(fullRenderer);
      after.Replay(whole, SDL_Rect{0, 0, w, h}, table);
    }
    SDL_RenderFlush(renderer_);
    SDL_RenderFlush(fullRenderer);
    EXPECT_EQ(Differing(surface_, full), 0);
  }
  // Shuffled piles of see-through boxes on a quarter-pixel grid, so edges
  // fall on pixel borders and centres alike; now and then one is dropped.
  Lcg next{4242u};
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<Box> pile;
    for (int i = 0; i < 8; ++i)
      pile.push_back({static_cast<float>(next() % 400) / 4, static_cast<float>(next() % 240) / 4,
                      static_cast<float>(4 + next() % 200) / 4, static_cast<float>(4 + next() % 160) / 4,
                      SDL_Color{static_cast<Uint8>(next()), static_cast<Uint8>(next()), 90, 140}});
    std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7}, shuffled = order;
    for (size_t i = shuffled.size() - 1; i > 0; --i) std::swap(shuffled[i], shuffled[next() % (i + 1)]);
    if (next() % 3 == 0) shuffled.erase(shuffled.begin() + static_cast<long>(next() % shuffled.size()));
    auto fill = [&](DrawList& list, const std::vector<int>& which) {
      list.Clear();
      list.SetOutput(w, h);
      for (int i : which) {
        const Box& b = pile[static_cast<size_t>(i)];
        const Vec2 pts[4] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x + b.w, b.y + b.h}, {b.x, b.y + b.h}};
        list.AddPolygon(pts, 4, b.c, true, nullptr);
      }
    };
    DrawList before, after;
    fill(before, order);
    fill(after, shuffled);
    std::vector<SDL_Rect> dirty;
    DrawList::Diff(before, after, dirty);
    {
      RenderContext rc(renderer_);
      before.Replay(rc, SDL_Rect{0, 0, w, h}, table);
      for (const SDL_Rect& r : dirty) after.Replay(rc, r, table);
      RenderContext whole(fullRenderer);
      after.Replay(whole, SDL_Rect{0, 0, w, h}, table);
    }
    SDL_RenderFlush(renderer_);
    SDL_RenderFlush(fullRenderer);
    ASSERT_EQ(Differing(surface_, full), 0);
  }
  RenderContext::SetSurfaceOf(fullRenderer, nullptr);
  SDL_DestroyRenderer(fullRenderer);
  SDL_FreeSurface(full);
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// The dirty rectangles of a frame overlap (the more once grown to the
// resting layer's tiles); they are drawn as disjoint pieces covering
// exactly their pixels, and few of them, since each piece is a walk of the
// list.
TEST(DrawListAreas, DirtyRectanglesAreDrawnAsFewDisjointPiecesOfTheirUnion) {
  constexpr int kW = 300, kH = 240;
  // Every pixel of the pieces lies in exactly one of them, and in a rectangle.
  auto check = [](const std::vector<SDL_Rect>& rects, const std::vector<SDL_Rect>& pieces) {
    std::vector<int> in(kW * kH, 0), drawn(kW * kH, 0);
    for (const SDL_Rect& r : rects)
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) in[y * kW + x] = 1;
    for (const SDL_Rect& p : pieces) {
      ASSERT_GT(p.w, 0);
      ASSERT_GT(p.h, 0);
      ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= kW && p.y + p.h <= kH)
          << p.x << "," << p.y << " " << p.w << "x" << p.h;
      for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x) ++drawn[y * kW + x];
    }
    long twice = 0, missed = 0, outside = 0;
    for (int i = 0; i < kW * kH; ++i) {
      twice += drawn[i] > 1;
      missed += in[i] && drawn[i] == 0;
      outside += !in[i] && drawn[i] > 0;
    }
    EXPECT_EQ(twice, 0);
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(outside, 0);
  };
  struct Case {
    const char* what;
    std::vector<SDL_Rect> rects;
    size_t pieces;
  } cases[] = {
      {"none", {}, 0},
      {"one", {{10, 10, 50, 40}}, 1},
      {"the same one twice", {{10, 10, 50, 40}, {10, 10, 50, 40}}, 1},
      {"one inside another", {{10, 10, 100, 80}, {30, 20, 20, 20}}, 1},
      {"empty ones among them", {{10, 10, 50, 40}, {20, 20, 0, 30}, {70, 5, 10, -3}}, 1},
      {"side by side, touching", {{10, 10, 50, 40}, {60, 10, 30, 40}}, 1},
      {"side by side, apart", {{10, 10, 50, 40}, {61, 10, 30, 40}}, 2},
      {"one on top of another", {{10, 10, 50, 40}, {10, 50, 50, 7}}, 1},
      {"overlapping corners", {{10, 10, 50, 40}, {40, 30, 50, 40}}, 3},
      {"a cross", {{50, 0, 20, 100}, {0, 40, 120, 20}}, 3},
      {"grown to tiles, half over each other", {{0, 0, 96, 64}, {32, 32, 96, 64}, {64, 64, 96, 64}}, 4},
      {"two over a third, apart from each other", {{0, 0, 64, 64}, {128, 0, 64, 64}, {0, 32, 192, 96}}, 3},
  };
  std::vector<SDL_Rect> pieces;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList::Disjoint(c.rects, pieces);
    check(c.rects, pieces);
    EXPECT_EQ(pieces.size(), c.pieces);
  }
  // A frame's worth of overlapping rectangles, some grown to tiles.
  Lcg next{2024u};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<SDL_Rect> rects;
    const int grid = round % 2 ? 32 : 1, n = 1 + static_cast<int>(next() % 32);
    for (int i = 0; i < n; ++i) {
      const int x = static_cast<int>(next() % 260), y = static_cast<int>(next() % 200);
      SDL_Rect r{x / grid * grid, y / grid * grid, 0, 0};
      r.w = std::min(kW, (x + 1 + static_cast<int>(next() % 120) + grid - 1) / grid * grid) - r.x;
      r.h = std::min(kH, (y + 1 + static_cast<int>(next() % 90) + grid - 1) / grid * grid) - r.y;
      rects.push_back(r);
    }
    DrawList::Disjoint(rects, pieces);
    check(rects, pieces);
  }
}

namespace {
// A card as the board builds one: a face with rounded corners, an index and
// a pip over it, here on a see-through glow as wide as the card's box.
std::shared_ptr<Component> LayeredCard(bool asPicture) {
  auto card = std::make_shared<Component>();
  card->SetSize(110, 150);
  card->SetPivot(0.5f, 0.5f, true);
  card->SetDrawnAsPicture(asPicture);
  auto glow = guitest::Box("glow", 0, 0, 110, 150);
  glow->DrawRect(110, 150, 0, Color{}, Color{255, 220, 80, 110}, 14);
  card->AddChild(glow);
  auto image = [&](const char* name, const char* url, Rect box) {
    auto i = std::make_shared<Image>();
    i->SetURL(url);
    i->SetSize(box.width, box.height);
    i->SetPosition(box.x, box.y);
    i->SetName(name);
    card->AddChild(i);
  };
  image("face", "ui://Test/round", {10, 10, 90, 130});
  image("index", "ui://Test/card", {16, 16, 26, 38});
  image("pip", "ui://Test/red", {35, 70, 40, 40});
  return card;
}
// The sum over a box of how much brighter one place of a surface is than
// another (channels summed): resampling moves edges both ways, a colour
// darkened by its alpha shows as a sum far below zero.
long Brighter(SDL_Surface* s, SDL_Rect box, int dx) {
  long sum = 0;
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        sum += static_cast<int>((px[y * pitch + x] >> shift) & 0xFF) -
               static_cast<int>((px[y * pitch + x + dx] >> shift) & 0xFF);
  return sum;
}
// Pixels of a box that differ between two places of one surface by more
// than `far` in some channel.
long FarApart(SDL_Surface* s, SDL_Rect box, int dx, int far) {
  long n = 0;
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int pitch = s->pitch / 4;
  for (int y = box.y; y < box.y + box.h; ++y)
    for (int x = box.x; x < box.x + box.w; ++x) {
      const Uint32 a = px[y * pitch + x], b = px[y * pitch + x + dx];
      for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > far) {
          ++n;
          break;
        }
    }
  return n;
}
}  // namespace

// A turned card drawn as one picture (its layers painted once into a
// picture of its own) looks like the same card drawn layer by layer beside
// it, while it turns, moves, swells, changes its pip, turns grey and comes
// back upright, where the two are the same pixel for pixel; fading, it is
// drawn layer by layer. A frame drawn only where things changed is still
// exactly the full redraw, and an unused picture is let go.
TEST_F(GuiFixture, ATurnedComponentDrawnAsOnePictureLooksLikeItsLayers) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Package::Add("UI/Test");
  const Color table{12, 80, 44, 255};
  Root::Get().SetBackground(table);
  // 352 units are 220 pixels at this screen's scale: the twin samples the
  // very same way, one whole number of pixels to the right.
  const float k = Root::Get().ContentScale();
  ASSERT_FLOAT_EQ(352.0f * k, 220.0f);
  auto picture = LayeredCard(true), layers = LayeredCard(false);
  Root::Get().AddChild(picture);
  Root::Get().AddChild(layers);
  struct Step {
    float rotation, scale;
    const char* pip;
    bool gray;
    float alpha;
  };
  const Step steps[] = {
      {0, 1, "ui://Test/red", false, 1},      {17, 1, "ui://Test/red", false, 1},
      {33, 1, "ui://Test/red", false, 1},     {33, 1.18f, "ui://Test/red", false, 1},
      {-48, 1, "ui://Test/card", false, 1},   {-48, 1, "ui://Test/card", true, 1},
      {90, 1, "ui://Test/round", false, 1},   {125, -1, "ui://Test/round", false, 1},
      {200, 1, "ui://Test/red", false, 0.5f}, {0, 1, "ui://Test/red", false, 1},
  };
  int turned = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("rotation " + std::to_string(s.rotation));
    for (const auto& card : {picture, layers}) {
      card->SetRotation(s.rotation);
      card->SetScale(s.scale, std::fabs(s.scale));
      card->SetGrayed(s.gray);
      card->SetAlpha(s.alpha);
      card->GetChild("pip")->AsImage()->SetURL(s.pip);
    }
    picture->SetPosition(150 + 0.37f * s.rotation, 500);
    layers->SetPosition(picture->X() + 352, 500);
    Render();
    EXPECT_EQ(DifferingFromFullRedraw(renderer_, surface_, table), 0);
    const bool asPicture = s.rotation != 0 && s.alpha == 1;
    EXPECT_EQ(picture->HoldsPicture(), asPicture || turned > 0);
    turned += asPicture;
    SDL_RenderFlush(renderer_);
    // The card's box and a margin, against its twin's.
    const SDL_Rect box{static_cast<int>(picture->X() * k) - 110, 500 * 5 / 8 - 110, 220, 220};
    const long far = FarApart(surface_, box, 220, 64);
    if (asPicture) {
      EXPECT_LT(far, 220 * 220 / 40) << "the picture strays from its layers";
      // See-through layers painted over clear pixels keep their colour.
      EXPECT_LT(std::labs(Brighter(surface_, box, 220)), 80000) << "the picture's see-through parts changed colour";
    } else if (s.rotation == 0)
      EXPECT_EQ(FarApart(surface_, box, 220, 0), 0) << "upright, a card is drawn layer by layer";
    else  // a turned twin rounds its edges from other coordinates
      EXPECT_LE(FarApart(surface_, box, 220, 0), 220 * 220 / 1000) << "fading, a card is drawn layer by layer";
  }
  EXPECT_GT(turned, 5);
  picture->Advance(1.5);
  EXPECT_FALSE(picture->HoldsPicture());
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// A polygon's rows are found once over all the rows it may touch and then
// cut to each area's: a row's span must not depend on which other rows
// were asked for, for turned shapes, ellipses and shapes off the canvas.
TEST(PolygonRows, RowsFoundForMoreOfAPolygonAreTheRowsFoundForABand) {
  constexpr int kW = 300, kH = 240;
  auto paint = [](const std::vector<SDL_Rect>& spans, int from, int to, std::vector<char>& px) {
    px.assign(kW * kH, 0);
    for (const SDL_Rect& s : spans)
      for (int y = std::max(s.y, from); y < std::min(s.y + s.h, to); ++y)
        for (int x = s.x; x < s.x + s.w; ++x) px[y * kW + x] = 1;
  };
  Lcg next{31337u};
  std::vector<SDL_Rect> all, band;
  std::vector<char> a, b;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A turned rectangle with rounded corners, or an ellipse, on a
    // quarter-pixel grid, now and then reaching past the canvas.
    const float cx = static_cast<float>(next() % 1400) / 4 - 25, cy = static_cast<float>(next() % 1100) / 4 - 15;
    const float rx = static_cast<float>(8 + next() % 400) / 4, ry = static_cast<float>(8 + next() % 300) / 4;
    const float turn = static_cast<float>(next() % 360) * 3.14159265f / 180.0f;
    std::vector<Vec2> pts;
    const bool ellipse = next() % 2 == 0;
    const int n = ellipse ? 32 : 4;
    for (int i = 0; i < n; ++i) {
      const float t = 2 * 3.14159265f * (static_cast<float>(i) + (ellipse ? 0.0f : 0.5f)) / static_cast<float>(n);
      const float x = rx * std::cos(t), y = ry * std::sin(t);
      pts.push_back({cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn)});
    }
    all.clear();
    RenderContext::PolygonSpans(pts.data(), pts.size(), kW, kH, 0, kH, all);
    for (size_t i = 1; i < all.size(); ++i) ASSERT_GE(all[i].y, all[i - 1].y + all[i - 1].h) << "rows out of order";
    for (int k = 0; k < 4; ++k) {
      const int from = static_cast<int>(next() % kH), to = from + 1 + static_cast<int>(next() % (kH - from));
      band.clear();
      RenderContext::PolygonSpans(pts.data(), pts.size(), kW, kH, from, to, band);
      paint(all, from, to, a);
      paint(band, 0, kH, b);
      ASSERT_EQ(a, b) << "rows " << from << ".." << to;
    }
  }
}

// Cards that turn all at once paint their pictures a few a frame (the
// others are drawn layer by layer meanwhile), so the first frame of a
// collection does not paint thirteen.
TEST_F(GuiFixture, CardsTurningTogetherPaintTheirPicturesAFewAFrame) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Package::Add("UI/Test");
  Root::Get().SetBackground(Color{12, 80, 44, 255});
  std::vector<std::shared_ptr<Component>> cards;
  for (int i = 0; i < 10; ++i) {
    cards.push_back(LayeredCard(true));
    cards.back()->SetPosition(100.0f + 45.0f * static_cast<float>(i), 400.0f + 20.0f * static_cast<float>(i));
    Root::Get().AddChild(cards.back());
  }
  auto painted = [&] {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const auto& c) { return c->HoldsPicture(); }));
  };
  Render();
  EXPECT_EQ(painted(), 0) << "upright, nothing is painted";
  for (const auto& c : cards) c->SetRotation(-20);
  std::vector<int> seen;
  for (int frame = 0; frame < 5; ++frame) {
    Render();
    seen.push_back(painted());
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 6, 9, 10, 10}));
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}

// Cards flying one after another to their places, each over its shadow, the
// later ones over the earlier: as they land, more of the list comes to rest
// and the layer takes it too, tile by tile; a landed card lifted again, or a
// glow under them all changing, gives some of it back. Every frame must be
// exactly the full picture.
TEST_F(GuiFixture, CommandsThatComeToRestJoinTheLayerAndLeaveItAgain) {
  RenderContext::SetSurfaceOf(renderer_, surface_);
  Package::Add("UI/Test");
  const Color table{11, 74, 46, 255};
  Root::Get().SetBackground(table);
  std::vector<std::shared_ptr<Graph>> glows;
  for (int i = 0; i < 3; ++i) {
    auto glow = std::make_shared<Graph>();
    glow->DrawEllipse(380.0f - 60 * i, 500.0f - 70 * i, Color{200, 240, 180, 30});
    glow->SetPosition(20.0f + 30 * i, 120.0f + 40 * i);
    Root::Get().AddChild(glow);
    glows.push_back(glow);
  }
  struct Card {
    std::shared_ptr<Graph> shadow;
    std::shared_ptr<Graph> face;
    Vec2 to;
  };
  std::vector<Card> cards;
  const Vec2 stock{330, 690};
  for (int i = 0; i < 16; ++i) {
    Card c;
    c.to = {12.0f + 43.5f * static_cast<float>(i % 8), 40.0f + 23.25f * static_cast<float>(i)};
    c.shadow = guitest::Box("shadow", stock.x + 2, stock.y + 2, 92, 132);
    c.shadow->DrawRect(92, 132, 0, Color{}, Color{0, 0, 0, 48}, 8);
    Root::Get().AddChild(c.shadow);
    // Shapes, not pictures: the full redraw each frame compares with takes
    // the pictures' textures with it, and they are new ones every frame.
    c.face = guitest::Box("face", stock.x, stock.y, 90, 130);
    c.face->DrawRect(90, 130, 2, Color{185, 178, 160, 255}, Color{253, 251, 244, 255}, 8);
    Root::Get().AddChild(c.face);
    cards.push_back(c);
  }
  Render();
  auto place = [](Card& c, Vec2 at) {
    c.face->SetPosition(at.x, at.y);
    c.shadow->SetPosition(at.x + 2, at.y + 2);
  };
  size_t most = 0, least = ~size_t{0};
  bool gaveBack = false;
  for (int step = 0; step < 90; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    // Card i flies during steps 3i .. 3i+11, then rests.
    for (size_t i = 0; i < cards.size(); ++i) {
      const float t = std::clamp((static_cast<float>(step) - 3.0f * static_cast<float>(i)) / 12.0f, 0.0f, 1.0f);
      if (t > 0) place(cards[i], stock + (cards[i].to - stock) * t);
    }
    if (step == 66) place(cards[11], cards[11].to + Vec2{6.5f, -3.25f});  // a landed card lifted
    if (step == 80) glows[1]->DrawEllipse(250, 300, Color{200, 240, 180, 60});
    const size_t heldBefore = Root::Get().RestingCommands();
    Render();
    const size_t held = Root::Get().RestingCommands();
    if (step > 2) {
      most = std::max(most, held);
      least = std::min(least, held);
    }
    if (step == 66) gaveBack = held > 0 && held < heldBefore;
    EXPECT_EQ(DifferingFromFullRedraw(renderer_, surface_, table), 0);
  }
  EXPECT_GE(most, least + RestingLayer::kMoreCommands) << "the layer never took the cards that landed";
  EXPECT_TRUE(gaveBack) << "a lifted card did not give back the layer above it";
  RenderContext::SetSurfaceOf(renderer_, nullptr);
}
