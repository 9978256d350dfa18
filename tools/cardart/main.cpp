// cardart: draws every card face, back, table background and button icon of
// the game into UI packages, and on request a contact sheet of one theme.
//
//   cardart --out DIR                     write DIR/<Package>/<name>.png
//   cardart --contact-sheet OUT.png [--theme N]
//                                         every face of face theme N (0..9),
//                                         every back and every table on one PNG
#include <cairo.h>
#ifdef CARDART_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "art.h"

using namespace cardart;

namespace {

// One finished picture. The surface is owned by the list in main and freed there after the contact
// sheet; the sheet only borrows it.
struct Image {
  std::string package, name;
  cairo_surface_t* surface = nullptr;
};

// A picture still to be drawn. The make function runs later on a worker thread, so it must hold
// its values itself and return a new surface that the receiver has to destroy.
struct Job {
  std::string package, name;
  std::function<cairo_surface_t*()> make;
};

// Draws a part of a card as a picture of its own, with the origin at the box's corner. Only the
// box's size counts here; place applies its position when the card is put together.
cairo_surface_t* box(const Box& b, const std::function<void(cairo_t*, double, double)>& draw) {
  return render(b.w, b.h, kPx, [&](cairo_t* cr) { draw(cr, b.w, b.h); });
}

// Only lists the work; nothing is drawn until runJobs calls the make functions. Where a picture's
// size appears both in the render call and in the draw call, the two must agree, or the drawing is
// cut off or leaves a margin.
std::vector<Job> allJobs() {
  std::vector<Job> jobs;
  const auto& styles = faceStyles();
  for (size_t si = 0; si < styles.size(); ++si) {
    // The jobs keep this pointer after the function has returned, so the list behind faceStyles()
    // must stay in place and unchanged until runJobs is done.
    const FaceStyle* st = &styles[si];
    for (int word = 1; word <= (st->suitRanks ? 4 : 2); ++word)
      for (int rank = 1; rank <= 13; ++rank)
        jobs.push_back({"Card", st->prefix + "_" + std::to_string(word) + "_" + std::to_string(rank), [st, word, rank] {
                          // The outer function copies its values because the loop variables are
                          // gone when it runs. The inner one may take references, since box has
                          // finished with it before the outer one returns.
                          return box(kIconBox,
                                     [&](cairo_t* cr, double w, double h) { drawRank(cr, *st, word, rank, w, h); });
                        }});
    for (int suit = 0; suit < 4; ++suit) {
      // Suits count from 0 in the code and from 1 in the file names, so suit 0 of style "p1"
      // becomes "p1_ys_1". The "_ys_" pictures fit the small suit box, the "_ys2_" ones the large.
      jobs.push_back({"Card", st->prefix + "_ys_" + std::to_string(suit + 1), [st, suit] {
                        return box(kSmallSuitBox,
                                   [&](cairo_t* cr, double w, double h) { drawSmallSuit(cr, *st, suit, w, h); });
                      }});
      jobs.push_back({"Card", st->prefix + "_ys2_" + std::to_string(suit + 1), [st, suit] {
                        return box(kLargeSuitBox,
                                   [&](cairo_t* cr, double w, double h) { drawLargeSuit(cr, *st, suit, w, h); });
                      }});
    }
    // Each court role gets two pictures: a full one for the court box and an emblem for the large
    // suit box. drawFace picks between them by whether the theme number is odd.
    for (char role : {'J', 'Q', 'K'}) {
      jobs.push_back({"Card", st->prefix + "_ys_hua" + std::string(1, role), [st, role] {
                        return box(kCourtBox, [&](cairo_t* cr, double w, double h) { drawCourt(cr, *st, role, w, h); });
                      }});
      jobs.push_back({"Card", st->prefix + "_ys2_hua" + std::string(1, role), [st, role] {
                        return box(kLargeSuitBox,
                                   [&](cairo_t* cr, double w, double h) { drawCourtEmblem(cr, *st, role, w, h); });
                      }});
    }
  }
  jobs.push_back(
      {"Card", "PM_01", [] { return render(kCardW, kCardH, kPx, [](cairo_t* cr) { drawFaceBase(cr, false); }); }});
  jobs.push_back(
      {"Card", "PM_03", [] { return render(kCardW, kCardH, kPx, [](cairo_t* cr) { drawFaceBase(cr, true); }); }});
  for (int i = 0; i < kBackCount; ++i)
    jobs.push_back({"Card", "PM_F_" + std::to_string(i + 1),
                    [i] { return render(kCardW, kCardH, kPx, [i](cairo_t* cr) { drawBack(cr, i); }); }});
  constexpr int tw = static_cast<int>(kTableW * kTablePx), th = static_cast<int>(kTableH * kTablePx);
  for (int i = 0; i < kTableCount; ++i) {
    // The first table goes into "Card" and the others into packages of their own, "Background2"
    // and so on. contactSheet and the package.json loop in main follow the same rule and must
    // change with it.
    const std::string pkg = i == 0 ? "Card" : "Background" + std::to_string(i + 1);
    jobs.push_back({pkg, "fengjingtu_" + std::to_string(i + 1), [i] { return renderTable(i, kTablePx, tw, th); }});
    jobs.push_back(
        {"Card", "fengjing_" + std::to_string(i + 1), [i] { return renderTable(i, 0, kPreviewW, kPreviewH); }});
  }
  // button icons: 64 units (the bottom bar's icon size) at 2 px per unit
  for (int i = 0; i < kButtonIconCount; ++i)
    jobs.push_back({"Card", "_ButtonIcon_" + std::to_string(i),
                    [i] { return render(64, 64, kPx, [i](cairo_t* cr) { drawButtonIcon(cr, i, 64); }); }});
  jobs.push_back({"Card", "_Coin", [] { return render(48, 48, kPx, [](cairo_t* cr) { drawCoin(cr, 48); }); }});
  jobs.push_back(
      {"Card", "_HintArrow", [] { return render(40, 40, kPx, [](cairo_t* cr) { drawHintArrow(cr, 40); }); }});
  // the windows' pictures, at the size their layout boxes show them
  for (bool on : {true, false})
    jobs.push_back({"Card", on ? "_SwitchOn" : "_SwitchOff", [on] {
                      return render(kSwitchW, kSwitchH, kPx,
                                    [on](cairo_t* cr) { drawSwitch(cr, on, kSwitchW, kSwitchH); });
                    }});
  jobs.push_back({"Card", "_Wand", [] { return render(64, 64, kPx, [](cairo_t* cr) { drawWand(cr, 64); }); }});
  for (int i = 0; i < kWandPackCount; ++i)
    jobs.push_back({"Card", "_WandPack_" + std::to_string(i + 1),
                    [i] { return render(120, 120, kPx, [i](cairo_t* cr) { drawWandPack(cr, i, 120); }); }});
  jobs.push_back(
      {"Card", "_VideoBadge", [] { return render(40, 40, kPx, [](cairo_t* cr) { drawVideoBadge(cr, 40); }); }});
  jobs.push_back({"Card", "_Tick", [] { return render(44, 44, kPx, [](cairo_t* cr) { drawTick(cr, 44); }); }});

  // the windows around a game: panel, ribbon, buttons (up and pressed), rewards
  jobs.push_back(
      {"Card", "_WinPanel", [] { return render(160, 160, kPx, [](cairo_t* cr) { drawPanel(cr, 160, 160); }); }});
  jobs.push_back(
      {"Card", "_WinRibbon", [] { return render(480, 110, kPx, [](cairo_t* cr) { drawRibbon(cr, 480, 110); }); }});
  // The first part of each pair goes into the file name, so Green gives "_BtnGreen" and
  // "_BtnGreen_down".
  const std::pair<const char*, ButtonColour> colours[] = {{"Green", ButtonColour::Green},
                                                          {"Blue", ButtonColour::Blue},
                                                          {"Orange", ButtonColour::Orange},
                                                          {"Grey", ButtonColour::Grey}};
  for (const auto& entry : colours)
    for (bool pressed : {false, true}) {
      const char* name = entry.first;
      // Copied out so that the job holds a value of its own; the colours array no longer exists
      // when the job runs.
      const ButtonColour colour = entry.second;
      jobs.push_back({"Card", std::string("_Btn") + name + (pressed ? "_down" : ""), [colour, pressed] {
                        // 1 px per unit: the toolkit keeps nine-slice edges at their
                        // pixel size, so a button 96 units high is a picture 96 px
                        // high that only stretches sideways.
                        return render(120, 96, 1.0,
                                      [colour, pressed](cairo_t* cr) { drawButton(cr, 120, 96, colour, pressed); });
                      }});
    }
  for (bool pressed : {false, true})
    jobs.push_back({"Card", pressed ? "_BtnClose_down" : "_BtnClose", [pressed] {
                      return render(80, 80, kPx, [pressed](cairo_t* cr) { drawCloseButton(cr, 80, pressed); });
                    }});
  jobs.push_back(
      {"Card", "_CoinPile", [] { return render(220, 160, kPx, [](cairo_t* cr) { drawCoinPile(cr, 220, 160); }); }});
  jobs.push_back(
      {"Card", "_Chest", [] { return render(220, 180, kPx, [](cairo_t* cr) { drawChest(cr, 220, 180); }); }});
  jobs.push_back(
      {"Card", "_Trophy", [] { return render(260, 260, kPx, [](cairo_t* cr) { drawTrophy(cr, 260, 260); }); }});
  jobs.push_back({"Card", "_RedDot", [] { return render(28, 28, kPx, [](cairo_t* cr) { drawRedDot(cr, 28); }); }});
  // Guide pages count from 1, unlike most indexes here, and the same number goes to drawGuidePage
  // and into the name.
  for (int i = 1; i <= kGuidePages; ++i)
    jobs.push_back({"RuleWnd", "guiz_" + std::to_string(i),
                    [i] { return render(kGuideW, kGuideH, kGuidePx, [i](cairo_t* cr) { drawGuidePage(cr, i); }); }});
  // the daily-challenge calendar: cells at their layout size, 84 x 72
  const char* dayNames[3] = {"_DayPast", "_DayToday", "_DayFuture"};
  // The position in dayNames is also the state passed to drawDayCell, so the order of the names
  // must match what that function draws. The chest names below work the same way.
  for (int i = 0; i < 3; ++i)
    jobs.push_back(
        {"Card", dayNames[i], [i] { return render(84, 72, kPx, [i](cairo_t* cr) { drawDayCell(cr, i, 84, 72); }); }});
  jobs.push_back(
      {"Card", "_DaySelect", [] { return render(84, 72, kPx, [](cairo_t* cr) { drawDaySelect(cr, 84, 72); }); }});
  // The same star as "_RateStar" below, drawn for a smaller box; a change to drawRateStar shows in
  // both.
  jobs.push_back({"Card", "_DayStar", [] { return render(34, 34, kPx, [](cairo_t* cr) { drawRateStar(cr, 34); }); }});
  jobs.push_back(
      {"Card", "_MonthArrow", [] { return render(36, 36, kPx, [](cairo_t* cr) { drawMonthArrow(cr, 36); }); }});
  const char* chestNames[3] = {"_ChestClosed", "_ChestReady", "_ChestOpen"};
  for (int i = 0; i < 3; ++i)
    jobs.push_back(
        {"Card", chestNames[i], [i] { return render(80, 80, kPx, [i](cairo_t* cr) { drawChestState(cr, i, 80); }); }});
  // the task window: badges at 80 units, the row plate and bars at 1 px per
  // unit (nine-sliced, so their rounded ends keep their drawn size)
  for (int i = 0; i < kTaskIconCount; ++i)
    jobs.push_back({"Card", std::string("_TaskIcon_") + kTaskIconNames[i],
                    [i] { return render(80, 80, kPx, [i](cairo_t* cr) { drawTaskIcon(cr, i, 80); }); }});
  jobs.push_back(
      {"Card", "_TaskRow", [] { return render(120, 120, 1.0, [](cairo_t* cr) { drawTaskRow(cr, 120, 120); }); }});
  for (bool fill : {false, true})
    jobs.push_back({"Card", fill ? "_TaskBarFill" : "_TaskBar",
                    [fill] { return render(60, 28, 1.0, [fill](cairo_t* cr) { drawTaskBar(cr, 60, 28, fill); }); }});
  jobs.push_back(
      {"Card", "_TaskGlow", [] { return render(120, 120, kPx, [](cairo_t* cr) { drawTaskGlow(cr, 120); }); }});
  jobs.push_back({"Card", "_RateStar", [] { return render(60, 60, kPx, [](cairo_t* cr) { drawRateStar(cr, 60); }); }});
  jobs.push_back(
      {"RuleWnd", "guide_arrow", [] { return render(48, 48, kPx, [](cairo_t* cr) { drawGuideArrow(cr, 48); }); }});
  return jobs;
}

// Runs the jobs on a few threads; every image has its own surface and its
// own random seed, so the result does not depend on the scheduling.
// With an output folder each image is written as soon as it is drawn.
std::vector<Image> runJobs(const std::vector<Job>& jobs, unsigned threads, const std::string& outDir,
                           std::atomic<int>& failures) {
  // Full length from the start, so each worker fills its own slots without a lock and the results
  // keep the order of the jobs.
  std::vector<Image> out(jobs.size());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) {
    // The worker number is copied because the loop goes on changing it. The rest is shared by
    // reference, which holds only because the threads are joined before this function returns.
    pool.emplace_back([&, t] {
      // The work is dealt out in fixed strides: with 6 threads, worker 2 takes jobs 2, 8, 14 and
      // so on. No shared counter is needed, but threads must be at least 1, or no job runs.
      for (size_t i = t; i < jobs.size(); i += threads) {
        // The surface is kept even once it is written to disk, because the contact sheet may still
        // need it.
        out[i] = {jobs[i].package, jobs[i].name, jobs[i].make()};
        if (outDir.empty()) continue;
        const std::filesystem::path dir = std::filesystem::path(outDir) / out[i].package;
        std::error_code ec;
        // Several workers may ask for the same folder. The error code keeps a failure from
        // throwing, which would end the program from inside a thread; a missing folder shows up as
        // a failed write just below.
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / (out[i].name + ".png")).string();
        if (!writePng(out[i].surface, file)) {
          std::fprintf(stderr, "cardart: cannot write %s\n", file.c_str());
          // A failed file is counted and the worker goes on, so one run reports every file it
          // could not write. The counter is atomic because workers may raise it at the same time.
          ++failures;
        }
      }
    });
  }
  for (auto& th : pool) th.join();
  return out;
}

// ---- contact sheet -------------------------------------------------------

struct Sheet {
  // Borrowed surfaces; the sheet never frees them.
  std::map<std::string, cairo_surface_t*> byName;  // "Package/name"
  cairo_surface_t* get(const std::string& pkg, const std::string& name) const {
    auto it = byName.find(pkg + "/" + name);
    // A name that was not drawn gives a null pointer, which place skips, so a missing picture
    // leaves a gap in the sheet instead of stopping it.
    return it == byName.end() ? nullptr : it->second;
  }
};

void place(cairo_t* cr, cairo_surface_t* img, const Box& b) {
  if (!img) return;
  const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
  cairo_save(cr);
  cairo_translate(cr, b.x, b.y);
  // Scales from the picture's pixels to the box, whatever density it was drawn at: 96 pixels in a
  // box 48 units wide give a factor of 0.5.
  cairo_scale(cr, b.w / iw, b.h / ih);
  cairo_set_source_surface(cr, img, 0, 0);
  // The filter belongs to the source pattern that cairo_set_source_surface has just created, so it
  // has to be set after that call.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The same naming the game's theme painter uses, for the sheet.
std::string prefixOf(int theme) {
  // Themes come in pairs that share one set of pictures; the even one shows court emblems and the
  // odd one full courts. A number outside 0 to 9 falls back to "p1".
  static const char* p[] = {"p1", "p1", "p3", "p3", "p4", "p4", "p5", "p5", "p7", "p7"};
  return theme >= 0 && theme < 10 ? p[theme] : "p1";
}

// Puts a card together from finished pictures, base first, as later parts are painted over it. The
// names built here must match those in allJobs, since a wrong one just leaves its part out.
void drawFace(cairo_t* cr, const Sheet& sh, int theme, int suit, int rank) {
  const std::string P = prefixOf(theme);
  // Themes 6 and 7, the "p5" pair, lie on the second face base; the others use the first.
  place(cr, sh.get("Card", theme == 6 || theme == 7 ? "PM_03" : "PM_01"), {0, 0, kCardW, kCardH});
  const bool fourWords = P == "p4";
  // Style "p4" has rank pictures for each suit, the others one set for spades and clubs and one
  // for hearts and diamonds. The queen of clubs (suit 2, rank 12) is "p4_3_12" in theme 4 but
  // "p1_1_12" in theme 0.
  const std::string word = fourWords ? "_" + std::to_string(suit + 1) + "_" : (suit == 1 || suit == 3) ? "_2_" : "_1_";
  place(cr, sh.get("Card", P + word + std::to_string(rank)), kIconBox);
  place(cr, sh.get("Card", P + "_ys_" + std::to_string(suit + 1)), kSmallSuitBox);
  const char* roles[] = {"J", "Q", "K"};
  if (rank >= 11 && theme % 2 == 1)
    place(cr, sh.get("Card", P + "_ys_hua" + roles[rank - 11]), kCourtBox);
  else if (rank >= 11)
    place(cr, sh.get("Card", P + "_ys2_hua" + roles[rank - 11]), kLargeSuitBox);
  else
    place(cr, sh.get("Card", P + "_ys2_" + std::to_string(suit + 1)), kLargeSuitBox);
}

// The point is the left end of the text's baseline, not its top, so callers pass a y slightly
// above the row that the label heads.
void label(cairo_t* cr, double x, double y, const std::string& text, double size = 18) {
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Builds the sheet from the pictures in memory, so it works without an output folder. Returns
// false if the PNG cannot be written; reporting that is left to main.
bool contactSheet(const std::vector<Image>& images, int theme, const std::string& path) {
  Sheet sh;
  for (auto& im : images) sh.byName[im.package + "/" + im.name] = im.surface;
  // 1 sheet pixel per card unit: about the size a portrait card has on a
  // 1080-wide phone, so the sheet shows what the player sees.
  const double gap = 8, cw = kCardW + gap;
  const int sheetW = static_cast<int>(20 + 13 * cw + 20);
  // Each section's y is derived from the one above it: faces, covered cards, backs, tables. A
  // taller section therefore pushes the later ones down and makes the sheet higher.
  const double facesY = 50, stripY = facesY + 4 * (kCardH + gap) + 40;
  const double stripH = 12 * 45 + kCardH;  // 13 cards, 45 units apart (masked)
  const double backsY = stripY + stripH + 50;
  const double tablesY = backsY + kCardH + 50;
  // The height follows from the preview's proportions, so the table pictures are not distorted.
  const double tableW = 200, tableH = tableW * kPreviewH / kPreviewW;
  const int sheetH = static_cast<int>(tablesY + tableH + 30);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheetW, sheetH);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.16, 0.18, 0.2);
  cairo_paint(cr);
  // The title is looked up by half the theme number, so theme 7 takes entry 3. This relies on the
  // styles standing in the same order as the prefixes in prefixOf.
  const auto& st = faceStyles();
  label(cr, 20, 32,
        "Face theme " + std::to_string(theme) + ": " + st[static_cast<size_t>(theme / 2 % 5)].title +
            (theme % 2 ? " with court pictures" : ""));
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 1; rank <= 13; ++rank) {
      cairo_save(cr);
      cairo_translate(cr, 20 + (rank - 1) * cw, facesY + suit * (kCardH + gap));
      drawFace(cr, sh, theme, suit, rank);
      cairo_restore(cr);
    }
  }
  label(cr, 20, stripY - 12, "Covered cards: 45 units (masked) and 58 units (movable run) apart", 15);
  // left half: four columns at 45, right half: four at 58, each K..A of one suit
  for (int col = 0; col < 8; ++col) {
    const int suit = col % 4;
    const double step = col < 4 ? 45 : 58;
    // The wider columns stop after ten cards, king down to 4. Their last card starts at 9 * 58 =
    // 522, within the 12 * 45 = 540 that stripH allows for the full columns.
    const int count = col < 4 ? 13 : 10;
    for (int i = 0; i < count; ++i) {
      cairo_save(cr);
      // The right half is moved a further 40 units to set the two spacings apart. Cards are drawn
      // from the king down, so each one covers the lower part of the one before.
      cairo_translate(cr, 20 + col * (kCardW + 40) + (col >= 4 ? 40 : 0), stripY + i * step);
      drawFace(cr, sh, theme, suit, 13 - i);
      cairo_restore(cr);
    }
  }
  label(cr, 20, backsY - 12, "Backs PM_F_1 .. PM_F_11", 15);
  for (int i = 0; i < kBackCount; ++i)
    place(cr, sh.get("Card", "PM_F_" + std::to_string(i + 1)), {20 + i * cw, backsY, kCardW, kCardH});
  label(cr, 20, tablesY - 12, "Tables fengjingtu_1 .. 6 (with cards laid on them)", 15);
  for (int i = 0; i < kTableCount; ++i) {
    const std::string pkg = i == 0 ? "Card" : "Background" + std::to_string(i + 1);
    const double x = 20 + i * (tableW + 24);
    place(cr, sh.get(pkg, "fengjingtu_" + std::to_string(i + 1)), {x, tablesY, tableW, tableH});
    // a few small cards to judge contrast
    for (int c = 0; c < 4; ++c) {
      cairo_save(cr);
      cairo_translate(cr, x + 10 + c * 46, tablesY + 30 + c * 10);
      // The scale comes after the move, so the offsets are in sheet pixels and only the card
      // shrinks. The four are the king of spades, queen of hearts, jack of clubs and the first
      // back.
      cairo_scale(cr, 0.42, 0.42);
      if (c == 3)
        place(cr, sh.get("Card", "PM_F_1"), {0, 0, kCardW, kCardH});
      else
        drawFace(cr, sh, theme, c, 13 - c);
      cairo_restore(cr);
    }
  }
  cairo_destroy(cr);
  // The result is kept so that the surface can be freed whether or not the write worked.
  const bool ok = writePng(s, path);
  cairo_surface_destroy(s);
  return ok;
}

// Exit status 2 stands for a bad command line, as opposed to 1 for files that could not be
// written.
int usage() {
  std::fprintf(stderr, "usage: cardart --out DIR | --contact-sheet OUT.png [--theme N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string outDir, sheetPath;
  int theme = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option counts only if a value follows it; as the last word it falls through to the usage
    // text. Folder and sheet may both be given, and one drawing run then serves both.
    if (a == "--out" && i + 1 < argc)
      outDir = argv[++i];
    else if (a == "--contact-sheet" && i + 1 < argc)
      sheetPath = argv[++i];
    else if (a == "--theme" && i + 1 < argc)
      theme = std::atoi(argv[++i]);
    else
      return usage();
  }
  if (outDir.empty() && sheetPath.empty()) return usage();
  // Checked before any drawing starts, because prefixOf would quietly show "p1" for a number out
  // of range.
  if (theme < 0 || theme > 9) {
    std::fprintf(stderr, "cardart: face theme must be 0..9\n");
    return 2;
  }
  // hardware_concurrency may answer 0 when the number is unknown, and runJobs needs at least one
  // thread. So 0 becomes 1, and 16 becomes 6.
  const unsigned threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
  std::atomic<int> failures{0};
  // The big tables come first in the schedule so they do not finish last.
  std::vector<Job> jobs = allJobs();
  // The test asks whether the name begins with "fengjingtu_", so the small "fengjing_" previews
  // stay where they are. Side by side at the front, the tables are dealt to different workers by
  // the stride in runJobs.
  std::stable_partition(jobs.begin(), jobs.end(), [](const Job& j) { return j.name.rfind("fengjingtu_", 0) == 0; });
  std::vector<Image> images = runJobs(jobs, threads, outDir, failures);
  // The table packages hold nothing but their picture; the toolkit still
  // needs a package file to load them by name.
  for (int i = 1; i < kTableCount && !outDir.empty(); ++i) {
    // This has to come after runJobs, which creates the table folders while writing their
    // pictures; fopen does not create a missing folder.
    const std::filesystem::path file =
        std::filesystem::path(outDir) / ("Background" + std::to_string(i + 1)) / "package.json";
    if (FILE* f = std::fopen(file.string().c_str(), "wb")) {
      std::fputs("{\"components\": {}}\n", f);
      std::fclose(f);
    } else {
      std::fprintf(stderr, "cardart: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  if (!sheetPath.empty() && !contactSheet(images, theme, sheetPath)) {
    std::fprintf(stderr, "cardart: cannot write %s\n", sheetPath.c_str());
    ++failures;
  }
  // Not before this point, since the contact sheet reads these surfaces. They must also be gone
  // before cairo's static data is reset, which expects no cairo object to be in use.
  for (auto& im : images) cairo_surface_destroy(im.surface);
  // Hand back cairo's font caches so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
#ifdef CARDART_HAVE_FONTCONFIG
  // Comes after the reset above, because cairo's font caches can still hold fontconfig objects
  // until then.
  FcFini();
#endif
  // The count is reduced to 0 or 1, because systems that keep only the low 8 bits of an exit
  // status would report 256 failures as success.
  return failures ? 1 : 0;
}
