// The daily-challenge calendar's pictures: day cells (past, today, future),
// the selection ring, the star of a won day, the chests closed, ready
// (glowing) and open, and the month arrow.
#include <cmath>

#include "art.h"

namespace cardart {

void drawDayCell(cairo_t* cr, int state, double w, double h) {
  // past: warm paper; today: green; future: faded grey
  const Rgb fills[3] = {hex(0xF3E6C8), hex(0x7FCB8A), hex(0xE4E0D8)};
  const Rgb lines[3] = {hex(0xC9A872), hex(0x3E8E4E), hex(0xC8C2B6)};
  roundedRect(cr, 3, 3, w - 6, h - 6, 12);
  set(cr, fills[state]);
  cairo_fill_preserve(cr);
  set(cr, lines[state]);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

void drawDaySelect(cairo_t* cr, double w, double h) {
  roundedRect(cr, 2.5, 2.5, w - 5, h - 5, 13);
  set(cr, hex(0xF29A1F));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void drawMonthArrow(cairo_t* cr, double size) {
  // A chevron pointing left: the previous month; the next month's button
  // shows it flipped. Drawn, not typed, so no script's shaping turns it.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.14);
  cairo_move_to(cr, size * 0.62, size * 0.2);
  cairo_line_to(cr, size * 0.34, size * 0.5);
  cairo_line_to(cr, size * 0.62, size * 0.8);
  set(cr, hex(0x23412F));
  cairo_stroke(cr);
}

void drawChestState(cairo_t* cr, int state, double size) {
  if (state == 1) {
    // ready: a golden glow behind the closed chest
    cairo_pattern_t* g = cairo_pattern_create_radial(size / 2, size / 2, 0, size / 2, size / 2, size / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  }
  if (state == 2) {
    drawChest(cr, size, size * 0.82);
    return;
  }
  const double bx = size * 0.12, bw = size * 0.76, by = size * 0.42, bh = size * 0.44;
  // lid
  cairo_move_to(cr, bx, by);
  cairo_curve_to(cr, bx, size * 0.16, bx + bw, size * 0.16, bx + bw, by);
  cairo_close_path(cr);
  set(cr, hex(0xA8642E));
  cairo_fill_preserve(cr);
  set(cr, hex(0x5A2E10));
  cairo_set_line_width(cr, size * 0.03);
  cairo_stroke(cr);
  // box
  roundedRect(cr, bx, by, bw, bh, size * 0.05);
  set(cr, hex(0x8A4A1E));
  cairo_fill_preserve(cr);
  set(cr, hex(0x5A2E10));
  cairo_stroke(cr);
  // gold bands and lock
  set(cr, hex(0xF2C24A));
  cairo_rectangle(cr, bx + bw * 0.2, size * 0.2, bw * 0.1, by + bh - size * 0.2);
  cairo_rectangle(cr, bx + bw * 0.7, size * 0.2, bw * 0.1, by + bh - size * 0.2);
  cairo_fill(cr);
  roundedRect(cr, size * 0.43, by - size * 0.06, size * 0.14, size * 0.16, size * 0.03);
  set(cr, hex(0xF7D46A));
  cairo_fill(cr);
}

}  // namespace cardart
