// Card art generator: shared drawing helpers, the card layout and the styles.
//
// Everything is drawn in "units", the layout units of the card component
// (a card is 100 x 150 units) and scaled to pixels with kPx, so the numbers
// below are the same numbers the card component uses to place its loaders.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cardart {

// Pixels per card unit. The card component is 100 x 150 units; a portrait
// board shows it at 0.7 (70 x 105 units of a 720-wide screen), a landscape
// board at 1.0. Drawing at 2 px per unit gives a 200 x 300 px card: about
// 1.9x the on-screen size of a portrait card on a 1080-wide phone and 1:1
// for a landscape card on a 2x HiDPI desktop.
constexpr double kPx = 2.0;

// Where the card component places its loaders, in card units.
struct Box {
  double x, y, w, h;
};
constexpr double kCardW = 100, kCardH = 150;
constexpr double kCardRadius = 8;
constexpr Box kIconBox{3, 3, 52, 44};         // "icon": the rank, top-left
constexpr Box kSmallSuitBox{66, 8, 28, 28};   // "p1": the small suit, top-right
constexpr Box kLargeSuitBox{18, 64, 64, 64};  // "p2" with "type" 0: large suit
constexpr Box kCourtBox{7, 50, 86, 94};       // "p2" with "type" 1: court picture
// The most of a covered card the board shows (the step of a movable run);
// everything below it is hidden under the next card.
constexpr double kCoveredStrip = 58;
// The court panel's top inside kCourtBox, clear of the covered strip with
// room for the frame's line.
constexpr double kCourtPanelTop = kCoveredStrip - kCourtBox.y + 2;
// The gap between the card's left edge and the ink of every rank.
constexpr double kIndexMargin = 7;

// Table backgrounds: drawn for the 720 x 1280 reference screen at 1.5 px per
// unit (1080 x 1920, a full-HD phone's own resolution); previews for the
// theme window at 240 x 400 px.
constexpr double kTableW = 720, kTableH = 1280, kTablePx = 1.5;
constexpr int kPreviewW = 240, kPreviewH = 400;

struct Rgb {
  double r, g, b, a = 1.0;
};
Rgb hex(uint32_t rgb, double a = 1.0);
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double f);  // f < 1 darkens, f > 1 lightens toward white
void set(cairo_t* cr, Rgb c);
void set(cairo_t* cr, Rgb c, double alpha);

// Deterministic random numbers: every image seeds its own generator, so the
// output never depends on the order images are drawn in.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t s_;
};

// Smooth value noise in [0, 1], periodic in nothing, deterministic by seed.
double valueNoise(double x, double y, uint32_t seed);
double fbm(double x, double y, uint32_t seed, int octaves);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Suit shapes as vector paths, centred on (cx, cy), fitting a square of side
// `size`. suit: 0 spade, 1 heart, 2 club, 3 diamond (suit index = id mod 4).
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size);

// A surface in units: creates a w x h unit image at `px` pixels per unit and
// hands the callback a context already scaled to units.
using DrawFn = std::function<void(cairo_t*)>;
cairo_surface_t* render(double w, double h, double px, const DrawFn& draw);
bool writePng(cairo_surface_t* s, const std::string& path);

// ---- face styles ---------------------------------------------------------

enum class Font { Serif, SansHeavy, Sans, Display, SerifDisplay };

// Every member has a default, so a style's row names only what it sets.
struct CourtPalette {
  Rgb panelTop{}, panelBottom{}, frame{}, frameInner{}, outline{};
  double outlineWidth = 0;  // 0: flat shapes without outlines
  Rgb skin{}, blush{}, lips{}, eye{};
  Rgb robeK{}, robeQ{}, robeJ{}, trim{}, trimDark{}, gold{}, jewel{}, jewel2{};
  Rgb hairK{}, hairQ{}, hairJ{}, steel{}, leaf{}, petal{};
  bool hatching = false;  // engraved hatch lines (vintage)
  bool rays = false;      // rays behind the figure
};

struct FaceStyle {
  std::string prefix{};  // "p1", "p3", ...
  std::string title{};
  Font font = Font::Sans;
  double rankFill = 0.8;      // how much of the rank box the glyph height fills
  double rankCondense = 1.0;  // horizontal squeeze of the glyphs
  double rankOutline = 0;     // outline width around the glyph in units (0: none)
  Rgb rankOutlineColour{};
  Rgb ink[4]{};                // the colour of each suit's symbol
  Rgb rankInk[2]{};            // the colour of the rank in words "_1_" and "_2_"
  bool suitRanks = false;      // four rank words, "_1_" .. "_4_", each in its suit's ink
  bool badgeSuits = false;     // small suit drawn white on a round badge of the suit colour
  bool darkBase = false;       // drawn on PM_03
  bool ornateSuits = false;    // an inner line inside the suits (vintage)
  bool gradientSuits = false;  // suits shaded lighter at the top
  double suitFill = 0.86;      // fraction of the suit boxes the symbols fill
  CourtPalette court{};
};

const std::vector<FaceStyle>& faceStyles();

// The image a face style prefix + name stands for, drawn in card units of
// its loader box. Fills `w`/`h` with the box size in units.
void drawRank(cairo_t* cr, const FaceStyle& st, int word, int rank, double w, double h);
void drawSmallSuit(cairo_t* cr, const FaceStyle& st, int suit, double w, double h);
void drawLargeSuit(cairo_t* cr, const FaceStyle& st, int suit, double w, double h);
void drawCourt(cairo_t* cr, const FaceStyle& st, char role, double w, double h);
// The plain themes' court: a round portrait in the large suit's box.
void drawCourtEmblem(cairo_t* cr, const FaceStyle& st, char role, double w, double h);
void drawFaceBase(cairo_t* cr, bool dark);  // 100 x 150 units

// ---- backs, tables, icons ------------------------------------------------

constexpr int kBackCount = 11;
void drawBack(cairo_t* cr, int index);  // index 0..10 -> "PM_F_" + (index + 1)
std::string backTitle(int index);

constexpr int kTableCount = 6;
// Draws table n (0..5) over a 720 x 1280 unit area at `px` pixels per unit
// directly into the image surface (some layers are per-pixel).
cairo_surface_t* renderTable(int index, double px, int wPx, int hPx);
std::string tableTitle(int index);

constexpr int kButtonIconCount = 5;
void drawButtonIcon(cairo_t* cr, int index, double size);  // settings, theme, new game, hint, undo
void drawCoin(cairo_t* cr, double size);
void drawHintArrow(cairo_t* cr, double size);  // "_HintArrow", the hint's pointer

// ---- windows (settings, themes, wand shop) -------------------------------

constexpr double kSwitchW = 96, kSwitchH = 52;  // "_SwitchOn", "_SwitchOff"
constexpr int kWandPackCount = 5;               // "_WandPack_1" .. "_WandPack_5"
void drawSwitch(cairo_t* cr, bool on, double w, double h);
void drawWand(cairo_t* cr, double size);  // "_Wand"
void drawWandPack(cairo_t* cr, int index, double size);
void drawVideoBadge(cairo_t* cr, double size);  // "_VideoBadge"
void drawTick(cairo_t* cr, double size);        // "_Tick", the current theme

// ---- the windows around a game (panels.cpp) -------------------------------

enum class ButtonColour { Green, Blue, Orange, Grey };
void drawPanel(cairo_t* cr, double w, double h);   // "_WinPanel", shown 9-sliced
void drawRibbon(cairo_t* cr, double w, double h);  // "_WinRibbon", the title band
void drawButton(cairo_t* cr, double w, double h, ButtonColour colour, bool pressed);
void drawCloseButton(cairo_t* cr, double size, bool pressed);
void drawCoinPile(cairo_t* cr, double w, double h);
void drawChest(cairo_t* cr, double w, double h);
void drawTrophy(cairo_t* cr, double w, double h);
void drawRedDot(cairo_t* cr, double size);
// the daily-challenge calendar
void drawDayCell(cairo_t* cr, int state, double w, double h);  // 0 past, 1 today, 2 future
void drawDaySelect(cairo_t* cr, double w, double h);
void drawMonthArrow(cairo_t* cr, double size);             // "_MonthArrow": pointing left
void drawChestState(cairo_t* cr, int state, double size);  // 0 closed, 1 ready, 2 open
// the task window (tasks.cpp)
constexpr int kTaskIconCount = 10;  // "_TaskIcon_" + kTaskIconNames[i]
inline constexpr const char* kTaskIconNames[kTaskIconCount] = {"login",  "video",  "share",     "coin", "win",
                                                               "streak", "trophy", "challenge", "list", "star"};
void drawTaskIcon(cairo_t* cr, int icon, double size);
void drawTaskRow(cairo_t* cr, double w, double h);             // "_TaskRow", the plate of a row
void drawTaskBar(cairo_t* cr, double w, double h, bool fill);  // "_TaskBar" track, "_TaskBarFill"
void drawTaskGlow(cairo_t* cr, double size);                   // "_TaskGlow", behind a chest to open

// ---- the rules guide ------------------------------------------------------

// Guide pictures "guiz_1" .. "guiz_7" of the package RuleWnd: 540 x 400 units
// (the guide list's picture box) at 1.5 px per unit.
constexpr double kGuideW = 540, kGuideH = 400, kGuidePx = 1.5;
constexpr int kGuidePages = 7;
void drawGuidePage(cairo_t* cr, int page);      // page 1..7
void drawGuideArrow(cairo_t* cr, double size);  // "guide_arrow", pointing right
void drawRateStar(cairo_t* cr, double size);    // "_RateStar" of the rating request

}  // namespace cardart
