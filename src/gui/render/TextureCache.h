#pragma once
// Pictures loaded once per renderer, by resource path. A path that is not
// found is logged once and remembered as missing.
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;

namespace gui {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

struct TextureCache {
  // The picture at a resource path ("UI/Card/p1_1_1.png"); gray gives its
  // grey-toned copy. texture is null when the picture is missing.
  static CachedTexture Get(SDL_Renderer* r, const std::string& path, bool gray = false);
  // Size in pixels without needing a renderer (0,0 when missing).
  static bool Size(const std::string& path, int& w, int& h);
  // Whether the picture exists (looks it up once).
  static bool Exists(const std::string& path);
  // A texture for a surface the caller keeps (text); recreated per renderer.
  static SDL_Texture* FromSurface(SDL_Renderer* r, SDL_Surface* s);
  // The pixels a texture made here was made from (null for any other).
  static SDL_Surface* SurfaceOf(SDL_Texture* t);
  // A texture the renderer can draw with: on a canvas drawn from pixels the
  // cache hands out stand-ins, and this makes (once) the full texture of one.
  static SDL_Texture* Drawable(SDL_Texture* t);
  // Up to two rectangles of texels (texture pixels) that are all fully
  // opaque, found once per texture: a picture drawn over them hides what
  // lies under it. Returns how many (0 for a texture made elsewhere).
  static int OpaqueTexels(SDL_Texture* t, SDL_Rect out[2]);
  // The smallest rectangle of texels holding every one that is not fully
  // clear, found once per texture (empty when all are clear; the whole
  // picture for a texture made elsewhere).
  static SDL_Rect InkTexels(SDL_Texture* t);
  // The pixels of a surface given to FromSurface changed in place: its
  // texture takes them (and a new serial, so what it drew is drawn again),
  // its ink and cover are found again. False when it has no texture here.
  static bool Repainted(SDL_Surface* s);
  // Drops the texture made for a surface that is about to be freed.
  static void Forget(SDL_Surface* s);
  // The renderer is about to go (or went): forget its textures without
  // touching them, so a new renderer at the same address starts clean.
  static void RendererDestroyed(SDL_Renderer* r);
  static void Clear();
  static int Count();
};

// Grey-toned copy of a surface (new surface, caller frees).
SDL_Surface* GraySurface(SDL_Surface* src);

}  // namespace gui
