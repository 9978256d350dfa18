// panels.cpp: the pieces the windows around a game are built from: the panel, the title
// ribbon, buttons with a pressed state, the close button, and the reward
// pictures (coin pile, chest, trophy). All drawn in layout units at 2 px per
// unit, like the cards.
#include <cmath>

#include "art.h"

namespace cardart {

namespace {

// Leaves a vertical gradient as the source of cr and draws nothing, so a fill must follow. Above
// y0 and below y1 the end colours continue, because cairo pads gradients by default.
void vgrad(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  // cr took its own reference in cairo_set_source, so dropping this one leaves the gradient
  // usable.
  cairo_pattern_destroy(g);
}

// Adds a five-pointed star to the current path and leaves filling to the caller. Ten corners, 36
// degrees apart, alternate between outer and inner radius. Corner 0 is at -90 degrees, which is
// straight up since y grows downwards.
void star(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = (i % 2) ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else
      cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

}  // namespace

// Paints from back to front, each layer leaving a rim of the one below. The shadow ends at y = h
// and the frame at h - 8, so 8 units of shadow show underneath. The face runs from 10 to h - 16,
// leaving a gold border 8 units wide.
void drawPanel(cairo_t* cr, double w, double h) {
  // drop shadow
  roundedRect(cr, 4, 8, w - 8, h - 8, 30);
  set(cr, hex(0x000000), 0.35);
  cairo_fill(cr);
  // gold frame
  roundedRect(cr, 2, 2, w - 4, h - 10, 30);
  vgrad(cr, 0, h, hex(0xFFE08A), hex(0xC07A1C));
  cairo_fill(cr);
  // cream face
  roundedRect(cr, 10, 10, w - 20, h - 26, 24);
  vgrad(cr, 10, h - 16, hex(0xFFF8E6), hex(0xF3DFB4));
  cairo_fill(cr);
  // inner line
  roundedRect(cr, 18, 18, w - 36, h - 42, 18);
  set(cr, hex(0xD9A64A), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The tails go first so that the band covers their inner ends. With h = 120, body is 86.4, top is
// 10.8 and the tails end at 119.2. Their lower edge is 0.86 * h + 16, so they stay inside the
// height from about h = 115 up.
void drawRibbon(cairo_t* cr, double w, double h) {
  const double tail = h * 0.42, body = h * 0.72, top = (h - body) / 2 - 6;
  // folded tails behind the band
  for (int side = 0; side < 2; ++side) {
    // One set of points serves both sides: the left tail starts at 0 and grows right, the right
    // one starts at w and grows left.
    const double x0 = side == 0 ? 0 : w, dir = side == 0 ? 1 : -1;
    cairo_move_to(cr, x0, top + 22);
    cairo_line_to(cr, x0 + dir * tail * 1.6, top + 22);
    cairo_line_to(cr, x0 + dir * tail * 1.6, top + 22 + body);
    cairo_line_to(cr, x0, top + 22 + body);
    // This point lies inwards of the two outer corners and cuts the swallowtail notch.
    cairo_line_to(cr, x0 + dir * tail * 0.55, top + 22 + body / 2);
    cairo_close_path(cr);
    set(cr, hex(0x9E1B22));
    cairo_fill(cr);
    // the fold's shade
    cairo_move_to(cr, x0 + dir * tail * 1.6, top + body);
    cairo_line_to(cr, x0 + dir * tail * 1.6, top + 22 + body);
    cairo_line_to(cr, x0 + dir * tail * 2.2, top + body);
    cairo_close_path(cr);
    set(cr, hex(0x5E0D12));
    cairo_fill(cr);
  }
  // the band, slightly arched
  const double bx0 = tail * 1.6, bx1 = w - tail * 1.6;
  // The band reaches 8 units over each tail, so no gap opens at the joint.
  cairo_move_to(cr, bx0 - 8, top + 6);
  // The control points are 10 units above the ends, which lifts the middle by three quarters of
  // that, 7.5 units. The lower edge uses the same offsets, so the band keeps its thickness.
  cairo_curve_to(cr, w * 0.35, top - 4, w * 0.65, top - 4, bx1 + 8, top + 6);
  cairo_line_to(cr, bx1 + 8, top + body + 6);
  cairo_curve_to(cr, w * 0.65, top + body - 4, w * 0.35, top + body - 4, bx0 - 8, top + body + 6);
  cairo_close_path(cr);
  vgrad(cr, top, top + body, hex(0xF0474C), hex(0xB51F28));
  // The path is kept so the outline follows the same shape.
  cairo_fill_preserve(cr);
  set(cr, hex(0x7A1218));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // stitching
  cairo_move_to(cr, bx0 + 4, top + 12);
  cairo_curve_to(cr, w * 0.35, top + 3, w * 0.65, top + 3, bx1 - 4, top + 12);
  // A new sub-path, so both stitch lines share one stroke without being joined.
  cairo_move_to(cr, bx0 + 4, top + body);
  cairo_curve_to(cr, w * 0.35, top + body - 9, w * 0.65, top + body - 9, bx1 - 4, top + body);
  const double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  set(cr, hex(0xFFD2D2), 0.7);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The dash belongs to the context, so without this reset later strokes on cr would be dashed
  // too.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws a fixed edge and slides the face over it. The colour's numeric value indexes the three
// tables, so ButtonColour and the tables must keep the same order and the value must be 0 to 3.
void drawButton(cairo_t* cr, double w, double h, ButtonColour colour, bool pressed) {
  static const uint32_t tops[] = {0x7EE06A, 0x6CC4FF, 0xFFC24A, 0xC8C8C8};
  static const uint32_t bottoms[] = {0x2E9E3A, 0x1F6FD0, 0xE0781A, 0x8A8A8A};
  static const uint32_t edges[] = {0x1C6A26, 0x164C92, 0x9A4A0C, 0x5A5A5A};
  const int i = static_cast<int>(colour);
  const double lift = pressed ? 2 : 8;
  // the edge below the face: pressing sinks the face onto it
  roundedRect(cr, 2, 10, w - 4, h - 12, h * 0.3);
  set(cr, hex(edges[i]));
  cairo_fill(cr);
  // Raised, fy is 4 and the face ends at h - 10. Pressed, fy is 10 and it ends at h - 4. The edge
  // ends at h - 2 in both cases, so 8 or 2 units of it remain visible.
  const double fy = 10 - lift + 2;
  roundedRect(cr, 2, fy, w - 4, h - 14, h * 0.3);
  Rgb top = hex(tops[i]), bottom = hex(bottoms[i]);
  if (pressed) {
    top = shade(top, 0.85);
    bottom = shade(bottom, 0.85);
  }
  // The gradient is tied to fy so the shading travels with the face.
  vgrad(cr, fy, fy + h - 14, top, bottom);
  cairo_fill(cr);
  // gloss on the upper half
  roundedRect(cr, 10, fy + 4, w - 20, (h - 14) * 0.42, h * 0.2);
  set(cr, hex(0xFFFFFF), pressed ? 0.12 : 0.28);
  cairo_fill(cr);
}

// The rim's outer edge is at 0.47 * size from the centre, just inside the square. The shadow's
// offset is a fixed 3 units, so its bottom, 0.94 * size + 3, fits from size 50 up.
void drawCloseButton(cairo_t* cr, double size, bool pressed) {
  const double c = size / 2, r = size * 0.44;
  cairo_arc(cr, c, c + 3, r, 0, 2 * M_PI);
  set(cr, hex(0x000000), 0.3);
  cairo_fill(cr);
  cairo_arc(cr, c, c, r, 0, 2 * M_PI);
  vgrad(cr, c - r, c + r, pressed ? hex(0xC0353B) : hex(0xF25A5F), pressed ? hex(0x7A1218) : hex(0xB51F28));
  cairo_fill_preserve(cr);
  set(cr, hex(0xFFE08A));
  cairo_set_line_width(cr, size * 0.06);
  cairo_stroke(cr);
  const double k = r * 0.42;
  cairo_move_to(cr, c - k, c - k);
  cairo_line_to(cr, c + k, c + k);
  cairo_move_to(cr, c + k, c - k);
  cairo_line_to(cr, c - k, c + k);
  // Round caps lengthen each arm of the cross by half the line width, 0.055 * size.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  set(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, size * 0.11);
  cairo_stroke(cr);
}

void drawCoinPile(cairo_t* cr, double w, double h) {
  // coins lying flat, stacked from the back row to the front
  struct C {
    // Fractions of the picture: x and r are multiplied by w, y by h. Array order is paint order,
    // so front coins must come later to cover those behind.
    double x, y, r;
  };
  const C coins[] = {{0.30, 0.55, 0.17}, {0.52, 0.50, 0.18}, {0.72, 0.57, 0.16}, {0.20, 0.72, 0.17},
                     {0.42, 0.70, 0.19}, {0.64, 0.73, 0.18}, {0.84, 0.75, 0.14}, {0.32, 0.86, 0.16},
                     {0.55, 0.87, 0.17}, {0.75, 0.88, 0.15}};
  for (const C& c : coins) {
    const double cx = c.x * w, cy = c.y * h, rx = c.r * w, ry = rx * 0.42;
    // Thickness comes from four ellipses 5 units apart, painted from the lowest up. Layer 0 is the
    // lit top face; the darker ones show beneath it as the rim.
    for (int layer = 3; layer >= 0; --layer) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy + layer * 5);
      cairo_scale(cr, rx, ry);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      // The path outlives the restore, but the uneven scale does not. Stroking while still scaled
      // would make the outline thicker at the sides than at the top. With w = 200 the first coin
      // gets rx = 34 and ry = 14.28.
      cairo_restore(cr);
      set(cr, layer == 0 ? hex(0xFFD25A) : hex(0xC0841C));
      cairo_fill_preserve(cr);
      set(cr, hex(0x8A5A0A));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx * 0.7, ry * 0.7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set(cr, hex(0xE8A52A));
    cairo_fill(cr);
  }
  // one coin standing up in front
  cairo_save(cr);
  // Moves left by half of the coin's 0.44 * h to centre it. It is drawn after the pile and so
  // stands in front.
  cairo_translate(cr, w * 0.5 - h * 0.22, h * 0.08);
  drawCoin(cr, h * 0.44);
  cairo_restore(cr);
  // sparkles
  for (const auto& p : {std::pair{0.16, 0.30}, std::pair{0.86, 0.36}, std::pair{0.74, 0.16}}) {
    // An inner radius of 0.3 times the outer one gives thin, glinting points.
    star(cr, p.first * w, p.second * h, h * 0.06, h * 0.018);
    set(cr, hex(0xFFF6C8));
    cairo_fill(cr);
  }
}

// Order matters: glow, lid, coins, then the box, whose front hides the lower part of the coins.
// Bands and lock go on top of the box.
void drawChest(cairo_t* cr, double w, double h) {
  const double bx = w * 0.1, bw = w * 0.8, by = h * 0.45, bh = h * 0.5;
  // glow of the coins inside
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, by, 0, w / 2, by, w * 0.5);
  // Both stops share one colour and differ in alpha, so the glow fades without changing tint.
  // Beyond the radius alpha stays 0, which lets the paint below cover the whole surface
  // harmlessly.
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.4, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // open lid
  cairo_move_to(cr, bx, by);
  cairo_line_to(cr, bx + bw * 0.06, h * 0.12);
  cairo_curve_to(cr, w * 0.35, h * 0.02, w * 0.65, h * 0.02, bx + bw * 0.94, h * 0.12);
  cairo_line_to(cr, bx + bw, by);
  cairo_close_path(cr);
  vgrad(cr, 0, by, hex(0x9A5A2A), hex(0x6A3414));
  cairo_fill(cr);
  // coins heaped in the opening
  for (int i = 0; i < 7; ++i) {
    cairo_save(cr);
    const double s = h * 0.2;
    // The sine gives an uneven heap that is the same on each run. Offsets above the rim range from
    // 0.35 to 0.75 of the coin size; coin 0 gets 0.55.
    cairo_translate(cr, bx + bw * (0.08 + i * 0.13), by - s * (0.55 + 0.2 * std::sin(i * 1.7)));
    drawCoin(cr, s);
    cairo_restore(cr);
  }
  // the box
  roundedRect(cr, bx, by, bw, bh, 10);
  vgrad(cr, by, by + bh, hex(0xB86E34), hex(0x7A3E16));
  cairo_fill(cr);
  // planks and bands
  set(cr, hex(0x5A2C10), 0.6);
  cairo_set_line_width(cr, 2);
  for (int i = 1; i < 3; ++i) {
    cairo_move_to(cr, bx + 6, by + bh * i / 3);
    cairo_line_to(cr, bx + bw - 6, by + bh * i / 3);
  }
  cairo_stroke(cr);
  // The bands span 0.12 to 0.18 and 0.82 to 0.88 of the box width, so both sit equally far from
  // the sides.
  for (double x : {bx + bw * 0.12, bx + bw * 0.82}) {
    cairo_rectangle(cr, x, by, bw * 0.06, bh);
    vgrad(cr, by, by + bh, hex(0xFFE08A), hex(0xB07A1C));
    cairo_fill(cr);
  }
  // lock
  roundedRect(cr, w / 2 - bw * 0.07, by + bh * 0.12, bw * 0.14, bh * 0.36, 6);
  vgrad(cr, by, by + bh * 0.5, hex(0xFFE08A), hex(0xB07A1C));
  cairo_fill(cr);
  cairo_arc(cr, w / 2, by + bh * 0.27, bw * 0.022, 0, 2 * M_PI);
  set(cr, hex(0x3A1A08));
  cairo_fill(cr);
}

void drawTrophy(cairo_t* cr, double w, double h) {
  const double cx = w / 2;
  // rays
  for (int i = 0; i < 16; ++i) {
    // Rays start every 22.5 degrees and are half that wide, so light and gap alternate evenly.
    // They collect in one path and are filled together.
    const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
    cairo_move_to(cr, cx, h * 0.4);
    cairo_line_to(cr, cx + w * std::cos(a0), h * 0.4 + w * std::sin(a0));
    cairo_line_to(cr, cx + w * std::cos(a1), h * 0.4 + w * std::sin(a1));
    cairo_close_path(cr);
  }
  // The light fades out at w * 0.5 while the rays reach about w, so their straight outer ends stay
  // invisible.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, h * 0.4, 0, cx, h * 0.4, w * 0.5);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // handles
  cairo_set_line_width(cr, w * 0.05);
  set(cr, hex(0xD89A22));
  cairo_arc(cr, cx - w * 0.25, h * 0.32, w * 0.1, M_PI * 0.5, M_PI * 1.5);
  cairo_stroke(cr);
  // Running from 90 down to -90 degrees gives the right half circle. Plain cairo_arc would raise
  // the end angle to 270 degrees and draw the left half again.
  cairo_arc_negative(cr, cx + w * 0.25, h * 0.32, w * 0.1, M_PI * 0.5, -M_PI * 0.5);
  cairo_stroke(cr);
  // cup
  cairo_move_to(cr, cx - w * 0.27, h * 0.18);
  cairo_line_to(cr, cx + w * 0.27, h * 0.18);
  cairo_curve_to(cr, cx + w * 0.27, h * 0.5, cx + w * 0.1, h * 0.58, cx + w * 0.05, h * 0.6);
  cairo_line_to(cr, cx - w * 0.05, h * 0.6);
  cairo_curve_to(cr, cx - w * 0.1, h * 0.58, cx - w * 0.27, h * 0.5, cx - w * 0.27, h * 0.18);
  cairo_close_path(cr);
  // A horizontal gradient makes the cup look round. Its highlight at 0.4 falls slightly left of
  // centre, at cx - 0.054 * w.
  cairo_pattern_t* cup = cairo_pattern_create_linear(cx - w * 0.27, 0, cx + w * 0.27, 0);
  cairo_pattern_add_color_stop_rgb(cup, 0, 0.85, 0.55, 0.1);
  cairo_pattern_add_color_stop_rgb(cup, 0.4, 1.0, 0.9, 0.45);
  cairo_pattern_add_color_stop_rgb(cup, 1, 0.75, 0.45, 0.05);
  cairo_set_source(cr, cup);
  cairo_fill(cr);
  cairo_pattern_destroy(cup);
  // stem and base
  cairo_rectangle(cr, cx - w * 0.04, h * 0.6, w * 0.08, h * 0.14);
  set(cr, hex(0xC8861A));
  cairo_fill(cr);
  roundedRect(cr, cx - w * 0.2, h * 0.74, w * 0.4, h * 0.1, 6);
  vgrad(cr, h * 0.74, h * 0.84, hex(0x8A4A2A), hex(0x5A2C14));
  cairo_fill(cr);
  // the star on the cup
  star(cr, cx, h * 0.33, w * 0.09, w * 0.04);
  set(cr, hex(0xFFFFFF), 0.85);
  cairo_fill(cr);
}

// The white ring straddles the edge of the dot: red shows out to 0.37 * size and the ring ends at
// 0.47 * size, inside the square.
void drawRedDot(cairo_t* cr, double size) {
  cairo_arc(cr, size / 2, size / 2, size * 0.42, 0, 2 * M_PI);
  set(cr, hex(0xE8252C));
  cairo_fill_preserve(cr);
  set(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, size * 0.1);
  cairo_stroke(cr);
}

}  // namespace cardart
