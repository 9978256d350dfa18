#pragma once
// Start-up and shutdown of the host process, for App.cpp (and host tests).
// Named apart from `Host`, the running host's API, which every layer uses.
#include "engine/App.h"

namespace engine::HostSetup {

// Initialises SDL and its libraries, then the window and renderer (or the
// headless surface). False when SDL itself cannot start.
bool Start(const Options& options);
// Frames on the wall clock until quit (window mode).
void RunWindowLoop();
// Releases the renderer, window, audio and SDL.
void Stop();
// Resizes the window, or headless the virtual window, to w x h.
void ResizeWindow(int w, int h);

}  // namespace engine::HostSetup
