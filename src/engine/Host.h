#pragma once
// The host process: window or headless surface, renderer and the frame.
// Frame order: SDL events -> input dispatch -> clock advance -> behaviours'
// Update -> Scheduler::RunDue -> render hooks -> present.
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

struct Host {
  static bool IsHeadless();
  static SDL_Window* Window();
  // Accelerated in a window; a software renderer on a surface when headless.
  static SDL_Renderer* Renderer();
  static SDL_Surface* HeadlessSurface();

  // Called once per frame after Update, in the logical screen's viewport.
  // The renderer is null on a frame that is not drawn (`--draw lazy`, or no
  // headless surface): the hook still advances whatever it animates.
  static int AddRenderHook(std::function<void(SDL_Renderer*)> hook);
  static void RemoveRenderHook(int id);
  // Runs once when the host shuts down, before SDL and its libraries quit, in
  // the reverse order of registration: caches of fonts and textures close here.
  static void AtShutdown(std::function<void()> fn);
  // Marks that something must be drawn again (resize, expose, ...).
  static void RequestRedraw();
  static bool RedrawRequested();

  // Writes the logical screen's current pixels as a PNG.
  static bool SavePNG(const std::string& path);
  static void Quit();
  static bool QuitRequested();

  // One frame of `dt` seconds (the automation runner drives this headless).
  static void Frame(double dt);
  // Focus changes as the window system reports them; automation simulates them.
  static void SetFocus(bool focused);
  static void SetPaused(bool paused);
};

}  // namespace engine
