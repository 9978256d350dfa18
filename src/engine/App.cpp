/*
 * Turns the command line into settings, brings the engine up, runs one session and tears it down.
 * RunApp parses into the shared g_options, which AppOptions() hands out read-only, then opens the
 * preferences store, configures device, resources and screen, and starts the host before the scene
 * is built. Control then goes either to the automation runner or to the window loop, and both end
 * in the same teardown. Options are checked as a whole before they are stored, so a rejected
 * command line leaves the defaults in place.
 */
#include "engine/App.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/Automation.h"
#include "engine/Device.h"
#include "engine/Host.h"
#include "engine/HostSetup.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Web.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
Options g_options;

constexpr const char* kUsage =
    "usage: spider [options]\n"
    "  --headless          no window and no sound; a virtual clock driven by the script\n"
    "  --script FILE|-     run automation commands from FILE or standard input\n"
    "  --size WxH          screen size in pixels (default 450x800)\n"
    "  --inset N           top inset in pixels (a notched phone)\n"
    "  --lang CODE         the device's language, e.g. zh-CN\n"
    "  --seed N            seed of the random generator\n"
    "  --assets DIR        look resources up in DIR first\n"
    "  --data-dir DIR      where the saved preferences live\n"
    "  --draw always|lazy  headless: draw every frame (default) or only for screenshots\n"
    "  --renderer auto|software|gpu\n"
    "                      a window: the GPU where there is one (default), the\n"
    "                      software canvas, or the GPU renderer whatever it is\n"
    "  --verbose           print the debug log too (default: warnings and errors)\n"
    "  --help              this text\n";

// Takes a number only when it fills the whole text. from_chars skips no leading spaces and accepts
// no plus sign, and the p == end test refuses a tail, so "12" passes while "12px", " 12" and ""
// fail. An overflow comes back in ec.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

fs::path ExeDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// Headless runs without --data-dir get a scratch directory, so a test or a
// script never reads or changes the player's own saved game.
fs::path MakeScratchDir() {
  std::string tmpl = (fs::temp_directory_path() / "spider-headless-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in tmpl itself, so the string returned below is the
  // real directory name.
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}
}  // namespace

const Options& AppOptions() { return g_options; }

// Both sides go into locals first, so w and h keep their old values on failure. "1080x2340" splits
// at the first x; "1x2x3" fails because "2x3" is not a whole number.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  if (!ParseWhole(text.substr(0, x), a) || !ParseWhole(text.substr(x + 1), b)) return false;
  if (a <= 0 || b <= 0 || a > kMaxScreenSide || b > kMaxScreenSide) return false;
  w = a;
  h = b;
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value, so the loop does not take it for an option. Whatever word follows is
    // accepted, even one that starts with dashes.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
      std::error_code ec;
      // Only a directory is refused here. A missing file passes and is reported by RunApp when it
      // opens the script, after the scene is built.
      if (o.script != "-" && fs::is_directory(o.script, ec)) {
        error = "--script wants a file of commands, not the directory '" + o.script + "'";
        return false;
      }
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!ParseSize(v, o.width, o.height)) {
        error = "--size wants WxH with each side 1 to " + std::to_string(kMaxScreenSide) + ", e.g. 1080x2340, not '" +
                v + "'";
        return false;
      }
    } else if (a == "--inset") {
      if (!value(v)) return false;
      if (!ParseWhole(v, o.inset) || o.inset < 0) {
        error = "--inset wants pixels (0 or more), not '" + v + "'";
        return false;
      }
    } else if (a == "--lang") {
      if (!value(o.lang)) return false;
      if (o.lang.empty() || o.lang.size() > 16 ||
          o.lang.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_") != std::string::npos) {
        error = "--lang wants a language code such as en or zh-CN, not '" + o.lang + "'";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint64_t seed = 0;
      if (!ParseWhole(v, seed)) {
        error = "--seed wants a whole number, not '" + v + "'";
        return false;
      }
      o.seed = seed;
    } else if (a == "--assets") {
      if (!value(o.assets)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--draw") {
      if (!value(v)) return false;
      if (v != "always" && v != "lazy") {
        error = "--draw wants always or lazy, not '" + v + "'";
        return false;
      }
      o.lazyDraw = v == "lazy";
    } else if (a == "--renderer") {
      if (!value(v)) return false;
      if (v == "auto")
        o.renderer = RendererMode::Auto;
      else if (v == "software")
        o.renderer = RendererMode::Software;
      else if (v == "gpu")
        o.renderer = RendererMode::Gpu;
      else {
        error = "--renderer wants auto, software or gpu, not '" + v + "'";
        return false;
      }
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      error = "unknown option: " + a;
      return false;
    }
  }
  // Checks that involve two options wait until the loop has ended, so their order on the command
  // line does not matter.
  if (o.lazyDraw && !o.headless) {
    // A window is looked at: every frame must reach it.
    error = "--draw lazy needs --headless";
    return false;
  }
  // Measured against the longer side: at 450x800 an inset of 799 passes and 800 does not.
  if (o.inset >= std::max(o.width, o.height)) {
    error = "--inset is larger than the screen";
    return false;
  }
  out = o;
  return true;
}

int RunApp(int argc, char** argv, void (*buildScene)()) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Looked for before parsing, so help wins even when other options are wrong.
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  std::string error;
  if (!ParseOptions(args, g_options, error)) {
    std::fprintf(stderr, "spider: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  const Options& o = g_options;
  Log::SetMainThread();
  Log::SetEchoLevel(o.verbose ? LogLevel::Debug : LogLevel::Warning);
  Time::Reset();
  Random::Seed(o.seed ? *o.seed
                      : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

  fs::path scratch;
  fs::path dataDir = o.dataDir;
  // scratch is set only when the directory was made here, so the clean-up at the end cannot remove
  // one named by --data-dir.
  if (dataDir.empty()) dataDir = o.headless ? (scratch = MakeScratchDir()) : PrefsStore::DefaultDataDir();
  std::error_code ec;
  // The store makes the directory (owner-only) when it is missing.
  if (!PrefsStore::Get().Open(dataDir / "prefs.db"))
    Log::Error("preferences store unavailable; this run starts from defaults and saves nothing");

  Device::Configure(o.lang, dataDir, o.headless);
  Resources::Configure(o.assets, ExeDir());
  Screen::Reset(o.width, o.height);
  Screen::SetTopInset(o.inset);

  int status = 0;
  if (!HostSetup::Start(o)) {
    HostSetup::Stop();
    PrefsStore::Get().Close();
    return 1;
  }
  if (buildScene) buildScene();

  // Headless runs are always scripted, from standard input when no file is given; a script given
  // with a window replaces the window loop.
  const bool scripted = !o.script.empty() || o.headless;
  if (scripted) {
    if (o.script.empty() || o.script == "-") {
      status = Automation::Run(std::cin, std::cout);
    } else {
      std::ifstream in(o.script);
      if (!in) {
        std::fprintf(stderr, "spider: cannot read script %s\n", o.script.c_str());
        // No early return: the scene is already built, so the shared teardown below must still
        // run.
        status = 2;
      } else {
        status = Automation::Run(in, std::cout);
      }
    }
  } else {
    HostSetup::RunWindowLoop();
  }

  // Behaviours save what they hold before anything is torn down.
  Scene::BroadcastQuit();
  Web::Shutdown();
  Scheduler::Clear();
  Scene::Clear();
  HostSetup::Stop();
  PrefsStore::Get().Close();
  // Comes after the store is closed, because prefs.db lives in this directory. A failed removal
  // lands in ec and leaves the exit status alone.
  if (!scratch.empty()) fs::remove_all(scratch, ec);
  return status;
}

}  // namespace engine
