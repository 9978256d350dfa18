#pragma once
// Text layout and rasterising: runs by font coverage, Arabic shaped right to
// left, greedy line wrapping, one surface per text.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "gui/Types.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace gui::text {

struct FontFace {
  std::string path;
  bool rtl = false;  // the Arabic face: shaped right to left with the Arab script
};

// The fallback chain of faces that exist on this machine (checked once).
const std::vector<FontFace>& Faces();
// A face at a pixel size and style (cached; nullptr if it cannot open).
TTF_Font* Font(int faceIndex, int pixelSize, bool bold, int outline);
// Which face draws the code point (the preferred path first when given);
// -1 when none has it.
int FaceFor(char32_t cp, int preferred = -1);
bool IsArabic(char32_t cp);

struct Run {
  int face = 0;
  bool rtl = false;
  std::string utf8;
  int x = 0, width = 0;  // pixels within the line
};
struct Line {
  std::vector<Run> runs;
  int width = 0, height = 0;
  bool rtl = false;  // paragraph direction
};

// What one text may cost: at most this many characters are laid out, and its
// picture is at most this many pixels a side (64 MB at the worst). Real texts
// are a few hundred characters; beyond either limit the text is cut, and the
// layout says so.
constexpr std::size_t kMaxTextChars = 8192;
constexpr int kMaxTextSide = 4096;

struct LayoutOptions {
  int pixelSize = 24;
  bool bold = false;
  int maxWidth = 0;  // 0 = no wrapping
  bool singleLine = false;
  int lineSpacing = 0;
  std::string preferredFont;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0, height = 0;
  bool missingGlyphs = false;
  int lineSpacing = 0;  // the options' spacing, within sane bounds
  bool cut = false;     // characters were left out to keep within the limits above
};

Layout LayOut(const std::string& utf8, const LayoutOptions& o);
// Draws the layout into a new ARGB surface (caller frees), lines aligned.
SDL_Surface* Rasterise(const Layout& l, const LayoutOptions& o, Color color, int outline, Color outlineColor,
                       AlignH align);

std::u32string Decode(const std::string& utf8);
std::string Encode(const std::u32string& s);

}  // namespace gui::text
