/*
 * Keeps the logical screen size apart from the window's drawable size and works out where one sits
 * in the other. Resize and the lock and turn setters change the inputs and then run Layout, which
 * stores the new size and viewport before listeners are told, so listeners read current values. A
 * viewport that moves without a size change notifies nobody. Reset sets the size directly and
 * drops the listeners without calling them.
 */
#include "engine/Screen.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct State {
  int windowW = 450, windowH = 800;  // drawable pixels reported by the host
  int w = 450, h = 800;              // logical screen
  ScreenRect viewport{0, 0, 450, 800};
  bool locked = false;
  bool turnWhenLocked = false;
  Orientation lockedTo = Orientation::Portrait;
  bool neverSleep = false;
  bool multiTouch = true;
  int inset = 0;
  std::map<int, std::shared_ptr<std::function<void()>>> listeners;
  int nextId = 1;
};
State& S() {
  static State s;
  return s;
}

// A square counts as Portrait.
Orientation Of(int w, int h) { return w > h ? Orientation::Landscape : Orientation::Portrait; }

void Notify() {
  // Listeners may add or remove listeners while they run: the walk uses a copy, and the shared
  // pointer keeps a callable alive even if it removes itself. A removed listener is skipped, and
  // an added one waits for the next change.
  auto snapshot = std::vector(S().listeners.begin(), S().listeners.end());
  for (auto& [id, fn] : snapshot)
    if (S().listeners.count(id)) (*fn)();
}

// Recomputes the logical screen from the window; answers whether it changed.
bool Layout() {
  State& s = S();
  // A zero or negative window size counts as one pixel, so the stored size stays usable in the
  // aspect division below.
  const int ww = s.windowW > 0 ? s.windowW : 1, wh = s.windowH > 0 ? s.windowH : 1;
  int w = ww, h = wh;
  if (s.locked && Of(ww, wh) != s.lockedTo && s.turnWhenLocked) {
    // A phone held the other way turns the app's picture: same pixels, swapped.
    std::swap(w, h);
    const bool changed = w != s.w || h != s.h;
    s.w = w;
    s.h = h;
    // An 800x450 window locked to Portrait gives a logical 450x800, and the viewport takes that
    // swapped size too.
    s.viewport = {0, 0, w, h};
    return changed;
  }
  if (s.locked && Of(ww, wh) != s.lockedTo) {
    // Keep the logical shape: the largest rectangle of the locked aspect
    // (the current one, turned if need be) that fits, centred.
    double aspect = static_cast<double>(s.w) / s.h;  // width / height
    if (Of(s.w, s.h) != s.lockedTo) aspect = 1.0 / aspect;
    // Locked to Portrait at 450x800 in a 1000x800 window, the aspect is 0.5625. Full width would
    // need a height of 1777, so the height becomes 800, the width 450, and the viewport starts at
    // x = 275.
    if (ww / aspect <= wh) {
      w = ww;
      h = static_cast<int>(ww / aspect);
    } else {
      h = wh;
      w = static_cast<int>(wh * aspect);
    }
    if (w < 1) w = 1;
    if (h < 1) h = 1;
  }
  const ScreenRect vp{(ww - w) / 2, (wh - h) / 2, w, h};
  const bool changed = w != s.w || h != s.h;
  s.w = w;
  s.h = h;
  s.viewport = vp;
  return changed;
}
}  // namespace

int Screen::Width() { return S().w; }
int Screen::Height() { return S().h; }
Orientation Screen::GetOrientation() { return Of(S().w, S().h); }

void Screen::SetOrientationLock(bool locked) {
  if (locked) {
    // Locks the shape of the logical screen, which can differ from the window's when a lock
    // already holds.
    SetOrientation(GetOrientation());
    return;
  }
  S().locked = false;
  if (Layout()) Notify();
}

void Screen::SetOrientation(Orientation orientation) {
  S().locked = true;
  S().lockedTo = orientation;
  if (Layout()) Notify();
}

bool Screen::OrientationLocked() { return S().locked; }

void Screen::SetNeverSleep(bool on) {
  S().neverSleep = on;
  // Before SDL's video part is running, only the flag is stored.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
}
bool Screen::NeverSleep() { return S().neverSleep; }
void Screen::SetMultiTouch(bool on) { S().multiTouch = on; }
bool Screen::MultiTouch() { return S().multiTouch; }
int Screen::TopInset() { return S().inset; }
void Screen::SetTopInset(int pixels) { S().inset = pixels < 0 ? 0 : pixels; }

void Screen::SetTurnWhenLocked(bool on) {
  S().turnWhenLocked = on;
  if (Layout()) Notify();
}

void Screen::Resize(int w, int h) {
  S().windowW = w;
  S().windowH = h;
  if (Layout()) Notify();
}

ScreenRect Screen::Viewport() { return S().viewport; }

int Screen::OnChange(std::function<void()> listener) {
  const int id = S().nextId++;
  S().listeners[id] = std::make_shared<std::function<void()>>(std::move(listener));
  return id;
}

void Screen::RemoveOnChange(int id) { S().listeners.erase(id); }

void Screen::Reset(int w, int h) {
  State& s = S();
  s.listeners.clear();
  s.locked = false;
  s.turnWhenLocked = false;
  s.lockedTo = Orientation::Portrait;
  s.inset = 0;
  s.multiTouch = true;
  s.windowW = s.w = w;
  s.windowH = s.h = h;
  s.viewport = {0, 0, w, h};
}

}  // namespace engine
