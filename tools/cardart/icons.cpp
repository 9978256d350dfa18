// The game window's button icons "_ButtonIcon_0" .. "_ButtonIcon_4" and the
// coin "_Coin". Icons are white glyphs with a soft shadow so they read on any
// button colour and any table.
#include <cmath>

#include "art.h"

namespace cardart {

namespace {

// Paths are built in a 0..100 box.
void gear(cairo_t* cr) {
  // The outline has 32 points, pi/16 (11.25 degrees) apart, four to a tooth. The half-step offset
  // centres the first tooth on the top: points 0 and 1 lie at about -95.6 and -84.4 degrees.
  const int teeth = 8;
  const double ro = 44, ri = 35;
  for (int i = 0; i < teeth * 4; ++i) {
    double a = -M_PI / 2 + i * M_PI / (teeth * 2) - M_PI / (teeth * 4);
    // Points come in pairs, so tips and gaps are flat: 0 and 1 lie on the outer radius, 2 and 3 on
    // the inner one, 4 and 5 on the outer again.
    double r = ((i / 2) % 2 == 0) ? ro : ri;
    double x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  // The new sub-path keeps cairo_arc_negative from joining the outline to the hole by a line. The
  // hole is cut by the even-odd rule that drawButtonIcon sets for this glyph.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, 50, 50, 15, 2 * M_PI, 0);
  cairo_close_path(cr);
}

void palette(cairo_t* cr) {
  cairo_move_to(cr, 50, 8);
  cairo_curve_to(cr, 78, 8, 94, 28, 94, 50);
  cairo_curve_to(cr, 94, 66, 84, 72, 74, 70);
  cairo_curve_to(cr, 64, 68, 58, 74, 62, 82);
  cairo_curve_to(cr, 66, 90, 60, 94, 50, 94);
  cairo_curve_to(cr, 24, 94, 6, 74, 6, 50);
  cairo_curve_to(cr, 6, 26, 24, 8, 50, 8);
  cairo_close_path(cr);
  // Centre x, centre y and radius of the paint holes. They must lie inside the outline and clear
  // of each other, because under the even-odd rule an overlap would be filled again.
  const double dots[][3] = {{30, 34, 7.5}, {52, 24, 7.5}, {73, 36, 7.5}, {25, 57, 7.5}, {40, 76, 8.5}};
  for (auto& d : dots) {
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, d[0], d[1], d[2], 2 * M_PI, 0);
    cairo_close_path(cr);
  }
}

void newGame(cairo_t* cr) {
  // two fanned cards
  cairo_save(cr);
  // The transform applies to points as they are added, and cairo_restore puts back the transform
  // but not the path. So both rotated cards end up in one path for the caller to fill.
  cairo_translate(cr, 42, 52);
  cairo_rotate(cr, -0.28);
  roundedRect(cr, -20, -30, 40, 58, 6);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 56, 48);
  cairo_rotate(cr, 0.18);
  roundedRect(cr, -21, -31, 42, 60, 7);
  cairo_restore(cr);
}

void bulb(cairo_t* cr) {
  cairo_move_to(cr, 38, 70);
  cairo_curve_to(cr, 38, 60, 24, 54, 24, 38);
  cairo_curve_to(cr, 24, 22, 36, 12, 50, 12);
  cairo_curve_to(cr, 64, 12, 76, 22, 76, 38);
  cairo_curve_to(cr, 76, 54, 62, 60, 62, 70);
  cairo_close_path(cr);
  // The three bars of the socket start below the glass, which ends at y 70, and leave gaps between
  // them. Without an overlap the even-odd rule keeps them solid.
  roundedRect(cr, 38, 74, 24, 6, 3);
  roundedRect(cr, 40, 83, 20, 6, 3);
  roundedRect(cr, 44, 91, 12, 4, 2);
}

void undoArrow(cairo_t* cr) {
  // a thick arc from the right, ending in an arrow head on the left
  const double cx = 54, cy = 56, ro = 34, ri = 21;
  // cairo_arc draws a line from any current point to its start, so this glyph relies on an empty
  // path at the call. The outer arc runs over the top and the right side; the inner one comes back
  // the other way to close the band.
  cairo_arc(cr, cx, cy, ro, -M_PI * 0.95, M_PI * 0.55);
  cairo_arc_negative(cr, cx, cy, ri, M_PI * 0.55, -M_PI * 0.95);
  double a = -M_PI * 0.95;
  double ix = cx + ri * std::cos(a), iy = cy + ri * std::sin(a);
  double ox = cx + ro * std::cos(a), oy = cy + ro * std::sin(a);
  // The head is wider than the band's end by 8 on the inner side and 20 on the outer. Its tip lies
  // 22 below the middle of that end, near (15, 74), so the arrow points down.
  cairo_line_to(cr, ix + 8, iy - 0);
  cairo_line_to(cr, (ix + ox) / 2 - 12, (iy + oy) / 2 + 22);
  cairo_line_to(cr, ox - 20, oy - 2);
  cairo_line_to(cr, ox, oy);
  cairo_close_path(cr);
}

// Only adds to the current path and paints nothing, so one outline serves for shadow and glyph. An
// index outside 0 to 3 gives the undo arrow.
void iconPath(cairo_t* cr, int index) {
  switch (index) {
    case 0: gear(cr); break;
    case 1: palette(cr); break;
    case 2: newGame(cr); break;
    case 3: bulb(cr); break;
    default: undoArrow(cr); break;
  }
}

}  // namespace

// Draws in the 0..100 box scaled to size. The fill rule, line styles and scale set here are undone
// by the last cairo_restore.
void drawButtonIcon(cairo_t* cr, int index, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  // the two cards of "new game" overlap and must stay solid
  cairo_set_fill_rule(cr, index == 2 ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  // soft shadow: a few widening strokes of low alpha under the glyph
  for (int k = 3; k >= 1; --k) {
    cairo_save(cr);
    cairo_translate(cr, 0, 2.5);
    iconPath(cr, index);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.10);
    cairo_set_line_width(cr, k * 2.2);
    // Keeping the path lets the fill darken the inside as well. The stroke widths are 6.6, 4.4 and
    // 2.2, so the outermost edge gets one layer of 0.10 and the shadow fades outwards.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The fill in the shadow loop used up the path, so the glyph has to be built again, now without
  // the downward shift.
  iconPath(cr, index);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  if (index == 2) {
    // an edge between the two cards, a spade on the front one, and a plus
    // badge that says "new"
    cairo_save(cr);
    // Repeats the placement of the second card in newGame. Change both together, or the edge no
    // longer lies on the card.
    cairo_translate(cr, 56, 48);
    cairo_rotate(cr, 0.18);
    roundedRect(cr, -21, -31, 42, 60, 7);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.16, 0.22, 0.30, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    suitPath(cr, 0, 56, 46, 22);
    cairo_set_source_rgba(cr, 0.16, 0.22, 0.30, 1);
    cairo_fill(cr);
    cairo_arc(cr, 78, 78, 16, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.16, 0.22, 0.30, 1);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The bars of the plus cross at the badge's centre, (78, 78). The winding rule set above for
    // this icon fills the crossing; even-odd would leave a hole there.
    cairo_rectangle(cr, 76, 69, 4, 18);
    cairo_rectangle(cr, 69, 76, 18, 4);
    cairo_fill(cr);
  }
  if (index == 3) {
    // rays around the bulb
    for (int i = -2; i <= 2; ++i) {
      // Five rays, about 35.5 degrees apart around the straight-up one, reach from 34 to 44 units
      // away from the glass centre (50, 38).
      double a = -M_PI / 2 + i * 0.62;
      cairo_move_to(cr, 50 + 34 * std::cos(a), 38 + 34 * std::sin(a));
      cairo_line_to(cr, 50 + 44 * std::cos(a), 38 + 44 * std::sin(a));
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_stroke(cr);
    // a shine inside the glass
    cairo_arc(cr, 50, 38, 17, M_PI * 1.05, M_PI * 1.45);
    cairo_set_line_width(cr, 4);
    cairo_set_source_rgba(cr, 0.16, 0.22, 0.30, 0.55);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void drawHintArrow(cairo_t* cr, double size) {
  // points up at the card the hint starts from
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  cairo_move_to(cr, 50, 6);
  cairo_line_to(cr, 92, 50);
  cairo_line_to(cr, 66, 50);
  cairo_line_to(cr, 66, 94);
  cairo_line_to(cr, 34, 94);
  cairo_line_to(cr, 34, 50);
  cairo_line_to(cr, 8, 50);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 94);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.90, 0.40);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.66, 0.10);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the gradient, so ours can go while the context still
  // has it as source.
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 0.45, 0.25, 0.0, 0.9);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void drawCoin(cairo_t* cr, double size) {
  const double c = size / 2, r = size * 0.46;
  cairo_arc(cr, c, c + size * 0.02, r, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.35, 0.2, 0, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, c - r, 0, c + r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.87, 0.35);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.50, 0.05);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, c, c, r * 0.78, 0, 2 * M_PI);
  // The gradient runs the opposite way to the rim's, dark at the top, which makes the face look
  // sunk into the coin.
  g = cairo_pattern_create_linear(0, c - r, 0, c + r);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.86, 0.58, 0.08);
  cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.83, 0.30);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, c, c, r * 0.78, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.55, 0.33, 0.0, 0.8);
  cairo_set_line_width(cr, size * 0.02);
  cairo_stroke(cr);
  // an embossed star
  for (int pass = 0; pass < 2; ++pass) {
    // The dark star goes first and slightly lower, so that a thin edge of it shows below the light
    // one and lifts it off the face.
    double off = pass == 0 ? size * 0.012 : 0;
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5;
      double rr = (i % 2) ? r * 0.22 : r * 0.52;
      double x = c + rr * std::cos(a), y = c + off + rr * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    if (pass == 0)
      cairo_set_source_rgba(cr, 0.55, 0.33, 0.0, 0.7);
    else
      cairo_set_source_rgb(cr, 1.0, 0.93, 0.55);
    cairo_fill(cr);
  }
  // a highlight on the upper rim
  cairo_arc(cr, c, c, r * 0.9, M_PI * 1.15, M_PI * 1.6);
  // The arc at 0.9 of the radius sits about midway in the rim, which begins at 0.78. With y
  // pointing down, its angles of 207 to 288 degrees are the upper left.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_set_line_width(cr, size * 0.03);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace cardart
