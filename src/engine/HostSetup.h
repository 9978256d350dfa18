#pragma once
// Start-up and shutdown of the host process, for App.cpp (and host tests).
// Named apart from `Host`, the running host's API, which every layer uses.
#include <string_view>

#include "engine/App.h"

namespace engine::HostSetup {

// What a window draws with. The GPU renderer costs a software rasterizer's
// whole heap and code where there is no GPU (on Linux without a driver:
// Mesa's llvmpipe, some 65 MB of heap for a game that needs a tenth of it),
// so there the window draws like the headless canvas: our sampler on a
// surface, only the changed rectangles copied to the window.
enum class Drawing { Software, Gpu };
// `glRenderer` is null before a GPU renderer was tried (the answer says
// whether to try one), then what it reports as its GL renderer ("" where
// the renderer is not GL and cannot tell): the answer says whether to keep
// it. `renderNode`: a GPU driver may be there (on Linux an accessible
// /dev/dri/renderD*; elsewhere always true).
Drawing ChooseDrawing(RendererMode mode, bool renderNode, const char* glRenderer);
// Whether a GL renderer string names a rasterizer that runs on the CPU.
bool NamesSoftwareRasterizer(std::string_view glRenderer);
// Whether this process may open a GPU render node.
bool RenderNodeAccessible();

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
