// Card backs "PM_F_1" .. "PM_F_11": eleven patterns inside a common frame.
#include <cmath>

#include "art.h"

namespace cardart {

namespace {

constexpr double kInset = 5;  // width of the card's border around the pattern
constexpr double kIx = kInset, kIy = kInset, kIw = kCardW - 2 * kInset, kIh = kCardH - 2 * kInset;
constexpr double kCx = kCardW / 2, kCy = kCardH / 2;

// Sets a flat colour and fills the current path, which cairo_fill also empties, so a shape that
// needs an outline too must be traced again or copied first.
void fill(cairo_t* cr, Rgb c) {
  set(cr, c);
  cairo_fill(cr);
}
void stroke(cairo_t* cr, Rgb c, double w) {
  set(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}
// Leaves a vertical gradient as the source for the next paint or fill. The context takes its own
// reference in cairo_set_source, so the local one can be dropped at once.
void linear(cairo_t* cr, Rgb a, Rgb b, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}
void radial(cairo_t* cr, double cx, double cy, double r, Rgb a, Rgb b) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}
// Adds a closed outline without painting it. Vertices alternate between r and r * inner, starting
// straight up at -90 degrees; 4 points give 8 vertices 45 degrees apart.
void star(cairo_t* cr, double cx, double cy, double r, int points, double inner) {
  for (int i = 0; i < points * 2; ++i) {
    double a = -M_PI / 2 + i * M_PI / points;
    double rr = (i % 2) ? r * inner : r;
    if (i == 0)
      cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    else
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// A medallion in the middle that carries the deck's suits.
void suitMedallion(cairo_t* cr, Rgb ring, Rgb field, Rgb ink, double r) {
  cairo_arc(cr, kCx, kCy, r, 0, 2 * M_PI);
  fill(cr, field);
  cairo_arc(cr, kCx, kCy, r, 0, 2 * M_PI);
  stroke(cr, ring, 1.4);
  cairo_arc(cr, kCx, kCy, r - 2.2, 0, 2 * M_PI);
  stroke(cr, ring, 0.5);
  // Angles grow clockwise because y points down, so the suits run spade on top, heart right, club
  // below, diamond left. With r = 15 each has size 6 and sits 7.05 from the centre.
  for (int s = 0; s < 4; ++s) {
    double a = -M_PI / 2 + s * M_PI / 2;
    suitPath(cr, s, kCx + std::cos(a) * r * 0.47, kCy + std::sin(a) * r * 0.47, r * 0.40);
    fill(cr, ink);
  }
}

void crimsonLattice(cairo_t* cr) {
  linear(cr, hex(0xC62828), hex(0x8E1616), kIy, kIy + kIh);
  cairo_paint(cr);
  const double step = 7;
  // The diagonals start far to the left so that those leaning right still reach the lower left
  // corner. They are gathered in one path and stroked once, so crossings do not get the
  // translucent white twice.
  for (double d = -160; d < 260; d += step) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + 150, 150);
    cairo_move_to(cr, d + 150, 0);
    cairo_line_to(cr, d, 150);
  }
  stroke(cr, hex(0xFFFFFF, 0.55), 0.45);
  for (double d = -160 + step / 2; d < 260; d += step) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + 150, 150);
    cairo_move_to(cr, d + 150, 0);
    cairo_line_to(cr, d, 150);
  }
  stroke(cr, hex(0xFFFFFF, 0.18), 0.3);
  // knots where the lines cross
  for (double y = kIy - step; y < kIy + kIh + step; y += step / 2) {
    // Rounding recovers the row number despite the error that builds up in y. It starts at -2, and
    // since -1 % 2 is -1, not 0, the odd row above the frame is shifted too.
    int row = static_cast<int>(std::lround((y - kIy) / (step / 2)));
    double off = (row % 2) ? step / 2 : 0;
    for (double x = kIx - step + off; x < kIx + kIw + step; x += step) {
      cairo_arc(cr, x, y, 0.55, 0, 2 * M_PI);
      // Without a new sub-path, the next arc would be joined to this dot by a straight line.
      cairo_new_sub_path(cr);
    }
  }
  fill(cr, hex(0xFFE9E9, 0.8));
  roundedRect(cr, kIx + 5, kIy + 5, kIw - 10, kIh - 10, 3);
  stroke(cr, hex(0xFFFFFF, 0.85), 0.8);
  suitMedallion(cr, hex(0xFFFFFF), hex(0xB71C1C), hex(0xFFFFFF), 15);
}

void royalDamask(cairo_t* cr) {
  radial(cr, kCx, kCy, 95, hex(0x2F5BC0), hex(0x152B6B));
  cairo_paint(cr);
  Rgb motif = hex(0x9DB8F5, 0.55);
  auto fleur = [&](double x, double y, double s) {
    // The transform is in force just while the path is built. Cairo stores points already
    // transformed, so the shape survives the restore, and the later stroke keeps its width of 0.35
    // whatever s is.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // four petals and a diamond heart: a quatrefoil
    for (int i = 0; i < 4; ++i) {
      cairo_save(cr);
      cairo_rotate(cr, i * M_PI / 2);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, -3.2, -2.2, -2.6, -6.4, 0, -7.2);
      cairo_curve_to(cr, 2.6, -6.4, 3.2, -2.2, 0, 0);
      cairo_close_path(cr);
      cairo_restore(cr);
    }
    cairo_restore(cr);
    fill(cr, motif);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_rotate(cr, M_PI / 4);
    for (int i = 0; i < 4; ++i) {
      cairo_rotate(cr, M_PI / 2);
      cairo_move_to(cr, 0, -3.0);
      cairo_curve_to(cr, 1.2, -5.0, 0.2, -6.8, 0, -7.0);
    }
    cairo_restore(cr);
    stroke(cr, hex(0xD6E2FF, 0.45), 0.35);
  };
  for (int row = -1; row < 12; ++row) {
    for (int col = -1; col < 8; ++col) {
      double x = kIx + col * 15 + ((row % 2) ? 7.5 : 0);
      double y = kIy + row * 13.5;
      fleur(x, y, row % 2 ? 0.62 : 0.8);
    }
  }
  roundedRect(cr, kIx + 3.5, kIy + 3.5, kIw - 7, kIh - 7, 3);
  stroke(cr, hex(0xE2C46A), 1.0);
  roundedRect(cr, kIx + 5.5, kIy + 5.5, kIw - 11, kIh - 11, 2);
  stroke(cr, hex(0xE2C46A, 0.6), 0.4);
}

void tartan(cairo_t* cr) {
  set(cr, hex(0x1B5E3A));
  cairo_paint(cr);
  struct Band {
    double pos, width;
    Rgb c;
  };
  const Band bands[] = {{0, 12, hex(0x0D2B45, 0.75)},
                        {15, 2, hex(0xC62828, 0.85)},
                        {19, 1, hex(0xF2C94C, 0.9)},
                        {22, 2, hex(0xC62828, 0.85)},
                        {28, 6, hex(0x0D2B45, 0.55)}};
  const double period = 36;
  for (int dir = 0; dir < 2; ++dir) {
    // The same bands run down the card, then across it. Alpha is scaled by 0.6, so the first band
    // paints at 0.75 * 0.6 = 0.45 and the crossings mix both colours, as in woven cloth.
    for (double base = -period; base < 160; base += period) {
      for (const Band& b : bands) {
        if (dir == 0)
          cairo_rectangle(cr, base + b.pos, 0, b.width, 150);
        else
          cairo_rectangle(cr, 0, base + b.pos, 100, b.width);
        set(cr, b.c, 0.6);
        cairo_fill(cr);
      }
    }
  }
  // the twill: fine diagonal threads
  for (double d = -150; d < 250; d += 1.4) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + 150, 150);
  }
  stroke(cr, hex(0x000000, 0.10), 0.35);
  roundedRect(cr, kIx + 4, kIy + 4, kIw - 8, kIh - 8, 3);
  stroke(cr, hex(0xF2E8C9, 0.9), 0.9);
}

void decoFans(cairo_t* cr) {
  set(cr, hex(0x14213D));
  cairo_paint(cr);
  Rgb gold = hex(0xE0B44C);
  const double r = 9;
  for (int row = 0; row < 28; ++row) {
    // Fan centres lie 5.58 units apart by row while the fans reach 8.82 up, so lower rows overlap
    // upper ones, and rows must be drawn from top to bottom.
    double y = kIy + row * r * 0.62 - r;
    for (int col = -1; col < 8; ++col) {
      double x = kIx + col * r * 1.35 + ((row % 2) ? r * 0.675 : 0);
      cairo_arc(cr, x, y + r, r * 0.98, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      fill(cr, hex(0x14213D));
      for (int k = 0; k < 4; ++k) {
        cairo_arc(cr, x, y + r, r * (0.95 - k * 0.22), M_PI, 2 * M_PI);
        stroke(cr, gold, k == 0 ? 0.55 : 0.35);
      }
      for (int k = 1; k < 6; ++k) {
        double a = M_PI + k * M_PI / 6;
        cairo_move_to(cr, x + std::cos(a) * r * 0.30, y + r + std::sin(a) * r * 0.30);
        cairo_line_to(cr, x + std::cos(a) * r * 0.95, y + r + std::sin(a) * r * 0.95);
      }
      stroke(cr, gold, 0.25);
    }
  }
  // stepped deco frame
  for (int k = 0; k < 3; ++k) {
    roundedRect(cr, kIx + 3 + k * 1.6, kIy + 3 + k * 1.6, kIw - 6 - k * 3.2, kIh - 6 - k * 3.2, 1);
    stroke(cr, gold, k == 0 ? 0.9 : 0.35);
  }
  // diamond plaque in the middle
  cairo_move_to(cr, kCx, kCy - 26);
  cairo_line_to(cr, kCx + 18, kCy);
  cairo_line_to(cr, kCx, kCy + 26);
  cairo_line_to(cr, kCx - 18, kCy);
  cairo_close_path(cr);
  // Filling empties the path, so a copy is kept for the outline. The copy belongs to this function
  // and has to be destroyed.
  cairo_path_t* d = cairo_copy_path(cr);
  fill(cr, hex(0x14213D));
  cairo_append_path(cr, d);
  stroke(cr, gold, 1.0);
  cairo_path_destroy(d);
  star(cr, kCx, kCy, 10, 4, 0.28);
  fill(cr, gold);
  // This star stays in the path unpainted until the turned one joins it; the fill after the
  // restore paints both as one eight-pointed figure.
  star(cr, kCx, kCy, 5, 4, 0.3);
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy);
  cairo_rotate(cr, M_PI / 4);
  cairo_translate(cr, -kCx, -kCy);
  star(cr, kCx, kCy, 6, 4, 0.3);
  cairo_restore(cr);
  fill(cr, hex(0xF7E3A6));
}

void guilloche(cairo_t* cr) {
  radial(cr, kCx, kCy, 90, hex(0x6A3FA0), hex(0x2E1650));
  cairo_paint(cr);
  // background wave lines
  for (double y = kIy - 4; y < kIy + kIh + 4; y += 2.2) {
    for (double x = 0; x <= 100; x += 1) {
      double yy = y + 1.1 * std::sin(x * 0.35 + y * 0.2);
      if (x == 0)
        cairo_move_to(cr, x, yy);
      else
        cairo_line_to(cr, x, yy);
    }
  }
  stroke(cr, hex(0xD9C2FF, 0.18), 0.3);
  // rosette: a family of epitrochoids
  auto rosette = [&](double cx, double cy, double R, double rr, double d, int turns, Rgb c, double w) {
    const int n = 600 * turns;
    for (int i = 0; i <= n; ++i) {
      double t = 2 * M_PI * turns * i / n;
      double x = (R - rr) * std::cos(t) + d * std::cos((R - rr) / rr * t);
      double y = (R - rr) * std::sin(t) - d * std::sin((R - rr) / rr * t);
      if (i == 0)
        cairo_move_to(cr, cx + x, cy + y);
      else
        cairo_line_to(cr, cx + x, cy + y);
    }
    cairo_close_path(cr);
    stroke(cr, c, w);
  };
  cairo_arc(cr, kCx, kCy, 33, 0, 2 * M_PI);
  fill(cr, hex(0x2E1650, 0.55));
  // rotated ellipses and a ring of circles: the moire of engraved rosettes
  for (int i = 0; i < 36; ++i) {
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_rotate(cr, i * M_PI / 36);
    cairo_scale(cr, 30, 11);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Restored before the stroke, or the 30 by 11 scale would stretch the pen as well.
    cairo_restore(cr);
  }
  stroke(cr, hex(0xF3E5FF, 0.75), 0.25);
  for (int i = 0; i < 40; ++i) {
    double a = i * M_PI / 20;
    cairo_new_sub_path(cr);
    cairo_arc(cr, kCx + 12 * std::cos(a), kCy + 12 * std::sin(a), 8, 0, 2 * M_PI);
  }
  stroke(cr, hex(0xE8C468, 0.85), 0.25);
  cairo_arc(cr, kCx, kCy, 3.2, 0, 2 * M_PI);
  fill(cr, hex(0xE8C468));
  cairo_arc(cr, kCx, kCy, 33, 0, 2 * M_PI);
  stroke(cr, hex(0xE8C468), 0.8);
  for (auto [x, y] : {std::pair{kIx + 12.0, kIy + 12.0},
                      {kIx + kIw - 12, kIy + 12},
                      {kIx + 12, kIy + kIh - 12},
                      {kIx + kIw - 12, kIy + kIh - 12}}) {
    rosette(x, y, 9, 9.0 / 6, 2.6, 1, hex(0xE8C468, 0.85), 0.3);
  }
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, hex(0xE8C468), 0.7);
}

void honeycomb(cairo_t* cr) {
  linear(cr, hex(0x11806A), hex(0x0B4F4A), kIy, kIy + kIh);
  cairo_paint(cr);
  const double r = 6.2;
  // Hexagons standing on a corner: with corner radius r they are sqrt(3) * r wide, about 10.74,
  // and rows follow at 1.5 * r = 9.3, odd ones half a cell over. Drawing them at 0.88 * r leaves
  // gaps of ground colour.
  const double w = std::sqrt(3.0) * r;
  Rng rng(6);
  for (int row = -1; row < 18; ++row) {
    for (int col = -1; col < 9; ++col) {
      double x = kIx + col * w + ((row % 2) ? w / 2 : 0);
      double y = kIy + row * r * 1.5;
      for (int k = 0; k < 6; ++k) {
        double a = M_PI / 6 + k * M_PI / 3;
        double px = x + r * 0.88 * std::cos(a), py = y + r * 0.88 * std::sin(a);
        if (k == 0)
          cairo_move_to(cr, px, py);
        else
          cairo_line_to(cr, px, py);
      }
      cairo_close_path(cr);
      cairo_path_t* hexPath = cairo_copy_path(cr);
      // One random draw per cell, in loop order, gives a factor from 0.85 to just under 1.15.
      // Above 1, shade() blends towards white, so a draw of 0.5 leaves the rim colour as it is and
      // lightens the centre by 5 percent.
      double shadeF = 0.85 + 0.3 * rng.uniform();
      radial(cr, x - 1.5, y - 2, r * 1.2, shade(hex(0x1FA386), shadeF * 1.05), shade(hex(0x0E6B5A), shadeF));
      cairo_fill(cr);
      cairo_append_path(cr, hexPath);
      stroke(cr, hex(0xF0C75E, 0.9), 0.45);
      cairo_path_destroy(hexPath);
    }
  }
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, hex(0xF0C75E), 0.9);
}

void sunburst(cairo_t* cr) {
  set(cr, hex(0xE8590C));
  cairo_paint(cr);
  const int rays = 36;
  // Skipping alternate 10-degree steps leaves 18 gaps where the ground colour forms the darker
  // rays.
  for (int i = 0; i < rays; i += 2) {
    double a0 = i * 2 * M_PI / rays, a1 = (i + 1) * 2 * M_PI / rays;
    cairo_move_to(cr, kCx, kCy);
    cairo_line_to(cr, kCx + 200 * std::cos(a0), kCy + 200 * std::sin(a0));
    cairo_line_to(cr, kCx + 200 * std::cos(a1), kCy + 200 * std::sin(a1));
    cairo_close_path(cr);
  }
  fill(cr, hex(0xFF922B));
  radial(cr, kCx, kCy, 80, hex(0xFFD8A8, 0.0), hex(0x7A1F00, 0.55));
  cairo_paint(cr);
  for (int k = 0; k < 3; ++k) {
    cairo_arc(cr, kCx, kCy, 22 + k * 4, 0, 2 * M_PI);
    stroke(cr, hex(0x2B1A10, 0.85), k == 0 ? 2.0 : 0.6);
  }
  cairo_arc(cr, kCx, kCy, 21, 0, 2 * M_PI);
  radial(cr, kCx - 4, kCy - 5, 24, hex(0xFFE8CC), hex(0xF59F00));
  cairo_fill(cr);
  star(cr, kCx, kCy, 16, 8, 0.45);
  fill(cr, hex(0x2B1A10));
  cairo_arc(cr, kCx, kCy, 5, 0, 2 * M_PI);
  fill(cr, hex(0xFFD43B));
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, hex(0x2B1A10, 0.8), 1.0);
}

void starryNight(cairo_t* cr) {
  linear(cr, hex(0x0B1A3A), hex(0x1F3C73), kIy, kIy + kIh);
  cairo_paint(cr);
  Rng rng(8);
  for (int i = 0; i < 140; ++i) {
    double x = rng.range(kIx, kIx + kIw), y = rng.range(kIy, kIy + kIh);
    // Cubing favours small stars: 0.5 gives a radius of about 0.36, and the upper limit is 1.15.
    // The order of draws from rng decides the picture, so an extra call changes the stars after
    // it.
    double r = 0.25 + std::pow(rng.uniform(), 3) * 0.9;
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fill(cr, hex(0xFFFFFF, 0.55 + 0.45 * rng.uniform()));
  }
  for (int i = 0; i < 9; ++i) {
    double x = rng.range(kIx + 6, kIx + kIw - 6), y = rng.range(kIy + 6, kIy + kIh - 6);
    // Stars near the moon and its glow are dropped, not placed again, so at most nine appear.
    if (std::hypot(x - kCx, y - kCy) < 30) continue;
    star(cr, x, y, 2.6, 4, 0.25);
    fill(cr, hex(0xFFF3BF));
  }
  // crescent moon
  cairo_arc(cr, kCx, kCy, 24, 0, 2 * M_PI);
  radial(cr, kCx, kCy, 30, hex(0xFFF3BF, 0.35), hex(0xFFF3BF, 0));
  cairo_fill(cr);
  // The moon is cut out on a temporary layer, because clearing directly on the card would erase
  // the sky too. Popping the group also restores the operator, so the paint that follows
  // composites normally.
  cairo_push_group(cr);
  cairo_arc(cr, kCx, kCy, 15, 0, 2 * M_PI);
  radial(cr, kCx - 5, kCy + 3, 18, hex(0xFFF9DB), hex(0xFCC419));
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // The clearing disc sits 8.6 units up and to the right and reaches past the moon's edge at 15,
  // leaving a crescent about 11.1 thick at the lower left.
  cairo_arc(cr, kCx + 7, kCy - 5, 12.5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, hex(0xFCC419, 0.8), 0.7);
}

void spiderWeb(cairo_t* cr) {
  radial(cr, kCx, kCy, 90, hex(0x2A2A2A), hex(0x0C0C0C));
  cairo_paint(cr);
  Rgb silk = hex(0xD9B45A);
  auto web = [&](double cx, double cy, double R, int spokes, int rings, double a0, double a1) {
    // One more line than there are gaps, so an open sector has threads on both sides: 6 gaps over
    // a quarter turn give 7. On a full circle the last falls on the first.
    for (int i = 0; i <= spokes; ++i) {
      double a = a0 + (a1 - a0) * i / spokes;
      cairo_move_to(cr, cx, cy);
      cairo_line_to(cr, cx + R * std::cos(a), cy + R * std::sin(a));
    }
    stroke(cr, silk, 0.45);
    for (int k = 1; k <= rings; ++k) {
      double rr = R * k / rings;
      for (int i = 0; i < spokes; ++i) {
        double b0 = a0 + (a1 - a0) * i / spokes, b1 = a0 + (a1 - a0) * (i + 1) / spokes;
        // Both control points sit on the bisector at 0.86 of the ring's radius, which pulls the
        // thread inwards between spokes. With 16 spokes its middle lies at about 0.89 of the
        // radius.
        double bm = (b0 + b1) / 2, sag = rr * 0.86;
        double x0 = cx + rr * std::cos(b0), y0 = cy + rr * std::sin(b0);
        double x1 = cx + rr * std::cos(b1), y1 = cy + rr * std::sin(b1);
        double xm = cx + sag * std::cos(bm), ym = cy + sag * std::sin(bm);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
      }
    }
    stroke(cr, silk, 0.35);
  };
  web(kCx, kCy, 44, 16, 7, 0, 2 * M_PI);
  web(kIx, kIy, 26, 6, 4, 0, M_PI / 2);
  web(kIx + kIw, kIy + kIh, 26, 6, 4, M_PI, 1.5 * M_PI);
  // the spider
  const double sx = kCx + 9, sy = kCy + 15;
  cairo_move_to(cr, sx, sy - 14);
  cairo_line_to(cr, sx, sy - 3);
  stroke(cr, silk, 0.35);
  for (int side : {-1, 1}) {
    for (int i = 0; i < 4; ++i) {
      double a = -0.9 + i * 0.55;
      double kx = sx + side * 4.2 * std::cos(a), ky = sy + 4.2 * std::sin(a) - 1.6;
      cairo_move_to(cr, sx, sy);
      cairo_line_to(cr, kx, ky);
      cairo_line_to(cr, kx + side * 2.2, ky + 2.6 + i * 0.2);
    }
  }
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  stroke(cr, hex(0xF2D27A), 0.55);
  cairo_arc(cr, sx, sy + 1.4, 2.6, 0, 2 * M_PI);
  fill(cr, hex(0xF2D27A));
  cairo_arc(cr, sx, sy - 1.8, 1.5, 0, 2 * M_PI);
  fill(cr, hex(0xF2D27A));
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, silk, 0.9);
}

void seigaiha(cairo_t* cr) {
  set(cr, hex(0x1E3A6E));
  cairo_paint(cr);
  const double r = 8;
  for (int row = 0; row < 42; ++row) {
    double y = kIy - r + row * r * 0.5;
    for (int col = -1; col < 8; ++col) {
      double x = kIx + col * r * 2 + ((row % 2) ? r : 0);
      // Layers go from the largest radius to the smallest, 8, 6.4, 4.8, 3.2 and 1.6, so each later
      // one covers the middle of the one before and the colours show as rings.
      for (int k = 0; k < 5; ++k) {
        double rr = r * (1.0 - k * 0.2);
        cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
        // Straight sides carry the shape one radius below the arc; rows come every 4 units, so the
        // following rows paint over this part and leave the crests.
        cairo_line_to(cr, x + rr, y + r);
        cairo_line_to(cr, x - rr, y + r);
        cairo_close_path(cr);
        fill(cr, k % 2 ? hex(0xF4F1E8) : hex(0x1E3A6E));
      }
    }
  }
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, hex(0xF4F1E8), 1.2);
  // a red seal in the middle
  cairo_arc(cr, kCx, kCy, 14, 0, 2 * M_PI);
  fill(cr, hex(0xF4F1E8));
  cairo_arc(cr, kCx, kCy, 11.5, 0, 2 * M_PI);
  fill(cr, hex(0xC92A2A));
  suitPath(cr, 0, kCx, kCy, 13);
  fill(cr, hex(0xF4F1E8));
}

void chevron(cairo_t* cr) {
  set(cr, hex(0x3C4454));
  cairo_paint(cr);
  const double h = 9, amp = 5;
  Rgb bands[] = {hex(0xE07A7A), hex(0x3C4454), hex(0xF2D0C4), hex(0x3C4454)};
  int k = 0;
  for (double y = kIy - 2 * h; y < kIy + kIh + h; y += h / 2, ++k) {
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= 100; x += 10) {
      cairo_line_to(cr, x + 5, y + amp);
      cairo_line_to(cr, x + 10, y);
    }
    cairo_line_to(cr, 100, y + h / 2);
    // Goes back along the same zigzag 4.5 lower, which is the next band's upper edge, so the bands
    // meet without gaps.
    for (double x = 100; x >= 0; x -= 10) {
      cairo_line_to(cr, x - 5, y + h / 2 + amp);
      cairo_line_to(cr, x - 10, y + h / 2);
    }
    cairo_close_path(cr);
    fill(cr, bands[k % 4]);
  }
  // oval cartouche with a club
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy);
  cairo_scale(cr, 1.0, 1.35);
  cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
  cairo_restore(cr);
  fill(cr, hex(0x3C4454));
  cairo_save(cr);
  cairo_translate(cr, kCx, kCy);
  cairo_scale(cr, 1.0, 1.35);
  cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
  cairo_restore(cr);
  stroke(cr, hex(0xF2D0C4), 0.8);
  suitPath(cr, 1, kCx, kCy, 16);
  fill(cr, hex(0xE07A7A));
  roundedRect(cr, kIx + 3, kIy + 3, kIw - 6, kIh - 6, 3);
  stroke(cr, hex(0xF2D0C4), 0.9);
}

// One row per design: drawBack paints the 0xRRGGBB border colour first and then calls draw inside
// the clip.
struct BackDef {
  const char* title;
  void (*draw)(cairo_t*);
  uint32_t border;
};
// The position is the index taken by backTitle and drawBack, so reordering changes which design an
// index gives. Fewer rows than kBackCount would compile and leave null entries; more would not
// compile.
const BackDef kBacks[kBackCount] = {
    {"Crimson lattice", crimsonLattice, 0xFFFFFF},
    {"Royal damask", royalDamask, 0xFFFFFF},
    {"Highland tartan", tartan, 0xF7F3E8},
    {"Art deco fans", decoFans, 0xF5EBD2},
    {"Guilloche rosette", guilloche, 0xFFFFFF},
    {"Honeycomb", honeycomb, 0xFFFFFF},
    {"Sunburst", sunburst, 0xFFF8EE},
    {"Starry night", starryNight, 0xFFFFFF},
    {"Spider web", spiderWeb, 0xF0E6CC},
    {"Ocean waves", seigaiha, 0xFFFFFF},
    {"Coral chevron", chevron, 0xFFFFFF},
};

}  // namespace

std::string backTitle(int index) { return kBacks[index].title; }

// Works from the outside in: border, clipped pattern, then a thin line over the pattern's edge.
// The index must be from 0 to kBackCount - 1, as it goes straight into the table.
void drawBack(cairo_t* cr, int index) {
  const BackDef& def = kBacks[index];
  roundedRect(cr, 0.5, 0.5, kCardW - 1, kCardH - 1, kCardRadius);
  set(cr, hex(def.border));
  cairo_fill_preserve(cr);
  set(cr, hex(0xB8BBC2));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_save(cr);
  roundedRect(cr, kIx, kIy, kIw, kIh, kCardRadius - 3);
  cairo_clip(cr);
  def.draw(cr);
  cairo_restore(cr);
  // cairo_clip used up the path, so the rectangle is traced again. Drawing it after the restore
  // lets the line show on both sides of the edge.
  roundedRect(cr, kIx, kIy, kIw, kIh, kCardRadius - 3);
  set(cr, hex(0x000000, 0.25));
  cairo_set_line_width(cr, 0.4);
  cairo_stroke(cr);
}

}  // namespace cardart
