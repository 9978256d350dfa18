/*
 * Supplies the card art with colour arithmetic, repeatable pseudo-random numbers, smooth noise,
 * outlines and the way from a drawing callback to a PNG. The outline functions just add to the
 * current cairo path; the caller then sets a source and fills or strokes. Rng carries state, so
 * its results depend on the order of calls, while the noise depends on its arguments alone. render
 * hands its caller a finished surface, which writePng can save and the caller must destroy.
 */
#include "art.h"

#include <algorithm>
#include <cmath>

namespace cardart {

Rgb hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb shade(Rgb c, double f) {
  if (f <= 1.0) return {c.r * f, c.g * f, c.b * f, c.a};
  double t = std::min(1.0, f - 1.0);
  return mix(c, Rgb{1, 1, 1, c.a}, t);
}

void set(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

uint64_t Rng::next() {
  // splitmix64
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result is
// at least 0 and below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

namespace {
double lattice(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and large products are fine
  // here.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / static_cast<double>(0xffffff);
}
double smooth(double t) { return t * t * (3 - 2 * t); }
}  // namespace

double valueNoise(double x, double y, uint32_t seed) {
  // floor, not a plain cast, keeps cells even below zero: -0.3 falls in cell -1 at offset 0.7.
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = smooth(x - fx), ty = smooth(y - fy);
  double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double fbm(double x, double y, uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed weights, 0.875 for 3 octaves, keeps the result within 0 to 1. At least
  // one octave is needed, or this is 0 / 0.
  return sum / norm;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap, so it is capped there.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

namespace {
// Each suit is drawn in a unit square (-1..1) and scaled; y points down.
void heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.98);
  cairo_curve_to(cr, -0.30, 0.62, -1.0, 0.22, -1.0, -0.30);
  cairo_curve_to(cr, -1.0, -0.74, -0.70, -0.96, -0.48, -0.96);
  cairo_curve_to(cr, -0.22, -0.96, -0.04, -0.78, 0, -0.56);
  cairo_curve_to(cr, 0.04, -0.78, 0.22, -0.96, 0.48, -0.96);
  cairo_curve_to(cr, 0.70, -0.96, 1.0, -0.74, 1.0, -0.30);
  cairo_curve_to(cr, 1.0, 0.22, 0.30, 0.62, 0, 0.98);
  cairo_close_path(cr);
}
void stem(cairo_t* cr, double top, double halfWidth) {
  cairo_move_to(cr, -0.07, top);
  cairo_curve_to(cr, -0.08, 0.62, -0.22, 0.88, -halfWidth, 0.98);
  cairo_line_to(cr, halfWidth, 0.98);
  cairo_curve_to(cr, 0.22, 0.88, 0.08, 0.62, 0.07, top);
  cairo_close_path(cr);
}
void spade(cairo_t* cr) {
  cairo_move_to(cr, 0, -1.0);
  cairo_curve_to(cr, -0.26, -0.62, -0.96, -0.26, -0.96, 0.20);
  cairo_curve_to(cr, -0.96, 0.56, -0.66, 0.72, -0.44, 0.72);
  cairo_curve_to(cr, -0.22, 0.72, -0.06, 0.60, 0, 0.46);
  cairo_curve_to(cr, 0.06, 0.60, 0.22, 0.72, 0.44, 0.72);
  cairo_curve_to(cr, 0.66, 0.72, 0.96, 0.56, 0.96, 0.20);
  cairo_curve_to(cr, 0.96, -0.26, 0.26, -0.62, 0, -1.0);
  cairo_close_path(cr);
  // The stem starts at 0.40, above the notch at 0.46, so it overlaps the body. Both are traced in
  // the same direction, which keeps the overlap filled under the winding rule.
  stem(cr, 0.40, 0.34);
}
void club(cairo_t* cr) {
  const double r = 0.43;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -0.50, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.52, 0.16, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.52, 0.16, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  // fill the gap between the three leaves
  cairo_move_to(cr, 0, -0.30);
  cairo_line_to(cr, -0.36, 0.10);
  cairo_line_to(cr, 0, 0.30);
  cairo_line_to(cr, 0.36, 0.10);
  cairo_close_path(cr);
  stem(cr, 0.10, 0.34);
}
void diamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -1.0);
  cairo_curve_to(cr, 0.22, -0.62, 0.50, -0.28, 0.80, 0);
  cairo_curve_to(cr, 0.50, 0.28, 0.22, 0.62, 0, 1.0);
  cairo_curve_to(cr, -0.22, 0.62, -0.50, 0.28, -0.80, 0);
  cairo_curve_to(cr, -0.50, -0.28, -0.22, -0.62, 0, -1.0);
  cairo_close_path(cr);
}
}  // namespace

void suitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 2, size / 2);
  // The mask maps any integer to a suit, for example 5 to 1, the heart.
  switch (suit & 3) {
    case 0: spade(cr); break;
    case 1: heart(cr); break;
    case 2: club(cr); break;
    default: diamond(cr); break;
  }
  cairo_restore(cr);
}

cairo_surface_t* render(double w, double h, double px, const DrawFn& draw) {
  int wp = static_cast<int>(std::lround(w * px)), hp = static_cast<int>(std::lround(h * px));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, wp, hp);
  cairo_t* cr = cairo_create(s);
  // Callbacks draw in card units; px is the number of pixels per unit, so w = 100 at px = 2.5 is
  // 250 pixels wide.
  cairo_scale(cr, px, px);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

bool writePng(cairo_surface_t* s, const std::string& path) {
  return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace cardart
