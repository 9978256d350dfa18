#include "gui/render/RenderContext.h"

#include <SDL.h>

#include "gui/render/DrawList.h"
#include "gui/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace gui {

namespace {
SDL_Color Mix(Color c, float alpha) {
  const float a = std::clamp(alpha, 0.0f, 1.0f) * c.a;
  return SDL_Color{c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}
// A float as a pixel in [lo, hi]: NaN gives lo. A hostile layout can hand
// the painter any float, and an out-of-range conversion is undefined.
int Pixel(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v);
}
// Far beyond any screen, still far from overflowing SDL's sums.
constexpr int kFar = 1 << 24;

// Four pixels, and the same as eight 16-bit lanes (a channel each, two to a
// pixel); where the compiler has vectors (SSE2 on every x86-64) one
// instruction does all of them, elsewhere it makes plain code of them.
using Pixels4 = Uint32 __attribute__((vector_size(16)));
using Lanes8 = Uint16 __attribute__((vector_size(16)));

// x / 255 rounded down for x up to 255 * 255, in every lane.
inline Lanes8 Div255(Lanes8 x) { return (x + 1 + (x >> 8)) >> 8; }

// Pictures are drawn four pixels at a time unless a test asks for the plain
// pixel-by-pixel loops, which the wide ones must match exactly.
bool wideRows = true;

// A texel tinted by the quad's colour, blended over a pixel of the canvas
// the way the renderer blends.
struct Tint {
  explicit Tint(SDL_Color c)
      : r(c.r), g(c.g), b(c.b), a(c.a), white(c.r == 255 && c.g == 255 && c.b == 255), plain(white && c.a == 255) {
    tintRB = reinterpret_cast<Lanes8>(Pixels4{} + ((Uint32{c.r} << 16) | c.b));
    tintAG = reinterpret_cast<Lanes8>(Pixels4{} + ((Uint32{c.a} << 16) | c.g));
  }
  // OverAs for four pixels at once, lane by lane with the same arithmetic
  // (a source alpha of 255 or 0 comes out of it as the copy and the
  // untouched pixel that OverAs makes of them).
  template <bool kPlain>
  Pixels4 Over4(Pixels4 d, Pixels4 s) const {
    const Pixels4 mask = Pixels4{} + 0x00FF00FFu;
    Lanes8 rb = reinterpret_cast<Lanes8>(s & mask), ag = reinterpret_cast<Lanes8>((s >> 8) & mask);
    if (!kPlain) {
      rb = Div255(rb * tintRB);
      ag = Div255(ag * tintAG);
    }
    const Pixels4 sa = reinterpret_cast<Pixels4>(ag) >> 16;
    const Lanes8 k = reinterpret_cast<Lanes8>(sa | (sa << 16)), inv = 255 - k;
    const Lanes8 agOver = reinterpret_cast<Lanes8>((reinterpret_cast<Pixels4>(ag) & 0xFFu) | 0x00FF0000u);
    const Lanes8 outRB = Div255(rb * k + reinterpret_cast<Lanes8>(d & mask) * inv);
    const Lanes8 outAG = Div255(agOver * k + reinterpret_cast<Lanes8>((d >> 8) & mask) * inv);
    return reinterpret_cast<Pixels4>(outRB) | (reinterpret_cast<Pixels4>(outAG) << 8);
  }
  // Four texels over the pixels at `d`: a plain tint copies four opaque
  // texels and leaves four clear ones alone without the arithmetic.
  template <bool kPlain>
  void Over4At(Uint32* d, Uint32 s0, Uint32 s1, Uint32 s2, Uint32 s3) const {
    if (kPlain) {
      if (((s0 & s1 & s2 & s3) >> 24) == 255) {
        const Pixels4 s{s0, s1, s2, s3};
        std::memcpy(d, &s, sizeof s);
        return;
      }
      if (((s0 | s1 | s2 | s3) >> 24) == 0) return;
    }
    Pixels4 px;
    std::memcpy(&px, d, sizeof px);
    px = Over4<kPlain>(px, Pixels4{s0, s1, s2, s3});
    std::memcpy(d, &px, sizeof px);
  }
  void Over(Uint32& d, Uint32 s) const {
    if (plain)
      OverAs<true>(d, s);
    else
      OverAs<false>(d, s);
  }
  // Over with the tint's kind known: a row's loop picks one of these once
  // instead of asking for every pixel.
  template <bool kPlain>
  void OverAs(Uint32& d, Uint32 s) const {
    unsigned sa = s >> 24;
    if (!kPlain) {
      sa = sa * a / 255;
      if (!white) {  // a fading picture keeps its colours
        const unsigned sr = ((s >> 16) & 0xff) * r / 255, sg = ((s >> 8) & 0xff) * g / 255, sb = (s & 0xff) * b / 255;
        s = (sr << 16) | (sg << 8) | sb;
      }
    }
    if (sa == 255) {
      d = 0xff000000u | (s & 0xffffffu);
      return;
    }
    if (sa == 0) return;
    // (source * sa + pixel * (255 - sa)) / 255 per channel, rounded down,
    // red and blue then alpha and green as two 16-bit lanes; a source alpha
    // lane of 255 makes the alpha sa + pixel alpha * (255 - sa) / 255.
    const unsigned inv = 255 - sa;
    const Uint32 rb = (s & 0x00FF00FFu) * sa + (d & 0x00FF00FFu) * inv;
    const Uint32 ag = (0x00FF0000u | ((s >> 8) & 0xFFu)) * sa + ((d >> 8) & 0x00FF00FFu) * inv;
    auto div255 = [](Uint32 x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; };
    d = div255(rb) | (div255(ag) << 8);
  }
  unsigned r, g, b, a;
  bool white, plain;
  Lanes8 tintRB, tintAG;
};

// A colour blended over a row of pixels as the software renderer blends a
// filled rectangle: the colour premultiplied, each channel of the pixel
// times (255 - alpha) / 255, rounded down, plus the colour's. Red and blue,
// then alpha and green, go as the two 16-bit halves of a word, four pixels
// at a time where the compiler has vectors; x / 255 for x up to 255 * 255
// is (x + 1 + (x >> 8)) >> 8, which never leaves 16 bits.

#if defined(__GNUC__) && defined(__x86_64__)
// Where the processor has AVX2 (looked up once), eight pixels a step: the
// same lanes and arithmetic as the four-pixel loop below, twice as wide.
using Pixels8 = Uint32 __attribute__((vector_size(32)));
using Lanes16 = Uint16 __attribute__((vector_size(32)));
__attribute__((target("avx2"))) int BlendRowAvx2(Uint32* row, int n, Uint32 addRB, Uint32 addAG, Uint32 inva) {
  const Pixels8 mask = Pixels8{} + 0x00FF00FFu, rb8 = Pixels8{} + addRB, ag8 = Pixels8{} + addAG;
  const Lanes16 k = Lanes16{} + static_cast<Uint16>(inva);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    Pixels8 d;
    std::memcpy(&d, row + i, sizeof d);
    Lanes16 rb = reinterpret_cast<Lanes16>(d & mask) * k, ag = reinterpret_cast<Lanes16>((d >> 8) & mask) * k;
    rb = (rb + 1 + (rb >> 8)) >> 8;
    ag = (ag + 1 + (ag >> 8)) >> 8;
    const Pixels8 out = (reinterpret_cast<Pixels8>(rb) + rb8) | ((reinterpret_cast<Pixels8>(ag) + ag8) << 8);
    std::memcpy(row + i, &out, sizeof out);
  }
  return i;
}
bool HasAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#else
int BlendRowAvx2(Uint32*, int, Uint32, Uint32, Uint32) { return 0; }
bool HasAvx2() { return false; }
#endif

void BlendRow(Uint32* row, int n, SDL_Color c) {
  if (c.a == 255) {
    const Uint32 px = 0xFF000000u | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
    int i = 0;
    if (wideRows)
      for (const Pixels4 four = Pixels4{} + px; i + 4 <= n; i += 4) std::memcpy(row + i, &four, sizeof four);
    std::fill(row + i, row + n, px);
    return;
  }
  const Uint32 a = c.a, inva = 255 - a;
  const Uint32 addRB = ((Uint32{c.r} * a / 255) << 16) | (Uint32{c.b} * a / 255);
  const Uint32 addAG = (a << 16) | (Uint32{c.g} * a / 255);
  const Pixels4 mask = Pixels4{} + 0x00FF00FFu, rb4 = Pixels4{} + addRB, ag4 = Pixels4{} + addAG;
  const Lanes8 k = Lanes8{} + static_cast<Uint16>(inva);
  int i = wideRows && n >= 8 && HasAvx2() ? BlendRowAvx2(row, n, addRB, addAG, inva) : 0;
  for (; wideRows && i + 4 <= n; i += 4) {
    Pixels4 d;
    std::memcpy(&d, row + i, sizeof d);
    Lanes8 rb = reinterpret_cast<Lanes8>(d & mask) * k, ag = reinterpret_cast<Lanes8>((d >> 8) & mask) * k;
    rb = (rb + 1 + (rb >> 8)) >> 8;
    ag = (ag + 1 + (ag >> 8)) >> 8;
    const Pixels4 out = (reinterpret_cast<Pixels4>(rb) + rb4) | ((reinterpret_cast<Pixels4>(ag) + ag4) << 8);
    std::memcpy(row + i, &out, sizeof out);
  }
  auto div255 = [](Uint32 x) { return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; };
  for (; i < n; ++i) {
    const Uint32 d = row[i];
    const Uint32 rb = div255((d & 0x00FF00FFu) * inva), ag = div255(((d >> 8) & 0x00FF00FFu) * inva);
    row[i] = ((rb + addRB) & 0x00FF00FFu) | (((ag + addAG) & 0x00FF00FFu) << 8);
  }
}

SDL_FPoint P(const Transform& m, float x, float y) {
  const Vec2 v = m.Apply({x, y});
  return SDL_FPoint{v.x, v.y};
}
}  // namespace

RenderContext::RenderContext(SDL_Renderer* r, DrawList* record) : r_(r), record_(record), clipBase_(Clips().size()) {}

RenderContext::~RenderContext() {
  if (Clips().size() > clipBase_) Clips().resize(clipBase_);
}

void RenderContext::SetWideRows(bool on) { wideRows = on; }

std::vector<Rect>& RenderContext::Clips() {
  static std::vector<Rect> clips;
  return clips;
}

Color ToGray(Color c) {
  const auto g = static_cast<uint8_t>(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
  return {g, g, g, c.a};
}

void RenderContext::DrawTexture(SDL_Texture* tex, Rect src, int texW, int texH, const Transform& m, Rect dst,
                                Color tint, float alpha, bool flipX, bool flipY) {
  if (!tex || texW <= 0 || texH <= 0 || alpha <= 0.001f) return;
  float u0 = src.x / texW, v0 = src.y / texH, u1 = src.Right() / texW, v1 = src.Bottom() / texH;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color col = Mix(tint, alpha);
  SDL_Vertex v[4] = {
      {P(m, dst.x, dst.y), col, {u0, v0}},
      {P(m, dst.Right(), dst.y), col, {u1, v0}},
      {P(m, dst.Right(), dst.Bottom()), col, {u1, v1}},
      {P(m, dst.x, dst.Bottom()), col, {u0, v1}},
  };
  if (record_) {
    SDL_Rect clip;
    const bool clipped = CurrentClip(clip);
    record_->AddQuad(tex, v, clipped ? &clip : nullptr);
    return;
  }
  DrawQuadNow(tex, v);
}

void RenderContext::DrawQuadNow(SDL_Texture* tex, const SDL_Vertex* v) {
  ++calls_;
  if (Software() && BlitQuad(tex, v)) return;
  tex = TextureCache::Drawable(tex);
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

void RenderContext::FillRect(const Transform& m, Rect dst, Color c, float alpha) {
  static std::vector<Vec2> quad(4);  // reused: a frame's drawing allocates nothing
  quad[0] = {dst.x, dst.y};
  quad[1] = {dst.Right(), dst.y};
  quad[2] = {dst.Right(), dst.Bottom()};
  quad[3] = {dst.x, dst.Bottom()};
  FillPolygon(m, quad, c, alpha);
}

bool RenderContext::Software() {
  if (software_ < 0) {
    SDL_RendererInfo info{};
    software_ = (r_ && SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) ? 1 : 0;
  }
  return software_ == 1;
}

namespace {
// Buffers reused by every frame's drawing, so drawing allocates nothing once
// they have grown.
std::vector<Vec2> spanPts_;
std::vector<SDL_Rect> spans_;
std::vector<float> rowLeft_, rowRight_;
std::vector<SDL_Rect> rowSpans_;
std::vector<SDL_Vertex> verts_;
std::vector<int> indices_;
}  // namespace

namespace {
// The rows of the last polygon filled: a command drawn piece by piece (what
// later pictures leave of it) is asked for the same rows, those of the
// area drawn, and walks its edges once instead of once a piece.
struct PolygonRows {
  std::vector<Vec2> pts;
  int outW = -1, outH = -1, rowsFrom = 0, rowsTo = 0;
  bool valid = false;
};
PolygonRows lastRows_;
}  // namespace

bool RenderContext::FillSpans(const Vec2* pts, size_t n, SDL_Color col, int rowsFrom, int rowsTo, const Spans* known) {
  // The software renderer fills triangles pixel by pixel; the rows of a
  // convex polygon are plain spans, each pixel taken when its centre lies
  // inside, as the triangles would take it.
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(r_, &outW, &outH) != 0) return false;
  // A row's span does not depend on which other rows were asked for, so
  // rows found for more of the polygon fill the same pixels.
  const bool given = known && known->outW == outW && known->outH == outH;
  if (!given) {
    PolygonRows& last = lastRows_;
    if (!last.valid || last.outW != outW || last.outH != outH || last.rowsFrom != rowsFrom || last.rowsTo != rowsTo ||
        last.pts.size() != n || std::memcmp(last.pts.data(), pts, n * sizeof(Vec2)) != 0) {
      last.valid = false;
      last.pts.assign(pts, pts + n);
      last.outW = outW;
      last.outH = outH;
      last.rowsFrom = rowsFrom;
      last.rowsTo = rowsTo;
      spans_.clear();
      PolygonSpans(pts, n, outW, outH, rowsFrom, rowsTo, spans_);
      last.valid = true;
    }
  }
  const SDL_Rect* const first = given ? known->first : spans_.data();
  const SDL_Rect* const end = given ? known->first + known->count : spans_.data() + spans_.size();
  if (first == end) return true;
  ++calls_;
  if (col.a == 0) return true;
  SDL_Surface* dst = SurfaceOfRenderer(r_);
  if (dst && dst->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(dst)) {
    // On a canvas we know, the rows are blended here, two channels at a
    // time, with the renderer's own arithmetic: the same pixels, a third of
    // the time.
    SDL_RenderFlush(r_);
    SDL_Rect area{0, 0, dst->w, dst->h};
    if (hasClip_ && !SDL_IntersectRect(&area, &clip_, &area)) return true;
    // The spans go down the rows one after another: those of the clip's
    // rows are found by halving, not by trying every one (a turned card or
    // an ellipse has one for every row).
    const int ax1 = area.x + area.w, ay1 = area.y + area.h;
    auto it = std::partition_point(first, end, [&](const SDL_Rect& span) { return span.y + span.h <= area.y; });
    auto* pixels = static_cast<Uint8*>(dst->pixels);
    const int pitch = dst->pitch;
    for (; it != end && it->y < ay1; ++it) {
      const int x0 = std::max(it->x, area.x), x1 = std::min(it->x + it->w, ax1);
      if (x1 <= x0) continue;
      const int y1 = std::min(it->y + it->h, ay1);
      for (int y = std::max(it->y, area.y); y < y1; ++y)
        BlendRow(reinterpret_cast<Uint32*>(pixels + static_cast<size_t>(y) * pitch) + x0, x1 - x0, col);
    }
    return true;
  }
  // An opaque colour replaces the pixels: the plain fill gives the same.
  SDL_SetRenderDrawBlendMode(r_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
  if (!given) {
    SDL_RenderFillRects(r_, spans_.data(), static_cast<int>(spans_.size()));
    return true;
  }
  // Rows found for more of the polygon: only those asked for.
  rowSpans_.clear();
  for (const SDL_Rect* s = first; s != end; ++s) {
    const int y0 = std::max(s->y, rowsFrom), y1 = std::min(s->y + s->h, rowsTo);
    if (y0 < y1) rowSpans_.push_back(SDL_Rect{s->x, y0, s->w, y1 - y0});
  }
  SDL_RenderFillRects(r_, rowSpans_.data(), static_cast<int>(rowSpans_.size()));
  return true;
}

void RenderContext::PolygonSpans(const Vec2* pts, size_t n, int outW, int outH, int rowsFrom, int rowsTo,
                                 std::vector<SDL_Rect>& out) {
  float ymin = 1e30f, ymax = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    ymin = std::min(ymin, pts[i].y);
    ymax = std::max(ymax, pts[i].y);
  }
  const int r0 = std::max(rowsFrom, Pixel(std::ceil(ymin - 0.5f), 0, outH));
  const int r1 = std::min(rowsTo, Pixel(std::ceil(ymax - 0.5f), 0, outH));
  if (r1 <= r0) return;
  // Each edge meets the rows whose centre lies in [its top, its bottom):
  // walked edge by edge instead of testing every edge on every row.
  rowLeft_.assign(static_cast<size_t>(r1 - r0), 1e30f);
  rowRight_.assign(static_cast<size_t>(r1 - r0), -1e30f);
  const auto centre = [](int row) { return static_cast<float>(row) + 0.5f; };
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    const float lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
    if (!(lo < hi)) continue;
    int from = std::max(r0, Pixel(std::ceil(lo - 0.5f), -kFar, kFar) - 1);
    while (from < r1 && !(lo <= centre(from))) ++from;
    int to = std::min(r1, Pixel(std::ceil(hi - 0.5f), -kFar, kFar) + 1);
    while (to > from && !(centre(to - 1) < hi)) --to;
    if (q.x == p.x) {
      // An upright edge (a card's long sides): every row meets it at p.x,
      // which the division below would give too.
      for (int row = from; row < to; ++row) {
        float& l = rowLeft_[static_cast<size_t>(row - r0)];
        float& r = rowRight_[static_cast<size_t>(row - r0)];
        l = std::min(l, p.x);
        r = std::max(r, p.x);
      }
      continue;
    }
    for (int row = from; row < to; ++row) {
      const float yc = centre(row);
      const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
      float& l = rowLeft_[static_cast<size_t>(row - r0)];
      float& r = rowRight_[static_cast<size_t>(row - r0)];
      l = std::min(l, x);
      r = std::max(r, x);
    }
  }
  const size_t start = out.size();
  // The row that last went into out.back(), and its edges: a row with the
  // same edges (a card's straight sides) has the same span, without rounding.
  int lastRow = r0 - 2;
  float lastL = 0, lastR = 0;
  for (int row = r0; row < r1; ++row) {
    const float xl = rowLeft_[static_cast<size_t>(row - r0)], xr = rowRight_[static_cast<size_t>(row - r0)];
    if (row == lastRow + 1 && xl == lastL && xr == lastR) {
      ++out.back().h;
      lastRow = row;
      continue;
    }
    if (xr <= xl) continue;
    const int x0 = Pixel(std::ceil(xl - 0.5f), 0, outW);
    const int x1 = Pixel(std::ceil(xr - 0.5f), 0, outW);
    if (x1 <= x0) continue;
    // Rows with the same span grow one rectangle.
    if (out.size() > start) {
      SDL_Rect& last = out.back();
      if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == row) {
        ++last.h;
        lastRow = row;
        lastL = xl;
        lastR = xr;
        continue;
      }
    }
    out.push_back(SDL_Rect{x0, row, x1 - x0, 1});
    lastRow = row;
    lastL = xl;
    lastR = xr;
  }
}

void RenderContext::FillPolygon(const Transform& m, const std::vector<Vec2>& pts, Color c, float alpha) {
  if (pts.size() < 3 || alpha * c.a <= 0.5f) return;
  const SDL_Color col = Mix(c, alpha);
  spanPts_.clear();
  for (Vec2 p : pts) spanPts_.push_back(m.Apply(p));
  // A convex polygon is a stack of rows under any transform: a turned card
  // fills its rows instead of going pixel by pixel through triangles.
  const bool spans = true;
  if (record_) {
    SDL_Rect clip;
    const bool clipped = CurrentClip(clip);
    record_->AddPolygon(spanPts_.data(), spanPts_.size(), col, spans, clipped ? &clip : nullptr);
    return;
  }
  FillNow(spanPts_.data(), spanPts_.size(), col, spans, 0, 1 << 30);
}

void RenderContext::FillNow(const Vec2* pts, size_t n, SDL_Color col, bool spans, int rowsFrom, int rowsTo,
                            const Spans* known) {
  if (n < 3) return;
  if (spans && Software() && FillSpans(pts, n, col, rowsFrom, rowsTo, known)) return;
  std::vector<SDL_Vertex>& v = verts_;
  v.clear();
  for (size_t i = 0; i < n; ++i) v.push_back({SDL_FPoint{pts[i].x, pts[i].y}, col, {0, 0}});
  std::vector<int>& idx = indices_;
  idx.clear();
  for (size_t i = 1; i + 1 < n; ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  ++calls_;
}

void RenderContext::PushClip(Rect s) {
  if (!NoClip()) {
    const Rect& o = Clips().back();
    const float x0 = std::max(o.x, s.x), y0 = std::max(o.y, s.y);
    const float x1 = std::min(o.Right(), s.Right()), y1 = std::min(o.Bottom(), s.Bottom());
    s = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  Clips().push_back(s);
  ApplyClip();
}

void RenderContext::PopClip() {
  if (!NoClip()) Clips().pop_back();
  ApplyClip();
}

bool RenderContext::Visible(Rect s) const {
  if (NoClip()) return true;
  const Rect& c = Clips().back();
  return s.Right() > c.x && s.x < c.Right() && s.Bottom() > c.y && s.y < c.Bottom();
}

bool RenderContext::CurrentClip(SDL_Rect& r) const {
  if (NoClip()) return false;
  const Rect& c = Clips().back();
  r = SDL_Rect{Pixel(std::floor(c.x), -kFar, kFar), Pixel(std::floor(c.y), -kFar, kFar),
               Pixel(std::ceil(c.width), 0, kFar), Pixel(std::ceil(c.height), 0, kFar)};
  if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing shows
  return true;
}

void RenderContext::ApplyClip() {
  if (record_) return;  // recorded with every command instead
  SDL_Rect r;
  SetClipNow(CurrentClip(r) ? &r : nullptr);
}

void RenderContext::SetClipNow(const SDL_Rect* clip) {
  SDL_RenderSetClipRect(r_, clip);
  hasClip_ = clip != nullptr;
  if (clip) clip_ = *clip;
}

namespace {
struct SurfaceOf {
  SDL_Renderer* renderer;
  SDL_Surface* surface;
};
std::vector<SurfaceOf>& Targets() {
  static std::vector<SurfaceOf> t;
  return t;
}
}  // namespace

void RenderContext::SetSurfaceOf(SDL_Renderer* r, SDL_Surface* s) {
  auto& t = Targets();
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it->renderer == r) {
      t.erase(it);
      break;
    }
  if (r && s) t.push_back({r, s});
}

SDL_Surface* RenderContext::SurfaceOfRenderer(SDL_Renderer* r) {
  for (const SurfaceOf& t : Targets())
    if (t.renderer == r) return t.surface;
  return nullptr;
}

bool RenderContext::PaintsFromPixels(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (!r || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
  const SDL_Surface* s = SurfaceOfRenderer(r);
  return s && s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

bool RenderContext::ExactClips(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (!r || SDL_GetRendererInfo(r, &info) != 0) return false;
  return !(info.flags & SDL_RENDERER_SOFTWARE) || SurfaceOfRenderer(r) != nullptr;
}

bool RenderContext::Sources(SDL_Texture* tex, const SDL_Vertex* v, SDL_Surface*& dst, SDL_Surface*& src) {
  if (!Software()) return false;
  dst = SurfaceOfRenderer(r_);
  // Only a canvas drawn from pixels asks for them (they may be decoded again).
  if (!dst || dst->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  src = TextureCache::SurfaceOf(tex);
  if (!src || src->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  for (int i = 1; i < 4; ++i)
    if (std::memcmp(&v[i].color, &v[0].color, sizeof v[0].color) != 0) return false;
  return true;
}

namespace {
// Corners 0..3 clockwise from the top left, axis-aligned and not mirrored.
bool Upright(const SDL_Vertex* v) {
  if (v[0].position.y != v[1].position.y || v[1].position.x != v[2].position.x || v[2].position.y != v[3].position.y ||
      v[3].position.x != v[0].position.x)
    return false;
  return v[1].position.x > v[0].position.x && v[3].position.y > v[0].position.y;
}
// A picture under an affine transform: its corners, on the screen and in
// the texture, are parallelograms (anything else is a perspective quad).
bool Parallelogram(const SDL_Vertex* v) {
  return std::fabs(v[0].position.x + v[2].position.x - v[1].position.x - v[3].position.x) <= 0.01f &&
         std::fabs(v[0].position.y + v[2].position.y - v[1].position.y - v[3].position.y) <= 0.01f &&
         std::fabs(v[0].tex_coord.x + v[2].tex_coord.x - v[1].tex_coord.x - v[3].tex_coord.x) <= 1e-4f &&
         std::fabs(v[0].tex_coord.y + v[2].tex_coord.y - v[1].tex_coord.y - v[3].tex_coord.y) <= 1e-4f;
}
}  // namespace

bool RenderContext::Blittable(SDL_Texture* tex, const SDL_Vertex* v, SDL_Surface*& dst, SDL_Surface*& src) {
  return Sources(tex, v, dst, src) && Upright(v);
}

bool RenderContext::Exact(SDL_Texture* tex, const SDL_Vertex* v) {
  SDL_Surface* dst = nullptr;
  SDL_Surface* src = nullptr;
  return Sources(tex, v, dst, src) && (Upright(v) || Parallelogram(v));
}

int RenderContext::OpaqueCover(SDL_Texture* tex, const SDL_Vertex* v, SDL_Rect out[2]) {
  SDL_Surface* dst = nullptr;
  SDL_Surface* src = nullptr;
  if (v[0].color.a != 255 || !Sources(tex, v, dst, src)) return 0;
  if (!Upright(v)) return Parallelogram(v) ? TurnedCover(tex, src, v, out) : 0;
  SDL_Rect texels[2];
  const int n = TextureCache::OpaqueTexels(tex, texels);
  const float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
  const float u0 = v[0].tex_coord.x * src->w, u1 = v[1].tex_coord.x * src->w;
  const float t0 = v[0].tex_coord.y * src->h, t1 = v[3].tex_coord.y * src->h;
  if (!(u1 > u0) || !(t1 > t0)) return 0;  // a mirrored picture: not worth the care
  const float du = (u1 - u0) / (x1 - x0), dt = (t1 - t0) / (y1 - y0);
  // The pixels whose centres sample inside the texel range, one pixel less
  // on every side so that no rounding of BlitQuad's can reach outside it.
  auto range = [](float q0, float dq, float p0, float p1, int a, int b, int& lo, int& hi) {
    const float from = p0 + (static_cast<float>(a) - q0) / dq, to = p0 + (static_cast<float>(b) - q0) / dq;
    lo = std::max(Pixel(std::ceil(from - 0.5f), -kFar, kFar), Pixel(std::ceil(p0 - 0.5f), -kFar, kFar)) + 1;
    hi = std::min(Pixel(std::ceil(to - 0.5f), -kFar, kFar), Pixel(std::ceil(p1 - 0.5f), -kFar, kFar)) - 1;
  };
  int k = 0;
  for (int i = 0; i < n; ++i) {
    int px0, px1, py0, py1;
    range(u0, du, x0, x1, texels[i].x, texels[i].x + texels[i].w, px0, px1);
    range(t0, dt, y0, y1, texels[i].y, texels[i].y + texels[i].h, py0, py1);
    if (px1 > px0 && py1 > py0) out[k++] = {px0, py0, px1 - px0, py1 - py0};
  }
  return k;
}

namespace {
// Up to two rectangles of pixels whose centres lie well inside a convex
// polygon (screen pixels), the largest first; returns how many. Found by
// growing rectangles of three shapes about its centre as far as they stay
// inside, the two largest kept: a turned card hides most of what lies under
// it, an upright one all of it.
int InsideRects(const Vec2* pts, size_t n, SDL_Rect out[2]) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, cx = 0, cy = 0, area = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
    cx += p.x;
    cy += p.y;
    area += p.x * q.y - q.x * p.y;
  }
  if (!(std::fabs(area) > 4.0f) || !(x1 - x0 < 1e6f) || !(y1 - y0 < 1e6f)) return 0;
  cx /= static_cast<float>(n);
  cy /= static_cast<float>(n);
  const float turn = area > 0 ? 1.0f : -1.0f;
  // Each edge's side function at the centre, and how fast it falls towards
  // the nearest corner of a rectangle about the centre: a rectangle lies
  // inside when no edge's function falls below zero at its corners.
  struct Edge {
    float atCentre, perX, perY;
  };
  static std::vector<Edge> edges;  // reused: drawing allocates nothing once grown
  edges.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = pts[i], q = pts[(i + 1) % n];
    edges[i] = {turn * ((q.x - p.x) * (cy - p.y) - (q.y - p.y) * (cx - p.x)), std::fabs(q.y - p.y),
                std::fabs(q.x - p.x)};
  }
  auto inside = [&](float dx, float dy) {
    for (const Edge& e : edges)
      if (e.atCentre - e.perX * dx - e.perY * dy < 0) return false;
    return true;
  };
  if (!inside(0, 0)) return 0;
  const float w = (x1 - x0) / 2, h = (y1 - y0) / 2;
  const float shapes[3][2] = {{w, h}, {w, h / 3}, {w / 3, h}};
  SDL_Rect found[3];
  long long sizes[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    const float hw = shapes[k][0], hh = shapes[k][1];
    float lo = 0, hi = 1;
    for (int it = 0; it < 12; ++it) {
      const float s = (lo + hi) / 2, dx = s * hw, dy = s * hh;
      if (inside(dx, dy))
        lo = s;
      else
        hi = s;
    }
    // The pixels whose centres lie inside, one less on every side so no
    // rounding of the row filler's can fall short of them.
    const int px0 = Pixel(std::ceil(cx - lo * hw - 0.5f), -kFar, kFar) + 1;
    const int px1 = Pixel(std::ceil(cx + lo * hw - 0.5f), -kFar, kFar) - 1;
    const int py0 = Pixel(std::ceil(cy - lo * hh - 0.5f), -kFar, kFar) + 1;
    const int py1 = Pixel(std::ceil(cy + lo * hh - 0.5f), -kFar, kFar) - 1;
    if (px1 > px0 && py1 > py0) {
      found[k] = {px0, py0, px1 - px0, py1 - py0};
      sizes[k] = static_cast<long long>(px1 - px0) * (py1 - py0);
    }
  }
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&](int a, int b) { return sizes[a] > sizes[b]; });
  int m = 0;
  for (int k = 0; k < 2; ++k)
    if (sizes[order[k]] > 0) out[m++] = found[order[k]];
  return m;
}
}  // namespace

int RenderContext::TurnedCover(SDL_Texture* tex, SDL_Surface* src, const SDL_Vertex* v, SDL_Rect out[2]) {
  // A turned picture paints its opaque texels' image on the screen, a
  // parallelogram: the rectangles well inside it are covered. The texels
  // are taken one less on every side, and the rectangles keep a pixel more
  // off their edges, far beyond any rounding of BlitTurned's sampling.
  SDL_Rect texels[2];
  const int n = TextureCache::OpaqueTexels(tex, texels);
  if (n == 0) return 0;
  // The texels the quad shows: an upright window of the texture (turned a
  // quarter or not), else nothing is claimed.
  const SDL_FPoint c0 = v[0].tex_coord, c1 = v[1].tex_coord, c2 = v[2].tex_coord, c3 = v[3].tex_coord;
  const bool straight = (c0.x == c3.x && c1.x == c2.x && c0.y == c1.y && c3.y == c2.y) ||
                        (c0.x == c1.x && c3.x == c2.x && c0.y == c3.y && c1.y == c2.y);
  if (!straight) return 0;
  const float w = static_cast<float>(src->w), h = static_cast<float>(src->h);
  const float wu0 = std::min({c0.x, c1.x, c2.x}) * w, wu1 = std::max({c0.x, c1.x, c2.x}) * w;
  const float wt0 = std::min({c0.y, c1.y, c2.y}) * h, wt1 = std::max({c0.y, c1.y, c2.y}) * h;
  // Texel coordinates of the corner and of its two edges, and their inverse.
  const float u0 = c0.x * w, t0 = c0.y * h;
  const float ue = (c1.x - c0.x) * w, te = (c1.y - c0.y) * h, uf = (c3.x - c0.x) * w, tf = (c3.y - c0.y) * h;
  const float det = ue * tf - te * uf;
  if (!(std::fabs(det) > 1e-3f)) return 0;
  const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p3 = v[3].position;
  auto screen = [&](float u, float t) {
    const float a = ((u - u0) * tf - (t - t0) * uf) / det, b = (ue * (t - t0) - te * (u - u0)) / det;
    return Vec2{p0.x + a * (p1.x - p0.x) + b * (p3.x - p0.x), p0.y + a * (p1.y - p0.y) + b * (p3.y - p0.y)};
  };
  SDL_Rect found[4];
  int k = 0;
  for (int i = 0; i < n; ++i) {
    const float x0 = std::max(static_cast<float>(texels[i].x + 1), wu0 + 1);
    const float x1 = std::min(static_cast<float>(texels[i].x + texels[i].w - 1), wu1 - 1);
    const float y0 = std::max(static_cast<float>(texels[i].y + 1), wt0 + 1);
    const float y1 = std::min(static_cast<float>(texels[i].y + texels[i].h - 1), wt1 - 1);
    if (!(x1 > x0) || !(y1 > y0)) continue;
    const Vec2 quad[4] = {screen(x0, y0), screen(x1, y0), screen(x1, y1), screen(x0, y1)};
    k += InsideRects(quad, 4, found + k);
  }
  // The two largest.
  auto size = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
  for (int i = 0; i < std::min(k, 2); ++i)
    for (int j = i + 1; j < k; ++j)
      if (size(found[j]) > size(found[i])) std::swap(found[i], found[j]);
  k = std::min(k, 2);
  for (int i = 0; i < k; ++i) out[i] = found[i];
  return k;
}

int RenderContext::OpaqueFill(const Vec2* pts, size_t n, SDL_Color col, bool spans, SDL_Rect out[2]) {
  // An opaque convex polygon filled as rows takes every pixel whose centre
  // lies inside; rectangles well inside it are surely painted over.
  if (col.a != 255 || !spans || n < 3 || !Software()) return 0;
  return InsideRects(pts, n, out);
}

bool RenderContext::BlitQuad(SDL_Texture* tex, const SDL_Vertex* v) {
  // The software renderer draws an unrotated textured quad as a scaled
  // blit whose sampling depends on where the clip cuts it, so a picture
  // drawn piece by piece would not match one drawn whole. Here every pixel
  // takes the texel under its centre, measured from the whole quad, the way
  // its triangles would, whatever the clip.
  SDL_Surface* dst = nullptr;
  SDL_Surface* src = nullptr;
  if (!Sources(tex, v, dst, src)) return false;
  if (!Upright(v)) return Parallelogram(v) && BlitTurned(dst, src, v, TextureCache::InkTexels(tex));
  const SDL_Color c = v[0].color;
  const float x0 = v[0].position.x, x1 = v[1].position.x, y0 = v[0].position.y, y1 = v[3].position.y;
  const float u0 = v[0].tex_coord.x * src->w, u1 = v[1].tex_coord.x * src->w;
  const float t0 = v[0].tex_coord.y * src->h, t1 = v[3].tex_coord.y * src->h;
  int px0 = Pixel(std::ceil(x0 - 0.5f), -kFar, kFar), px1 = Pixel(std::ceil(x1 - 0.5f), -kFar, kFar);
  int py0 = Pixel(std::ceil(y0 - 0.5f), -kFar, kFar), py1 = Pixel(std::ceil(y1 - 0.5f), -kFar, kFar);
  SDL_Rect area{0, 0, dst->w, dst->h};
  if (hasClip_) {
    const int ax0 = std::max(0, clip_.x), ay0 = std::max(0, clip_.y);
    area = {ax0, ay0, std::min(dst->w, clip_.x + clip_.w) - ax0, std::min(dst->h, clip_.y + clip_.h) - ay0};
  }
  px0 = std::max(px0, area.x);
  py0 = std::max(py0, area.y);
  px1 = std::min(px1, area.x + area.w);
  py1 = std::min(py1, area.y + area.h);
  if (px1 <= px0 || py1 <= py0) return true;
  // Whatever the renderer still holds must land first.
  SDL_RenderFlush(r_);
  const float du = (u1 - u0) / (x1 - x0), dt = (t1 - t0) / (y1 - y0);
  // The texel column of every pixel column the quad covers on the canvas,
  // kept for the next call: a picture drawn in pieces (what later pictures
  // leave of it) asks for the same columns piece after piece.
  struct Columns {
    std::vector<int> of;  // reused: drawing allocates nothing once grown
    float u0 = 0, du = 0, x0 = 0;
    int w = -1, from = 0, to = 0;
  };
  static Columns columns;
  const int allFrom = std::max(0, Pixel(std::ceil(x0 - 0.5f), -kFar, kFar));
  const int allTo = std::min(dst->w, Pixel(std::ceil(x1 - 0.5f), -kFar, kFar));
  if (columns.w != src->w || columns.u0 != u0 || columns.du != du || columns.x0 != x0 || columns.from != allFrom ||
      columns.to != allTo) {
    columns.w = -1;
    columns.of.resize(static_cast<size_t>(allTo - allFrom));
    for (int x = allFrom; x < allTo; ++x)
      columns.of[static_cast<size_t>(x - allFrom)] =
          Pixel(std::floor(u0 + (static_cast<float>(x) + 0.5f - x0) * du), 0, src->w - 1);
    columns.u0 = u0;
    columns.du = du;
    columns.x0 = x0;
    columns.from = allFrom;
    columns.to = allTo;
    columns.w = src->w;
  }
  const int* cols = columns.of.data() - allFrom;
  // Pixels that sample a texel outside the picture's ink are left alone:
  // a clear texel changes nothing (a text's picture is mostly clear).
  const SDL_Rect ink = TextureCache::InkTexels(tex);
  auto inkColumn = [&](int x) {
    const int u = cols[x];
    return u >= ink.x && u < ink.x + ink.w;
  };
  int from = px0, to = px1;
  while (from < to && !inkColumn(from)) ++from;
  while (to > from && !inkColumn(to - 1)) --to;
  const Tint tint(c);
  // Kept in locals: a store to the canvas may alias the surfaces' fields,
  // and they would be read again for every pixel.
  const auto* texels = static_cast<const Uint8*>(src->pixels);
  auto* canvas = static_cast<Uint8*>(dst->pixels);
  const int spitch = src->pitch, dpitch = dst->pitch, sh = src->h;
  auto rows = [&](auto plain) {
    for (int y = py0; y < py1 && from < to; ++y) {
      const int t = Pixel(std::floor(t0 + (static_cast<float>(y) + 0.5f - y0) * dt), 0, sh - 1);
      if (t < ink.y || t >= ink.y + ink.h) continue;
      const auto* srow = reinterpret_cast<const Uint32*>(texels + t * spitch);
      auto* drow = reinterpret_cast<Uint32*>(canvas + y * dpitch);
      int x = from;
      if (wideRows)
        for (; x + 4 <= to; x += 4)
          tint.Over4At<decltype(plain)::value>(drow + x, srow[cols[x]], srow[cols[x + 1]], srow[cols[x + 2]],
                                               srow[cols[x + 3]]);
      for (; x < to; ++x) tint.OverAs<decltype(plain)::value>(drow[x], srow[cols[x]]);
    }
  };
  if (tint.plain)
    rows(std::true_type{});
  else
    rows(std::false_type{});
  return true;
}

namespace {
// Cuts [from, to) to the x where lo <= a + b * x < hi, in exact integers: the
// same run a walk testing pixel after pixel finds (the values are a
// straight line along x, so the run is one piece).
void Within(long long a, long long b, long long lo, long long hi, int& from, int& to) {
  if (b == 0) {
    if (a < lo || a >= hi) to = from;
    return;
  }
  const auto floorDiv = [](long long n, long long d) {
    const long long q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
  };
  const auto ceilDiv = [&](long long n, long long d) { return -floorDiv(-n, d); };
  const long long first = b > 0 ? ceilDiv(lo - a, b) : ceilDiv(hi - 1 - a, b);
  const long long last = b > 0 ? floorDiv(hi - 1 - a, b) : floorDiv(lo - a, b);
  if (first > from) from = static_cast<int>(std::min<long long>(first, to));
  if (last + 1 < to) to = static_cast<int>(std::max<long long>(last + 1, from));
}
}  // namespace

bool RenderContext::BlitTurned(SDL_Surface* dst, SDL_Surface* src, const SDL_Vertex* v, const SDL_Rect& inkOf) {
  // A turned or mirrored picture: a parallelogram on the screen. Every
  // pixel whose centre lies inside takes the texel under that centre,
  // mapped back through the quad's own corners, so a clip cuts it the same
  // as a whole one. Anything else (a perspective quad) goes to the renderer.
  const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p3 = v[3].position;
  const float ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p3.x - p0.x, fy = p3.y - p0.y;
  const SDL_Rect whole{0, 0, src->w, src->h};
  SDL_Rect ink;
  if (!SDL_IntersectRect(&inkOf, &whole, &ink)) return true;  // all clear
  const float det = ex * fy - ey * fx;
  if (!(std::fabs(det) > 1e-3f)) return true;  // edge-on: covers no pixel centre
  // Texel coordinates at the first corner and their steps along both edges.
  const float u0 = v[0].tex_coord.x * src->w, t0 = v[0].tex_coord.y * src->h;
  const float ue = (v[1].tex_coord.x - v[0].tex_coord.x) * src->w, te = (v[1].tex_coord.y - v[0].tex_coord.y) * src->h;
  const float uf = (v[3].tex_coord.x - v[0].tex_coord.x) * src->w, tf = (v[3].tex_coord.y - v[0].tex_coord.y) * src->h;
  // Screen to edge fractions (a along p0->p1, b along p0->p3).
  const float ax = fy / det, ay = -fx / det, bx = -ey / det, by = ex / det;
  // Texel coordinates per screen pixel step.
  const float dux = ue * ax + uf * bx, duy = ue * ay + uf * by;
  const float dtx = te * ax + tf * bx, dty = te * ay + tf * by;
  SDL_Rect area{0, 0, dst->w, dst->h};
  if (hasClip_) {
    const int ax0 = std::max(0, clip_.x), ay0 = std::max(0, clip_.y);
    area = {ax0, ay0, std::min(dst->w, clip_.x + clip_.w) - ax0, std::min(dst->h, clip_.y + clip_.h) - ay0};
  }
  float ymin = p0.y, ymax = p0.y;
  for (int i = 1; i < 4; ++i) {
    ymin = std::min(ymin, v[i].position.y);
    ymax = std::max(ymax, v[i].position.y);
  }
  const int r0 = std::max(area.y, Pixel(std::ceil(ymin - 0.5f), -kFar, kFar));
  const int r1 = std::min(area.y + area.h, Pixel(std::ceil(ymax - 0.5f), -kFar, kFar));
  if (r1 <= r0 || area.w <= 0) return true;
  SDL_RenderFlush(r_);
  const Tint tint(v[0].color);
  // Kept in locals: a store to the canvas may alias the surfaces' fields,
  // and they would be read again for every pixel.
  const auto* texels = static_cast<const Uint8*>(src->pixels);
  auto* canvas = static_cast<Uint8*>(dst->pixels);
  const long long spitch = src->pitch;
  const int dpitch = dst->pitch;
  // Texel coordinates in 16.16 fixed point along a row, counted from the
  // screen's left edge, never from where the span or a clip starts: a pixel
  // samples the same texel however the picture is cut.
  // Rounded half away from zero, as llround does, without its call: the
  // double holds the float times 65536 exactly, and adding a half too.
  const auto fixed = [](float f) {
    if (!(f == f)) return 0LL;  // cannot come from a parallelogram, but never undefined
    const double x = static_cast<double>(std::clamp(f, -1e9f, 1e9f)) * 65536.0;
    return static_cast<long long>(x >= 0 ? x + 0.5 : x - 0.5);
  };
  const long long ub = fixed(dux), tb = fixed(dtx);
  // The texels two rows further on are fetched ahead: a turned picture is
  // read along slanted lines, which the processor's own prefetching does not
  // follow, and a fanned collection's thirteen pictures do not stay in its
  // nearest caches from one frame to the next.
  const long long aheadU = fixed(duy * 2), aheadT = fixed(dty * 2);
  const auto texelsAt = reinterpret_cast<std::uintptr_t>(texels);
  for (int row = r0; row < r1; ++row) {
    const float yc = static_cast<float>(row) + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const SDL_FPoint p = v[i].position, q = v[(i + 1) % 4].position;
      if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) {
        const float x = p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (!(xr > xl)) continue;
    const int x0 = std::max(area.x, Pixel(std::ceil(xl - 0.5f), -kFar, kFar));
    const int x1 = std::min(area.x + area.w, Pixel(std::ceil(xr - 0.5f), -kFar, kFar));
    if (x1 <= x0) continue;
    auto* drow = reinterpret_cast<Uint32*>(canvas + row * dpitch);
    const float dy = yc - p0.y;
    const long long ua = fixed(u0 + duy * dy + dux * (0.5f - p0.x));
    const long long ta = fixed(t0 + dty * dy + dtx * (0.5f - p0.x));
    // Only the run of the row over the ink: clear texels change nothing, and
    // the texel coordinates are straight lines along the row, so the run is
    // one piece and every pixel inside it samples inside the picture.
    int from = x0, to = x1;
    if (wideRows) {
      Within(ua, ub, static_cast<long long>(ink.x) << 16, static_cast<long long>(ink.x + ink.w) << 16, from, to);
      Within(ta, tb, static_cast<long long>(ink.y) << 16, static_cast<long long>(ink.y + ink.h) << 16, from, to);
    } else {
      auto inked = [&](int x) {
        const long long tu = (ua + ub * x) >> 16, tv = (ta + tb * x) >> 16;
        return tu >= ink.x && tu < ink.x + ink.w && tv >= ink.y && tv < ink.y + ink.h;
      };
      while (from < to && !inked(from)) ++from;
      while (to > from && !inked(to - 1)) --to;
    }
    const long long u = ua + ub * from, t = ta + tb * from;
    auto span = [&](auto plain) {
      long long uu = u, tt = t;
      auto texel = [&](long long du, long long dt) {
        return *reinterpret_cast<const Uint32*>(texels + ((tt + dt) >> 16) * spitch + ((uu + du) >> 16) * 4);
      };
      int x = from;
      if (wideRows)
        for (; x + 4 <= to; x += 4, uu += 4 * ub, tt += 4 * tb) {
          // Far off the picture the address is harmless to a prefetch, and
          // made in unsigned arithmetic it is never undefined.
          __builtin_prefetch(reinterpret_cast<const void*>(
              texelsAt + static_cast<std::uintptr_t>(((tt + aheadT) >> 16) * spitch + ((uu + aheadU) >> 16) * 4)));
          tint.Over4At<decltype(plain)::value>(drow + x, texel(0, 0), texel(ub, tb), texel(2 * ub, 2 * tb),
                                               texel(3 * ub, 3 * tb));
        }
      for (; x < to; ++x, uu += ub, tt += tb) tint.OverAs<decltype(plain)::value>(drow[x], texel(0, 0));
    };
    if (tint.plain)
      span(std::true_type{});
    else
      span(std::false_type{});
  }
  return true;
}

}  // namespace gui
