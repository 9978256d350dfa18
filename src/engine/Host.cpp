#include "engine/Host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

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
  SDL_Surface* surface = nullptr;  // headless canvas
  SDL_Texture* canvas = nullptr;   // window canvas, kept between frames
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
Uint32 g_wakeEvent = 0;

// The canvas the game draws on has the logical screen's size. In a window it
// is a texture copied into the letterboxed viewport every frame, so a hook
// may skip drawing when nothing changed; headless it is the surface itself.
void RebuildCanvas() {
  State& s = S();
  const int w = Screen::Width(), h = Screen::Height();
  if (s.headless) {
    if (s.surface && s.surface->w == w && s.surface->h == h) return;
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);
    s.renderer = nullptr;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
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
  if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetWindowSizeInPixels(s.window, &w, &h);
  Screen::Resize(w, h);
  s.redraw = true;
}

// Window points -> logical screen pixels.
void ToScreen(float wx, float wy, float& x, float& y) {
  State& s = S();
  int ww = 1, wh = 1, pw = 1, ph = 1;
  if (s.window) {
    SDL_GetWindowSize(s.window, &ww, &wh);
    if (s.renderer)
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
SDL_Surface* Host::HeadlessSurface() { return S().surface; }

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

void Host::BeginDrawing() {
  State& s = S();
  if (s.drawn) return;
  s.drawn = true;
  if (!s.headless && !s.canvas && s.renderer) {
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
  return s.headless ? s.surface != nullptr : s.canvas != nullptr;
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
  if (s.headless && s.surface) {
    w = s.surface->w;
    h = s.surface->h;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot != nullptr;
  if (ok) {
    SDL_Rect* area = nullptr;
    SDL_Rect vp{};
    if (!s.headless && !s.canvas) {  // the logical screen inside the window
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
    s.window = SDL_CreateWindow("Spider Solitaire", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) {
      Log::Error(std::string("window: ") + SDL_GetError());
      return false;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, 0);
    if (!s.renderer) {
      Log::Error(std::string("renderer: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer, &info);
    s.canvasSupported = SDL_RenderTargetSupported(s.renderer);
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(s.window);
    s.displayHz = SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0
                      ? mode.refresh_rate
                      : 60;
    if (!(info.flags & SDL_RENDERER_PRESENTVSYNC)) s.vsyncFallbackHz = s.displayHz;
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
