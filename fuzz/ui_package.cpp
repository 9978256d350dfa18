// Reader of the UI packages: any package text loads or is refused with a log
// line, and every component it lists builds (or is left out) without a crash,
// including components that nest each other, lists of any item and
// transitions naming children that do not exist.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/Gui.h"

namespace {
SDL_Renderer* g_renderer = nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::SetEcho(false);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    engine::Resources::Configure(SPIDER_SOURCE_ASSETS, SPIDER_BUILD_ASSETS);
    gui::Root::Init();
    gui::Root::Get().ApplyScreenSize(90, 160);
    // Drawn too: a layout that parses may still meet the painter badly.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    g_renderer = SDL_CreateSoftwareRenderer(surface);
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (gui::Package* pkg = gui::Package::AddFromText("Fuzz", text)) {
    for (const std::string& item : pkg->ComponentNames()) {
      gui::ObjectPtr obj = gui::Package::Create("Fuzz", item);
      if (!obj) continue;
      // Laid out and played as a window would be.
      gui::Root::Get().AddChild(obj);
      if (auto* com = dynamic_cast<gui::Component*>(obj.get()))
        for (const auto& t : com->Transitions()) t->Play();
      gui::Root::Get().Frame(0.25, nullptr);
      gui::Root::Get().Render(g_renderer);
      gui::Root::Get().RemoveChild(obj.get());
    }
  }
  gui::Package::Remove("Fuzz");
  engine::Log::TakeLines();
  return 0;
}
