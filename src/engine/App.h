#pragma once
// The program entry: command-line options, SDL start-up and the frame loop.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How a window draws (`--renderer`). Headless always draws on its surface.
enum class RendererMode { Auto, Software, Gpu };

struct Options {
  bool headless = false;
  std::string script;  // file, or "-" for standard input; empty = none
  int width = 450, height = 800;
  int inset = 0;
  std::string lang;
  std::optional<std::uint64_t> seed;
  std::string assets;
  std::string dataDir;
  // Headless only: frames run everything but the drawing, which happens only
  // when a screenshot asks for it (`--draw lazy`).
  bool lazyDraw = false;
  // Auto: the GPU where there is one, otherwise the software canvas.
  RendererMode renderer = RendererMode::Auto;
  // Echo the debug log too (by default only warnings and errors).
  bool verbose = false;
};

const Options& AppOptions();
// Parses options into `out`; false with a message in `error` when wrong.
// A frame of a larger screen takes seconds to draw; no phone is near it.
constexpr int kMaxScreenSide = 8192;
// "WxH" with both numbers positive (at most kMaxScreenSide).
bool ParseSize(const std::string& text, int& w, int& h);
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// Parses options, starts SDL (dummy drivers when headless), opens the prefs
// store, creates the window and renderer, calls buildScene() once, then runs
// the frame loop (window) or the script (headless). Answers the exit status.
int RunApp(int argc, char** argv, void (*buildScene)());

}  // namespace engine
