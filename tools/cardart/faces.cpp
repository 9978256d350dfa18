// Card faces: the five face styles, their rank and suit images, the two face
// bases and the court pictures.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace cardart {

namespace {

// One row a face style: its look, its index and suit inks, its courts' palette.
const std::vector<FaceStyle>& styleTable() {
  // Built once, on the first call, and constant from then on. A field that a row leaves out keeps
  // the default its struct declares: one row alone sets rankCondense, yet drawRank reads it for
  // every style. Designated initialisers must stay in the order the struct declares its fields, so
  // a new field has to go in at the matching place. In .ink the position is the suit number, 0 to
  // 3; in .rankInk position 1 is the red.
  static const std::vector<FaceStyle> table = {
      // classic: serif index, red and black
      {
          .prefix = "p1",
          .title = "Classic",
          .font = Font::Serif,
          .rankFill = 0.76,
          .ink = {hex(0x1A1A1A), hex(0xC8102E), hex(0x1A1A1A), hex(0xC8102E)},
          .rankInk = {hex(0x1A1A1A), hex(0xC8102E)},
          .suitFill = 0.86,
          .court =
              {
                  .panelTop = hex(0xFFF9EA),
                  .panelBottom = hex(0xF2E2BC),
                  .frame = hex(0xC09A34),
                  .frameInner = hex(0xC09A34, 0.8),
                  .outline = hex(0x2B2118),
                  .outlineWidth = 0.7,
                  .skin = hex(0xF4CBA4),
                  .blush = hex(0xE8877A, 0.45),
                  .lips = hex(0xB8323A),
                  .eye = hex(0x2B2118),
                  .robeK = hex(0xB8202E),
                  .robeQ = hex(0x1F4FA0),
                  .robeJ = hex(0x1E7A4C),
                  .trim = hex(0xFFFFFF),
                  .trimDark = hex(0x1F3A70),
                  .gold = hex(0xE4B43C),
                  .jewel = hex(0xC8102E),
                  .jewel2 = hex(0x2050B0),
                  .hairK = hex(0xEDEDED),
                  .hairQ = hex(0xC98B2B),
                  .hairJ = hex(0x6B4423),
                  .steel = hex(0xC9CED6),
                  .leaf = hex(0x2E7D32),
                  .petal = hex(0xD3263A),
                  .rays = true,
              },
      },
      // large index: heavy condensed numerals that fill the corner
      {
          .prefix = "p3",
          .title = "Large index",
          .font = Font::SansHeavy,
          .rankFill = 0.93,
          .rankCondense = 0.84,
          .ink = {hex(0x111111), hex(0xE0262B), hex(0x111111), hex(0xE0262B)},
          .rankInk = {hex(0x111111), hex(0xE0262B)},
          .gradientSuits = true,
          .suitFill = 0.98,
          .court =
              {
                  .panelTop = hex(0xEAF2FB),
                  .panelBottom = hex(0xD3E3F5),
                  .frame = hex(0x2D5AA8),
                  .frameInner = hex(0xFFFFFF, 0.9),
                  .outline = hex(0x073B4C),
                  .outlineWidth = 0,
                  .skin = hex(0xF2C29B),
                  .blush = hex(0xEF8A80, 0.5),
                  .lips = hex(0xD64550),
                  .eye = hex(0x073B4C),
                  .robeK = hex(0xE4572E),
                  .robeQ = hex(0x6A4C93),
                  .robeJ = hex(0x17A398),
                  .trim = hex(0xFFD166),
                  .trimDark = hex(0x073B4C),
                  .gold = hex(0xFFC43D),
                  .jewel = hex(0xEF476F),
                  .jewel2 = hex(0x118AB2),
                  .hairK = hex(0xC9D3DD),
                  .hairQ = hex(0x4A2C2A),
                  .hairJ = hex(0xA0522D),
                  .steel = hex(0xB8C4D0),
                  .leaf = hex(0x06A77D),
                  .petal = hex(0xEF476F),
              },
      },
      // four colours: every suit its own colour, suit badges in the corner
      {
          .prefix = "p4",
          .title = "Four colour",
          .font = Font::Sans,
          .rankFill = 0.77,
          .ink = {hex(0x161616), hex(0xD7262F), hex(0x15803D), hex(0x1563C0)},
          .suitRanks = true,
          .badgeSuits = true,
          .suitFill = 0.90,
          .court =
              {
                  .panelTop = hex(0xF5F8F3),
                  .panelBottom = hex(0xE0EADC),
                  .frame = hex(0x15803D),
                  .frameInner = hex(0x1563C0, 0.8),
                  .outline = hex(0x1E2A22),
                  .outlineWidth = 0.6,
                  .skin = hex(0xF4CBA4),
                  .blush = hex(0xE8877A, 0.45),
                  .lips = hex(0xB8323A),
                  .eye = hex(0x2B2118),
                  .robeK = hex(0x1563C0),
                  .robeQ = hex(0xD7262F),
                  .robeJ = hex(0x15803D),
                  .trim = hex(0xFFFFFF),
                  .trimDark = hex(0x161616),
                  .gold = hex(0xE4B43C),
                  .jewel = hex(0xD7262F),
                  .jewel2 = hex(0x15803D),
                  .hairK = hex(0xEDEDED),
                  .hairQ = hex(0x7A4A22),
                  .hairJ = hex(0x6B4423),
                  .steel = hex(0xC9CED6),
                  .leaf = hex(0x2E7D32),
                  .petal = hex(0xD3263A),
                  .rays = false,
              },
      },
      // dark: light ink on a charcoal face
      {
          .prefix = "p5",
          .title = "Dark",
          .font = Font::Display,
          .rankFill = 0.78,
          .ink = {hex(0xE8ECF4), hex(0xFF5A6E), hex(0xE8ECF4), hex(0xFF5A6E)},
          .rankInk = {hex(0xEEF1F7), hex(0xFF5A6E)},
          .darkBase = true,
          .suitFill = 0.86,
          .court =
              {
                  .panelTop = hex(0x2C3242),
                  .panelBottom = hex(0x151821),
                  .frame = hex(0xD4AF37),
                  .frameInner = hex(0xD4AF37, 0.45),
                  .outline = hex(0xF1D27A),
                  .outlineWidth = 0.7,
                  .skin = hex(0xE9B894),
                  .blush = hex(0xD46A6A, 0.45),
                  .lips = hex(0xC2334D),
                  .eye = hex(0x1A1A1A),
                  .robeK = hex(0x5B1A8C),
                  .robeQ = hex(0x0F5E6E),
                  .robeJ = hex(0x8C1C3A),
                  .trim = hex(0xF1E6C8),
                  .trimDark = hex(0x1B1E28),
                  .gold = hex(0xD4AF37),
                  .jewel = hex(0xFF5A6E),
                  .jewel2 = hex(0x4CC9F0),
                  .hairK = hex(0xD9D9D9),
                  .hairQ = hex(0x3B2A22),
                  .hairJ = hex(0x8A5A2B),
                  .steel = hex(0xAEB8C6),
                  .leaf = hex(0x3FA34D),
                  .petal = hex(0xFF5A6E),
                  .rays = true,
              },
      },
      // vintage: a high-contrast serif in sepia and brick, engraved courts
      {
          .prefix = "p7",
          .title = "Vintage",
          .font = Font::SerifDisplay,
          .rankFill = 0.76,
          .ink = {hex(0x2A211B), hex(0x9E2A1E), hex(0x2A211B), hex(0x9E2A1E)},
          .rankInk = {hex(0x2A211B), hex(0x9E2A1E)},
          .ornateSuits = true,
          .suitFill = 0.86,
          .court =
              {
                  .panelTop = hex(0xF3E7C9),
                  .panelBottom = hex(0xE0C995),
                  .frame = hex(0x7A5A2E),
                  .frameInner = hex(0x7A5A2E, 0.8),
                  .outline = hex(0x3A2A1E),
                  .outlineWidth = 0.8,
                  .skin = hex(0xEBC79E),
                  .blush = hex(0xC98A6A, 0.4),
                  .lips = hex(0x8E3B2E),
                  .eye = hex(0x3A2A1E),
                  .robeK = hex(0x8E3B2E),
                  .robeQ = hex(0x3F5A6E),
                  .robeJ = hex(0x5E6B2E),
                  .trim = hex(0xF3E9D2),
                  .trimDark = hex(0x3A2A1E),
                  .gold = hex(0xC08A2E),
                  .jewel = hex(0x8E3B2E),
                  .jewel2 = hex(0x3F5A6E),
                  .hairK = hex(0xE8E1D0),
                  .hairQ = hex(0x6E4B2A),
                  .hairJ = hex(0x4A3322),
                  .steel = hex(0xA8A090),
                  .leaf = hex(0x5E6B2E),
                  .petal = hex(0x9E2A1E),
                  .hatching = true,
              },
      },
  };
  // The table is static, so this reference, and references to its rows, stay valid after the call.
  return table;
}

// The heavy style differs from the others by family alone, because drawRank asks for bold in every
// style. The switch has no default, so a compiler can warn when a new Font value is missing here;
// the last return catches values outside the enum.
const char* fontFamily(Font f) {
  switch (f) {
    case Font::Serif: return "Noto Serif";
    case Font::SansHeavy: return "DejaVu Sans";
    case Font::Sans: return "Noto Sans";
    case Font::Display: return "Noto Sans Display";
    case Font::SerifDisplay: return "Noto Serif Display";
  }
  return "Sans";
}

// Of the ranks 1 to 13 only 10 gives two characters, and that is the case rankPath's tracking
// exists for. Numbers outside that range are printed as plain digits.
std::string rankText(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

// Lays the rank's glyphs out as one path at the origin; "10" is set tighter
// than the font's own spacing so it keeps the height of the other ranks.
void rankPath(cairo_t* cr, const std::string& text) {
  // Adds to the current path without clearing it, and measures with whatever font is selected, so
  // the caller sets the font and its size first. drawRank runs it twice, once to measure and once
  // to draw; both runs need the same font for the measured box to hold.
  double x = 0;
  const double tracking = text.size() > 1 ? -0.04 : 0.0;
  for (char ch : text) {
    char g[2] = {ch, 0};
    cairo_text_extents_t te;
    cairo_text_extents(cr, g, &te);
    cairo_move_to(cr, x, 0);
    cairo_text_path(cr, g);
    // The 100 is the font size drawRank selects, so the tracking is a fraction of that size: for
    // "10" the zero starts 0.04 * 100 = 4 units closer than the one's advance would put it. Change
    // the two numbers together.
    x += te.x_advance + tracking * 100;
  }
}

// Sets the source and leaves the path alone, so it can be called between building a shape and
// filling it. Unless flat is set, the colour runs from its 1.18 shade at y0 to its 0.82 shade at
// y1.
void suitGradient(cairo_t* cr, Rgb c, double y0, double y1, bool flat) {
  if (flat) {
    set(cr, c);
    return;
  }
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  Rgb top = shade(c, 1.18), bottom = shade(c, 0.82);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  // The context holds its own reference to the pattern once it is the source, so ours can be
  // dropped before the fill happens.
  cairo_pattern_destroy(g);
}

// Paints in layers, the filled suit first and then the engraved line or the sheen on top. Each
// layer builds the outline again, since cairo_fill and cairo_stroke use up the path. Masking the
// suit keeps the ink lookup within its four entries.
void drawSuitSymbol(cairo_t* cr, const FaceStyle& st, int suit, double cx, double cy, double size) {
  Rgb ink = st.ink[suit & 3];
  suitPath(cr, suit, cx, cy, size);
  suitGradient(cr, ink, cy - size / 2, cy + size / 2, st.gradientSuits);
  cairo_fill(cr);
  if (st.ornateSuits) {
    // an engraved inner line, as on old printed decks
    suitPath(cr, suit, cx, cy - size * 0.01, size * 0.64);
    set(cr, hex(0xF6EEDC, 0.85));
    cairo_set_line_width(cr, size * 0.035);
    cairo_stroke(cr);
  }
  // The clip holds the sheen inside the suit's outline, and the restore is what lifts it again: a
  // clip left in place would cut everything drawn later. The white fades from 28% at the top edge
  // to nothing at the centre and stays clear below that.
  if (st.darkBase) {
    // a faint sheen along the top so light ink does not look flat on charcoal
    cairo_save(cr);
    suitPath(cr, suit, cx, cy, size);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - size / 2, 0, cy);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
}

}  // namespace

const std::vector<FaceStyle>& faceStyles() { return styleTable(); }

// Works in two passes: the glyphs are laid out at font size 100 to measure their ink, then laid
// out again under a transform that fits that ink to the box.
void drawRank(cairo_t* cr, const FaceStyle& st, int word, int rank, double w, double h) {
  const std::string text = rankText(rank);
  cairo_save(cr);
  cairo_select_font_face(cr, fontFamily(st.font), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  cairo_new_path(cr);
  rankPath(cr, text);
  double x0, y0, x1, y1;
  // These are the bounds of the ink, not of the advance widths, so side bearings do not shift the
  // index. Baseline glyphs lie at negative y here, since cairo's y axis points down.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);

  // The glyph height is fixed by the style, so every rank of a style has the
  // same cap height; a glyph too wide for the box is condensed, not shrunk.
  // Ranks without descenders (all of them) measure cap height directly.
  // The ink starts at the same distance from the card's edge for every rank,
  // so a wide "10" lines up with "A" instead of reaching for the edge.
  const double capH = h * st.rankFill;
  // The scale comes from each text's own ink height, so every rank ends up exactly capH tall. With
  // h = 100, rankFill 0.76 and ink 80 high, capH is 76 and sy is 0.95.
  const double sy = capH / (y1 - y0);
  double sx = sy * st.rankCondense;
  // Turns the margin measured from the card's edge into a position inside the icon box, which
  // itself starts at kIconBox.x.
  const double left = kIndexMargin - kIconBox.x, outline = st.rankOutline;
  const double maxW = w - left - 1 - 2 * outline;
  // Narrows x alone and leaves sy as it was. With ink 130 wide, sx 0.5 and maxW 52, the text would
  // take 65, so sx drops to 52 / 130 = 0.4. maxW has already set aside one unit at the right and
  // the outline on both sides.
  if ((x1 - x0) * sx > maxW) sx = maxW / (x1 - x0);
  const double cy = h / 2;
  // Cairo applies the last transform first: the ink's left edge and vertical middle move to the
  // origin, then the scale acts, then the result goes to its place in the box. In another order
  // the scale would also stretch the offsets.
  cairo_translate(cr, left + outline, cy);
  cairo_scale(cr, sx, sy);
  cairo_translate(cr, -x0, -(y0 + y1) / 2);
  rankPath(cr, text);
  // The path outlives the restore because cairo keeps it outside the saved state, already in
  // device space. Dropping the scale before the stroke gives the outline an even width; under
  // unequal sx and sy the pen would be squashed.
  cairo_restore(cr);

  // word counts from 1 while the inks count from 0: with suitRanks set, word 3 takes ink[2], the
  // green of the four-colour row. In the other styles word 2 takes the second ink and any other
  // value the first.
  Rgb ink = st.suitRanks ? st.ink[(word - 1) & 3] : st.rankInk[word == 2 ? 1 : 0];
  if (st.rankOutline > 0) {
    set(cr, st.rankOutlineColour);
    // A stroke is centred on the path, so it is drawn at twice the wanted width and the fill below
    // covers the inner half. What stays visible is rankOutline units outside the glyph, the amount
    // maxW allowed for on each side.
    cairo_set_line_width(cr, st.rankOutline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // Only a style with a dark base shades its ranks from top to bottom; the others get one plain
  // ink.
  suitGradient(cr, ink, cy - capH / 2, cy + capH / 2, !st.darkBase);
  cairo_fill(cr);
}

// Works in the largest square that fits the box, centred. A badge style returns early with a white
// suit on an inked disc, so suitFill and the extra layers of drawSuitSymbol play no part in it.
// With side 50 the disc has radius 24.5 and the suit is 29 across.
void drawSmallSuit(cairo_t* cr, const FaceStyle& st, int suit, double w, double h) {
  const double side = std::min(w, h);
  if (st.badgeSuits) {
    Rgb ink = st.ink[suit & 3];
    cairo_arc(cr, w / 2, h / 2, side / 2 * 0.98, 0, 2 * M_PI);
    suitGradient(cr, ink, h / 2 - side / 2, h / 2 + side / 2, false);
    cairo_fill(cr);
    // Suits other than 3 sit 1% of the side lower, to look centred in the disc.
    suitPath(cr, suit, w / 2, h / 2 + (suit == 3 ? 0 : side * 0.01), side * 0.58);
    set(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    return;
  }
  drawSuitSymbol(cr, st, suit, w / 2, h / 2, side * st.suitFill);
}

// Ornate styles use a fixed 0.62 of the side instead of suitFill, so that the suit stays within
// the rings. Badge styles get no disc at this size and go through the plain path at the end.
void drawLargeSuit(cairo_t* cr, const FaceStyle& st, int suit, double w, double h) {
  const double side = std::min(w, h);
  if (st.ornateSuits) {
    // old decks framed the centre pip: a double ring with a bead border
    const double r = side / 2 * 0.96;
    Rgb ink = st.ink[suit & 3];
    // The ink set for this ring stays the source for the inner ring and the beads too. With side
    // 100 the outer ring has radius 48 and the inner one 42.24.
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    set(cr, ink, 0.9);
    cairo_set_line_width(cr, side * 0.022);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h / 2, r * 0.88, 0, 2 * M_PI);
    cairo_set_line_width(cr, side * 0.008);
    cairo_stroke(cr);
    for (int i = 0; i < 24; ++i) {
      double a = i * M_PI / 12;
      // The beads run at 0.94 of r, halfway between the rings at 1.0 and 0.88. Steps of pi / 12
      // are 15 degrees, so 24 of them close the circle evenly; the loop count and the divisor must
      // change together.
      cairo_arc(cr, w / 2 + r * 0.94 * std::cos(a), h / 2 + r * 0.94 * std::sin(a), side * 0.011, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    drawSuitSymbol(cr, st, suit, w / 2, h / 2, side * 0.62);
    return;
  }
  drawSuitSymbol(cr, st, suit, w / 2, h / 2, side * st.suitFill);
}

void drawFaceBase(cairo_t* cr, bool dark) {
  // The edge line is 0.8 wide and reaches 0.4 to either side of its path, so an inset of 0.5 keeps
  // it whole inside the card.
  const double inset = 0.5;
  roundedRect(cr, inset, inset, kCardW - 2 * inset, kCardH - 2 * inset, kCardRadius);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kCardH);
  if (dark) {
    cairo_pattern_add_color_stop_rgb(g, 0, 0.165, 0.180, 0.220);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.100, 0.110, 0.140);
  } else {
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.955, 0.955, 0.940);
  }
  cairo_set_source(cr, g);
  // The path is preserved because the edge line below strokes the same outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set(cr, dark ? hex(0x565C6B) : hex(0xBFC2C7));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  if (dark) {
    // This line lies 2.5 further in than the edge path, 3 against 0.5, and its radius is smaller
    // by the same 2.5, which keeps the two corner curves concentric.
    roundedRect(cr, 3, 3, kCardW - 6, kCardH - 6, kCardRadius - 2.5);
    set(cr, hex(0xD4AF37, 0.35));
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
}

// ---- court pictures ------------------------------------------------------

namespace {

// Draws in figure space, 86 wide and 94 high with x = 43 as the middle line; the caller sets the
// scale and the clip. The colour helpers take the current path and leave it empty, so each shape
// starts fresh. Nothing is sorted by depth: what is painted later covers what came before, so the
// order of the calls in each figure matters. The palette is held by reference and must outlive the
// painter.
struct Painter {
  cairo_t* cr;
  const CourtPalette& p;

  // Rules parallel lines inside the current path and, unlike the helpers below, hands that path
  // back so the caller can still outline it. The gap must be above zero or the loop never ends.
  void hatch(double angle, double gap, double alpha) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The shape is copied and cleared before the lines are added; otherwise the stroke would run
    // around the shape as well, in the hatching colour.
    cairo_path_t* keep = cairo_copy_path(cr);
    cairo_new_path(cr);
    const double c = std::cos(angle), s = std::sin(angle);
    for (double d = -140; d < 140; d += gap) {
      // Each line passes d units to the side of (43, 47), the middle of figure space, and runs 140
      // units both ways. The corners of figure space are about 64 units from there, so the lines
      // cover it at any angle.
      cairo_move_to(cr, 43 + c * -140 - s * d, 47 + s * -140 + c * d);
      cairo_line_to(cr, 43 + c * 140 - s * d, 47 + s * 140 + c * d);
    }
    set(cr, p.outline, alpha);
    cairo_set_line_width(cr, 0.35);
    cairo_stroke(cr);
    // Restoring first lifts the clip, so the outline drawn afterwards is not cut to the half that
    // falls inside the shape.
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, keep);
    cairo_path_destroy(keep);
  }

  // Fills the current path with a top-to-bottom shaded colour, then hatches
  // and outlines it as the style asks.
  void paint(Rgb fill, double y0, double y1, bool withHatch = true, bool outline = true) {
    // y0 and y1 are given by the caller and not measured from the path, so moving a shape means
    // moving these too. Several shapes may share one range to be shaded as a group.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb a = shade(fill, 1.12), b = shade(fill, 0.80);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Of the figure's parts, body alone leaves withHatch on, so the robe is what gets engraved.
    // The slant is opposite to the 0.8 used for the panel, which keeps the robe distinct from the
    // background.
    if (p.hatching && withHatch) hatch(-0.8, 1.5, 0.35);
    if (outline && p.outlineWidth > 0) {
      set(cr, p.outline);
      cairo_set_line_width(cr, p.outlineWidth);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
  // For details too small to shade, such as jewels and pearls: one plain colour, with an outline a
  // fifth thinner than paint's.
  void flat(Rgb fill, bool outline = true) {
    set(cr, fill);
    cairo_fill_preserve(cr);
    if (outline && p.outlineWidth > 0) {
      set(cr, p.outline);
      cairo_set_line_width(cr, p.outlineWidth * 0.8);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
  void line(Rgb c, double width) {
    set(cr, c);
    cairo_set_line_width(cr, width);
    // The round cap stays set in the context after this call, so strokes made later without this
    // helper have it as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Draws a unit circle under a stretched transform and restores before anything is stroked, so
  // the pen keeps an even width. Both radii must be non-zero, since cairo puts the context into an
  // error state on a scale of zero. The new sub-path prevents a line from joining the ellipse to
  // an earlier point.
  void ellipse(double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
  }
  void circle(double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  }

  // Paints from back to front, with the neck first so the chin overlaps it. The features sit at
  // fixed offsets from the centre; rx and ry change just the head's outline, the neck and the
  // ears. The figures here use radii of 11 to 11.5 by 13 to 13.5, and a much different head would
  // need new offsets.
  void face(double cx, double cy, double rx, double ry, bool lashes, bool smile) {
    // neck
    cairo_rectangle(cr, cx - 5, cy + ry - 4, 10, 12);
    paint(shade(p.skin, 0.9), cy, cy + ry + 8, false);
    ellipse(cx, cy, rx, ry);
    paint(p.skin, cy - ry, cy + ry, false);
    // ears
    ellipse(cx - rx + 0.2, cy + 1, 1.6, 2.6);
    paint(shade(p.skin, 0.95), cy - 2, cy + 4, false);
    ellipse(cx + rx - 0.2, cy + 1, 1.6, 2.6);
    paint(shade(p.skin, 0.95), cy - 2, cy + 4, false);
    // cheeks
    ellipse(cx - 6, cy + 4.5, 2.4, 1.6);
    set(cr, p.blush);
    cairo_fill(cr);
    ellipse(cx + 6, cy + 4.5, 2.4, 1.6);
    set(cr, p.blush);
    cairo_fill(cr);
    // eyes: whites, iris, lid line
    for (int side : {-1, 1}) {
      // side mirrors the eye's position and moves the iris outward, but the highlight is always
      // shifted left, as if lit from one side. With cx = 43 the right eye is at 47.6, its iris at
      // 47.8 and its highlight at 47.45; the left ones are 38.4, 38.2 and 37.85.
      double ex = cx + side * 4.6, ey = cy - 0.5;
      ellipse(ex, ey, 2.1, 1.25);
      set(cr, hex(0xFFFFFF, 0.95));
      cairo_fill(cr);
      circle(ex + side * 0.2, ey + 0.1, 0.95);
      set(cr, p.eye);
      cairo_fill(cr);
      circle(ex + side * 0.2 - 0.35, ey - 0.3, 0.3);
      set(cr, hex(0xFFFFFF));
      cairo_fill(cr);
      cairo_move_to(cr, ex - 2.3, ey - 0.2);
      cairo_curve_to(cr, ex - 1.2, ey - 1.7, ex + 1.2, ey - 1.7, ex + 2.3, ey - 0.2);
      // Lashes change three things together: a thicker lid line, a short stroke at the outer
      // corner and a thinner brow.
      line(p.eye, lashes ? 0.75 : 0.5);
      if (lashes) {
        cairo_move_to(cr, ex + side * 2.2, ey - 0.3);
        cairo_line_to(cr, ex + side * 3.0, ey - 1.1);
        line(p.eye, 0.45);
      }
      // brow
      cairo_move_to(cr, ex - 2.4, ey - 2.6);
      cairo_curve_to(cr, ex - 1.0, ey - 3.6, ex + 1.0, ey - 3.6, ex + 2.4, ey - 2.8);
      line(shade(p.eye, 1.2), lashes ? 0.45 : 0.8);
    }
    // nose
    cairo_move_to(cr, cx + 0.3, cy + 0.5);
    cairo_curve_to(cr, cx - 0.6, cy + 3.0, cx - 1.6, cy + 4.6, cx - 0.4, cy + 5.0);
    cairo_curve_to(cr, cx + 0.4, cy + 5.3, cx + 1.2, cy + 5.0, cx + 1.5, cy + 4.6);
    line(shade(p.skin, 0.62), 0.5);
    // mouth
    if (smile) {
      cairo_move_to(cr, cx - 2.6, cy + 7.4);
      cairo_curve_to(cr, cx - 1.0, cy + 8.9, cx + 1.0, cy + 8.9, cx + 2.6, cy + 7.4);
      line(p.lips, 0.7);
    } else {
      ellipse(cx, cy + 8.0, 2.3, 1.05);
      set(cr, p.lips);
      cairo_fill(cr);
      cairo_move_to(cr, cx - 2.3, cy + 8.0);
      cairo_line_to(cr, cx + 2.3, cy + 8.0);
      line(shade(p.lips, 0.6), 0.35);
    }
  }

  // Shoulders and body: a bust that fills the bottom of the panel.
  void body(Rgb robe, double shoulderY, double halfW) {
    // The outline starts and ends at y = 96, below the panel's foot at 93, so its bottom edge is
    // clipped away and the robe seems to go on. For the king, halfW 30 makes the base run from x =
    // 9 to x = 77.
    cairo_move_to(cr, 43 - halfW - 4, 96);
    cairo_curve_to(cr, 43 - halfW - 4, shoulderY + 12, 43 - halfW + 6, shoulderY + 1, 35, shoulderY);
    cairo_line_to(cr, 51, shoulderY);
    cairo_curve_to(cr, 43 + halfW - 6, shoulderY + 1, 43 + halfW + 4, shoulderY + 12, 43 + halfW + 4, 96);
    cairo_close_path(cr);
    paint(robe, shoulderY, 96);
    // folds
    for (int side : {-1, 1}) {
      cairo_move_to(cr, 43 + side * (halfW - 8), shoulderY + 12);
      cairo_curve_to(cr, 43 + side * (halfW - 6), shoulderY + 22, 43 + side * (halfW - 9), shoulderY + 28,
                     43 + side * (halfW - 8), 96);
      line(shade(robe, 0.7), 0.6);
    }
  }

  // The sword's blade comes first so that the robe and cape cover its lower part, and the hilt and
  // hand come last so that they lie over the robe.
  void king() {
    // sword behind the shoulder, point up
    cairo_move_to(cr, 66, 8);
    cairo_line_to(cr, 68.4, 13);
    cairo_line_to(cr, 68.4, 76);
    cairo_line_to(cr, 63.6, 76);
    cairo_line_to(cr, 63.6, 13);
    cairo_close_path(cr);
    paint(p.steel, 8, 76, false);
    cairo_move_to(cr, 66, 12);
    cairo_line_to(cr, 66, 74);
    line(shade(p.steel, 0.7), 0.4);

    // hair behind the head
    ellipse(43, 37, 14.5, 15.5);
    paint(p.hairK, 22, 52, false);

    body(p.robeK, 61, 30);
    // ermine cape over the shoulders
    cairo_move_to(cr, 9, 82);
    cairo_curve_to(cr, 14, 69, 25, 63.5, 34, 62);
    cairo_line_to(cr, 52, 62);
    cairo_curve_to(cr, 61, 63.5, 72, 69, 77, 82);
    cairo_line_to(cr, 77, 88);
    cairo_curve_to(cr, 70, 77, 58, 72, 43, 72);
    cairo_curve_to(cr, 28, 72, 16, 77, 9, 88);
    cairo_close_path(cr);
    paint(p.trim, 62, 88, false);
    // Created anew with a constant seed on each call, so no random state carries over from one
    // drawing to the next.
    Rng rng(13);
    for (int i = 0; i < 9; ++i) {
      double t = (i + 0.5) / 9.0;
      // The half step in t keeps the spots away from the cape's ends. They follow its arch: the
      // first is at x = 15.4, y = 76.4 and the middle one at x = 43, y = 69, each moved by up to
      // 0.6 up or down.
      double x = 12 + t * 62, y = 78 - std::sin(t * M_PI) * 9 + rng.range(-0.6, 0.6);
      cairo_move_to(cr, x, y - 1.6);
      cairo_curve_to(cr, x + 0.9, y - 0.4, x + 0.6, y + 1.0, x, y + 1.8);
      cairo_curve_to(cr, x - 0.6, y + 1.0, x - 0.9, y - 0.4, x, y - 1.6);
      set(cr, p.trimDark);
      cairo_fill(cr);
    }
    // gold chain of office
    cairo_move_to(cr, 22, 74);
    cairo_curve_to(cr, 30, 86, 56, 86, 64, 74);
    set(cr, p.gold);
    cairo_set_line_width(cr, 1.3);
    const double dash[] = {1.4, 0.7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and would otherwise carry on into later strokes,
    // such as the outlines, the beard lines and the frame.
    cairo_set_dash(cr, nullptr, 0, 0);
    circle(43, 84, 3.2);
    paint(p.gold, 81, 87, false);
    circle(43, 84, 1.4);
    flat(p.jewel, false);

    face(43, 38, 11.5, 13.5, false, false);
    // beard and moustache
    cairo_move_to(cr, 31.8, 37);
    cairo_curve_to(cr, 31.0, 52, 36.5, 61, 43, 63);
    cairo_curve_to(cr, 49.5, 61, 55.0, 52, 54.2, 37);
    cairo_curve_to(cr, 53, 45, 49, 48.5, 43, 48.5);
    cairo_curve_to(cr, 37, 48.5, 33, 45, 31.8, 37);
    cairo_close_path(cr);
    paint(p.hairK, 37, 63, false);
    for (int i = 0; i < 5; ++i) {
      double x = 36 + i * 3.5;
      cairo_move_to(cr, x, 50);
      // Each strand ends at half its starting distance from the middle line, so the strands draw
      // together towards the beard's point: x = 36 ends at 39.5 and x = 50 at 46.5.
      cairo_curve_to(cr, x + 0.3, 54, x - 0.2, 57, 43 + (x - 43) * 0.5, 60);
      line(shade(p.hairK, 0.78), 0.35);
    }
    for (int side : {-1, 1}) {
      cairo_move_to(cr, 43, 44.6);
      cairo_curve_to(cr, 43 + side * 2.5, 43.2, 43 + side * 6.5, 43.8, 43 + side * 8.0, 47.2);
      cairo_curve_to(cr, 43 + side * 5.5, 45.6, 43 + side * 3.0, 46.2, 43, 46.6);
      cairo_close_path(cr);
      paint(shade(p.hairK, 0.92), 43, 47, false);
    }
    // The moustache lies over the mouth that face drew around y = 46, so the lips are painted
    // again lower down, on top of the beard.
    ellipse(43, 48.6, 2.0, 0.8);
    set(cr, p.lips);
    cairo_fill(cr);

    // crown
    cairo_move_to(cr, 29.5, 28.5);
    cairo_line_to(cr, 29.5, 14);
    cairo_line_to(cr, 34.6, 20.5);
    cairo_line_to(cr, 38, 10);
    cairo_line_to(cr, 43, 18.5);
    cairo_line_to(cr, 48, 10);
    cairo_line_to(cr, 51.4, 20.5);
    cairo_line_to(cr, 56.5, 14);
    cairo_line_to(cr, 56.5, 28.5);
    cairo_curve_to(cr, 48, 26.8, 38, 26.8, 29.5, 28.5);
    cairo_close_path(cr);
    paint(p.gold, 10, 28, false);
    cairo_move_to(cr, 29.5, 23.5);
    cairo_curve_to(cr, 38, 22, 48, 22, 56.5, 23.5);
    line(shade(p.gold, 0.65), 0.5);
    // The first element names std::pair so that the list's type can be deduced; the bare braces
    // after it then convert to that type. Keep the decimals in the first pair, since an int there
    // would change the type for the whole list. The points repeat the crown's tips and must move
    // with them.
    for (auto [x, y] : {std::pair{29.5, 14.0}, {38.0, 10.0}, {48.0, 10.0}, {56.5, 14.0}}) {
      circle(x, y, 1.5);
      paint(p.gold, y - 1.5, y + 1.5, false);
    }
    circle(43, 18.0, 1.3);
    flat(p.jewel2, false);
    ellipse(43, 25.4, 1.9, 1.5);
    flat(p.jewel);
    circle(35.5, 25.6, 1.1);
    flat(p.jewel2);
    circle(50.5, 25.6, 1.1);
    flat(p.jewel2);

    // hand on the hilt
    cairo_rectangle(cr, 58.5, 74.5, 15, 3);
    paint(p.gold, 74.5, 77.5, false);
    cairo_rectangle(cr, 64.7, 77.5, 2.6, 9);
    paint(shade(p.trimDark, 1.2), 77, 87, false);
    circle(66, 89, 2.2);
    paint(p.gold, 87, 91, false);
    // The hand goes over the grip, leaving the guard above it and the pommel below it in view.
    ellipse(66, 81.5, 3.6, 3.0);
    paint(p.skin, 78, 85, false);
  }

  // The hair goes down first and the robe over it; the fringe has to wait until the face is
  // painted, and the tiara until the fringe is.
  void queen() {
    // long hair behind
    cairo_move_to(cr, 30, 30);
    cairo_curve_to(cr, 22, 44, 24, 60, 18, 74);
    cairo_curve_to(cr, 28, 73, 35, 68, 37, 61);
    cairo_line_to(cr, 49, 61);
    cairo_curve_to(cr, 51, 68, 58, 73, 68, 74);
    cairo_curve_to(cr, 62, 60, 64, 44, 56, 30);
    cairo_close_path(cr);
    paint(p.hairQ, 30, 74, false);
    ellipse(43, 35.5, 14, 14.5);
    paint(p.hairQ, 21, 50, false);

    body(p.robeQ, 62, 27);
    // neckline and bodice
    cairo_move_to(cr, 33, 62.5);
    cairo_curve_to(cr, 35, 72, 51, 72, 53, 62.5);
    cairo_close_path(cr);
    paint(shade(p.skin, 0.95), 62, 72, false);
    // The gold edge runs just outside the skin patch and hides the seam between skin and robe.
    cairo_move_to(cr, 31, 62);
    cairo_curve_to(cr, 34, 74.5, 52, 74.5, 55, 62);
    set(cr, p.gold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // lace stomacher
    cairo_move_to(cr, 38, 73);
    cairo_line_to(cr, 48, 73);
    cairo_line_to(cr, 43, 96);
    cairo_close_path(cr);
    paint(p.trim, 73, 96, false);
    for (double y = 76; y < 92; y += 3.2) {
      // The lacing narrows with the triangle it lies on, which is 23 high, from y = 73 to its
      // point at 96. At y = 76 hw is 4.6 * 20 / 23 = 4, a little inside the cloth's half width of
      // about 4.35.
      double hw = 4.6 * (96 - y) / 23;
      cairo_move_to(cr, 43 - hw, y);
      cairo_line_to(cr, 43 + hw, y + 1.6);
      cairo_move_to(cr, 43 + hw, y);
      cairo_line_to(cr, 43 - hw, y + 1.6);
      line(p.gold, 0.45);
    }
    // pearls
    for (int i = 0; i < 9; ++i) {
      // Dividing by 8 for nine pearls puts one at each end, x = 35.5 and 50.5, and the fifth at
      // the bottom of the curve, x = 43, y = 68.2.
      double t = i / 8.0;
      double x = 35.5 + t * 15, y = 64 + std::sin(t * M_PI) * 4.2;
      circle(x, y, 0.85);
      flat(hex(0xFAF7F0), false);
    }
    face(43, 38.5, 11, 13, true, false);
    // fringe
    cairo_move_to(cr, 31.5, 36);
    cairo_curve_to(cr, 32, 24, 54, 24, 54.5, 36);
    cairo_curve_to(cr, 51, 30, 47, 28.5, 43.5, 31);
    cairo_curve_to(cr, 40, 28.5, 35, 30, 31.5, 36);
    cairo_close_path(cr);
    paint(p.hairQ, 25, 36, false);
    // earrings
    circle(31.8, 43.2, 1.1);
    flat(p.gold, false);
    circle(54.2, 43.2, 1.1);
    flat(p.gold, false);
    // tiara
    cairo_move_to(cr, 31.5, 28.5);
    cairo_line_to(cr, 32.5, 21.5);
    cairo_line_to(cr, 37.5, 25);
    cairo_line_to(cr, 43, 14.5);
    cairo_line_to(cr, 48.5, 25);
    cairo_line_to(cr, 53.5, 21.5);
    cairo_line_to(cr, 54.5, 28.5);
    cairo_curve_to(cr, 47, 26.3, 39, 26.3, 31.5, 28.5);
    cairo_close_path(cr);
    paint(p.gold, 14, 28, false);
    for (auto [x, y] : {std::pair{32.5, 21.5}, {43.0, 14.5}, {53.5, 21.5}}) {
      circle(x, y, 1.35);
      flat(hex(0xFAF7F0));
    }
    ellipse(43, 23.5, 1.5, 2.0);
    flat(p.jewel);

    // a rose held at the shoulder
    cairo_move_to(cr, 21, 96);
    cairo_curve_to(cr, 21.5, 86, 23, 78, 24, 70);
    line(p.leaf, 1.1);
    for (int side : {-1, 1}) {
      double x = 23 + side * 2.5, y = 80;
      cairo_move_to(cr, 23, y + 1);
      cairo_curve_to(cr, x + side * 1.5, y - 2.5, x + side * 4, y - 1, x + side * 4.5, y + 0.5);
      cairo_curve_to(cr, x + side * 2, y + 2.5, 24, y + 2.5, 23, y + 1);
      paint(p.leaf, y - 2, y + 2, false);
    }
    circle(24, 67.5, 5);
    paint(p.petal, 62.5, 72.5, false);
    for (int i = 0; i < 3; ++i) {
      cairo_new_sub_path(cr);
      // Three open arcs of radius 1.2, 2.4 and 3.6, each turned a quarter circle further than the
      // last, suggest folded petals inside the bloom's radius of 5.
      cairo_arc(cr, 24, 67.5, 1.2 + i * 1.2, M_PI * (0.2 + i * 0.5), M_PI * (1.5 + i * 0.5));
      line(shade(p.petal, 0.65), 0.5);
    }
    // Painted last so that the fingers close over the stem.
    ellipse(23, 74.5, 3.4, 2.8);
    paint(p.skin, 72, 77, false);
  }

  // The halberd is painted first and the robe covers the lower shaft; the hand painted at the very
  // end, at the shaft's x, makes it look held.
  void jack() {
    // halberd on the left
    cairo_rectangle(cr, 16.8, 16, 2.6, 80);
    paint(shade(p.hairJ, 0.9), 16, 96, false);
    cairo_move_to(cr, 18.1, 5);
    cairo_line_to(cr, 19.8, 14);
    cairo_line_to(cr, 16.4, 14);
    cairo_close_path(cr);
    paint(p.steel, 5, 14, false);
    cairo_move_to(cr, 19.4, 15.5);
    cairo_curve_to(cr, 24, 15.5, 28, 18, 29, 22);
    cairo_curve_to(cr, 29.5, 26, 28, 29.5, 26, 31);
    cairo_curve_to(cr, 24, 27.5, 22, 26, 19.4, 26);
    cairo_close_path(cr);
    paint(p.steel, 15, 31, false);
    cairo_move_to(cr, 16.8, 18);
    cairo_line_to(cr, 12, 20.5);
    cairo_line_to(cr, 16.8, 23);
    cairo_close_path(cr);
    paint(p.steel, 18, 23, false);

    ellipse(43, 36, 13.2, 13.5);
    paint(p.hairJ, 22, 50, false);
    body(p.robeJ, 61, 29);
    // slashed sleeves and a zigzag collar
    for (int side : {-1, 1}) {
      for (int i = 0; i < 3; ++i) {
        double x = 43 + side * (22 + i * 3.2);
        cairo_move_to(cr, x, 72 + i * 1.5);
        cairo_curve_to(cr, x + side * 0.8, 78, x + side * 0.8, 84, x, 90);
        line(p.trim, 1.1);
      }
    }
    cairo_move_to(cr, 27, 61.5);
    for (int i = 0; i <= 8; ++i) {
      double x = 27 + i * 4;
      cairo_line_to(cr, x + 2, 69 + ((i % 2) ? 0.8 : 0));
      cairo_line_to(cr, x + 4, 61.5);
    }
    cairo_close_path(cr);
    paint(p.trim, 61, 70, false);
    for (int i = 0; i < 4; ++i) {
      circle(43, 74 + i * 5.5, 1.2);
      // The four buttons share one range of 72 to 92, so they darken from the top one at y = 74 to
      // the lowest at 90.5 as a single row.
      paint(p.gold, 72, 92, false);
    }
    // curls at the sides
    for (int side : {-1, 1}) {
      // The curls go in before the face so that the head overlaps their inner sides.
      ellipse(43 + side * 11.8, 45, 2.6, 4.2);
      paint(p.hairJ, 41, 49, false);
    }
    face(43, 38.5, 11, 13, false, true);
    // beret with a feather
    cairo_move_to(cr, 52, 24);
    cairo_curve_to(cr, 58, 16, 64, 10, 72, 5);
    cairo_curve_to(cr, 70, 11, 64, 18, 55, 25.5);
    cairo_close_path(cr);
    paint(p.petal, 5, 25, false);
    cairo_move_to(cr, 53, 24.6);
    cairo_curve_to(cr, 59, 17, 64, 11.5, 71, 6);
    line(shade(p.petal, 0.6), 0.4);
    ellipse(41, 24, 15.5, 6.2);
    paint(shade(p.robeJ, 1.1), 18, 30, false);
    cairo_move_to(cr, 29.5, 26);
    cairo_curve_to(cr, 38, 29.5, 48, 29.5, 56.5, 26);
    cairo_line_to(cr, 56.5, 29);
    cairo_curve_to(cr, 48, 32.5, 38, 32.5, 29.5, 29);
    cairo_close_path(cr);
    paint(p.trim, 26, 32, false);
    circle(51, 28.6, 1.4);
    flat(p.jewel);
    ellipse(18.1, 78, 3.4, 3.0);
    paint(p.skin, 75, 81, false);
  }
};

}  // namespace

namespace {

// The panel's rays, hatching and the halo behind the head, in figure space.
void courtBackdrop(cairo_t* cr, const CourtPalette& p) {
  if (p.rays) {
    // Going up by two fills every other wedge of 11.25 degrees: 16 rays with equal gaps. They
    // reach about 120 units, well past the panel, and rely on the caller's clip to end at its
    // edge.
    for (int i = 0; i < 32; i += 2) {
      double a0 = i * M_PI / 16, a1 = (i + 1) * M_PI / 16;
      cairo_move_to(cr, 43, 40);
      cairo_line_to(cr, 43 + 120 * std::cos(a0), 40 + 120 * std::sin(a0));
      cairo_line_to(cr, 43 + 120 * std::cos(a1), 40 + 120 * std::sin(a1));
      cairo_close_path(cr);
    }
    set(cr, p.frame, 0.10);
    cairo_fill(cr);
  }
  if (p.hatching) {
    // The area is much larger than figure space because the callers shrink the figure but not the
    // panel, so the background must extend past the figure's own bounds to fill it.
    cairo_rectangle(cr, -40, -40, 166, 174);
    Painter{cr, p}.hatch(0.8, 2.2, 0.18);
    // hatch leaves its path in place, and without this the rectangle would be filled along with
    // the halo.
    cairo_new_path(cr);
  }
  cairo_arc(cr, 43, 34, 22, 0, 2 * M_PI);
  // Both stops have the same colour and differ in alpha alone, so the halo fades into the panel
  // without a visible rim.
  cairo_pattern_t* halo = cairo_pattern_create_radial(43, 34, 6, 43, 34, 22);
  Rgb hc = mix(p.panelTop, p.gold, 0.35);
  cairo_pattern_add_color_stop_rgba(halo, 0, hc.r, hc.g, hc.b, 0.9);
  cairo_pattern_add_color_stop_rgba(halo, 1, hc.r, hc.g, hc.b, 0.0);
  cairo_set_source(cr, halo);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
}

// Any role other than 'K' or 'Q', lower case letters included, draws the jack.
void courtFigure(cairo_t* cr, const CourtPalette& p, char role) {
  Painter painter{cr, p};
  if (role == 'K')
    painter.king();
  else if (role == 'Q')
    painter.queen();
  else
    painter.jack();
}

// Expects the panel's outline as the current path and keeps it, because both callers clip to it
// next. Alpha is fixed at 1, so the panel is opaque whatever alpha the palette colours have.
void fillPanel(cairo_t* cr, const CourtPalette& p, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, p.panelTop.r, p.panelTop.g, p.panelTop.b, 1);
  cairo_pattern_add_color_stop_rgba(g, 1, p.panelBottom.r, p.panelBottom.g, p.panelBottom.b, 1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void drawCourt(cairo_t* cr, const FaceStyle& st, char role, double w, double h) {
  const CourtPalette& p = st.court;
  cairo_save(cr);
  cairo_scale(cr, w / 86.0, h / 94.0);
  // The panel starts below the deepest strip a covered card shows, so a
  // court inside a run shows its index and nothing of the frame; the figure
  // shrinks with it, anchored at the panel's foot.
  const double top = kCourtPanelTop, bottom = 93, r = 6;
  // The factor that fits a figure drawn for y = 1 to 93 into the panel's real height. Were top 24,
  // k would be 69 / 92 = 0.75, and the figure's y = 1 would land at 93 - 0.75 * 92 = 24, exactly
  // the panel's top.
  const double k = (bottom - top) / (bottom - 1);
  roundedRect(cr, 1, top, 84, bottom - top, r);
  fillPanel(cr, p, top, bottom);
  // An inner save, so that the clip and the shrinking end before the frame is drawn. Under the
  // clip the frame would lose its outer half.
  cairo_save(cr);
  cairo_clip(cr);
  cairo_translate(cr, 43, bottom);
  cairo_scale(cr, k, k);
  cairo_translate(cr, -43, -bottom);
  courtBackdrop(cr, p);
  courtFigure(cr, p, role);
  cairo_restore(cr);

  // Clipping used up the panel's path, so it is built again. The 1.6 wide line centred at x = 1
  // covers 0.2 to 1.8 and stays inside the box.
  roundedRect(cr, 1, top, 84, bottom - top, r);
  set(cr, p.frame);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  roundedRect(cr, 3.4, top + 2.4, 79.2, bottom - top - 4.8, r - 2.2);
  set(cr, p.frameInner);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Uses the same backdrop and figure as drawCourt, in a space of 64 by 64. The radius of 30.6 plus
// half the 1.8 wide frame comes to 31.5, just inside the 32 available.
void drawCourtEmblem(cairo_t* cr, const FaceStyle& st, char role, double w, double h) {
  const CourtPalette& p = st.court;
  cairo_save(cr);
  cairo_scale(cr, w / 64.0, h / 64.0);
  const double cx = 32, cy = 32, R = 30.6;
  // A round portrait of the court's head and shoulders where the pip cards
  // show their suit: crown and beard, tiara and long hair, or feathered cap
  // tell the three apart at a glance, and no pip card looks like one.
  cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
  fillPanel(cr, p, cy - R, cy + R);
  cairo_save(cr);
  cairo_clip(cr);
  const double s = 0.90;
  cairo_translate(cr, cx, cy + 0.5);
  cairo_scale(cr, s, s);
  // Puts the figure's point (43, 42) just below the circle's centre. At a scale of 0.9 the circle
  // shows figure heights from about 7.4 to 75.4, so the sword's tip stays in view while the lower
  // body and the hands on the weapons are mostly cut off.
  cairo_translate(cr, -43, -42);
  courtBackdrop(cr, p);
  courtFigure(cr, p, role);
  cairo_restore(cr);

  cairo_arc(cr, cx, cy, R, 0, 2 * M_PI);
  set(cr, p.frame);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, R - 2.4, 0, 2 * M_PI);
  set(cr, p.frameInner);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  if (p.hatching) {
    // the beaded ring of the style's centre pips
    set(cr, p.frame);
    for (int i = 0; i < 28; ++i) {
      const double a = i * M_PI / 14;
      // The beads run at R - 1.2, midway between the frame at R and the inner ring at R - 2.4.
      cairo_arc(cr, cx + (R - 1.2) * std::cos(a), cy + (R - 1.2) * std::sin(a), 0.55, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace cardart
