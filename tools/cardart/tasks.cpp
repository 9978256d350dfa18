// tasks.cpp: the task window's pictures: a round badge per kind of task, the
// row plate, the progress bars (track and fill, nine-sliced sideways) and the
// glow behind a day chest that can be opened.
#include <cmath>

#include "art.h"

namespace cardart {

namespace {

// Sets the source colour and leaves the path alone, so the caller can lay a path before or after
// the call and then fill it. The bright end starts at 0.35 r above the centre, which makes the
// disc look lit from above.
void radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy - r * 0.35, r * 0.1, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(g, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, g);
  // cairo_set_source took its own reference, so the pattern lives on in the context after this
  // release.
  cairo_pattern_destroy(g);
}

// Adds a closed path and leaves colour and fill to the caller. The ten corners lie 36 degrees
// apart and alternate between the two radii.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    // The angle starts at -90 degrees because y grows downwards, which puts the first outer point
    // at the top.
    const double a = -M_PI / 2 + i * M_PI / 5, r = (i % 2) ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// (x, y) is the left end, not the centre: the mark dips 0.35 s below it and rises 0.45 s above it.
// It strokes in the current source, so set the colour first; the line width, cap and join stay
// changed afterwards.
void tick(cairo_t* cr, double x, double y, double s, double width) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + s * 0.35, y + s * 0.35);
  cairo_line_to(cr, x + s, y - s * 0.45);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A calendar page, its header in `head`.
void calendar(cairo_t* cr, double s, Rgb head) {
  roundedRect(cr, s * 0.24, s * 0.26, s * 0.52, s * 0.48, s * 0.06);
  set(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  // The header reuses the page's corner radius and top edge so that their outlines match; it ends
  // at 0.40 s, and marks on the page must start below that.
  roundedRect(cr, s * 0.24, s * 0.26, s * 0.52, s * 0.14, s * 0.06);
  set(cr, head);
  cairo_fill(cr);
  set(cr, hex(0x5A3412));
  for (double x : {0.36, 0.64}) {
    // Each binding ring runs from 0.21 s to 0.31 s, straddling the page's top edge at 0.26 s.
    roundedRect(cr, s * x - s * 0.025, s * 0.21, s * 0.05, s * 0.1, s * 0.02);
    cairo_fill(cr);
  }
}

// A small playing card with a spade, turned by `angle` about its centre.
void card(cairo_t* cr, double cx, double cy, double w, double angle, Rgb ink) {
  cairo_save(cr);
  // With the origin moved to the card's centre, the rotation turns it in place, and everything
  // below is measured from that centre.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  const double h = w * 1.4;
  roundedRect(cr, -w / 2, -h / 2, w, h, w * 0.14);
  set(cr, hex(0xFFFFFF));
  // The outline is kept so that the border can stroke the same path.
  cairo_fill_preserve(cr);
  set(cr, hex(0x6A4A2A), 0.8);
  cairo_set_line_width(cr, w * 0.05);
  cairo_stroke(cr);
  set(cr, ink);
  suitPath(cr, 0, 0, 0, w * 0.6);
  cairo_fill(cr);
  cairo_restore(cr);
}

void cup(cairo_t* cr, double s) {
  set(cr, hex(0xFFE27A));
  cairo_move_to(cr, s * 0.32, s * 0.28);
  cairo_line_to(cr, s * 0.68, s * 0.28);
  cairo_curve_to(cr, s * 0.68, s * 0.52, s * 0.6, s * 0.6, s * 0.5, s * 0.6);
  cairo_curve_to(cr, s * 0.4, s * 0.6, s * 0.32, s * 0.52, s * 0.32, s * 0.28);
  cairo_fill(cr);
  cairo_set_line_width(cr, s * 0.045);
  cairo_arc(cr, s * 0.32, s * 0.38, s * 0.08, M_PI * 0.5, M_PI * 1.5);
  cairo_stroke(cr);
  // The right handle must run the other way round: a plain cairo_arc between these angles would
  // pass through the left side and draw inside the bowl.
  cairo_arc_negative(cr, s * 0.68, s * 0.38, s * 0.08, M_PI * 0.5, -M_PI * 0.5);
  cairo_stroke(cr);
  cairo_rectangle(cr, s * 0.46, s * 0.6, s * 0.08, s * 0.1);
  cairo_fill(cr);
  // The base starts 0.01 s above the stem's lower end, so no gap shows between them.
  roundedRect(cr, s * 0.36, s * 0.69, s * 0.28, s * 0.07, s * 0.02);
  cairo_fill(cr);
}

}  // namespace

// Badge colours per icon, so rows read apart at a glance.
void drawTaskIcon(cairo_t* cr, int icon, double s) {
  // Each row holds the bright centre colour, then the darker edge colour. Rows follow the case
  // numbers in the switch below, and icon must be a valid row because it is used as an index
  // before the switch.
  const Rgb colours[kTaskIconCount][2] = {
      {hex(0x7FD38B), hex(0x2F8A45)},  // login
      {hex(0xFF8E8E), hex(0xC0303A)},  // video
      {hex(0x8EC8FF), hex(0x2F6FC0)},  // share
      {hex(0xFFE08A), hex(0xD08A1C)},  // coin
      {hex(0x9EE0C8), hex(0x24906E)},  // win
      {hex(0xFFB07A), hex(0xD0561C)},  // streak
      {hex(0xC9A8FF), hex(0x6A3CC0)},  // trophy
      {hex(0xFFC26A), hex(0xC9681A)},  // challenge
      {hex(0x9ED8F0), hex(0x1F7FA8)},  // list
      {hex(0xF5D36A), hex(0xB8861C)},  // star
  };
  // The shadow sits 0.03 s lower than the badge, so it reaches 0.5 + 0.03 + 0.46 = 0.99 of the box
  // and is not cut off.
  const double c = s / 2, r = s * 0.46;
  // shadow, rim, face
  cairo_arc(cr, c, c + s * 0.03, r, 0, 2 * M_PI);
  set(cr, hex(0x000000), 0.25);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  set(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  cairo_arc(cr, c, c, r * 0.9, 0, 2 * M_PI);
  radial(cr, c, c, r * 0.9, colours[icon][0], colours[icon][1]);
  cairo_fill(cr);
  // a gloss on the upper half
  cairo_save(cr);
  cairo_arc(cr, c, c, r * 0.9, 0, 2 * M_PI);
  // The gloss circle is larger than the face and centred on its top edge, so the clip keeps it off
  // the white rim. The restore below lifts the clip before the symbol is drawn.
  cairo_clip(cr);
  cairo_arc(cr, c, c - r * 0.9, r * 1.05, 0, 2 * M_PI);
  set(cr, hex(0xFFFFFF), 0.16);
  cairo_fill(cr);
  cairo_restore(cr);

  const Rgb white = hex(0xFFFFFF);
  switch (icon) {
    case 0:  // login: a calendar page with a tick
      calendar(cr, s, hex(0x2F8A45));
      set(cr, hex(0x2F8A45));
      tick(cr, s * 0.36, s * 0.56, s * 0.28, s * 0.06);
      break;
    case 1:  // video: a screen with a play mark
      roundedRect(cr, s * 0.24, s * 0.3, s * 0.52, s * 0.38, s * 0.07);
      set(cr, white);
      cairo_fill(cr);
      cairo_move_to(cr, s * 0.44, s * 0.39);
      cairo_line_to(cr, s * 0.6, s * 0.49);
      cairo_line_to(cr, s * 0.44, s * 0.59);
      cairo_close_path(cr);
      set(cr, hex(0xC0303A));
      cairo_fill(cr);
      break;
    case 2: {  // share: three joined dots
      const double pts[3][2] = {{0.34, 0.5}, {0.64, 0.32}, {0.64, 0.68}};
      set(cr, white);
      cairo_set_line_width(cr, s * 0.05);
      // Starting at one right-hand dot and passing through the left one draws both links in a
      // single stroke. The dots come afterwards and cover the line ends.
      cairo_move_to(cr, s * pts[1][0], s * pts[1][1]);
      cairo_line_to(cr, s * pts[0][0], s * pts[0][1]);
      cairo_line_to(cr, s * pts[2][0], s * pts[2][1]);
      cairo_stroke(cr);
      for (const auto& p : pts) {
        cairo_arc(cr, s * p[0], s * p[1], s * 0.09, 0, 2 * M_PI);
        cairo_fill(cr);
      }
      break;
    }
    case 3:  // coin
      cairo_save(cr);
      // An offset of 0.2 s on both axes centres a box of 0.6 s in the badge.
      cairo_translate(cr, s * 0.2, s * 0.2);
      drawCoin(cr, s * 0.6);
      cairo_restore(cr);
      break;
    case 4:  // win: a card with a tick badge
      card(cr, s * 0.47, s * 0.5, s * 0.34, -0.12, hex(0x23412F));
      cairo_arc(cr, s * 0.66, s * 0.64, s * 0.12, 0, 2 * M_PI);
      set(cr, hex(0xFFD25A));
      cairo_fill(cr);
      set(cr, hex(0x5A3412));
      tick(cr, s * 0.6, s * 0.645, s * 0.13, s * 0.035);
      break;
    case 5:  // streak: three fanned cards
      // Later cards cover earlier ones, so the right card ends up on top. The outer two lean about
      // 24 degrees and sit 0.04 s lower, which gives the fan its arc.
      card(cr, s * 0.38, s * 0.52, s * 0.28, -0.42, hex(0x23412F));
      card(cr, s * 0.5, s * 0.48, s * 0.28, 0.0, hex(0x23412F));
      card(cr, s * 0.62, s * 0.52, s * 0.28, 0.42, hex(0x23412F));
      break;
    case 6:  // trophy
      cup(cr, s);
      set(cr, hex(0xFFFFFF), 0.7);
      starPath(cr, s * 0.5, s * 0.41, s * 0.08, s * 0.035);
      cairo_fill(cr);
      break;
    case 7:  // challenge: a calendar page with a star
      calendar(cr, s, hex(0xC9681A));
      set(cr, hex(0xF2A21F));
      // The star's top point is at 0.56 - 0.14 = 0.42 s, just clear of the header.
      starPath(cr, s * 0.5, s * 0.56, s * 0.14, s * 0.06);
      cairo_fill(cr);
      break;
    case 8:  // list: a sheet of ticked lines
      roundedRect(cr, s * 0.27, s * 0.22, s * 0.46, s * 0.56, s * 0.06);
      set(cr, white);
      cairo_fill(cr);
      for (int i = 0; i < 3; ++i) {
        // The rows fall at 0.34, 0.49 and 0.64 s. Both colours are set again on each pass because
        // the tick and the bar share one source.
        const double y = s * (0.34 + i * 0.15);
        set(cr, hex(0x1F7FA8));
        tick(cr, s * 0.32, y, s * 0.09, s * 0.03);
        roundedRect(cr, s * 0.45, y - s * 0.025, s * 0.22, s * 0.05, s * 0.02);
        set(cr, hex(0x9EC4D4));
        cairo_fill(cr);
      }
      break;
    default:  // star
      // A five-pointed star reaches less far below its centre than above, so it is moved down 0.02
      // s to look centred.
      starPath(cr, c, c + s * 0.02, s * 0.26, s * 0.11);
      set(cr, white);
      cairo_fill(cr);
      break;
  }
}

void drawTaskRow(cairo_t* cr, double w, double h) {
  roundedRect(cr, 1, 3, w - 2, h - 4, 18);
  set(cr, hex(0x8A5A1E), 0.18);
  cairo_fill(cr);
  // The plate ends 3 units above the shadow's lower edge, and that strip is what shows as depth.
  // Its inset of 1 leaves room for the outer half of the 2-unit border.
  roundedRect(cr, 1, 1, w - 2, h - 5, 18);
  set(cr, hex(0xFFFDF5));
  cairo_fill_preserve(cr);
  set(cr, hex(0xE3C28A));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void drawTaskBar(cairo_t* cr, double w, double h, bool fill) {
  const double r = h / 2;
  if (!fill) {
    // The half-unit inset keeps the 1-unit outline wholly inside the picture.
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, r);
    set(cr, hex(0x7A4A1A), 0.28);
    cairo_fill_preserve(cr);
    set(cr, hex(0x7A4A1A), 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return;
  }
  // The fill is inset by 2 units, so the track shows around it; radius r - 2 is exactly half its
  // height, giving fully round ends.
  roundedRect(cr, 2, 2, w - 4, h - 4, r - 2);
  // The colour varies with y alone, so stretching the middle slice sideways does not change it.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.90, 0.38);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.62, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The gloss has its rounded ends inside the bar's end caps: for h = 20 they finish 8.8 units in,
  // within the cap's 10, so the middle slice stays uniform.
  roundedRect(cr, r * 0.6, 4, w - r * 1.2, h * 0.28, h * 0.14);
  set(cr, hex(0xFFFFFF), 0.4);
  cairo_fill(cr);
}

void drawTaskGlow(cairo_t* cr, double s) {
  const double c = s / 2;
  // soft golden rays under a warm halo, both fading out to the edge
  cairo_pattern_t* rays = cairo_pattern_create_radial(c, c, s * 0.1, c, c, c);
  cairo_pattern_add_color_stop_rgba(rays, 0, 1, 0.9, 0.4, 0.9);
  cairo_pattern_add_color_stop_rgba(rays, 1, 1, 0.75, 0.2, 0);
  cairo_save(cr);
  cairo_translate(cr, c, c);
  for (int i = 0; i < 12; ++i) {
    // Twelve turns of 30 degrees close the circle. Each ray is about 18 degrees wide, leaving gaps
    // of about 12.
    cairo_rotate(cr, M_PI / 6);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -s * 0.08, -c);
    cairo_line_to(cr, s * 0.08, -c);
    cairo_close_path(cr);
  }
  // Cairo fixes path points as they are added, so the rays stay turned after the restore. The
  // gradient is set afterwards because its centre is given in untranslated box units.
  cairo_restore(cr);
  cairo_set_source(cr, rays);
  cairo_fill(cr);
  cairo_pattern_destroy(rays);
  cairo_pattern_t* halo = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.8);
  cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.97, 0.7, 0.95);
  cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.85, 0.35, 0);
  // The halo's circle ends where its gradient reaches zero alpha, so no rim shows over the rays.
  cairo_arc(cr, c, c, c * 0.8, 0, 2 * M_PI);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
}

}  // namespace cardart
