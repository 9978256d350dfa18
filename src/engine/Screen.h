#pragma once
// The logical screen the game draws on, in pixels. Wider than tall is
// landscape. While the orientation is locked, a desktop window turned the
// other way keeps the logical screen's shape and shows it letterboxed; a
// headless run is a phone, whose picture turns with the device instead.
#include <functional>

namespace engine {

enum class Orientation { Portrait, Landscape };

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Screen {
  static int Width();
  static int Height();
  static Orientation GetOrientation();

  // Locks the current orientation (true) or lets the screen follow the window.
  static void SetOrientationLock(bool locked);
  // Locks to the given orientation, like a phone held upright by the app.
  static void SetOrientation(Orientation orientation);
  static bool OrientationLocked();

  static void SetNeverSleep(bool on);
  static bool NeverSleep();
  static void SetMultiTouch(bool on);
  static bool MultiTouch();

  // Pixels at the top covered by a notch (--inset).
  static int TopInset();
  static void SetTopInset(int pixels);

  // The host reports the drawable size of the window (or the headless
  // surface). The logical size follows it unless the orientation is locked the
  // other way, in which case the logical screen keeps its aspect and fits in
  // the window. Listeners run when the logical size changes.
  static void Resize(int w, int h);
  // Where the logical screen sits in the window's drawable, in pixels.
  static ScreenRect Viewport();
  // Headless (a phone): a locked screen turns instead of being letterboxed.
  static void SetTurnWhenLocked(bool on);

  static int OnChange(std::function<void()> listener);
  static void RemoveOnChange(int id);

  static void Reset(int w, int h);  // host start-up and tests
};

}  // namespace engine
