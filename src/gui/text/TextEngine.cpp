#include "gui/text/TextEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/Host.h"
#include "engine/Log.h"

namespace gui::text {

namespace {
// Latin, Cyrillic, Vietnamese and the suit symbols; then Chinese and
// Japanese; Korean lives only in the second Droid file; then Arabic.
const char* kChain[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts-droid-fallback/truetype/DroidSansFallback.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
};
const char* kBoldLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool EnsureTTF() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    engine::Log::Error(std::string("ui: text engine failed to start: ") + TTF_GetError());
    return false;
  }
  return true;
}

struct FontCache {
  std::map<std::tuple<int, int, bool, int>, TTF_Font*> fonts;
  bool hooked = false;
  // Fonts must close while the font library is still up: the host quits it
  // before static destructors run, so the cache empties at host shutdown.
  void CloseAll() {
    if (TTF_WasInit())
      for (auto& [k, f] : fonts)
        if (f) TTF_CloseFont(f);
    fonts.clear();
  }
  ~FontCache() { CloseAll(); }
};
FontCache& Cache() {
  static FontCache c;
  if (!c.hooked) {
    c.hooked = true;
    engine::Host::AtShutdown([] {
      Cache().CloseAll();
      Cache().hooked = false;
    });
  }
  return c;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }
bool IsNeutral(char32_t c) {
  return IsSpace(c) || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E) || c == 0x060C || c == 0x061F || c == 0x061B;
}
bool IsCJK(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}
}  // namespace

bool NeverStartsALine(char32_t c) {
  static const std::u32string kMarks = U"!),.:;?]}、。，．：；？！）」』】〉》〕～ー…";
  return kMarks.find(c) != std::u32string::npos;
}
bool IsArabic(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF && c != 0x060C && c != 0x061F && c != 0x061B && !(c >= 0x0660 && c <= 0x0669)) ||
         (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
         (c >= 0xFE70 && c <= 0xFEFF);
}

const std::vector<FontFace>& Faces() {
  static const std::vector<FontFace> faces = [] {
    std::vector<FontFace> v;
    for (const char* p : kChain) {
      std::error_code ec;
      if (std::filesystem::exists(p, ec)) {
        v.push_back({p, std::string(p).find("Arabic") != std::string::npos});
      } else {
        engine::Log::Warning(std::string("ui: font missing, its scripts fall back: ") + p);
      }
    }
    if (v.empty()) engine::Log::Error("ui: no font found; texts will not show");
    return v;
  }();
  return faces;
}

TTF_Font* Font(int face, int px, bool bold, int outline) {
  const auto& faces = Faces();
  if (face < 0 || face >= static_cast<int>(faces.size()) || !EnsureTTF()) return nullptr;
  px = std::clamp(px, 4, 400);
  outline = std::clamp(outline, 0, 64);
  auto key = std::make_tuple(face, px, bold, outline);
  auto it = Cache().fonts.find(key);
  if (it != Cache().fonts.end()) return it->second;
  std::string path = faces[face].path;
  bool synthBold = bold;
  if (bold && face == 0 && std::filesystem::exists(kBoldLatin)) {
    path = kBoldLatin;
    synthBold = false;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), px);
  if (!f) {
    engine::Log::Warning("ui: cannot open font " + path + ": " + TTF_GetError());
  } else {
    if (synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (faces[face].rtl) {
      // Letters join and read right to left only with both of these.
      TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
      TTF_SetFontScriptName(f, "Arab");
    }
  }
  Cache().fonts[key] = f;
  return f;
}

int FaceFor(char32_t cp, int preferred) {
  const auto& faces = Faces();
  const int n = static_cast<int>(faces.size());
  if (IsArabic(cp)) {
    for (int i = 0; i < n; ++i)
      if (faces[i].rtl) {
        TTF_Font* f = Font(i, 24, false, 0);
        if (f && TTF_GlyphIsProvided32(f, cp)) return i;
      }
  }
  if (preferred >= 0 && preferred < n) {
    TTF_Font* f = Font(preferred, 24, false, 0);
    if (f && !faces[preferred].rtl && TTF_GlyphIsProvided32(f, cp)) return preferred;
  }
  for (int i = 0; i < n; ++i) {
    if (faces[i].rtl && !IsArabic(cp)) continue;  // the Arabic face shapes right to left
    TTF_Font* f = Font(i, 24, false, 0);
    if (f && TTF_GlyphIsProvided32(f, cp)) return i;
  }
  return -1;
}

std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    char32_t cp;
    int len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c >> 5) == 6) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c >> 4) == 14) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c >> 3) == 30) {
      cp = c & 0x07;
      len = 4;
    } else {
      ++i;
      out.push_back(0xFFFD);
      continue;
    }
    if (i + len > s.size()) {
      out.push_back(0xFFFD);
      break;
    }
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = s[i + k];
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

std::string Encode(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80)
      out += static_cast<char>(c);
    else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {
struct Piece {  // a run of one face, logical order
  int face;
  bool rtl;
  std::u32string text;
};

int Measure(int face, const std::u32string& t, const LayoutOptions& o) {
  TTF_Font* f = Font(face, o.pixelSize, o.bold, 0);
  if (!f || t.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, Encode(t).c_str(), &w, &h);
  return w;
}

// The longest start of `t` whose glyphs' advances fit in `limit` pixels.
std::u32string FittingPrefix(int face, const std::u32string& t, int limit, const LayoutOptions& o) {
  TTF_Font* f = Font(face, o.pixelSize, o.bold, 0);
  if (!f) return {};
  int x = 0;
  size_t n = 0;
  for (; n < t.size(); ++n) {
    int advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(t[n]), nullptr, nullptr, nullptr, nullptr, &advance) != 0)
      advance = 0;
    if (x + advance > limit) break;
    x += advance;
  }
  return t.substr(0, n);
}

// Splits a paragraph into pieces of one face each. Neutral characters stay
// with the piece before them when its face has them.
std::vector<Piece> Itemise(const std::u32string& para, const LayoutOptions& o, int preferred, bool& missing) {
  std::vector<Piece> out;
  for (char32_t c : para) {
    if (c < 0x20 && c != '\t') continue;
    int face = -1;
    if (!out.empty() && IsNeutral(c)) {
      TTF_Font* f = Font(out.back().face, o.pixelSize, false, 0);
      if (f && TTF_GlyphIsProvided32(f, c)) face = out.back().face;
    }
    if (face < 0) face = FaceFor(c, preferred);
    if (face < 0) {
      missing = true;
      continue;  // no face has it: leave it out rather than draw a box
    }
    const bool rtl = Faces()[face].rtl;
    if (out.empty() || out.back().face != face) out.push_back({face, rtl, {}});
    out.back().text.push_back(c);
  }
  return out;
}
// In a right-to-left line the spaces and marks that end a left-to-right run
// (a number inside Arabic text) read with the Arabic run after it: "على 300
// عملة" keeps one space on each side of 300, not two before it and none after.
void HandNeutralsToRightToLeft(std::vector<Run>& runs, const LayoutOptions& o) {
  for (size_t i = 0; i + 1 < runs.size(); ++i) {
    Run &a = runs[i], &b = runs[i + 1];
    if (a.rtl || !b.rtl) continue;
    std::u32string left = Decode(a.utf8);
    TTF_Font* f = Font(b.face, o.pixelSize, o.bold, 0);
    size_t cut = left.size();
    while (cut > 0 && IsNeutral(left[cut - 1]) && f && TTF_GlyphIsProvided32(f, left[cut - 1])) --cut;
    if (cut == 0 || cut == left.size()) continue;  // a run of marks alone stays as it is
    b.utf8 = Encode(left.substr(cut)) + b.utf8;
    a.utf8 = Encode(left.substr(0, cut));
  }
}
}  // namespace

Layout LayOut(const std::string& utf8, const LayoutOptions& o) {
  Layout L;
  const auto& faces = Faces();
  if (faces.empty()) return L;
  int preferred = -1;
  for (size_t i = 0; i < faces.size(); ++i)
    if (!o.preferredFont.empty() && faces[i].path == o.preferredFont) preferred = static_cast<int>(i);
  TTF_Font* base = Font(0, o.pixelSize, o.bold, 0);
  const int lineH = base ? TTF_FontLineSkip(base) : o.pixelSize;
  // Decoding stops early too: a megabyte of text costs no more than the limit.
  std::u32string all = Decode(utf8.size() > kMaxTextChars * 4 ? utf8.substr(0, kMaxTextChars * 4) : utf8);
  if (all.size() > kMaxTextChars || utf8.size() > kMaxTextChars * 4) {
    all.resize(std::min(all.size(), kMaxTextChars));
    L.cut = true;
  }
  if (o.singleLine) std::replace(all.begin(), all.end(), U'\n', U' ');
  // Lines wrap at the picture's limit at the latest.
  const int wrapAt = o.maxWidth > 0 ? std::min(o.maxWidth, kMaxTextSide) : 0;
  L.lineSpacing = std::clamp(o.lineSpacing, -lineH, kMaxTextSide);
  int textHeight = 0;
  bool full = false;
  size_t start = 0;
  while (start <= all.size()) {
    size_t nl = all.find(U'\n', start);
    if (nl == std::u32string::npos) nl = all.size();
    const std::u32string para = all.substr(start, nl - start);
    start = nl + 1;
    // Paragraph direction from its first strong character.
    bool rtl = false;
    for (char32_t c : para) {
      if (IsArabic(c)) {
        rtl = true;
        break;
      }
      if (!IsNeutral(c) && !(c >= '0' && c <= '9')) break;
    }
    std::vector<Piece> pieces = Itemise(para, o, preferred, L.missingGlyphs);
    // Break into lines: tokens are words (up to and with a space) and single CJK characters.
    struct Tok {
      int face;
      bool rtl;
      std::u32string t;
    };
    std::vector<Tok> toks;
    for (auto& p : pieces) {
      std::u32string cur;
      for (char32_t c : p.text) {
        // A closing mark never starts a line: it stays with the character
        // before it ("继续！", not a lone "！" on the next line).
        if (cur.empty() && NeverStartsALine(c) && !toks.empty() && toks.back().face == p.face) {
          toks.back().t.push_back(c);
          continue;
        }
        cur.push_back(c);
        if (IsSpace(c) || IsCJK(c)) {
          toks.push_back({p.face, p.rtl, cur});
          cur.clear();
        }
      }
      if (!cur.empty()) toks.push_back({p.face, p.rtl, cur});
    }
    std::vector<std::vector<Tok>> lines(1);
    int lineW = 0;
    for (auto& t : toks) {
      int w = Measure(t.face, t.t, o);
      if (w > kMaxTextSide) {
        // One word wider than any picture: only the part that fits is kept.
        t.t = FittingPrefix(t.face, t.t, kMaxTextSide, o);
        w = Measure(t.face, t.t, o);
        L.cut = true;
      }
      const bool wraps = wrapAt > 0 && !o.singleLine;
      if (wraps && lineW > 0 && lineW + w > wrapAt) {
        lines.emplace_back();
        lineW = 0;
      } else if (!wraps && lineW + w > kMaxTextSide) {
        L.cut = true;  // a line that does not wrap ends at the limit
        break;
      }
      lines.back().push_back(t);
      lineW += w;
    }
    for (auto& toksOfLine : lines) {
      Line line;
      line.rtl = rtl;
      line.height = lineH;
      // Merge neighbouring tokens of one face back into runs.
      for (auto& t : toksOfLine) {
        if (!line.runs.empty() && line.runs.back().face == t.face)
          line.runs.back().utf8 += Encode(t.t);
        else
          line.runs.push_back({t.face, t.rtl, Encode(t.t), 0, 0});
      }
      if (rtl) HandNeutralsToRightToLeft(line.runs, o);
      // Trailing spaces do not count for alignment.
      if (!line.runs.empty()) {
        std::string& last = line.runs.back().utf8;
        while (!last.empty() && last.back() == ' ') last.pop_back();
      }
      int x = 0;
      for (auto& r : line.runs) {
        r.width = Measure(r.face, Decode(r.utf8), o);
        x += r.width;
      }
      // Measured whole, a cut line may come out a few pixels over the sum
      // of its words; the picture never does.
      line.width = std::min(x, kMaxTextSide);
      // Left to right: runs in logical order; right to left: the first run at the right.
      int pos = 0;
      if (rtl) {
        pos = line.width;
        for (auto& r : line.runs) {
          pos -= r.width;
          r.x = pos;
        }
      } else {
        for (auto& r : line.runs) {
          r.x = pos;
          pos += r.width;
        }
      }
      if (textHeight + lineH > kMaxTextSide) {
        L.cut = full = true;
        break;
      }
      textHeight += lineH + L.lineSpacing;
      L.width = std::max(L.width, line.width);
      L.lines.push_back(std::move(line));
    }
    if (nl >= all.size() || full) break;
  }
  for (size_t i = 0; i < L.lines.size(); ++i)
    L.height += L.lines[i].height + (i + 1 < L.lines.size() ? L.lineSpacing : 0);
  L.height = std::max(0, L.height);
  return L;
}

SDL_Surface* Rasterise(const Layout& l, const LayoutOptions& o, Color color, int outline, Color outlineColor,
                       AlignH align) {
  const int pad = std::clamp(outline, 0, 64);
  const int W = std::clamp(l.width + 2 * pad, 1, kMaxTextSide + 2 * pad);
  const int H = std::clamp(l.height + 2 * pad, 1, kMaxTextSide + 2 * pad);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int y = pad;
  for (const Line& line : l.lines) {
    int x0 = pad;
    if (align == AlignH::Center)
      x0 += (l.width - line.width) / 2;
    else if (align == AlignH::Right || (align == AlignH::Left && line.rtl))
      x0 += l.width - line.width;
    for (int pass = pad > 0 ? 0 : 1; pass < 2; ++pass) {
      for (const Run& r : line.runs) {
        if (r.utf8.empty()) continue;
        TTF_Font* f = Font(r.face, o.pixelSize, o.bold, pass == 0 ? pad : 0);
        if (!f) continue;
        const Color c = pass == 0 ? outlineColor : color;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, r.utf8.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        // Runs of other faces share the first face's baseline.
        TTF_Font* base = Font(0, o.pixelSize, o.bold, 0);
        const int dy = base ? TTF_FontAscent(base) - TTF_FontAscent(Font(r.face, o.pixelSize, o.bold, 0)) : 0;
        SDL_Rect dst{x0 + r.x - (pass == 0 ? pad : 0), y + dy - (pass == 0 ? pad : 0), s->w, s->h};
        SDL_BlitSurface(s, nullptr, out, &dst);
        SDL_FreeSurface(s);
      }
    }
    y += line.height + l.lineSpacing;
  }
  return out;
}

}  // namespace gui::text
