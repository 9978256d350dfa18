#include "gui/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace gui {

namespace {
struct SurfaceEntry {
  SDL_Surface* surface = nullptr;  // null = missing
  SDL_Surface* gray = nullptr;
};
struct State {
  std::map<std::string, SurfaceEntry> surfaces;
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, SDL_Texture*, std::less<>> textures;
  std::map<std::string, SDL_Texture*, std::less<>> grayTextures;
  std::map<SDL_Surface*, SDL_Texture*> surfaceTextures;
  std::unordered_map<SDL_Texture*, SDL_Surface*> sources;  // texture -> its pixels
  ~State() {
    // Textures die with their renderer; only the surfaces are ours to free.
    for (auto& [k, e] : surfaces) {
      if (e.surface) SDL_FreeSurface(e.surface);
      if (e.gray) SDL_FreeSurface(e.gray);
    }
  }
};
State& S() {
  static State s;
  return s;
}

// Every texture made here carries a serial of its own: an address may be
// reused by a later texture with other pixels, a serial never is.
SDL_Texture* Made(SDL_Texture* t, SDL_Surface* from);

SDL_Texture* Made(SDL_Texture* t, SDL_Surface* from) {
  static std::uintptr_t serial = 0;
  if (!t) return t;
  SDL_SetTextureUserData(t, reinterpret_cast<void*>(++serial));
  S().sources[t] = from;
  return t;
}

SurfaceEntry& Load(const std::string& path) {
  State& s = S();
  auto it = s.surfaces.find(path);
  if (it != s.surfaces.end()) return it->second;
  SurfaceEntry e;
  auto found = engine::Resources::FindQuiet(path);
  if (!found) {
    engine::Log::Warning("ui: picture not found: " + path);
  } else {
    SDL_Surface* raw = IMG_Load(found->string().c_str());
    if (!raw) {
      engine::Log::Warning("ui: picture unreadable: " + path + " (" + IMG_GetError() + ")");
    } else {
      e.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  return s.surfaces.emplace(path, e).first->second;
}

void CheckRenderer(SDL_Renderer* r) {
  State& s = S();
  if (s.renderer != r) {
    // The previous renderer took its textures with it.
    s.textures.clear();
    s.grayTextures.clear();
    s.surfaceTextures.clear();
    s.sources.clear();
    s.renderer = r;
  }
}
}  // namespace

SDL_Surface* GraySurface(SDL_Surface* src) {
  SDL_Surface* g = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!g) return nullptr;
  SDL_LockSurface(g);
  for (int y = 0; y < g->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(g->pixels) + y * g->pitch);
    for (int x = 0; x < g->w; ++x) {
      const Uint32 p = row[x];
      const Uint32 a = p >> 24, r = (p >> 16) & 255, gg = (p >> 8) & 255, b = p & 255;
      const Uint32 l = (r * 77 + gg * 150 + b * 29) >> 8;
      row[x] = (a << 24) | (l << 16) | (l << 8) | l;
    }
  }
  SDL_UnlockSurface(g);
  return g;
}

CachedTexture TextureCache::Get(SDL_Renderer* r, const std::string& path, bool gray) {
  if (!r || path.empty()) return {};
  CheckRenderer(r);
  SurfaceEntry& e = Load(path);
  if (!e.surface) return {};
  State& s = S();
  auto& textures = gray ? s.grayTextures : s.textures;
  auto it = textures.find(path);
  if (it == textures.end()) {
    SDL_Surface* src = e.surface;
    if (gray) {
      if (!e.gray) e.gray = GraySurface(e.surface);
      if (e.gray) src = e.gray;
    }
    SDL_Texture* t = Made(SDL_CreateTextureFromSurface(r, src), src);
    if (!t) engine::Log::Warning("ui: texture failed for " + path + ": " + SDL_GetError());
    it = textures.emplace(path, t).first;
  }
  return {it->second, e.surface->w, e.surface->h};
}

bool TextureCache::Size(const std::string& path, int& w, int& h) {
  w = h = 0;
  if (path.empty()) return false;
  SurfaceEntry& e = Load(path);
  if (!e.surface) return false;
  w = e.surface->w;
  h = e.surface->h;
  return true;
}

bool TextureCache::Exists(const std::string& path) {
  if (path.empty()) return false;
  auto it = S().surfaces.find(path);
  if (it != S().surfaces.end()) return it->second.surface != nullptr;
  return engine::Resources::FindQuiet(path).has_value();
}

SDL_Texture* TextureCache::FromSurface(SDL_Renderer* r, SDL_Surface* surf) {
  if (!r || !surf) return nullptr;
  CheckRenderer(r);
  State& s = S();
  auto it = s.surfaceTextures.find(surf);
  if (it != s.surfaceTextures.end()) return it->second;
  SDL_Texture* t = Made(SDL_CreateTextureFromSurface(r, surf), surf);
  s.surfaceTextures.emplace(surf, t);
  return t;
}

void TextureCache::Forget(SDL_Surface* surf) {
  State& s = S();
  auto it = s.surfaceTextures.find(surf);
  if (it == s.surfaceTextures.end()) return;
  if (it->second) {
    s.sources.erase(it->second);
    SDL_DestroyTexture(it->second);
  }
  s.surfaceTextures.erase(it);
}

void TextureCache::RendererDestroyed(SDL_Renderer* r) {
  State& s = S();
  if (r && s.renderer != r) return;
  s.textures.clear();
  s.grayTextures.clear();
  s.surfaceTextures.clear();
  s.sources.clear();
  s.renderer = nullptr;
}

void TextureCache::Clear() {
  State& s = S();
  if (s.renderer != engine::Host::Renderer()) {
    s.textures.clear();
    s.grayTextures.clear();
    s.surfaceTextures.clear();
    s.sources.clear();
  }
  for (auto& [k, t] : s.textures)
    if (t) SDL_DestroyTexture(t);
  for (auto& [k, t] : s.grayTextures)
    if (t) SDL_DestroyTexture(t);
  s.grayTextures.clear();
  for (auto& [k, t] : s.surfaceTextures)
    if (t) SDL_DestroyTexture(t);
  s.textures.clear();
  s.surfaceTextures.clear();
  s.sources.clear();
  for (auto& [k, e] : s.surfaces) {
    if (e.surface) SDL_FreeSurface(e.surface);
    if (e.gray) SDL_FreeSurface(e.gray);
  }
  s.surfaces.clear();
}

SDL_Surface* TextureCache::SurfaceOf(SDL_Texture* t) {
  auto& m = S().sources;
  auto it = m.find(t);
  return it == m.end() ? nullptr : it->second;
}

int TextureCache::Count() { return static_cast<int>(S().surfaces.size()); }

}  // namespace gui
