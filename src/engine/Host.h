#pragma once
// The host process: window or headless surface, renderer and the frame.
// Frame order: SDL events -> input dispatch -> clock advance -> behaviours'
// Update -> Scheduler::RunDue -> render hooks -> present.
#include <functional>
#include <string>
#include <vector>

#include "engine/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace engine {

struct Host {
  static bool IsHeadless();
  static SDL_Window* Window();
  // The GPU renderer of a window that has one; otherwise (headless, or a
  // window without a GPU) a software renderer on the canvas surface.
  static SDL_Renderer* Renderer();
  // The software canvas, the logical screen's size; null with a GPU.
  static SDL_Surface* CanvasSurface();
  // Changes whenever the host makes a new canvas and its renderer: whatever
  // was made for the old renderer went with it.
  static int CanvasSerial();
  static bool DrawsOnGpu();
  // Where the last frame of a software window presented on its surface (the
  // whole window, only the rectangles that changed, or nothing); for tests.
  static const std::vector<ScreenRect>& LastPresented();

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
  // A render hook calls this before it draws. The host readies the target
  // (a window without a kept canvas clears its back buffer, which is lost at
  // every present) and presents the frame; a window frame in which nobody
  // drew presents nothing. `changed` names the canvas rectangles the hook
  // will draw (only those reach a software window); null: all of it.
  static void BeginDrawing(const SDL_Rect* changed = nullptr, int count = 0);
  // Whether what was drawn in earlier frames is still on the target, so a
  // hook may draw only what changed. False without a kept canvas: every
  // drawing must then cover the whole screen.
  static bool CanvasKept();

  // The window loop sleeps between frames until input arrives or the
  // earliest wake-up asked for during the frame is due. Anything that will
  // change on its own asks here every frame: `seconds` from now (0: the next
  // display frame). A frame where nobody asks sleeps until input.
  static void WakeWithin(double seconds);
  // Asked after every window frame, when all its work is done: seconds until
  // the source next has something to do (a large number: nothing).
  static int AddWakeSource(std::function<double()> secondsToNext);
  static void RemoveWakeSource(int id);
  // The shortest wait asked for in the current frame and by the sources (a
  // large number: none).
  static double NextWake();
  // Wakes a sleeping window loop at once. Thread-safe.
  static void WakeUp();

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
