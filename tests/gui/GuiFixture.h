/*
 * Gives each toolkit test a fresh root, a software renderer over a memory surface and a list of
 * the messages logged while it runs. A test adds objects to the root, drives them with Touch or
 * Tap, calls Render and then reads the outcome through Pixel or Logged. Touches are given in root
 * units while Pixel takes screen pixels, so a root position has to pass through RootToScreen
 * before its pixel is read.
 */
#pragma once
// A toolkit fixture without the host: the root scaled to a 450 x 800 screen,
// the test package as the asset root, and a software renderer on a surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/Gui.h"
#include "gui/render/TextureCache.h"

namespace guitest {

class GuiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hint has to come before SDL_Init, which picks the video driver; the dummy one needs no
    // display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    engine::Resources::Configure(SPIDER_TEST_SOURCE_DIR "/tests/gui/data", SPIDER_TEST_BINARY_DIR);
    gui::Root::Init();
    Resize(450, 800);
    logSub_ = engine::Log::Subscribe(
        [this](engine::LogLevel, const std::string& m, const std::string&) { logs_.push_back(m); });
  }
  void TearDown() override {
    engine::Log::Unsubscribe(logSub_);
    gui::Root::Shutdown();
    gui::Package::RemoveAll();
    // The cache is told while the renderer still exists, and the renderer goes before the surface
    // it draws on. Resize keeps the same order.
    if (renderer_) {
      gui::TextureCache::RendererDestroyed(renderer_);
      SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  void Resize(int w, int h) {
    gui::Root::Get().ApplyScreenSize(w, h);
    if (renderer_) {
      gui::TextureCache::RendererDestroyed(renderer_);
      SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }

  void Render() { gui::Root::Get().Render(renderer_); }

  Uint32 Pixel(int x, int y) const {
    // The pitch is in bytes and a pixel takes four, so pitch / 4 is the row length in pixels. The
    // range is not checked: x and y must lie on the surface.
    return static_cast<const Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  }

  // Touches in root units through the host's input path.
  void Touch(engine::TouchPhase ph, float x, float y, int finger = 0) {
    const gui::Vec2 p = gui::Root::Get().RootToScreen({x, y});
    engine::Input::InjectTouch({finger, ph, p.x, p.y});
  }
  void Tap(float x, float y) {
    Touch(engine::TouchPhase::Began, x, y);
    Touch(engine::TouchPhase::Ended, x, y);
  }

  bool Logged(const std::string& part) const {
    for (auto& l : logs_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::vector<std::string> logs_;
  int logSub_ = 0;
};

// A named white rectangle with a black outline at (x, y).
inline std::shared_ptr<gui::Graph> Box(const char* name, float x, float y, float w, float h) {
  auto g = std::make_shared<gui::Graph>();
  g->SetName(name);
  g->DrawRect(w, h, 0, gui::Color::Black(), gui::Color::White());
  g->SetPosition(x, y);
  return g;
}

}  // namespace guitest
