#pragma once
// What a component drawn as one picture keeps: its layers as last
// recorded, the picture painted from them and the canvas it was painted on.
#include <SDL.h>

#include <cstdint>

#include "gui/Component.h"
#include "gui/render/DrawList.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"

namespace gui {

struct Component::Picture {
  ~Picture() { Release(); }
  void Release() {
    if (surface) TextureCache::Forget(surface);
    if (painter) {
      RenderContext::SetSurfaceOf(painter, nullptr);
      TextureCache::RendererDestroyed(painter);
      SDL_DestroyRenderer(painter);
    }
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    painter = nullptr;
    signature = 0;
    painted = false;
  }
  DrawList layers;  // this frame's layers, in the picture's pixels
  SDL_Surface* surface = nullptr;
  SDL_Renderer* painter = nullptr;
  std::uint64_t signature = 0;
  bool painted = false;
  float scale = 0;  // picture pixels per unit
  double unused = 0;
};

}  // namespace gui
