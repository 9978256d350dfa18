// Pictures of the settings, theme and wand-shop windows: the on and off
// switches, the wand, the video badge, the "current theme" tick and the five
// wand packs. Everything is drawn in the units of its layout box.
#include <cmath>

#include "art.h"

namespace cardart {

namespace {

void knob(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.88, 0.86);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A star of five points centred on (cx, cy).
void star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double rr = (i % 2) ? r * 0.45 : r;
    const double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// One wand lying from bottom-left to top-right in a 100 x 100 box.
void wand(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -M_PI / 4);
  // the stick: dark with a white tip band
  roundedRect(cr, -44, -6, 70, 12, 6);
  cairo_set_source_rgb(cr, 0.18, 0.13, 0.28);
  cairo_fill(cr);
  roundedRect(cr, -44, -6, 14, 12, 6);
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.98);
  cairo_fill(cr);
  roundedRect(cr, -44, -6, 70, 5, 3);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_fill(cr);
  cairo_restore(cr);
  // the star at the top end, with a glow
  cairo_pattern_t* glow = cairo_pattern_create_radial(72, 28, 4, 72, 28, 30);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.6, 0.8);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 0.95, 0.6, 0.0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, 72, 28, 30, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  star(cr, 72, 28, 22);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 50);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.66, 0.10);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 3);
  cairo_set_source_rgba(cr, 0.55, 0.33, 0.0, 0.9);
  cairo_stroke(cr);
  // sparkles
  cairo_set_source_rgb(cr, 1, 1, 1);
  star(cr, 40, 16, 5);
  cairo_fill(cr);
  star(cr, 88, 58, 4);
  cairo_fill(cr);
}

}  // namespace

void drawSwitch(cairo_t* cr, bool on, double w, double h) {
  const double r = h / 2;
  roundedRect(cr, 1, 1, w - 2, h - 2, r - 1);
  if (on)
    set(cr, hex(0x34A853));
  else
    set(cr, hex(0xB9BEC4));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  if (on)
    set(cr, hex(0x23803C));
  else
    set(cr, hex(0x9AA0A6));
  cairo_stroke(cr);
  // The mark on the free side says it in a second way, for colour-blind eyes:
  // a tick when on, a ring when off.
  cairo_set_line_width(cr, h * 0.09);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (on) {
    const double cx = r + 2, cy = h / 2, s = h * 0.18;
    cairo_move_to(cr, cx - s, cy);
    cairo_line_to(cr, cx - s * 0.2, cy + s * 0.8);
    cairo_line_to(cr, cx + s * 1.1, cy - s * 0.8);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    knob(cr, w - r, h / 2, r - 5);
  } else {
    cairo_arc(cr, w - r - 2, h / 2, h * 0.16, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.97);
    cairo_stroke(cr);
    knob(cr, r, h / 2, r - 5);
  }
}

void drawWand(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  wand(cr);
  cairo_restore(cr);
}

void drawWandPack(cairo_t* cr, int index, double size) {
  // Pack i shows 1 + i wands side by side, fanned from a common grip: bigger
  // packs look bigger at a glance.
  const int wands = index + 1;
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  const double scale = wands == 1 ? 0.9 : 0.62;
  for (int k = 0; k < wands; ++k) {
    const double t = wands == 1 ? 0 : k / double(wands - 1) - 0.5;  // -0.5 .. 0.5
    cairo_save(cr);
    // the grip sits low in the middle; each wand leans by its place in the fan
    cairo_translate(cr, 50, 92);
    cairo_rotate(cr, t * 1.3);
    cairo_scale(cr, scale, scale);
    // the wand's own box has its grip at the bottom-left (about 18, 82)
    cairo_rotate(cr, -M_PI / 4);
    cairo_translate(cr, -18, -82);
    wand(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

void drawVideoBadge(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  roundedRect(cr, 6, 18, 88, 64, 16);
  set(cr, hex(0xE8453C));
  cairo_fill(cr);
  cairo_move_to(cr, 40, 34);
  cairo_line_to(cr, 68, 50);
  cairo_line_to(cr, 40, 66);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawTick(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  cairo_arc(cr, 50, 52, 44, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  cairo_arc(cr, 50, 50, 44, 0, 2 * M_PI);
  set(cr, hex(0x34A853));
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_move_to(cr, 28, 52);
  cairo_line_to(cr, 44, 68);
  cairo_line_to(cr, 73, 36);
  cairo_set_line_width(cr, 11);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace cardart
