#include "gui/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>

#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "gui/render/RenderContext.h"

namespace gui {

namespace {
struct SurfaceEntry {
  // The decoded pixels; null when missing, or when only the textures made
  // from them hold them (a renderer that draws from its own textures).
  SDL_Surface* surface = nullptr;
  SDL_Surface* gray = nullptr;
  bool found = false;    // the file exists (and decodes, once it was decoded)
  bool decoded = false;  // the pixels were decoded once
  int w = 0, h = 0;
};
// A texture's pixels, and where they are opaque once someone asked.
struct Source {
  SDL_Surface* surface = nullptr;
  // For a picture of the cache: its path, so its pixels can be decoded
  // again if they were let go.
  std::string path;
  bool gray = false;
  int opaque = -1;  // rectangles found; -1 = not looked yet
  SDL_Rect rects[2]{};
  bool inked = false;  // ink found
  SDL_Rect ink{};
  // A stand-in names the pixels without holding a copy of them; a texture
  // with the pixels is made only if the renderer itself must draw them.
  bool standIn = false;
  SDL_Texture* full = nullptr;
};
struct State {
  std::map<std::string, SurfaceEntry> surfaces;
  SDL_Renderer* renderer = nullptr;
  std::map<std::string, SDL_Texture*, std::less<>> textures;
  std::map<std::string, SDL_Texture*, std::less<>> grayTextures;
  std::map<SDL_Surface*, SDL_Texture*> surfaceTextures;
  std::unordered_map<SDL_Texture*, Source> sources;  // texture -> its pixels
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
std::uintptr_t NextSerial() {
  static std::uintptr_t serial = 0;
  return ++serial;
}
SDL_Texture* Made(SDL_Texture* t, SDL_Surface* from, bool standIn = false) {
  if (!t) return t;
  SDL_SetTextureUserData(t, reinterpret_cast<void*>(NextSerial()));
  Source src;
  src.surface = from;
  src.standIn = standIn;
  S().sources[t] = src;
  return t;
}

// A texture for the pixels of `from`. The software renderer on a canvas the
// toolkit knows draws pictures from their own pixels, so the texture there
// is only a one-pixel stand-in: a second copy of every picture and text
// would double what they cost in memory.
SDL_Texture* Create(SDL_Renderer* r, SDL_Surface* from) {
  if (from && RenderContext::PaintsFromPixels(r) && from->format->format == SDL_PIXELFORMAT_ARGB8888)
    return Made(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1), from, true);
  return Made(SDL_CreateTextureFromSurface(r, from), from);
}

void DestroyFull(SDL_Texture* t) {
  auto& m = S().sources;
  auto it = m.find(t);
  if (it != m.end() && it->second.full) SDL_DestroyTexture(it->second.full);
}

SDL_Surface* Decode(const std::string& path, bool quiet) {
  auto found = engine::Resources::FindQuiet(path);
  if (!found) {
    if (!quiet) engine::Log::Warning("ui: picture not found: " + path);
    return nullptr;
  }
  SDL_Surface* raw = IMG_Load(found->string().c_str());
  if (!raw) {
    if (!quiet) engine::Log::Warning("ui: picture unreadable: " + path + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return s;
}

// A PNG's size from its header. Layout asks the size of every picture it
// places, also of those never seen (a paged list's hidden pages): decoding
// them all for that held megabytes of pixels nobody looked at.
bool PngSize(const std::filesystem::path& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(kSignature, kSignature + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
  auto be32 = [&](int at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
  };
  const std::uint32_t pw = be32(16), ph = be32(20);
  if (pw == 0 || ph == 0 || pw > (1u << 20) || ph > (1u << 20)) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

// The entry of a path: its size read from the header the first time it is
// asked for (any other file decoded at once), its pixels when first drawn.
SurfaceEntry& Load(const std::string& path) {
  State& s = S();
  auto it = s.surfaces.find(path);
  if (it != s.surfaces.end()) return it->second;
  SurfaceEntry e;
  auto file = engine::Resources::FindQuiet(path);
  if (file && PngSize(*file, e.w, e.h)) {
    e.found = true;
  } else {
    e.surface = Decode(path, false);
    e.decoded = true;
    if (e.surface) {
      e.found = true;
      e.w = e.surface->w;
      e.h = e.surface->h;
    }
  }
  return s.surfaces.emplace(path, e).first->second;
}

// The entry's pixels (and their grey copy), decoded the first time they are
// drawn, and again if let go.
bool Pixels(SurfaceEntry& e, const std::string& path, bool gray) {
  if (!e.found) return false;
  if (!e.surface) {
    e.surface = Decode(path, e.decoded);
    if (!e.decoded && e.surface && (e.surface->w != e.w || e.surface->h != e.h)) {
      engine::Log::Warning("ui: picture " + path + " is not the size its header says");
      e.w = e.surface->w;
      e.h = e.surface->h;
    }
    e.decoded = true;
    if (!e.surface) e.found = false;  // unreadable after all: said once, then missing
  }
  if (!e.surface) return false;
  if (gray && !e.gray) e.gray = GraySurface(e.surface);
  return !gray || e.gray;
}

// A renderer that draws from its own textures has a copy of the pixels in
// each: the decoded ones go (a table's picture is 8 MB at a phone's size).
void LetGo(SurfaceEntry& e) {
  for (auto& [t, src] : S().sources)
    if (src.surface && (src.surface == e.surface || src.surface == e.gray)) src.surface = nullptr;
  if (e.surface) SDL_FreeSurface(e.surface);
  if (e.gray) SDL_FreeSurface(e.gray);
  e.surface = e.gray = nullptr;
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
  if (!e.found) return {};
  State& s = S();
  auto& textures = gray ? s.grayTextures : s.textures;
  auto it = textures.find(path);
  if (it == textures.end()) {
    if (!Pixels(e, path, gray)) return {};
    SDL_Texture* t = Create(r, gray ? e.gray : e.surface);
    if (!t) engine::Log::Warning("ui: texture failed for " + path + ": " + SDL_GetError());
    if (t) {
      s.sources[t].path = path;
      s.sources[t].gray = gray;
    }
    it = textures.emplace(path, t).first;
    if (t && !RenderContext::PaintsFromPixels(r)) LetGo(e);
  }
  return {it->second, e.w, e.h};
}

bool TextureCache::Size(const std::string& path, int& w, int& h) {
  w = h = 0;
  if (path.empty()) return false;
  const SurfaceEntry& e = Load(path);
  if (!e.found) return false;
  w = e.w;
  h = e.h;
  return true;
}

bool TextureCache::Exists(const std::string& path) {
  if (path.empty()) return false;
  auto it = S().surfaces.find(path);
  if (it != S().surfaces.end()) return it->second.found;
  return engine::Resources::FindQuiet(path).has_value();
}

SDL_Texture* TextureCache::FromSurface(SDL_Renderer* r, SDL_Surface* surf) {
  if (!r || !surf) return nullptr;
  CheckRenderer(r);
  State& s = S();
  auto it = s.surfaceTextures.find(surf);
  if (it != s.surfaceTextures.end()) return it->second;
  SDL_Texture* t = Create(r, surf);
  s.surfaceTextures.emplace(surf, t);
  return t;
}

bool TextureCache::Repainted(SDL_Surface* surf) {
  State& s = S();
  auto it = s.surfaceTextures.find(surf);
  if (it == s.surfaceTextures.end() || !it->second) return false;
  SDL_Texture* t = it->second;
  auto src = s.sources.find(t);
  if (src == s.sources.end()) return false;
  if (!src->second.standIn && SDL_UpdateTexture(t, nullptr, surf->pixels, surf->pitch) != 0) return false;
  if (src->second.full) {
    SDL_DestroyTexture(src->second.full);
    src->second.full = nullptr;
  }
  src->second.opaque = -1;
  src->second.inked = false;
  SDL_SetTextureUserData(t, reinterpret_cast<void*>(NextSerial()));
  return true;
}

void TextureCache::Forget(SDL_Surface* surf) {
  State& s = S();
  auto it = s.surfaceTextures.find(surf);
  if (it == s.surfaceTextures.end()) return;
  if (it->second) {
    DestroyFull(it->second);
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
  for (auto& [t, src] : s.sources)
    if (src.full) SDL_DestroyTexture(src.full);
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

SDL_Texture* TextureCache::Drawable(SDL_Texture* t) {
  auto& m = S().sources;
  auto it = m.find(t);
  if (it == m.end() || !it->second.standIn || !it->second.surface) return t;
  if (!it->second.full && S().renderer)
    it->second.full = SDL_CreateTextureFromSurface(S().renderer, it->second.surface);
  return it->second.full ? it->second.full : t;
}

SDL_Surface* TextureCache::SurfaceOf(SDL_Texture* t) {
  auto& m = S().sources;
  auto it = m.find(t);
  if (it == m.end()) return nullptr;
  Source& src = it->second;
  if (!src.surface && !src.path.empty()) {
    // Let go when the renderer drew from its textures; now asked for by a
    // canvas drawn from pixels: decoded again, and kept.
    auto e = S().surfaces.find(src.path);
    if (e != S().surfaces.end() && Pixels(e->second, src.path, src.gray))
      src.surface = src.gray ? e->second.gray : e->second.surface;
  }
  return src.surface;
}

namespace {
bool Opaque(const SDL_Surface* s, int x, int y) {
  return (static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24) == 255;
}
// The two largest opaque rectangles through the centre of a rounded card:
// the widest run of the middle row taken as far up and down as it stays
// opaque, and the tallest run of the middle column taken sideways.
int FindOpaque(const SDL_Surface* s, SDL_Rect out[2]) {
  if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return 0;
  const int cx = s->w / 2, cy = s->h / 2;
  if (!Opaque(s, cx, cy)) return 0;
  int x0 = cx, x1 = cx + 1;
  while (x0 > 0 && Opaque(s, x0 - 1, cy)) --x0;
  while (x1 < s->w && Opaque(s, x1, cy)) ++x1;
  auto rowOpaque = [&](int y) {
    for (int x = x0; x < x1; ++x)
      if (!Opaque(s, x, y)) return false;
    return true;
  };
  int y0 = cy, y1 = cy + 1;
  while (y0 > 0 && rowOpaque(y0 - 1)) --y0;
  while (y1 < s->h && rowOpaque(y1)) ++y1;
  out[0] = {x0, y0, x1 - x0, y1 - y0};
  int ty0 = cy, ty1 = cy + 1;
  while (ty0 > 0 && Opaque(s, cx, ty0 - 1)) --ty0;
  while (ty1 < s->h && Opaque(s, cx, ty1)) ++ty1;
  auto columnOpaque = [&](int x) {
    for (int y = ty0; y < ty1; ++y)
      if (!Opaque(s, x, y)) return false;
    return true;
  };
  int tx0 = cx, tx1 = cx + 1;
  while (tx0 > 0 && columnOpaque(tx0 - 1)) --tx0;
  while (tx1 < s->w && columnOpaque(tx1)) ++tx1;
  const SDL_Rect tall{tx0, ty0, tx1 - tx0, ty1 - ty0};
  if (tall.x >= out[0].x && tall.x + tall.w <= out[0].x + out[0].w && tall.y >= out[0].y &&
      tall.y + tall.h <= out[0].y + out[0].h)
    return 1;  // a plain rectangle: the first holds it all
  out[1] = tall;
  return 2;
}
}  // namespace

int TextureCache::OpaqueTexels(SDL_Texture* t, SDL_Rect out[2]) {
  auto& m = S().sources;
  auto it = m.find(t);
  if (it == m.end()) return 0;
  Source& src = it->second;
  if (src.opaque < 0) {
    SDL_Surface* s = src.surface;
    const bool lock = s && SDL_MUSTLOCK(s);
    if (lock && SDL_LockSurface(s) != 0) return 0;
    src.opaque = FindOpaque(s, src.rects);
    if (lock) SDL_UnlockSurface(s);
  }
  for (int i = 0; i < src.opaque; ++i) out[i] = src.rects[i];
  return src.opaque;
}

int TextureCache::Count() { return static_cast<int>(S().surfaces.size()); }

SDL_Rect TextureCache::InkTexels(SDL_Texture* t) {
  auto& m = S().sources;
  auto it = m.find(t);
  if (it == m.end() || !it->second.surface) return {0, 0, 1 << 24, 1 << 24};
  Source& src = it->second;
  if (!src.inked) {
    SDL_Surface* s = src.surface;
    const bool lock = SDL_MUSTLOCK(s);
    if (lock && SDL_LockSurface(s) != 0) return {0, 0, s->w, s->h};
    int x0 = s->w, y0 = s->h, x1 = 0, y1 = 0;
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x)
        if (row[x] >> 24) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x + 1);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y + 1);
        }
    }
    if (lock) SDL_UnlockSurface(s);
    src.ink = x1 > x0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
    src.inked = true;
  }
  return src.ink;
}

}  // namespace gui
