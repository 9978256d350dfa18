#include "engine/Host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/Audio.h"
#include "engine/HostSetup.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PngFile.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Time.h"

namespace engine {
namespace {
struct State {
  bool headless = true;
  bool started = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // software canvas (headless, or a window without a GPU)
  SDL_Texture* canvas = nullptr;   // GPU window canvas, kept between frames
  // A window drawn on the software canvas; only what changed on it is
  // copied to the window's surface.
  bool softwareWindow = false;
  int drawableW = 0, drawableH = 0;   // the window's drawable, as Screen has it
  std::vector<SDL_Rect> changed;      // canvas rectangles drawn since the last present
  bool changedAll = false;            // a hook drew without saying where
  std::vector<ScreenRect> presented;  // window surface rectangles the last frame presented
  SDL_Surface* sharedWith = nullptr;  // the window surface the canvas draws straight into, if any
  std::vector<SDL_Rect> shown;        // reused by every present
  bool canvasSupported = true;
  int canvasW = 0, canvasH = 0;
  bool quit = false;
  bool redraw = true;
  bool focused = true;
  bool paused = false;
  bool lazyDraw = false;    // headless: hooks run without a renderer
  int vsyncFallbackHz = 0;  // > 0 when the renderer cannot follow the display
  int displayHz = 60;
  bool drawn = false;   // a hook drew in this frame
  double wakeIn = 1e9;  // seconds until the earliest wake-up asked for
  std::map<int, std::shared_ptr<std::function<void(SDL_Renderer*)>>> hooks;
  std::vector<std::function<void()>> atShutdown;
  std::map<int, std::function<double()>> wakeSources;
  int nextHook = 1;
  int screenListener = 0;
  std::map<SDL_FingerID, int> fingers;  // touch-screen finger -> our id
  bool mouseDown = false;
};
State& S() {
  static State s;
  return s;
}

// Set while the window loop waits for events, so a wake-up from another
// thread knows to push an event; read and written from any thread.
std::atomic<bool> g_sleeping{false};
// Counts the canvases made, across host sessions: a renderer of a new
// session may sit at the address of an old one.
int g_canvasSerial = 0;
Uint32 g_wakeEvent = 0;

// The window's own surface where the software canvas may be it: the logical
// screen fills the window pixel for pixel and the surface holds 32-bit
// pixels laid out as the canvas's (an X server's 24-bit visual does; the
// byte the canvas keeps for alpha is one the window ignores). Drawing then
// goes straight to what the window shows, without a second screen of pixels
// (10 MB at a phone's size) or a copy at each present. Null elsewhere:
// letterboxed, scaled, or another pixel layout.
SDL_Surface* SharedWindowSurface(int w, int h) {
  State& s = S();
  if (!s.softwareWindow || !s.window) return nullptr;
  const ScreenRect vp = Screen::Viewport();
  if (vp.x != 0 || vp.y != 0 || vp.w != w || vp.h != h || s.drawableW != w || s.drawableH != h) return nullptr;
  SDL_Surface* win = SDL_GetWindowSurface(s.window);
  if (!win || win->w != w || win->h != h || SDL_MUSTLOCK(win)) return nullptr;
  const SDL_PixelFormat* f = win->format;
  if (f->BytesPerPixel != 4 || f->Rmask != 0x00FF0000u || f->Gmask != 0x0000FF00u || f->Bmask != 0x000000FFu)
    return nullptr;
  return win;
}

// The canvas the game draws on has the logical screen's size. With a GPU it
// is a texture copied into the letterboxed viewport when something was
// drawn, so a hook may skip drawing when nothing changed; headless, and in a
// window without a GPU, it is a surface with a software renderer.
void RebuildCanvas() {
  State& s = S();
  const int w = Screen::Width(), h = Screen::Height();
  if (s.headless || s.softwareWindow) {
    SDL_Surface* shared = SharedWindowSurface(w, h);
    if (s.surface && s.surface->w == w && s.surface->h == h && s.sharedWith == shared &&
        (!shared || (s.surface->pixels == shared->pixels && s.surface->pitch == shared->pitch)))
      return;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);  // a shared canvas leaves the window's pixels alone
    s.renderer = nullptr;
    s.sharedWith = shared;
    s.surface =
        shared ? SDL_CreateRGBSurfaceWithFormatFrom(shared->pixels, w, h, 32, shared->pitch, SDL_PIXELFORMAT_ARGB8888)
               : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ++g_canvasSerial;
    if (!s.surface) {
      Log::Error(std::string("headless surface: ") + SDL_GetError());
      return;
    }
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    if (!s.renderer) Log::Error(std::string("software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
  } else {
    if (!s.renderer || !s.canvasSupported) return;
    if (s.canvas && s.canvasW == w && s.canvasH == h) return;
    if (s.canvas) SDL_DestroyTexture(s.canvas);
    s.canvas = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!s.canvas) {
      Log::Warning(std::string("no canvas texture, drawing straight to the window: ") + SDL_GetError());
      s.canvasSupported = false;
    }
    s.canvasW = w;
    s.canvasH = h;
  }
  s.redraw = true;
}

void ReportDrawableSize() {
  State& s = S();
  if (!s.window) return;
  int w = 0, h = 0;
  if (s.renderer && !s.softwareWindow) SDL_GetRendererOutputSize(s.renderer, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSizeInPixels(s.window, &w, &h);
  s.drawableW = w;
  s.drawableH = h;
  Screen::Resize(w, h);
  // The window's surface goes with its old size, also where the logical
  // screen keeps its own (letterboxed).
  if (s.softwareWindow) RebuildCanvas();
  s.redraw = true;
}

// Window points -> logical screen pixels.
void ToScreen(float wx, float wy, float& x, float& y) {
  State& s = S();
  int ww = 1, wh = 1, pw = 1, ph = 1;
  if (s.window) {
    SDL_GetWindowSize(s.window, &ww, &wh);
    if (s.renderer && !s.softwareWindow)
      SDL_GetRendererOutputSize(s.renderer, &pw, &ph);
    else
      SDL_GetWindowSizeInPixels(s.window, &pw, &ph);
  }
  const float sx = ww > 0 ? static_cast<float>(pw) / ww : 1, sy = wh > 0 ? static_cast<float>(ph) / wh : 1;
  const ScreenRect vp = Screen::Viewport();
  x = wx * sx - vp.x;
  y = wy * sy - vp.y;
}

int FingerId(SDL_FingerID id, bool create) {
  auto& fingers = S().fingers;
  auto it = fingers.find(id);
  if (it != fingers.end()) return it->second;
  if (!create) return -1;
  if (!Screen::MultiTouch() && !fingers.empty()) return -1;
  int next = 1;  // the lowest free id, like a phone reuses finger indices
  for (bool taken = true; taken; ++next) {
    taken = false;
    for (auto& [k, v] : fingers)
      if (v == next) taken = true;
    if (!taken) break;
  }
  fingers[id] = next;
  return next;
}

void HandleEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_QUIT: s.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND: Host::SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: Host::SetPaused(false); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: ReportDrawableSize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: Host::SetFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: Host::SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: Host::SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: Host::SetPaused(false); break;
        case SDL_WINDOWEVENT_EXPOSED: s.redraw = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if ((e.type == SDL_MOUSEBUTTONDOWN) == s.mouseDown) break;
      s.mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
      {
        Touch t;
        t.finger = 0;
        t.phase = s.mouseDown ? TouchPhase::Began : TouchPhase::Ended;
        ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), t.x, t.y);
        Input::InjectTouch(t);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) break;
      {
        Touch t;
        t.finger = 0;
        t.phase = TouchPhase::Moved;
        ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), t.x, t.y);
        Input::InjectTouch(t);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      Touch t;
      t.finger = id;
      t.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                         : TouchPhase::Moved;
      int ww = 1, wh = 1;
      if (s.window) SDL_GetWindowSize(s.window, &ww, &wh);
      ToScreen(e.tfinger.x * ww, e.tfinger.y * wh, t.x, t.y);
      if (e.type == SDL_FINGERUP) s.fingers.erase(e.tfinger.fingerId);
      Input::InjectTouch(t);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Input::InjectKey({static_cast<int>(e.key.keysym.sym), static_cast<int>(e.key.keysym.mod), e.type == SDL_KEYDOWN});
      break;
    default: break;
  }
}

// Copies what changed on the software canvas to the window's surface and
// shows only those rectangles; `whole` shows the whole window (a resize, an
// expose), its letterbox bars cleared.
void PresentCanvas(bool whole) {
  State& s = S();
  s.presented.clear();
  if (!s.surface || !s.window) return;
  if (!whole && !s.changedAll && s.changed.empty()) return;  // idle: nothing reaches the window
  SDL_Surface* win = SDL_GetWindowSurface(s.window);
  if (!win) {
    Log::Warning(std::string("window surface: ") + SDL_GetError());
    return;
  }
  if (s.sharedWith) {
    s.changedAll = s.changedAll || whole;
    if (win != s.sharedWith || win->pixels != s.surface->pixels || win->pitch != s.surface->pitch) {
      // The window changed its surface under this frame: a new canvas,
      // drawn whole by the next frame.
      s.changed.clear();
      s.changedAll = false;
      RebuildCanvas();
      s.redraw = true;
      return;
    }
    const SDL_Rect canvas{0, 0, s.surface->w, s.surface->h};
    std::vector<SDL_Rect>& shown = s.shown;
    shown.clear();
    if (s.changedAll) {
      shown.push_back(canvas);
    } else {
      for (const SDL_Rect& c : s.changed) {
        SDL_Rect r;
        if (SDL_IntersectRect(&c, &canvas, &r)) shown.push_back(r);
      }
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(s.window, shown.data(), static_cast<int>(shown.size()));
    for (const SDL_Rect& r : shown) s.presented.push_back({r.x, r.y, r.w, r.h});
    s.changed.clear();
    s.changedAll = false;
    return;
  }
  // Window surface pixels per drawable pixel: 1 but where the system's
  // framebuffer is not at the drawable's density.
  const double fx = s.drawableW > 0 ? static_cast<double>(win->w) / s.drawableW : 1.0;
  const double fy = s.drawableH > 0 ? static_cast<double>(win->h) / s.drawableH : 1.0;
  const ScreenRect vp = Screen::Viewport();
  SDL_Rect dst{static_cast<int>(std::lround(vp.x * fx)), static_cast<int>(std::lround(vp.y * fy)),
               static_cast<int>(std::lround(vp.w * fx)), static_cast<int>(std::lround(vp.h * fy))};
  const bool sameSize = dst.w == s.surface->w && dst.h == s.surface->h;
  // The canvas's alpha is no transparency: copy, never blend.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetSurfaceBlendMode(s.surface, &blend);
  SDL_SetSurfaceBlendMode(s.surface, SDL_BLENDMODE_NONE);
  if (whole || s.changedAll || !sameSize) {
    SDL_FillRect(win, nullptr, SDL_MapRGB(win->format, 0, 0, 0));
    if (sameSize)
      SDL_BlitSurface(s.surface, nullptr, win, &dst);
    else
      SDL_BlitScaled(s.surface, nullptr, win, &dst);
    SDL_UpdateWindowSurface(s.window);
    s.presented.push_back({0, 0, win->w, win->h});
  } else {
    const SDL_Rect canvas{0, 0, s.surface->w, s.surface->h};
    std::vector<SDL_Rect>& shown = s.shown;
    shown.clear();
    for (const SDL_Rect& c : s.changed) {
      SDL_Rect r;
      if (!SDL_IntersectRect(&c, &canvas, &r)) continue;
      SDL_Rect to{dst.x + r.x, dst.y + r.y, r.w, r.h};
      shown.push_back(to);
      SDL_BlitSurface(s.surface, &r, win, &to);
      s.presented.push_back({shown.back().x, shown.back().y, shown.back().w, shown.back().h});
    }
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(s.window, shown.data(), static_cast<int>(shown.size()));
  }
  SDL_SetSurfaceBlendMode(s.surface, blend);
  s.changed.clear();
  s.changedAll = false;
}

void Render() {
  State& s = S();
  if (!s.renderer) return;
  const bool toCanvas = !s.headless && s.canvas;
  if (toCanvas) SDL_SetRenderTarget(s.renderer, s.canvas);
  s.drawn = false;
  const bool redraw = s.redraw;
  // Nobody looks at a lazy headless surface between screenshots. The hooks
  // still run, without a renderer, because the toolkit advances its tweens
  // and lays out there; a pending redraw stays pending for the next picture.
  SDL_Renderer* to = s.lazyDraw ? nullptr : s.renderer;
  auto snapshot = std::vector(s.hooks.begin(), s.hooks.end());
  for (auto& [id, hook] : snapshot)
    if (s.hooks.count(id)) (*hook)(to);
  if (s.lazyDraw) return;
  s.redraw = false;
  if (s.headless) return;
  if (s.softwareWindow) {
    PresentCanvas(redraw);
    return;
  }
  if (toCanvas) SDL_SetRenderTarget(s.renderer, nullptr);
  // Nothing new on the canvas: the window keeps showing the last frame, and
  // a frame that presents nothing costs nothing.
  if (!s.drawn && !(redraw && toCanvas)) return;
  if (toCanvas) {
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    const ScreenRect vp = Screen::Viewport();
    const SDL_Rect dst{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderCopy(s.renderer, s.canvas, nullptr, &dst);
  }
  SDL_RenderPresent(s.renderer);
}
}  // namespace

bool Host::IsHeadless() { return S().headless; }
SDL_Window* Host::Window() { return S().window; }
SDL_Renderer* Host::Renderer() { return S().renderer; }
SDL_Surface* Host::CanvasSurface() { return S().surface; }
int Host::CanvasSerial() { return g_canvasSerial; }
bool Host::DrawsOnGpu() { return !S().headless && !S().softwareWindow && S().renderer; }
const std::vector<ScreenRect>& Host::LastPresented() { return S().presented; }

void Host::AtShutdown(std::function<void()> fn) {
  if (fn) S().atShutdown.push_back(std::move(fn));
}

int Host::AddRenderHook(std::function<void(SDL_Renderer*)> hook) {
  const int id = S().nextHook++;
  S().hooks[id] = std::make_shared<std::function<void(SDL_Renderer*)>>(std::move(hook));
  S().redraw = true;
  return id;
}

void Host::RemoveRenderHook(int id) { S().hooks.erase(id); }
void Host::RequestRedraw() { S().redraw = true; }
bool Host::RedrawRequested() { return S().redraw; }

void Host::BeginDrawing(const SDL_Rect* changed, int count) {
  State& s = S();
  if (s.softwareWindow) {
    if (changed)
      s.changed.insert(s.changed.end(), changed, changed + std::max(0, count));
    else
      s.changedAll = true;
  }
  if (s.drawn) return;
  s.drawn = true;
  if (!s.headless && !s.softwareWindow && !s.canvas && s.renderer) {
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_RenderClear(s.renderer);
    const ScreenRect vp = Screen::Viewport();
    const SDL_Rect r{vp.x, vp.y, vp.w, vp.h};
    SDL_RenderSetViewport(s.renderer, &r);
  }
}

bool Host::CanvasKept() {
  const State& s = S();
  return s.surface != nullptr || s.canvas != nullptr;
}

void Host::WakeWithin(double seconds) { S().wakeIn = std::min(S().wakeIn, std::max(0.0, seconds)); }
int Host::AddWakeSource(std::function<double()> secondsToNext) {
  const int id = S().nextHook++;
  if (secondsToNext) S().wakeSources[id] = std::move(secondsToNext);
  return id;
}
void Host::RemoveWakeSource(int id) { S().wakeSources.erase(id); }

double Host::NextWake() {
  double next = std::min(S().wakeIn, Scheduler::SecondsToNext());
  for (auto& [id, fn] : S().wakeSources) next = std::min(next, fn());
  return std::max(0.0, next);
}

void Host::WakeUp() {
  if (!g_sleeping.load() || g_wakeEvent == 0 || g_wakeEvent == static_cast<Uint32>(-1)) return;
  SDL_Event e{};
  e.type = g_wakeEvent;
  SDL_PushEvent(&e);
}

bool Host::SavePNG(const std::string& path) {
  State& s = S();
  if (!s.renderer) return false;
  const bool toCanvas = !s.headless && s.canvas;
  if (toCanvas) SDL_SetRenderTarget(s.renderer, s.canvas);
  int w = Screen::Width(), h = Screen::Height();
  if (s.surface) {
    w = s.surface->w;
    h = s.surface->h;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot != nullptr;
  if (ok) {
    SDL_Rect* area = nullptr;
    SDL_Rect vp{};
    if (!s.surface && !s.canvas) {  // the logical screen inside the window
      const ScreenRect r = Screen::Viewport();
      vp = {r.x, r.y, r.w, r.h};
      SDL_RenderSetViewport(s.renderer, nullptr);
      area = &vp;
    }
    std::string error;
    ok = SDL_RenderReadPixels(s.renderer, area, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = SDL_GetError();
    ok = ok && WritePNG(shot, path, error);
    if (!ok) Log::Warning("screenshot " + path + " failed: " + error);
    SDL_FreeSurface(shot);
  }
  if (toCanvas) SDL_SetRenderTarget(s.renderer, nullptr);
  return ok;
}

void Host::Quit() { S().quit = true; }
bool Host::QuitRequested() { return S().quit; }

void Host::Frame(double dt) {
  S().wakeIn = 1e9;
  if (S().started) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
  }
  Time::Advance(dt);
  Scene::Update();
  Scheduler::RunDue();
  Render();
}

void Host::SetFocus(bool focused) {
  if (S().focused == focused) return;
  S().focused = focused;
  Scene::BroadcastFocus(focused);
}

void Host::SetPaused(bool paused) {
  if (S().paused == paused) return;
  S().paused = paused;
  Scene::BroadcastPause(paused);
}

namespace HostSetup {

bool NamesSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

Drawing ChooseDrawing(RendererMode mode, bool renderNode, const char* glRenderer) {
  switch (mode) {
    case RendererMode::Software: return Drawing::Software;
    case RendererMode::Gpu: return Drawing::Gpu;
    case RendererMode::Auto: break;
  }
  if (!glRenderer) return renderNode ? Drawing::Gpu : Drawing::Software;
  return NamesSoftwareRasterizer(glRenderer) ? Drawing::Software : Drawing::Gpu;
}

bool RenderNodeAccessible() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 && access(entry.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace HostSetup

namespace {
// The GL renderer string of the current context, "" where there is none.
std::string GlRendererName(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).rfind("opengl", 0) != 0)
    return "";
#if defined(_WIN32) && !defined(_WIN64)
  using GetString = const unsigned char*(__stdcall*)(unsigned int);
#else
  using GetString = const unsigned char* (*)(unsigned int);
#endif
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Window* CreateWindow(const Options& o) {
  SDL_Window* w = SDL_CreateWindow("Spider Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) Log::Error(std::string("window: ") + SDL_GetError());
  return w;
}

// The window and what draws on it: the GPU renderer where the choice keeps
// it, otherwise the software canvas (made by RebuildCanvas).
bool OpenWindow(const Options& o) {
  State& s = S();
  using HostSetup::Drawing;
  const bool node = o.renderer == RendererMode::Auto && HostSetup::RenderNodeAccessible();
  s.window = CreateWindow(o);
  if (!s.window) return false;
  if (HostSetup::ChooseDrawing(o.renderer, node, nullptr) == Drawing::Gpu) {
    s.renderer = SDL_CreateRenderer(s.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!s.renderer) {
      Log::Warning(std::string("no GPU renderer, drawing in software: ") + SDL_GetError());
    } else {
      const std::string gl = GlRendererName(s.renderer);
      if (HostSetup::ChooseDrawing(o.renderer, node, gl.c_str()) == Drawing::Software) {
        Log::Debug("the GPU renderer runs on the CPU (" + gl + "): drawing in software");
        // A window that had a GL context unloads the GL library with it.
        SDL_DestroyRenderer(s.renderer);
        SDL_DestroyWindow(s.window);
        s.renderer = nullptr;
        s.window = CreateWindow(o);
        if (!s.window) return false;
      }
    }
  }
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(s.window);
  s.displayHz = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
                    ? mode.refresh_rate
                    : 60;
  if (!s.renderer) {
    // The window's own surface, never a GPU texture behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    s.softwareWindow = true;
    s.vsyncFallbackHz = s.displayHz;  // nothing waits for the display: pace at its rate
    return true;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(s.renderer, &info);
  s.canvasSupported = SDL_RenderTargetSupported(s.renderer);
  if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) s.vsyncFallbackHz = s.displayHz;
  return true;
}
}  // namespace

namespace HostSetup {

bool Start(const Options& o) {
  State& s = S();
  s = State{};
  s.headless = o.headless;
  s.lazyDraw = o.headless && o.lazyDraw;
  if (o.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // Touches are reported as touches and the mouse as finger 0; neither may
  // be echoed as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error(std::string("SDL start-up failed: ") + SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  if (TTF_Init() != 0) Log::Warning(std::string("font library: ") + TTF_GetError());
  SDL_DisableScreenSaver();
  s.started = true;

  if (o.headless) {
    Screen::SetTurnWhenLocked(true);
    Screen::Resize(o.width, o.height);
    RebuildCanvas();
  } else {
    if (!OpenWindow(o)) return false;
    if (g_wakeEvent == 0) g_wakeEvent = SDL_RegisterEvents(1);
    ReportDrawableSize();
    RebuildCanvas();
  }
  s.screenListener = Screen::OnChange([] { RebuildCanvas(); });
  Audio::Init(!o.headless, !o.verbose);
  return true;
}

void ResizeWindow(int w, int h) {
  State& s = S();
  if (s.window) {
    SDL_SetWindowSize(s.window, w, h);
    ReportDrawableSize();
  } else {
    Screen::Resize(w, h);
  }
  RebuildCanvas();
}

void RunWindowLoop() {
  State& s = S();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto secondsSince = [freq](Uint64 t) { return static_cast<double>(SDL_GetPerformanceCounter() - t) / freq; };
  Uint64 last = SDL_GetPerformanceCounter();
  double slept = 0;  // how long the loop chose to wait before this frame
  while (!s.quit) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a debugger) counts as at most a quarter
    // second; time spent waiting for the next wake-up counts in full, so a
    // timer due in two seconds fires two seconds later.
    const double dt = std::min(static_cast<double>(now - last) / freq, slept + 0.25);
    last = now;
    Host::Frame(dt);
    double wait = Host::NextWake();
    // Never faster than the display: a presented frame waits for the
    // display's refresh (vsync) where the renderer can, any other frame here.
    const double period = 1.0 / (s.vsyncFallbackHz > 0 ? s.vsyncFallbackHz : s.displayHz);
    if (!s.drawn || s.vsyncFallbackHz > 0) wait = std::max(wait, period - secondsSince(now));
    slept = 0;
    if (wait <= 0 || s.quit) continue;
    const Uint64 from = SDL_GetPerformanceCounter();
    // Input wakes the loop at once; the event stays queued for the frame.
    const int ms = static_cast<int>(std::min(wait, 3600.0) * 1000.0 + 0.5);
    g_sleeping.store(true);
    if (!Scheduler::HasPosted()) SDL_WaitEventTimeout(nullptr, std::max(1, ms));
    g_sleeping.store(false);
    slept = secondsSince(from);
  }
}

void Stop() {
  State& s = S();
  auto closing = std::move(s.atShutdown);
  s.atShutdown.clear();
  for (auto it = closing.rbegin(); it != closing.rend(); ++it) (*it)();
  Audio::Shutdown();
  if (s.screenListener) Screen::RemoveOnChange(s.screenListener);
  s.hooks.clear();
  if (s.canvas) SDL_DestroyTexture(s.canvas);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.surface) SDL_FreeSurface(s.surface);
  if (s.window) SDL_DestroyWindow(s.window);
  s.canvas = nullptr;
  s.renderer = nullptr;
  s.surface = nullptr;
  s.window = nullptr;
  if (s.started) {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
  s.started = false;
}

}  // namespace HostSetup
}  // namespace engine
