// A window without a GPU draws like the headless canvas and shows only what
// changed on its surface (SDL's dummy video driver has a working window
// surface). The renderer choice behind `--renderer auto` is a table.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/App.h"
#include "engine/Host.h"
#include "engine/HostSetup.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/Gui.h"

namespace {

using engine::Host;
using engine::RendererMode;
using engine::HostSetup::ChooseDrawing;
using engine::HostSetup::Drawing;

TEST(RendererChoice, AutoTriesTheGpuOnlyWithARenderNodeAndDropsSoftwareRasterizers) {
  struct Case {
    RendererMode mode;
    bool renderNode;
    const char* gl;  // null: before a GPU renderer was tried
    Drawing want;
  };
  const Case cases[] = {
      {RendererMode::Auto, false, nullptr, Drawing::Software},
      {RendererMode::Auto, true, nullptr, Drawing::Gpu},
      {RendererMode::Auto, true, "llvmpipe (LLVM 15.0.6, 256 bits)", Drawing::Software},
      {RendererMode::Auto, true, "softpipe", Drawing::Software},
      {RendererMode::Auto, true, "Mesa DRI swrast", Drawing::Software},
      {RendererMode::Auto, true, "Software Rasterizer", Drawing::Software},
      {RendererMode::Auto, true, "LLVMPIPE", Drawing::Software},
      {RendererMode::Auto, true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", Drawing::Gpu},
      {RendererMode::Auto, true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", Drawing::Gpu},
      {RendererMode::Auto, true, "", Drawing::Gpu},  // not GL (Metal, Direct3D): trusted
      {RendererMode::Software, true, nullptr, Drawing::Software},
      {RendererMode::Software, true, "Mesa Intel(R) UHD Graphics 620", Drawing::Software},
      {RendererMode::Gpu, false, nullptr, Drawing::Gpu},
      {RendererMode::Gpu, false, "llvmpipe (LLVM 15.0.6, 256 bits)", Drawing::Gpu},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseDrawing(c.mode, c.renderNode, c.gl), c.want)
        << static_cast<int>(c.mode) << " node " << c.renderNode << " gl " << (c.gl ? c.gl : "(not tried)");
}

TEST(RendererChoice, OptionNamesTheMode) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    RendererMode mode;
  };
  const Case cases[] = {
      {{}, true, RendererMode::Auto},
      {{"--renderer", "auto"}, true, RendererMode::Auto},
      {{"--renderer", "software"}, true, RendererMode::Software},
      {{"--renderer", "gpu"}, true, RendererMode::Gpu},
      {{"--renderer", "opengl"}, false, RendererMode::Auto},
      {{"--renderer"}, false, RendererMode::Auto},
  };
  for (const Case& c : cases) {
    engine::Options o;
    std::string error;
    ASSERT_EQ(engine::ParseOptions(c.args, o, error), c.ok) << c.args.size();
    if (c.ok)
      EXPECT_EQ(o.renderer, c.mode);
    else
      EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
  }
}

// The logical screen's pixels as the window's surface shows them.
std::vector<Uint32> Shown(const engine::ScreenRect& vp) {
  SDL_Surface* win = SDL_GetWindowSurface(Host::Window());
  std::vector<Uint32> px;
  if (!win) return px;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(win, SDL_PIXELFORMAT_ARGB8888, 0);
  for (int y = vp.y; y < vp.y + vp.h; ++y)
    for (int x = vp.x; x < vp.x + vp.w; ++x)
      px.push_back(static_cast<const Uint32*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFF);
  SDL_FreeSurface(argb);
  return px;
}
// The canvas's pixels, without alpha (a window shows none).
std::vector<Uint32> Canvas() {
  SDL_Surface* s = Host::CanvasSurface();
  std::vector<Uint32> px;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      px.push_back(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF);
  return px;
}

// The toolkit's test panel on a host started headless or as a window.
class Hosted : public ::testing::Test {
 protected:
  void Open(bool headless) {
    engine::Options o;
    o.headless = headless;
    o.renderer = RendererMode::Software;
    o.width = 180;
    o.height = 320;
    o.assets = SPIDER_TEST_SOURCE_DIR "/tests/gui/data";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Time::Reset();
    engine::Screen::Reset(o.width, o.height);
    ASSERT_TRUE(engine::HostSetup::Start(o));
    engine::Resources::Configure(o.assets, SPIDER_TEST_BINARY_DIR);
    gui::Root::Init();
    ASSERT_NE(gui::Package::Add("Test"), nullptr);
    panel_ = gui::Package::Create("Test", "Panel");
    gui::Root::Get().AddChild(panel_);
    panel_->MakeFullScreen();
  }
  void Close() {
    panel_.reset();
    gui::Root::Shutdown();
    gui::Package::RemoveAll();
    engine::HostSetup::Stop();
  }
  void TearDown() override { Close(); }
  // The same play on either host: first frames, the panel's transition,
  // then a dot faded; the canvas after each step.
  std::vector<std::vector<Uint32>> Play(bool window) {
    std::vector<std::vector<Uint32>> canvases;
    auto check = [&] {
      canvases.push_back(Canvas());
      if (window) {
        EXPECT_EQ(Shown(engine::Screen::Viewport()), canvases.back()) << "step " << canvases.size();
      }
    };
    Host::Frame(1.0 / 60);
    check();
    panel_->AsComponent()->GetTransition("show")->Play();
    for (int i = 0; i < 12; ++i) {
      Host::Frame(1.0 / 60);
      check();
    }
    panel_->AsComponent()->GetChild("dot")->SetAlpha(0.5f);
    Host::Frame(1.0 / 60);
    check();
    return canvases;
  }
  gui::ObjectPtr panel_;
};

TEST_F(Hosted, AWindowShowsFrameByFrameWhatTheHeadlessCanvasHolds) {
  Open(true);
  const auto headless = Play(false);
  Close();
  Open(false);
  ASSERT_NE(Host::Window(), nullptr);
  ASSERT_NE(Host::CanvasSurface(), nullptr);
  EXPECT_FALSE(Host::DrawsOnGpu());
  const auto window = Play(true);
  ASSERT_EQ(window.size(), headless.size());
  for (size_t i = 0; i < window.size(); ++i) EXPECT_EQ(window[i], headless[i]) << "step " << i;
}

TEST_F(Hosted, OnlyWhatChangedIsPresentedAndAnIdleFramePresentsNothing) {
  Open(false);
  Host::Frame(1.0 / 60);
  SDL_Surface* win = SDL_GetWindowSurface(Host::Window());
  ASSERT_NE(win, nullptr);
  // The window shows the screen whole and 1:1: the canvas is its surface,
  // no second screen of pixels.
  EXPECT_EQ(Host::CanvasSurface()->pixels, win->pixels);
  ASSERT_EQ(Host::LastPresented().size(), 1u);  // the first frame: the whole window
  EXPECT_EQ(Host::LastPresented()[0].w, win->w);
  EXPECT_EQ(Host::LastPresented()[0].h, win->h);

  // A faded dot reaches the window as rectangles around it, not the screen.
  panel_->AsComponent()->GetChild("dot")->SetAlpha(0.5f);
  Host::Frame(1.0 / 60);
  long area = 0;
  for (const auto& r : Host::LastPresented()) area += static_cast<long>(r.w) * r.h;
  EXPECT_GT(area, 0);
  EXPECT_LT(area, static_cast<long>(win->w) * win->h / 2);

  for (int i = 0; i < 3; ++i) {
    Host::Frame(1.0 / 60);
    EXPECT_TRUE(Host::LastPresented().empty()) << "idle frame " << i;
  }
  EXPECT_GT(Host::NextWake(), 1.0);  // and the loop may sleep
}

TEST_F(Hosted, ATurnedWindowIsLetterboxedAndAScreenshotIsTheCanvas) {
  Open(false);
  Host::Frame(1.0 / 60);
  const int serial = Host::CanvasSerial();
  engine::Screen::SetOrientation(engine::Orientation::Portrait);
  engine::HostSetup::ResizeWindow(400, 200);
  for (int i = 0; i < 30; ++i) Host::Frame(1.0 / 60);  // laid out again and settled
  EXPECT_NE(Host::CanvasSerial(), serial);             // the window's surface went with its size
  const engine::ScreenRect vp = engine::Screen::Viewport();
  EXPECT_EQ(vp.h, 200);
  EXPECT_LT(vp.w, 200);
  EXPECT_GT(vp.x, 0);
  SDL_Surface* win = SDL_GetWindowSurface(Host::Window());
  ASSERT_NE(win, nullptr);
  ASSERT_EQ(win->w, 400);
  EXPECT_NE(Host::CanvasSurface()->pixels, win->pixels);  // a canvas of its own, copied in
  EXPECT_EQ(Shown(vp), Canvas());
  // The bars are black.
  EXPECT_EQ(Shown({0, 0, vp.x, 200}), std::vector<Uint32>(static_cast<size_t>(vp.x) * 200, 0u));
  EXPECT_EQ(Shown({vp.x + vp.w, 0, 400 - vp.x - vp.w, 200}),
            std::vector<Uint32>(static_cast<size_t>(400 - vp.x - vp.w) * 200, 0u));

  // What changes is copied in; nothing else is: a mark made on the canvas
  // behind the toolkit's back stays off the window through idle frames and
  // a change elsewhere.
  SDL_Surface* canvas = Host::CanvasSurface();
  const SDL_Rect mark{0, canvas->h - 6, 6, 6};
  SDL_SetClipRect(canvas, nullptr);  // the renderer leaves its last clip on the surface
  SDL_FillRect(canvas, &mark, SDL_MapRGB(canvas->format, 1, 2, 3));
  for (int i = 0; i < 3; ++i) {
    Host::Frame(1.0 / 60);
    EXPECT_TRUE(Host::LastPresented().empty()) << "idle frame " << i;
  }
  panel_->AsComponent()->GetChild("dot")->SetAlpha(0.5f);
  Host::Frame(1.0 / 60);
  EXPECT_FALSE(Host::LastPresented().empty());
  const std::vector<Uint32> shown = Shown(vp), drawn = Canvas();
  long differing = 0;
  for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != drawn[i];
  EXPECT_EQ(differing, 36);

  // A screenshot is the logical screen, without the bars.
  const std::string path = testing::TempDir() + "software_window_shot.png";
  ASSERT_TRUE(Host::SavePNG(path));
  SDL_Surface* raw = IMG_Load(path.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  ASSERT_EQ(shot->w, vp.w);
  ASSERT_EQ(shot->h, vp.h);
  std::vector<Uint32> px;
  for (int y = 0; y < shot->h; ++y)
    for (int x = 0; x < shot->w; ++x)
      px.push_back(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xFFFFFF);
  SDL_FreeSurface(shot);
  EXPECT_EQ(px, Canvas());
  std::remove(path.c_str());
}

}  // namespace
