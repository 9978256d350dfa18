// The seven pictures of the rules guide ("guiz_1" .. "guiz_7" of the package
// RuleWnd) and its page arrow. Each page shows a real board drawn from the
// classic face style and the first back, with arrows and highlights on what
// the page's text explains. Nothing in them is text but numbers, so one set
// serves every language.
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "art.h"

namespace cardart {
namespace {

// A card on the guide board is the card component at this scale.
constexpr double kS = 0.46;
constexpr double kW = kCardW * kS, kH = kCardH * kS;
constexpr double kColGap = 53;   // column pitch
constexpr double kLeft = 6;      // x of the first column
constexpr double kFaceDown = 9;  // strip of a covered face-down card
constexpr double kFaceUp = 19;   // strip of a covered face-up card

const Rgb kGlow = hex(0xFFD54A);
const Rgb kArrow = hex(0xFFC928);

struct Card {
  int suit;  // 0 spade, 1 heart, 2 club, 3 diamond
  int rank;  // 1 ace .. 13 king
  bool up = true;
};

void felt(cairo_t* cr) {
  cairo_pattern_t* g =
      cairo_pattern_create_radial(kGuideW * 0.5, kGuideH * 0.4, 20, kGuideW * 0.5, kGuideH * 0.5, kGuideW * 0.75);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.20, 0.52, 0.33);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.07, 0.27, 0.17);
  roundedRect(cr, 0, 0, kGuideW, kGuideH, 18);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A faint weave, so the felt is not a flat gradient.
  for (double y = 4; y < kGuideH; y += 6) {
    const double n = valueNoise(0, y * 0.05, 7);
    set(cr, hex(0xFFFFFF), 0.015 + 0.02 * n);
    cairo_rectangle(cr, 0, y, kGuideW, 1);
    cairo_fill(cr);
  }
}

void drawCard(cairo_t* cr, const Card& c, double x, double y) {
  const FaceStyle& st = faceStyles()[0];
  cairo_save(cr);
  // soft shadow
  set(cr, hex(0x000000), 0.28);
  roundedRect(cr, x + 1.2, y + 1.6, kW, kH, kCardRadius * kS);
  cairo_fill(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, kS, kS);
  if (!c.up) {
    drawBack(cr, 0);
  } else {
    drawFaceBase(cr, false);
    const int word = (c.suit == 1 || c.suit == 3) ? 2 : 1;
    const auto at = [&](const Box& b, const std::function<void()>& draw) {
      cairo_save(cr);
      cairo_translate(cr, b.x, b.y);
      draw();
      cairo_restore(cr);
    };
    at(kIconBox, [&] { drawRank(cr, st, word, c.rank, kIconBox.w, kIconBox.h); });
    at(kSmallSuitBox, [&] { drawSmallSuit(cr, st, c.suit, kSmallSuitBox.w, kSmallSuitBox.h); });
    // courts as the default theme shows them, so the guide's cards look like the board's
    if (c.rank >= 11)
      at(kLargeSuitBox, [&] { drawCourtEmblem(cr, st, "JQK"[c.rank - 11], kLargeSuitBox.w, kLargeSuitBox.h); });
    else
      at(kLargeSuitBox, [&] { drawLargeSuit(cr, st, c.suit, kLargeSuitBox.w, kLargeSuitBox.h); });
  }
  cairo_restore(cr);
}

double colX(int col) { return kLeft + col * kColGap; }

// Draws a column from the top; answers the y of each card.
std::vector<double> drawColumn(cairo_t* cr, int col, double top, const std::vector<Card>& cards) {
  std::vector<double> ys;
  double y = top;
  for (size_t i = 0; i < cards.size(); ++i) {
    ys.push_back(y);
    drawCard(cr, cards[i], colX(col), y);
    y += cards[i].up ? kFaceUp : kFaceDown;
  }
  return ys;
}

// A glowing outline around a rectangle: the highlight of the guide.
void highlight(cairo_t* cr, double x, double y, double w, double h) {
  for (int i = 4; i >= 1; --i) {
    set(cr, kGlow, 0.12);
    cairo_set_line_width(cr, i * 2.5);
    roundedRect(cr, x - 3, y - 3, w + 6, h + 6, 6);
    cairo_stroke(cr);
  }
  set(cr, kGlow, 0.95);
  cairo_set_line_width(cr, 2.2);
  roundedRect(cr, x - 3, y - 3, w + 6, h + 6, 6);
  cairo_stroke(cr);
  set(cr, kGlow, 0.10);
  roundedRect(cr, x - 3, y - 3, w + 6, h + 6, 6);
  cairo_fill(cr);
}

// A thick curved arrow from (x0, y0) to (x1, y1), bending through (cx, cy).
void arrow(cairo_t* cr, double x0, double y0, double cx, double cy, double x1, double y1) {
  const double ang = std::atan2(y1 - cy, x1 - cx);
  const double head = 14;
  const double bx = x1 - std::cos(ang) * head * 0.9, by = y1 - std::sin(ang) * head * 0.9;
  for (int pass = 0; pass < 2; ++pass) {
    const bool outline = pass == 0;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, (x0 + 2 * cx) / 3, (y0 + 2 * cy) / 3, (bx + 2 * cx) / 3, (by + 2 * cy) / 3, bx, by);
    set(cr, outline ? hex(0x5A3A00) : kArrow, outline ? 0.85 : 1.0);
    cairo_set_line_width(cr, outline ? 9 : 5.5);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - std::cos(ang - 0.5) * head, y1 - std::sin(ang - 0.5) * head);
    cairo_line_to(cr, x1 - std::cos(ang + 0.5) * head, y1 - std::sin(ang + 0.5) * head);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outline) {
      cairo_set_line_width(cr, 4);
      set(cr, hex(0x5A3A00), 0.85);
      cairo_stroke(cr);
    } else {
      set(cr, kArrow);
      cairo_fill(cr);
    }
  }
}

// Rings where a finger taps.
void tapRings(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 3; ++i) {
    set(cr, hex(0xFFFFFF), 0.85 - i * 0.25);
    cairo_set_line_width(cr, 2.4);
    cairo_arc(cr, x, y, 8 + i * 7, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  set(cr, hex(0xFFFFFF), 0.9);
  cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
  cairo_fill(cr);
}

void number(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y);
  cairo_text_path(cr, text.c_str());
  set(cr, hex(0x1B3A28), 0.9);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  set(cr, hex(0xFFFFFF));
  cairo_fill(cr);
}

// The stock at the top right: `piles` overlapping backs.
void stock(cairo_t* cr, int piles, bool glow) {
  const double x0 = kGuideW - kW - 8 - (piles - 1) * 7, y = 8;
  if (glow) highlight(cr, x0, y, kW + (piles - 1) * 7, kH);
  for (int i = 0; i < piles; ++i) drawCard(cr, {0, 1, false}, x0 + i * 7, y);
}
double stockCentreX(int piles) { return kGuideW - 8 - kW / 2 - 0 * piles; }

// Eight collect places at the top left, the first `filled` holding a king.
void collectArea(cairo_t* cr, int filled, int suit, int glowAt) {
  for (int i = 0; i < 8; ++i) {
    const double x = 8 + i * 26, y = 8;
    if (i < filled) {
      drawCard(cr, {suit, 13, true}, x, y);
    } else {
      set(cr, hex(0xFFFFFF), 0.35);
      cairo_set_line_width(cr, 1.4);
      roundedRect(cr, x + 0.7, y + 0.7, kW - 1.4, kH - 1.4, 4);
      cairo_stroke(cr);
    }
    if (i == glowAt) highlight(cr, x, y, kW, kH);
  }
}

std::vector<Card> downs(int n) { return std::vector<Card>(static_cast<size_t>(n), Card{0, 1, false}); }
std::vector<Card> run(int suit, int from, int to, std::vector<Card> head = {}) {
  for (int r = from; r >= to; --r) head.push_back({suit, r, true});
  return head;
}

// 1: one, two or four suits, from two decks.
void page1(cairo_t* cr) {
  felt(cr);
  const int suits[3][4] = {{0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 3}};
  for (int g = 0; g < 3; ++g) {
    const double gx = 28 + g * 172, gy = 70;
    highlight(cr, gx - 4, gy - 4, 140, 190);
    for (int i = 0; i < 4; ++i) {
      const double x = gx + 6 + i * 22, y = gy + 20 + i * 16;
      drawCard(cr, {suits[g][i], 13 - i, true}, x, y);
    }
    number(cr, gx + 66, gy + 175, g == 0 ? "1" : g == 1 ? "2" : "4", 30);
  }
  // Two decks of 52: the 104 cards of every game.
  for (int d = 0; d < 2; ++d)
    for (int i = 0; i < 5; ++i) drawCard(cr, {0, 1, false}, 196 + d * 86 + i * 2.5, 292 - i * 2.5);
  number(cr, 270, 390, "2 × 52 = 104", 26);
}

// 2: a complete run of one suit goes to a collect place.
void page2(cairo_t* cr) {
  felt(cr);
  collectArea(cr, 1, 1, 1);
  drawColumn(cr, 2, 96, downs(2));
  drawColumn(cr, 6, 96, run(2, 9, 7, downs(3)));
  const double top = 96 + 2 * kFaceDown;
  // The K..A of spades, mostly in view.
  std::vector<Card> spades = run(0, 13, 1);
  double y = 80;
  for (const Card& c : spades) {
    drawCard(cr, c, colX(4), y);
    y += 19;
  }
  (void)top;
  highlight(cr, colX(4), 80, kW, 12 * 19 + kH);
  arrow(cr, colX(4) - 4, 200, 90, 190, 8 + 26 + kW / 2, 8 + kH + 10);
}

// 3: ten columns, six and five cards, the bottom one face up; the stock.
void page3(cairo_t* cr) {
  felt(cr);
  stock(cr, 5, true);
  const Card bottoms[10] = {{0, 7}, {1, 12}, {2, 3}, {3, 9}, {0, 1}, {1, 5}, {2, 10}, {3, 13}, {0, 6}, {1, 8}};
  for (int c = 0; c < 10; ++c) {
    auto cards = downs(c < 4 ? 5 : 4);
    cards.push_back(bottoms[c]);
    const auto ys = drawColumn(cr, c, 100, cards);
    highlight(cr, colX(c), ys.back(), kW, kH);
  }
  number(cr, colX(0) + 1.5 * kColGap + kW / 2, 300, "4 × 6", 24);
  number(cr, colX(4) + 2.5 * kColGap + kW / 2, 300, "6 × 5", 24);
  number(cr, kGuideW - 42, 110, "50", 22);
}

// 4: no move left: tap the stock, one card lands on every column.
void page4(cairo_t* cr) {
  felt(cr);
  stock(cr, 4, true);
  const Card bottoms[10] = {{0, 4}, {1, 11}, {2, 2}, {3, 9}, {0, 13}, {1, 6}, {2, 10}, {3, 3}, {0, 8}, {1, 12}};
  const Card dealt[10] = {{2, 6}, {0, 9}, {3, 12}, {1, 1}, {2, 5}, {3, 7}, {0, 2}, {1, 13}, {2, 11}, {3, 4}};
  for (int c = 0; c < 10; ++c) {
    auto cards = downs(c < 4 ? 5 : 4);
    cards.push_back(bottoms[c]);
    cards.push_back(dealt[c]);
    const auto ys = drawColumn(cr, c, 112, cards);
    highlight(cr, colX(c), ys.back(), kW, kH);
  }
  const double sx = kGuideW - 8 - kW / 2 - 10, sy = 8 + kH / 2;
  arrow(cr, sx - 20, sy + 20, 300, 120, colX(5) + kW / 2, 240);
  arrow(cr, sx - 24, sy + 12, 160, 70, colX(1) + kW / 2, 240);
  tapRings(cr, sx, sy);
  (void)stockCentreX;
}

// 5: runs leave for the collect area; all eight win the game.
void page5(cairo_t* cr) {
  felt(cr);
  collectArea(cr, 3, 0, 3);
  drawColumn(cr, 1, 96, run(3, 5, 4, downs(1)));
  drawColumn(cr, 3, 96, downs(2));
  drawColumn(cr, 5, 96, run(1, 13, 1));
  drawColumn(cr, 8, 96, run(2, 7, 6, downs(2)));
  highlight(cr, colX(5), 96, kW, 12 * kFaceUp + kH);
  arrow(cr, colX(5) + kW / 2, 92, 170, 80, 8 + 3 * 26 + kW / 2 + 4, 8 + kH + 10);
  number(cr, 8 + 7 * 26 + kW + 30, 50, "8", 34);
}

// 6: a run of one suit moves onto a card one rank higher.
void page6(cairo_t* cr) {
  felt(cr);
  drawColumn(cr, 1, 40, run(0, 10, 10, downs(3)));
  const auto ys = drawColumn(cr, 6, 40, run(1, 9, 6, downs(2)));
  drawColumn(cr, 3, 40, run(2, 12, 12, downs(4)));
  drawColumn(cr, 8, 40, run(3, 4, 4, downs(3)));
  // The hearts 9..6 move as one onto the spade 10.
  highlight(cr, colX(6), ys[2], kW, 3 * kFaceUp + kH);
  const double tenY = 40 + 3 * kFaceDown;
  highlight(cr, colX(1), tenY, kW, kH);
  arrow(cr, colX(6) - 6, ys[2] + 30, 210, 230, colX(1) + kW + 6, tenY + kH * 0.6);
  // The run where it lands, drawn faintly.
  cairo_push_group(cr);
  for (int i = 0; i < 4; ++i) drawCard(cr, {1, 9 - i, true}, colX(1), tenY + (i + 1) * kFaceUp);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.45);
}

// The wand: a stick with a star, sparkles at its tip.
void wand(cairo_t* cr, double x, double y, double len, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  set(cr, hex(0x3B2412));
  roundedRect(cr, 0, -5, len, 10, 5);
  cairo_fill(cr);
  set(cr, hex(0xE8C27A));
  roundedRect(cr, len * 0.7, -5, len * 0.12, 10, 2);
  cairo_fill(cr);
  cairo_translate(cr, len + 10, 0);
  cairo_move_to(cr, 0, -20);
  for (int i = 1; i < 10; ++i) {
    const double r = i % 2 ? 8.5 : 20, a = -M_PI / 2 + i * M_PI / 5;
    cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
  set(cr, hex(0xFFE066));
  cairo_fill_preserve(cr);
  set(cr, hex(0x8A5A00));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void sparkle(cairo_t* cr, double x, double y, double r) {
  set(cr, hex(0xFFFBE0), 0.95);
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x, y, x, y, x + r, y);
  cairo_curve_to(cr, x, y, x, y, x, y + r);
  cairo_curve_to(cr, x, y, x, y, x - r, y);
  cairo_curve_to(cr, x, y, x, y, x, y - r);
  cairo_fill(cr);
}

// 7: the wand takes a king-to-ace set out of the columns at once.
void page7(cairo_t* cr) {
  felt(cr);
  collectArea(cr, 1, 3, 1);
  // The thirteen clubs lie scattered, some face down: the wand finds them.
  const int cols[] = {0, 2, 4, 6, 8};
  for (int i = 0; i < 5; ++i) {
    auto cards = downs(2 + i % 2);
    cards.push_back({2, 13 - i * 2, true});
    cards.push_back({(i + 1) % 4 == 2 ? 1 : (i + 1) % 4, 12 - i * 2, true});
    cards.push_back({2, 11 - i * 2 > 0 ? 11 - i * 2 : 1, true});
    const auto ys = drawColumn(cr, cols[i], 100, cards);
    highlight(cr, colX(cols[i]), ys[ys.size() - 3], kW, kH);
    highlight(cr, colX(cols[i]), ys.back(), kW, kH);
  }
  wand(cr, 470, 370, 70, -2.3);
  for (const auto& s : std::vector<std::array<double, 3>>{{390, 300, 9}, {420, 262, 6}, {360, 280, 5}, {330, 250, 7}})
    sparkle(cr, s[0], s[1], s[2]);
  arrow(cr, colX(4) + kW / 2, 96, 150, 70, 8 + 26 + kW / 2 + 4, 8 + kH + 10);
}

}  // namespace

void drawGuidePage(cairo_t* cr, int page) {
  switch (page) {
    case 1: page1(cr); break;
    case 2: page2(cr); break;
    case 3: page3(cr); break;
    case 4: page4(cr); break;
    case 5: page5(cr); break;
    case 6: page6(cr); break;
    default: page7(cr); break;
  }
}

void drawGuideArrow(cairo_t* cr, double size) {
  // A chevron pointing right; the left arrow is the same picture flipped.
  cairo_save(cr);
  cairo_scale(cr, size / 100.0, size / 100.0);
  cairo_move_to(cr, 30, 12);
  cairo_line_to(cr, 72, 50);
  cairo_line_to(cr, 30, 88);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, hex(0x1B3A28), 0.6);
  cairo_set_line_width(cr, 22);
  cairo_stroke_preserve(cr);
  set(cr, hex(0xFFFFFF));
  cairo_set_line_width(cr, 14);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace cardart

namespace cardart {

void drawRateStar(cairo_t* cr, double size) {
  // The five stars of the rating request.
  const double c = size / 2, outer = size * 0.47, inner = size * 0.2;
  cairo_move_to(cr, c, c - outer);
  for (int i = 1; i < 10; ++i) {
    const double r = i % 2 ? inner : outer, a = -M_PI / 2 + i * M_PI / 5;
    cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, size);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.88, 0.40);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.62, 0.12);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set(cr, hex(0x8A5A00), 0.9);
  cairo_set_line_width(cr, size * 0.04);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace cardart
