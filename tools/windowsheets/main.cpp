// windowsheets: opens every window of the game in the real program, headless,
// in portrait and in landscape and in a few languages, and lays the shots out
// on one contact sheet per orientation, so a review sees every window in
// every layout at a glance.
//
//   windowsheets --game PATH --list windows.txt --out DIR [--langs en,ar,ja] [--only NAME]
//
// The list holds one window a line ("NAME: COMMAND ; COMMAND"); the commands
// are automation commands that open it (docs/window-sheets.md).
#include <cairo.h>
#ifdef WINDOWSHEETS_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string name;
  std::vector<std::string> commands;
};

struct Orientation {
  const char* name;
  int w, h;
};

constexpr Orientation kOrientations[] = {{"portrait", 720, 1280}, {"landscape", 1280, 720}};
// Shots are drawn at this fraction of the screen on the sheet.
constexpr double kShotScale = 0.36;
constexpr int kGap = 16, kLabel = 34, kBlocksPortrait = 3, kBlocksLandscape = 2;

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool ReadList(const std::string& path, std::vector<Entry>& out) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
      std::fprintf(stderr, "windowsheets: %s:%d: expected \"NAME: COMMANDS\"\n", path.c_str(), n);
      return false;
    }
    Entry e{Trim(line.substr(0, colon)), {}};
    std::stringstream rest(line.substr(colon + 1));
    std::string cmd;
    while (std::getline(rest, cmd, ';'))
      if (!Trim(cmd).empty()) e.commands.push_back(Trim(cmd));
    out.push_back(std::move(e));
  }
  return true;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// One run of the game: starts it, opens the window, takes the shot.
bool Shoot(const std::string& game, const Entry& e, const Orientation& o, const std::string& lang, const fs::path& shot,
           const fs::path& work) {
  const fs::path script = work / (shot.stem().string() + ".txt");
  {
    std::ofstream s(script);
    // The orientation lock off before the board is built, then the phone
    // turned to the shot's orientation: a phone started sideways under the
    // start-up lock is held upright until it turns again. A returning player,
    // so the first launch's guide does not stand behind every window.
    s << "wait 0.3\n"
      << "prefs set _LockScreen 0\n"
      << "prefs set AutoFirst 1\n"
      << "wait 4.2\n"
      << "resize " << o.w << "x" << o.h << "\n"
      << "wait 0.5\n"
      << "lang " << lang << "\n"
      << "wait 0.2\n";
    for (const auto& c : e.commands) s << c << "\n";
    s << "wait 0.8\n"
      << "screenshot " << shot.string() << "\n"
      << "quit\n";
  }
  const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + Quote(game) +
                          " --headless --seed 11 --size " + std::to_string(o.w) + "x" + std::to_string(o.h) +
                          " --lang " + lang + " --draw lazy --script " + Quote(script.string()) + " >" +
                          Quote((work / (shot.stem().string() + ".out")).string()) + " 2>&1";
  const int st = std::system(cmd.c_str());
  const bool ok = WIFEXITED(st) && WEXITSTATUS(st) == 0 && fs::exists(shot);
  if (!ok) std::fprintf(stderr, "windowsheets: %s failed (see %s)\n", shot.filename().c_str(), work.c_str());
  return ok;
}

void Label(cairo_t* cr, double x, double y, const std::string& text, double size, double grey) {
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// One sheet: a block per window (its shots side by side, one per language),
// blocks flowing in rows.
bool Compose(const std::vector<Entry>& entries, const std::vector<std::string>& langs, const Orientation& o,
             const fs::path& shots, const fs::path& out) {
  const int sw = static_cast<int>(o.w * kShotScale), sh = static_cast<int>(o.h * kShotScale);
  const int perRow = o.w < o.h ? kBlocksPortrait : kBlocksLandscape;
  const int blockW = static_cast<int>(langs.size()) * (sw + kGap) + kGap * 2;
  const int blockH = kLabel + 22 + sh + kGap;
  const int rows = static_cast<int>((entries.size() + perRow - 1) / perRow);
  const int W = kGap + perRow * blockW, H = 60 + rows * blockH + kGap;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.13, 0.14, 0.16);
  cairo_paint(cr);
  Label(cr, kGap, 40,
        std::string("Every window, ") + o.name + " (" + std::to_string(o.w) + " x " + std::to_string(o.h) + ")", 26,
        0.95);
  for (size_t i = 0; i < entries.size(); ++i) {
    const int bx = kGap + static_cast<int>(i % perRow) * blockW, by = 60 + static_cast<int>(i / perRow) * blockH;
    Label(cr, bx + kGap, by + kLabel - 8, entries[i].name, 22, 0.95);
    for (size_t l = 0; l < langs.size(); ++l) {
      const int x = bx + kGap + static_cast<int>(l) * (sw + kGap), y = by + kLabel + 22;
      Label(cr, x, y - 6, langs[l], 15, 0.7);
      const fs::path file = shots / (entries[i].name + "_" + o.name + "_" + langs[l] + ".png");
      cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        cairo_save(cr);
        // Fitted, never stretched: a shot in the other orientation (the
        // game kept its lock) shows as it is, not squeezed.
        const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        const double k = std::min(sw / iw, sh / ih);
        cairo_translate(cr, x + (sw - iw * k) / 2, y + (sh - ih * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
      } else {
        // A missing shot shows as a red box: the sheet still tells which.
        cairo_rectangle(cr, x, y, sw, sh);
        cairo_set_source_rgb(cr, 0.6, 0.1, 0.1);
        cairo_fill(cr);
      }
      cairo_surface_destroy(img);
    }
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(s, out.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

int Usage() {
  std::fprintf(stderr, "usage: windowsheets --game PATH --list FILE --out DIR [--langs en,ar,ja] [--only NAME]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game, list, outDir, only, langsArg = "en,ar,ja";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    if (a == "--game")
      game = argv[++i];
    else if (a == "--list")
      list = argv[++i];
    else if (a == "--out")
      outDir = argv[++i];
    else if (a == "--langs")
      langsArg = argv[++i];
    else if (a == "--only")
      only = argv[++i];
    else
      return Usage();
  }
  if (game.empty() || list.empty() || outDir.empty()) return Usage();
  std::vector<Entry> entries;
  if (!ReadList(list, entries)) {
    std::fprintf(stderr, "windowsheets: cannot read %s\n", list.c_str());
    return 2;
  }
  if (!only.empty()) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name != only; }),
                  entries.end());
    if (entries.empty()) {
      std::fprintf(stderr, "windowsheets: %s is not in the list\n", only.c_str());
      return 2;
    }
  }
  std::vector<std::string> langs;
  std::stringstream ls(langsArg);
  for (std::string l; std::getline(ls, l, ',');)
    if (!Trim(l).empty()) langs.push_back(Trim(l));
  const fs::path out(outDir), shots = out / "shots", work = out / "runs";
  fs::create_directories(shots);
  fs::create_directories(work);

  struct Job {
    const Entry* e;
    const Orientation* o;
    std::string lang;
  };
  std::vector<Job> jobs;
  for (const auto& o : kOrientations)
    for (const auto& e : entries)
      for (const auto& l : langs) jobs.push_back({&e, &o, l});
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> pool;
  const unsigned threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (size_t i = next++; i < jobs.size(); i = next++) {
        const Job& j = jobs[i];
        const fs::path shot = shots / (j.e->name + "_" + j.o->name + "_" + j.lang + ".png");
        fs::remove(shot);
        if (!Shoot(game, *j.e, *j.o, j.lang, shot, work)) ++failures;
      }
    });
  for (auto& t : pool) t.join();
  for (const auto& o : kOrientations) {
    const fs::path sheet = out / (std::string("windows_") + o.name + ".png");
    if (!Compose(entries, langs, o, shots, sheet)) {
      std::fprintf(stderr, "windowsheets: cannot write %s\n", sheet.c_str());
      ++failures;
    } else {
      std::printf("%s\n", sheet.c_str());
    }
  }
  cairo_debug_reset_static_data();
#ifdef WINDOWSHEETS_HAVE_FONTCONFIG
  FcFini();
#endif
  return failures ? 1 : 0;
}
