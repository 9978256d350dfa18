// Table backgrounds "fengjingtu_1" .. "fengjingtu_6" and their previews.
//
// Scenes are composed in the 720 x 1280 units of the reference screen. Cards
// are white and cover most of the screen, so every scene keeps to mid and dark
// tones with low contrast where the columns lie.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "art.h"

namespace cardart {

namespace {

// Doubles, so that dividing integer pixel sizes by them in renderTable keeps the fraction.
constexpr double W = kTableW, H = kTableH;

// Sets the source and paints nothing. Stop positions run from 0 at y0 to 1 at y1, and the end
// colours continue outside that span.
void linear(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(g, t, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}
// Colour a fills everything inside r0 and b everything beyond r1. With a transparent b, a full
// paint therefore changes just the disc, which is how the sun glows are made.
void radial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}
// Clear up to 320 units from the centre and at full strength from about 998. The bottom corners
// are some 791 units away, so they get about 0.69 of strength.
void vignette(cairo_t* cr, double strength) {
  radial(cr, W / 2, H * 0.45, H * 0.25, H * 0.78, hex(0x000000, 0), hex(0x000000, strength));
  cairo_paint(cr);
}

// Per-pixel pass over an opaque image: f(x, y in units, r, g, b in 0..1).
template <class F>
void perPixel(cairo_surface_t* s, double scale, double ox, double oy, F f) {
  // Cairo may still hold unfinished drawing, which has to reach memory before the pixels are read
  // directly. The matching mark_dirty at the end tells cairo that they changed.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    // Rows are stride bytes apart, which can be more than w * 4. The cast makes the offset a wide
    // multiplication.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    // Undoes the translate and scale of renderTable at the pixel's centre. With ox = -10 and scale
    // = 2, pixel 0 maps to 5.25 units.
    const double uy = (y + 0.5 - oy) / scale;
    for (int x = 0; x < w; ++x) {
      const double ux = (x + 0.5 - ox) / scale;
      uint32_t p = row[x];
      // ARGB32 stores colours multiplied by alpha. The image is opaque, so the channels can be
      // used as they are.
      double r = ((p >> 16) & 0xff) / 255.0, g = ((p >> 8) & 0xff) / 255.0, b = (p & 0xff) / 255.0;
      f(ux, uy, r, g, b);
      // Clamping comes before packing because a value above 1 would spill into the neighbouring
      // channel. Adding 0.5 rounds to nearest: 0.5 becomes 128.
      auto q = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
      row[x] = 0xff000000u | (q(r) << 16) | (q(g) << 8) | q(b);
    }
  }
  cairo_surface_mark_dirty(s);
}

// Felt: fine fibres and a slow mottling, applied as a brightness factor.
void feltGrain(cairo_surface_t* s, double scale, double ox, double oy, uint32_t seed) {
  // Noise is sampled in table units rather than pixels, so the grain keeps its size relative to
  // the table at any scale. With noise in 0..1 the factor f stays between 0.89 and 1.11. All
  // channels share it, which leaves the hue unchanged.
  perPixel(s, scale, ox, oy, [&](double x, double y, double& r, double& g, double& b) {
    double fibre = valueNoise(x * 1.7, y * 1.7, seed) - 0.5;
    // Sampled four times denser in y than in x, so these fibres lie horizontally.
    double fibre2 = valueNoise(x * 0.6 + 100, y * 2.4, seed + 7) - 0.5;
    double mottle = fbm(x / 90, y / 90, seed + 3, 3) - 0.5;
    double f = 1.0 + fibre * 0.07 + fibre2 * 0.05 + mottle * 0.10;
    r *= f;
    g *= f;
    b *= f;
  });
}

// A ridge line by midpoint displacement, from x = 0 to W.
std::vector<double> ridge(uint64_t seed, double base, double rough, int levels) {
  // Segments, a power of two so that halving reaches each point. Seven levels give 128 segments
  // and 129 points.
  const int n = 1 << levels;
  std::vector<double> v(n + 1, base);
  Rng rng(seed);
  v[0] = base + rng.range(-rough, rough) * 0.5;
  v[n] = base + rng.range(-rough, rough) * 0.5;
  double amp = rough;
  // Each pass fills the points midway between those already set, so the coarse passes must come
  // first. With n = 4, step 4 sets v[2] from the ends, then step 2 sets v[1] and v[3]. The
  // shrinking amp turns big peaks into small crags: 160, 88, 48.4 and so on.
  for (int step = n; step > 1; step /= 2) {
    for (int i = step / 2; i < n; i += step) v[i] = (v[i - step / 2] + v[i + step / 2]) / 2 + rng.range(-amp, amp);
    amp *= 0.55;
  }
  return v;
}
// Closes the line down to bottom and leaves filling or clipping to the caller. It needs at least
// two points, since the spacing divides by size - 1.
void ridgePath(cairo_t* cr, const std::vector<double>& v, double bottom) {
  const double dx = W / (v.size() - 1);
  cairo_move_to(cr, 0, bottom);
  for (size_t i = 0; i < v.size(); ++i) cairo_line_to(cr, i * dx, v[i]);
  cairo_line_to(cr, W, bottom);
  cairo_close_path(cr);
}

// Adds one tree to the path, so a forest can be filled in a single call. The outline runs down the
// right side, round the trunk and back up the left. With h = 100 the first branch tip is at x +
// 8.1, base - 77 and its notch at x + 4.05, base - 78.5; the higher notch makes the branches
// droop.
void pine(cairo_t* cr, double x, double base, double h) {
  const double w = h * 0.36;
  cairo_move_to(cr, x, base - h);
  for (int tier = 0; tier < 4; ++tier) {
    double t = (tier + 1) / 4.0;
    cairo_line_to(cr, x + w * t * 0.9, base - h + h * t * 0.92);
    cairo_line_to(cr, x + w * t * 0.45, base - h + h * t * 0.86);
  }
  cairo_line_to(cr, x + w * 0.08, base);
  cairo_line_to(cr, x - w * 0.08, base);
  for (int tier = 3; tier >= 0; --tier) {
    double t = (tier + 1) / 4.0;
    cairo_line_to(cr, x - w * t * 0.45, base - h + h * t * 0.86);
    cairo_line_to(cr, x - w * t * 0.9, base - h + h * t * 0.92);
  }
  cairo_close_path(cr);
}

// The powers skew the even random values: stars crowd towards the top and most stay small. A draw
// of 0.5 gives a radius of 0.625, the maximum being 2.5. An extra draw inside the loop would shift
// the stars that follow.
void stars(cairo_t* cr, uint64_t seed, int count, double maxY) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    double x = rng.range(0, W), y = std::pow(rng.uniform(), 1.4) * maxY;
    double r = 0.5 + std::pow(rng.uniform(), 4) * 2.0;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set(cr, hex(0xFFFFFF, 0.35 + 0.55 * rng.uniform()));
    cairo_fill(cr);
  }
}

// ---- the six tables --------------------------------------------------------

void classicFelt(cairo_t* cr) {
  // Just the lit cloth; renderTable adds fibres and vignette afterwards.
  radial(cr, W / 2, H * 0.42, 40, H * 0.8, hex(0x2F8E58), hex(0x0E3B23));
  cairo_paint(cr);
}

void midnightFelt(cairo_t* cr) {
  radial(cr, W / 2, H * 0.42, 40, H * 0.8, hex(0x2C5E9C), hex(0x0B1F3F));
  cairo_paint(cr);
  // a faint pressed damask
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Odd rows move by half a column to form a staggered pattern. Columns reach x = 720 and rows
      // y = 1380, so the pattern covers the table to its edges.
      double x = col * 90 + ((row % 2) ? 45 : 0), y = row * 60;
      cairo_move_to(cr, x, y - 22);
      cairo_curve_to(cr, x + 10, y - 8, x + 20, y - 4, x + 26, y);
      cairo_curve_to(cr, x + 20, y + 4, x + 10, y + 8, x, y + 22);
      cairo_curve_to(cr, x - 10, y + 8, x - 20, y + 4, x - 26, y);
      cairo_curve_to(cr, x - 20, y - 4, x - 10, y - 8, x, y - 22);
      cairo_close_path(cr);
    }
  }
  set(cr, hex(0xFFFFFF, 0.035));
  cairo_fill(cr);
}

// Painted from far to near, each step covering the lower edge of the one before: sky, sun, ridges,
// lake, reflection, shore, mist.
void mountainLake(cairo_t* cr) {
  const double horizon = 700;
  linear(cr, 0, horizon, {{0, hex(0x141F3D)}, {0.55, hex(0x3E3F6E)}, {0.85, hex(0xB0687A)}, {1, hex(0xE79B74)}});
  cairo_rectangle(cr, 0, 0, W, horizon);
  cairo_fill(cr);
  stars(cr, 31, 160, horizon * 0.45);
  radial(cr, W * 0.62, horizon - 40, 10, 260, hex(0xFFD3A0, 0.55), hex(0xFFD3A0, 0));
  cairo_paint(cr);
  cairo_arc(cr, W * 0.62, horizon - 55, 34, 0, 2 * M_PI);
  set(cr, hex(0xFFE2BC, 0.9));
  cairo_fill(cr);
  // From far to near the ridges sit lower, get flatter and turn darker, which gives the depth.
  const struct {
    uint64_t seed;
    double base, rough;
    uint32_t colour;
  } layers[] = {{1, 470, 160, 0x6A6A94}, {2, 560, 120, 0x4A4C78}, {3, 640, 70, 0x2E3358}};
  for (auto& l : layers) {
    auto v = ridge(l.seed, l.base, l.rough, 7);
    // One unit below the horizon, so no sky shows through the joint once the lake is painted over
    // it.
    ridgePath(cr, v, horizon + 1);
    set(cr, hex(l.colour));
    cairo_fill(cr);
    // snow on the far peaks catches the last light
    if (l.seed == 1) {
      // A clip can be narrowed but not widened again, so save and restore are what remove it.
      cairo_save(cr);
      ridgePath(cr, v, horizon + 1);
      cairo_clip(cr);
      linear(cr, 380, 470, {{0, hex(0xF3D6D0, 0.65)}, {1, hex(0xF3D6D0, 0)}});
      cairo_paint(cr);
      cairo_restore(cr);
    }
  }
  // the lake: the sky mirrored and darkened, with shimmer lines
  linear(cr, horizon, H, {{0, hex(0x8A5A6E)}, {0.25, hex(0x3A3A62)}, {1, hex(0x121A33)}});
  cairo_rectangle(cr, 0, horizon, W, H - horizon);
  cairo_fill(cr);
  // mirrored mountains, fading with depth
  cairo_push_group(cr);
  for (auto& l : layers) {
    // Same seed and arguments as above, so the reflection matches its mountain. Change both calls
    // together.
    auto v = ridge(l.seed, l.base, l.rough, 7);
    // Mirrors about the horizon: a peak at 470 lands at 930.
    for (auto& y : v) y = 2 * horizon - y;
    const double dx = W / (v.size() - 1);
    cairo_move_to(cr, 0, horizon);
    for (size_t i = 0; i < v.size(); ++i) cairo_line_to(cr, i * dx, v[i]);
    cairo_line_to(cr, W, horizon);
    cairo_close_path(cr);
    set(cr, hex(l.colour));
    cairo_fill(cr);
  }
  cairo_pop_group_to_source(cr);
  {
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, horizon, 0, horizon + 300);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.0);
    // The mask uses just the alpha of fade: 0.55 at the waterline, falling to 0 at 300 units below
    // it.
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
  }
  Rng rng(9);
  for (int i = 0; i < 70; ++i) {
    // The power gathers the shimmer near the horizon, and the next line widens it towards the
    // viewer: about 43 units either side of the sun at the top, 253 at y = 1126.
    double y = horizon + 6 + std::pow(rng.uniform(), 1.6) * 420;
    double x = W * 0.62 + rng.range(-1, 1) * (40 + (y - horizon) * 0.5);
    double len = rng.range(20, 90);
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    set(cr, hex(0xFFD9B0, 0.10 + 0.25 * rng.uniform()));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  // dark shore with pines at the bottom
  auto shore = ridge(4, 1170, 40, 6);
  ridgePath(cr, shore, H);
  set(cr, hex(0x0B1222));
  cairo_fill(cr);
  Rng trees(12);
  // Starting left of 0 and running past W lets trees straddle the side edges. Their paths add up
  // until the one fill after the loop.
  for (double x = -10; x < W + 20; x += trees.range(18, 40)) {
    double h = trees.range(90, 200);
    pine(cr, x, 1190 + trees.range(-10, 20), h);
  }
  set(cr, hex(0x0B1222));
  cairo_fill(cr);
  // mist over the water
  linear(cr, horizon - 40, horizon + 60, {{0, hex(0xE8C0B8, 0)}, {0.5, hex(0xE8C0B8, 0.22)}, {1, hex(0xE8C0B8, 0)}});
  // The same 100 units that the gradient spans, with the densest mist at y = 710.
  cairo_rectangle(cr, 0, horizon - 40, W, 100);
  cairo_fill(cr);
  // keep the card area calm
  set(cr, hex(0x0A0F20, 0.18));
  cairo_paint(cr);
}

// A plain opaque base. The visible wood comes from walnutGrain, which computes colours from
// position and does not read this one.
void walnut(cairo_t* cr) {
  set(cr, hex(0x5A3520));
  cairo_paint(cr);
}

void walnutGrain(cairo_surface_t* s, double scale, double ox, double oy) {
  const double plankH = 160;
  perPixel(s, scale, ox, oy, [&](double x, double y, double& r, double& g, double& b) {
    // floor rather than a bare cast, so a negative y still falls in the plank above and py stays
    // within 0..160.
    int plank = static_cast<int>(std::floor(y / plankH));
    double py = y - plank * plankH;
    // Adding 16 keeps the number non-negative down to plank -16. Steps of 13 keep a plank's seeds,
    // seed to seed + 3, apart from its neighbour's: plank 0 starts at 248, plank 1 at 261.
    uint32_t seed = 40 + static_cast<uint32_t>(plank + 16) * 13u;
    // long grain along the plank: slow bends, tight lines, fine pores
    double warp = fbm(x / 420, y / 90, seed, 4) * 22;
    // Lines repeat about every 11.4 units across the plank; warp and the second noise bend them so
    // they do not look ruled.
    double rings = std::sin((py + warp) * 0.55 + fbm(x / 160, y / 40, seed + 1, 3) * 3.0);
    double figure = fbm(x / 90, y / 25, seed + 3, 3) - 0.5;
    double fine = valueNoise(x * 0.08, y * 2.5, seed + 2) - 0.5;
    double t = 0.5 + 0.22 * rings + 0.35 * figure + 0.22 * fine;
    // Depends on the plank number alone, so a whole board is lighter or darker than the next.
    double tone = 0.85 + 0.3 * valueNoise(plank * 3.1, 0.5, 77);
    Rgb dark = hex(0x3A2012), light = hex(0x8A5634);
    double rr = dark.r + (light.r - dark.r) * t, gg = dark.g + (light.g - dark.g) * t,
           bb = dark.b + (light.b - dark.b) * t;
    double edge = std::min(py, plankH - py);
    // Darkens the joint between boards: 0.45 at the edge, 0.7 one unit in, and no darkening from
    // two units on.
    double seam = edge < 2.0 ? 0.45 + 0.25 * edge : 1.0;
    // a warm light from above, dark corners
    double dx = (x - W / 2) / W, dy = (y - H * 0.42) / H;
    // Brightest at 1.05, falling to about 0.52 in the bottom corners. This takes the place of the
    // vignette, which is 0 for this table.
    double light2 = 1.05 - 0.9 * (dx * dx + dy * dy);
    double f = tone * seam * light2;
    r = rr * f;
    g = gg * f;
    b = bb * f;
  });
}

void aurora(cairo_t* cr) {
  linear(cr, 0, H, {{0, hex(0x040B1A)}, {0.6, hex(0x0B2236)}, {1, hex(0x0F2E3C)}});
  cairo_paint(cr);
  stars(cr, 51, 360, H * 0.8);
  // ribbons of light: vertical streaks along wavy curves
  const struct {
    double y, amp, phase, height;
    uint32_t colour;
    double alpha;
  } ribbons[] = {
      {330, 90, 0.0, 260, 0x3DDC97, 0.30}, {470, 70, 1.7, 200, 0x4CC9F0, 0.22}, {250, 60, 3.1, 180, 0xB983FF, 0.14}};
  for (auto& rb : ribbons) {
    // Strips are 3.2 wide but 3 apart; the overlap hides hairline gaps between them.
    for (double x = -20; x < W + 20; x += 3) {
      // The lower edge of the ribbon: a slow wave with a smaller, quicker one on top. Light rises
      // from here by hh and is strongest a quarter of the way up.
      double yc = rb.y + rb.amp * std::sin(x / 140 + rb.phase) + 25 * std::sin(x / 47 + rb.phase * 2);
      double hh = rb.height * (0.6 + 0.4 * valueNoise(x / 30, rb.phase, 5));
      cairo_rectangle(cr, x, yc - hh, 3.2, hh);
      Rgb c = hex(rb.colour);
      linear(cr, yc - hh, yc,
             {{0, Rgb{c.r, c.g, c.b, 0}}, {0.75, Rgb{c.r, c.g, c.b, rb.alpha}}, {1, Rgb{c.r, c.g, c.b, 0}}});
      cairo_fill(cr);
    }
  }
  // snowy hills and a forest line
  auto hills = ridge(61, 1060, 60, 6);
  ridgePath(cr, hills, H);
  linear(cr, 1000, H, {{0, hex(0x2A4058)}, {1, hex(0x101C2A)}});
  cairo_fill(cr);
  Rng trees(62);
  for (double x = -10; x < W + 20; x += trees.range(14, 34)) {
    double h = trees.range(80, 190);
    pine(cr, x, 1130 + trees.range(-20, 30), h);
  }
  set(cr, hex(0x050B12));
  cairo_fill(cr);
  // Tree bases lie between 1110 and 1160, and this gradient starts in the trees' own colour, so
  // the forest runs into the ground without a seam.
  cairo_rectangle(cr, 0, 1160, W, H - 1160);
  linear(cr, 1160, H, {{0, hex(0x050B12)}, {1, hex(0x02060A)}});
  cairo_fill(cr);
}

void dunes(cairo_t* cr) {
  const double horizon = 720;
  linear(cr, 0, horizon, {{0, hex(0x2A1B4A)}, {0.5, hex(0x7B3F6E)}, {0.85, hex(0xD9735B)}, {1, hex(0xF2A65E)}});
  // Reaches 10 units past the horizon. The first dune's edge is at 700 or higher, so no gap can
  // open between sky and sand.
  cairo_rectangle(cr, 0, 0, W, horizon + 10);
  cairo_fill(cr);
  stars(cr, 71, 90, 300);
  radial(cr, W * 0.35, horizon - 20, 10, 300, hex(0xFFC98A, 0.6), hex(0xFFC98A, 0));
  cairo_paint(cr);
  cairo_arc(cr, W * 0.35, horizon - 30, 60, 0, 2 * M_PI);
  linear(cr, horizon - 90, horizon + 30, {{0, hex(0xFFE6B0)}, {1, hex(0xFF9F5A)}});
  cairo_fill(cr);
  const struct {
    double base, amp, freq, phase;
    uint32_t light, dark;
  } layers[] = {{690, 40, 1.3, 0.4, 0xB8606A, 0x7A3A58},
                {780, 70, 0.9, 2.1, 0xA24E52, 0x5E2A44},
                {930, 90, 0.7, 4.0, 0x8A3E40, 0x451C33},
                {1110, 110, 0.55, 1.2, 0x6A2C33, 0x2C1022}};
  for (auto& l : layers) {
    // Used for both the body and the crest, so the highlight sits exactly on the edge. The height
    // stays between base - 1.25 * amp and base + 0.25 * amp. fabs is required: pow of a negative
    // number with exponent 1.6 is NaN.
    auto y = [&](double x) {
      return l.base - l.amp * std::pow(std::fabs(std::sin(x / W * M_PI * l.freq + l.phase)), 1.6) -
             l.amp * 0.25 * std::sin(x / 57 + l.phase);
    };
    cairo_move_to(cr, 0, H);
    for (double x = 0; x <= W; x += 6) cairo_line_to(cr, x, y(x));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, l.base - l.amp, W, l.base + 200);
    Rgb a = hex(l.light), b = hex(l.dark);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // a crest line catching the sun
    for (double x = 0; x <= W; x += 6) {
      // The crest is a fresh, open path; stroking the closed body would also outline its sides and
      // bottom.
      if (x == 0)
        cairo_move_to(cr, x, y(x));
      else
        cairo_line_to(cr, x, y(x));
    }
    set(cr, hex(0xFFC08A, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  set(cr, hex(0x140818, 0.15));
  cairo_paint(cr);
}

// One recipe for renderTable: draw paints in table units, grain picks the per-pixel pass, and
// vignette is the darkest opacity, with 0 skipping it.
struct TableDef {
  const char* title;
  void (*draw)(cairo_t*);
  int grain;  // 0 none, 1 felt, 2 walnut
  double vignette;
};
// Position is the table index, so reordering changes which picture an index gives. Raising
// kTableCount without adding a row would leave a null draw.
const TableDef kTables[kTableCount] = {
    {"Green felt", classicFelt, 1, 0.35},
    {"Midnight felt", midnightFelt, 1, 0.35},
    {"Mountain lake", mountainLake, 0, 0.3},
    {"Walnut table", walnut, 2, 0.0},
    {"Aurora", aurora, 0, 0.25},
    {"Desert dusk", dunes, 0, 0.3},
};

}  // namespace

// index is zero-based and not range-checked, so it must be below kTableCount. The same holds for
// renderTable.
std::string tableTitle(int index) { return kTables[index].title; }

// Runs draw, then grain, then vignette, and returns a surface the caller must destroy.
cairo_surface_t* renderTable(int index, double px, int wPx, int hPx) {
  const TableDef& def = kTables[index];
  // cover the target, centred: the previews are a little wider than 9:16
  const double scale = std::max({px, wPx / W, hPx / H});
  const double ox = (wPx - W * scale) / 2, oy = (hPx - H * scale) / 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wPx, hPx);
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, scale, scale);
  def.draw(cr);
  cairo_destroy(cr);
  // The index goes into the seed so the two felts do not share the same fibres.
  if (def.grain == 1) feltGrain(s, scale, ox, oy, 17u + static_cast<uint32_t>(index));
  if (def.grain == 2) walnutGrain(s, scale, ox, oy);
  if (def.vignette > 0) {
    // The first context is gone, so the transform has to be set up again for the vignette to line
    // up with the scene.
    cr = cairo_create(s);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    vignette(cr, def.vignette);
    cairo_destroy(cr);
  }
  cairo_surface_flush(s);
  return s;
}

}  // namespace cardart
