#include "gui/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"

namespace gui {

namespace {
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  out = {x0, y0, x1 - x0, y1 - y0};
  return out.w > 0 && out.h > 0;
}
bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
// Far beyond any screen, still far from overflowing int sums; NaN goes low.
int Pixel(float v) {
  constexpr int kFar = 1 << 24;
  if (!(v > -static_cast<float>(kFar))) return -kFar;
  if (v >= static_cast<float>(kFar)) return kFar;
  return static_cast<int>(v);
}
long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }
std::uint64_t SerialOf(SDL_Texture* t) {
  return t ? static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(t))) : 0;
}
}  // namespace

void DrawList::Clear() {
  cmds_.clear();
  verts_.clear();
  pts_.clear();
  index_.clear();
  indexed_ = false;
  covered_.clear();
  spanStore_.clear();
  previous_ = nullptr;
  was_.clear();
  spills_ = false;
}

RenderContext::Spans DrawList::SpansOf(size_t i) const {
  Memo& memo = covered_[i];
  if (memo.spans < 0) {
    const DrawCmd& c = cmds_[i];
    memo.spansAt = static_cast<std::uint32_t>(spanStore_.size());
    // The same polygon last frame (a card resting in its column under the
    // flights) had the same rows: taken from there if it found them.
    const std::uint32_t j = i < was_.size() ? was_[i] : ~0u;
    const DrawList* before = previous_;
    if (j != ~0u && before && before->outW_ == outW_ && before->outH_ == outH_ && j < before->covered_.size() &&
        before->covered_[j].spans >= 0) {
      const Memo& was = before->covered_[j];
      spanStore_.insert(spanStore_.end(), before->spanStore_.begin() + was.spansAt,
                        before->spanStore_.begin() + was.spansAt + was.spans);
    } else {
      RenderContext::PolygonSpans(&pts_[c.first], c.count, outW_, outH_, c.bounds.y, c.bounds.y + c.bounds.h,
                                  spanStore_);
    }
    memo.spans = static_cast<int>(spanStore_.size() - memo.spansAt);
  }
  return RenderContext::Spans{spanStore_.data() + memo.spansAt, static_cast<size_t>(memo.spans), outW_, outH_};
}

std::uint64_t DrawList::Signature() const {
  std::uint64_t h = Mix(0, cmds_.size());
  for (const DrawCmd& c : cmds_) h = Mix(h, c.hash);
  return h;
}

float DrawList::Density() const {
  float best = 0, density = 1;
  for (const DrawCmd& c : cmds_) {
    if (!c.texture || c.count != 4) continue;
    const SDL_Surface* src = TextureCache::SurfaceOf(c.texture);
    if (!src) continue;
    const SDL_Vertex* v = &verts_[c.first];
    const float ex = std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y);
    const float ey = std::hypot(v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y);
    if (!(ex * ey > best)) continue;
    best = ex * ey;
    const float tx = std::hypot(v[1].tex_coord.x - v[0].tex_coord.x, v[1].tex_coord.y - v[0].tex_coord.y) * src->w;
    const float ty = std::hypot(v[3].tex_coord.x - v[0].tex_coord.x, v[3].tex_coord.y - v[0].tex_coord.y) * src->h;
    density = std::max(tx / ex, ty / ey);
  }
  return density;
}

bool DrawList::DrawableAlone() const {
  if (spills_) return false;
  for (const DrawCmd& c : cmds_)
    if (c.texture && !TextureCache::SurfaceOf(c.texture)) return false;
  return true;
}

void DrawList::Finish(DrawCmd& c, float x0, float y0, float x1, float y1, const SDL_Rect* clip) {
  // One pixel more on every side: a pixel whose centre a shape's edge just
  // misses is still counted as touched.
  SDL_Rect r{Pixel(std::floor(x0)), Pixel(std::floor(y0)), 0, 0};
  r.w = Pixel(std::ceil(x1)) - r.x;
  r.h = Pixel(std::ceil(y1)) - r.y;
  if (r.x < 0 || r.y < 0 || r.x + r.w > outW_ || r.y + r.h > outH_) spills_ = true;
  SDL_Rect b{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
  SDL_Rect out{0, 0, outW_, outH_};
  if (!Intersect(b, out, b)) b = {0, 0, 0, 0};
  if (clip) {
    c.clipped = true;
    c.clip = *clip;
    if (!Intersect(b, *clip, b)) b = {0, 0, 0, 0};
  }
  c.bounds = b;
  if (!Intersect(r, b, r)) r = {0, 0, 0, 0};
  c.reach = r;
  std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(c.texture), c.serial);
  h = Mix(h, (static_cast<std::uint64_t>(c.color.r) << 24) | (c.color.g << 16) | (c.color.b << 8) | c.color.a);
  h = Mix(h, (c.spans ? 1u : 0u) | (c.clipped ? 2u : 0u) | (static_cast<std::uint64_t>(c.count) << 8));
  if (c.clipped)
    h = Mix(Mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.clip.x)) << 32) |
                       static_cast<std::uint32_t>(c.clip.y)),
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.clip.w)) << 32) |
                static_cast<std::uint32_t>(c.clip.h));
  if (c.texture) {
    for (std::uint32_t i = 0; i < c.count; ++i) {
      const SDL_Vertex& v = verts_[c.first + i];
      h = Mix(h, (Bits(v.position.x) << 32) | Bits(v.position.y));
      h = Mix(h, (Bits(v.tex_coord.x) << 32) | Bits(v.tex_coord.y));
      h = Mix(h, (static_cast<std::uint64_t>(v.color.r) << 24) | (v.color.g << 16) | (v.color.b << 8) | v.color.a);
    }
  } else {
    for (std::uint32_t i = 0; i < c.count; ++i)
      h = Mix(h, (Bits(pts_[c.first + i].x) << 32) | Bits(pts_[c.first + i].y));
  }
  c.hash = h;
}

void DrawList::AddQuad(SDL_Texture* tex, const SDL_Vertex v[4], const SDL_Rect* clip) {
  DrawCmd c;
  c.texture = tex;
  c.serial = SerialOf(tex);
  c.first = static_cast<std::uint32_t>(verts_.size());
  c.count = 4;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    verts_.push_back(v[i]);
    x0 = std::min(x0, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    x1 = std::max(x1, v[i].position.x);
    y1 = std::max(y1, v[i].position.y);
  }
  Finish(c, x0, y0, x1, y1, clip);
  if (c.bounds.w <= 0) {  // off screen or clipped away: draws nothing
    verts_.resize(c.first);
    return;
  }
  cmds_.push_back(c);
}

void DrawList::AddPolygon(const Vec2* pts, size_t n, SDL_Color color, bool spans, const SDL_Rect* clip) {
  DrawCmd c;
  c.color = color;
  c.spans = spans;
  c.first = static_cast<std::uint32_t>(pts_.size());
  c.count = static_cast<std::uint32_t>(n);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (size_t i = 0; i < n; ++i) {
    pts_.push_back(pts[i]);
    x0 = std::min(x0, pts[i].x);
    y0 = std::min(y0, pts[i].y);
    x1 = std::max(x1, pts[i].x);
    y1 = std::max(y1, pts[i].y);
  }
  Finish(c, x0, y0, x1, y1, clip);
  if (c.bounds.w <= 0) {
    pts_.resize(c.first);
    return;
  }
  cmds_.push_back(c);
}

bool DrawList::Same(size_t i, const DrawList& other, size_t j) const {
  const DrawCmd& a = cmds_[i];
  const DrawCmd& b = other.cmds_[j];
  if (a.hash != b.hash || a.texture != b.texture || a.serial != b.serial || a.count != b.count || a.spans != b.spans ||
      a.clipped != b.clipped)
    return false;
  if (std::memcmp(&a.color, &b.color, sizeof a.color) != 0) return false;
  if (a.clipped && std::memcmp(&a.clip, &b.clip, sizeof a.clip) != 0) return false;
  if (a.texture) return std::memcmp(&verts_[a.first], &other.verts_[b.first], sizeof(SDL_Vertex) * a.count) == 0;
  return std::memcmp(&pts_[a.first], &other.pts_[b.first], sizeof(Vec2) * a.count) == 0;
}

void DrawList::Index() const {
  if (indexed_) return;
  index_.clear();
  for (size_t i = 0; i < cmds_.size(); ++i) index_.emplace_back(cmds_[i].hash, static_cast<std::uint32_t>(i));
  std::sort(index_.begin(), index_.end());
  indexed_ = true;
}

void DrawList::AddDirty(std::vector<SDL_Rect>& dirty, SDL_Rect r) {
  if (r.w <= 0 || r.h <= 0) return;
  // Merge with every rectangle it overlaps or nearly adjoins, as long as
  // the union wastes little; repeat, since the union may reach others.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < dirty.size(); ++i) {
      const SDL_Rect u = Union(dirty[i], r);
      if (Area(u) <= Area(dirty[i]) + Area(r) + 1024) {
        r = u;
        dirty.erase(dirty.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
  }
  dirty.push_back(r);
  // Many small pieces cost more walks of the list than they save.
  constexpr size_t kMaxRects = 32;
  while (dirty.size() > kMaxRects) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < dirty.size(); ++i)
      for (size_t j = i + 1; j < dirty.size(); ++j) {
        const long long grow = Area(Union(dirty[i], dirty[j])) - Area(dirty[i]) - Area(dirty[j]);
        if (best < 0 || grow < best) {
          best = grow;
          bi = i;
          bj = j;
        }
      }
    const SDL_Rect u = Union(dirty[bi], dirty[bj]);
    dirty.erase(dirty.begin() + static_cast<long>(bj));
    dirty.erase(dirty.begin() + static_cast<long>(bi));
    AddDirty(dirty, u);
  }
}

namespace {
// Disjoint's scratch, kept so a frame allocates nothing once grown.
std::vector<int> edges_;
std::vector<std::pair<int, int>> runs_;
std::vector<std::uint32_t> open_, nextOpen_;
}  // namespace

void DrawList::Disjoint(const std::vector<SDL_Rect>& rects, std::vector<SDL_Rect>& out) {
  out.clear();
  // Band by band between the rectangles' top and bottom edges: the union's
  // runs of columns in each, a run that the band above ends with going on
  // as the same rectangle.
  edges_.clear();
  for (const SDL_Rect& r : rects)
    if (r.w > 0 && r.h > 0) {
      edges_.push_back(r.y);
      edges_.push_back(r.y + r.h);
    }
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  open_.clear();  // the rectangles of `out` that end where this band starts
  for (size_t k = 0; k + 1 < edges_.size(); ++k) {
    const int y0 = edges_[k], y1 = edges_[k + 1];
    runs_.clear();
    for (const SDL_Rect& r : rects)
      if (r.w > 0 && r.h > 0 && r.y <= y0 && r.y + r.h >= y1) runs_.emplace_back(r.x, r.x + r.w);
    std::sort(runs_.begin(), runs_.end());
    nextOpen_.clear();
    for (size_t i = 0; i < runs_.size();) {
      const int x0 = runs_[i].first;
      int x1 = runs_[i].second;
      for (++i; i < runs_.size() && runs_[i].first <= x1; ++i) x1 = std::max(x1, runs_[i].second);
      std::uint32_t at = ~0u;
      for (const std::uint32_t o : open_)
        if (out[o].x == x0 && out[o].w == x1 - x0) at = o;
      if (at == ~0u) {
        at = static_cast<std::uint32_t>(out.size());
        out.push_back({x0, y0, x1 - x0, 0});
      }
      out[at].h = y1 - out[at].y;
      nextOpen_.push_back(at);
    }
    open_.swap(nextOpen_);
  }
}

void DrawList::Diff(const DrawList& before, const DrawList& after, std::vector<SDL_Rect>& dirty) {
  // A pixel comes out the same when the commands that may touch it are the
  // same ones in the same order in both lists. So: the commands one list
  // has and the other lacks mark their rectangles; the commands both have
  // but in another order (the same cards laid out again in another
  // sequence) mark only where two of them overlap and their order differs.
  // Equal commands are interchangeable, so any pairing of them will do.
  const size_t nb = before.cmds_.size(), na = after.cmds_.size();
  size_t head = 0;
  while (head < nb && head < na && before.Same(head, after, head)) ++head;
  size_t tail = 0;
  while (tail < nb - head && tail < na - head && before.Same(nb - 1 - tail, after, na - 1 - tail)) ++tail;
  const size_t bEnd = nb - tail, aEnd = na - tail;
  // Which command of `before` each one of `after` is, for what a command
  // found about itself last frame.
  constexpr std::uint32_t kNone = ~0u;
  after.previous_ = &before;
  after.was_.assign(na, kNone);
  for (size_t i = 0; i < head; ++i) after.was_[i] = static_cast<std::uint32_t>(i);
  for (size_t t = 0; t < tail; ++t) after.was_[na - 1 - t] = static_cast<std::uint32_t>(nb - 1 - t);
  if (head == bEnd && head == aEnd) return;
  if (head == bEnd || head == aEnd) {
    for (size_t i = head; i < bEnd; ++i) AddDirty(dirty, before.cmds_[i].bounds);
    for (size_t j = head; j < aEnd; ++j) AddDirty(dirty, after.cmds_[j].bounds);
    return;
  }
  // Pair every command of after's middle with an unused equal one of
  // before's, the earliest: in a list that only changed in places that
  // keeps the order, and the pairs found in order need no more care.
  before.Index();
  std::vector<std::uint32_t>& partner = after.partner_;  // before's index, or kNone
  std::vector<char>& used = before.used_;
  partner.assign(aEnd - head, kNone);
  used.assign(bEnd - head, 0);
  for (size_t j = head; j < aEnd; ++j) {
    const std::uint64_t h = after.cmds_[j].hash;
    auto it = std::lower_bound(before.index_.begin(), before.index_.end(),
                               std::make_pair(h, static_cast<std::uint32_t>(head)));
    for (; it != before.index_.end() && it->first == h && it->second < bEnd; ++it) {
      const size_t i = it->second;
      if (used[i - head] || !before.Same(i, after, j)) continue;
      used[i - head] = 1;
      partner[j - head] = static_cast<std::uint32_t>(i);
      after.was_[j] = static_cast<std::uint32_t>(i);
      break;
    }
  }
  for (size_t i = head; i < bEnd; ++i)
    if (!used[i - head]) AddDirty(dirty, before.cmds_[i].bounds);
  // The pairs in order: a longest run of partners that only grows (found by
  // patience); every pair outside it is one that moved. Two pairs whose
  // order differs always hold one that moved.
  std::vector<std::uint32_t>& tops = after.tops_;  // per run length: the after index ending it
  std::vector<std::uint32_t>& prev = after.prev_;
  tops.clear();
  prev.assign(aEnd - head, kNone);
  for (size_t j = head; j < aEnd; ++j) {
    const std::uint32_t p = partner[j - head];
    if (p == kNone) {
      AddDirty(dirty, after.cmds_[j].bounds);
      continue;
    }
    auto at = std::partition_point(tops.begin(), tops.end(), [&](std::uint32_t k) { return partner[k - head] < p; });
    if (at != tops.begin()) prev[j - head] = *(at - 1);
    if (at == tops.end())
      tops.push_back(static_cast<std::uint32_t>(j));
    else
      *at = static_cast<std::uint32_t>(j);
  }
  std::vector<char>& inRun = after.inRun_;
  inRun.assign(aEnd - head, 0);
  for (std::uint32_t k = tops.empty() ? kNone : tops.back(); k != kNone; k = prev[k - head]) inRun[k - head] = 1;
  // Each moved pair against every other pair: where they overlap in the
  // other order the pixels may differ. Too many moved to check: their
  // rectangles are all marked, which is the plain answer.
  size_t moved = 0;
  for (size_t j = head; j < aEnd; ++j) moved += partner[j - head] != kNone && !inRun[j - head];
  if (moved == 0) return;
  constexpr size_t kMaxChecks = 1 << 18;
  const bool check = moved * (aEnd - head) <= kMaxChecks;
  for (size_t j = head; j < aEnd; ++j) {
    const std::uint32_t p = partner[j - head];
    if (p == kNone || inRun[j - head]) continue;
    if (!check) {
      AddDirty(dirty, after.cmds_[j].bounds);
      continue;
    }
    // Where both may write: two cards side by side share their bounds'
    // extra pixel, never a pixel either draws.
    const SDL_Rect& b = after.cmds_[j].reach;
    for (size_t k = head; k < aEnd; ++k) {
      const std::uint32_t q = partner[k - head];
      if (q == kNone || k == j || (k < j) == (q < p)) continue;
      // A moved pair meets another moved one twice: once is enough.
      if (!inRun[k - head] && k < j) continue;
      SDL_Rect both;
      if (Intersect(b, after.cmds_[k].reach, both)) AddDirty(dirty, both);
    }
  }
}

bool DrawList::Subtract(size_t first, const SDL_Rect& hole) const {
  // Each piece the hole overlaps leaves up to four: the rows above and below
  // it whole, the parts left and right of it between them.
  constexpr size_t kMaxPieces = 24;
  for (size_t p = first; p < pieces_.size();) {
    const SDL_Rect r = pieces_[p];
    SDL_Rect cut;
    if (!Intersect(r, hole, cut)) {
      ++p;
      continue;
    }
    SDL_Rect parts[4];
    int n = 0;
    if (cut.y > r.y) parts[n++] = {r.x, r.y, r.w, cut.y - r.y};
    if (cut.y + cut.h < r.y + r.h) parts[n++] = {r.x, cut.y + cut.h, r.w, r.y + r.h - cut.y - cut.h};
    if (cut.x > r.x) parts[n++] = {r.x, cut.y, cut.x - r.x, cut.h};
    if (cut.x + cut.w < r.x + r.w) parts[n++] = {cut.x + cut.w, cut.y, r.x + r.w - cut.x - cut.w, cut.h};
    if (pieces_.size() - first + static_cast<size_t>(n) - 1 > kMaxPieces) return false;
    pieces_[p] = pieces_.back();
    pieces_.pop_back();
    for (int k = 0; k < n; ++k) pieces_.push_back(parts[k]);
    // The new pieces lie outside the hole: only the moved one needs a look.
  }
  return true;
}

size_t DrawList::CommonPrefix(const DrawList& before, const DrawList& after) {
  const size_t n = std::min(before.cmds_.size(), after.cmds_.size());
  size_t i = 0;
  while (i < n && before.Same(i, after, i)) ++i;
  return i;
}

void DrawList::Replay(RenderContext& rc, const SDL_Rect& area, Color background) const {
  ReplayRange(rc, area, 0, cmds_.size(), &background);
}

void DrawList::ReplayRange(RenderContext& rc, const SDL_Rect& area, size_t from, size_t to,
                           const Color* background) const {
  SDL_Renderer* r = rc.Renderer();
  to = std::min(to, cmds_.size());
  if (covered_.size() < cmds_.size()) covered_.resize(cmds_.size());
  // The commands that touch the area, and the opaque cover of each.
  inArea_.clear();
  covers_.clear();
  for (size_t i = from; i < to; ++i) {
    const DrawCmd& c = cmds_[i];
    if (!Overlap(c.bounds, area)) continue;
    SDL_Rect clip;
    if (c.clipped && !Intersect(c.clip, area, clip)) continue;
    inArea_.push_back(static_cast<std::uint32_t>(i));
    // A command's cover is found once a frame, however many areas it is in.
    Memo& memo = covered_[i];
    if (memo.n < 0)
      memo.n = c.texture ? rc.OpaqueCover(c.texture, &verts_[c.first], memo.rects)
                         : rc.OpaqueFill(&pts_[c.first], c.count, c.color, c.spans, memo.rects);
    const int n = memo.n;
    const SDL_Rect* opaque = memo.rects;
    for (int k = 0; k < n; ++k) {
      SDL_Rect cover;
      if (!Intersect(opaque[k], area, cover)) continue;
      if (c.clipped && !Intersect(cover, c.clip, cover)) continue;
      covers_.push_back({static_cast<std::uint32_t>(i), cover});
    }
  }
  // What a command still shows: its part of the area less the covers of
  // every command after it. `pieces_[0..]` holds them; false if nothing
  // shows. Pixels a command would only have drawn under a later cover come
  // out the same either way, since the cover replaces them.
  size_t nextCover = 0;
  auto visible = [&](long cmd, const SDL_Rect& part) {
    pieces_.clear();
    pieces_.push_back(part);
    while (nextCover < covers_.size() && static_cast<long>(covers_[nextCover].cmd) <= cmd) ++nextCover;
    for (size_t k = nextCover; k < covers_.size() && !pieces_.empty(); ++k)
      if (Overlap(covers_[k].rect, part) && !Subtract(0, covers_[k].rect)) {
        pieces_.clear();
        pieces_.push_back(part);  // too fragmented: draw it whole
        break;
      }
    return !pieces_.empty();
  };
  SDL_Rect current{-1, -1, -1, -1};
  auto setClip = [&](const SDL_Rect& clip) {
    if (std::memcmp(&clip, &current, sizeof clip) != 0) {
      rc.SetClipNow(&clip);
      current = clip;
    }
  };
  if (background && visible(-1, area)) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, background->r, background->g, background->b, background->a);
    for (const SDL_Rect& p : pieces_) {
      setClip(p);
      SDL_RenderFillRect(r, &p);
    }
  }
  for (const std::uint32_t i : inArea_) {
    const DrawCmd& c = cmds_[i];
    SDL_Rect part = area;
    if (c.clipped) Intersect(c.clip, area, part);
    SDL_Rect touched;
    if (!Intersect(part, c.bounds, touched)) continue;
    if (!visible(i, touched)) continue;
    // A command that may sample differently under another clip is drawn
    // over the whole of its part, as a full redraw would.
    const bool exact = c.texture ? rc.Exact(c.texture, &verts_[c.first]) : c.spans;
    if (!exact) {
      pieces_.clear();
      pieces_.push_back(part);
    }
    for (const SDL_Rect& p : pieces_) {
      const SDL_Rect& clip = exact ? p : part;
      setClip(clip);
      if (c.texture)
        rc.DrawQuadNow(c.texture, &verts_[c.first]);
      else if (!c.spans || !rc.Software())
        rc.FillNow(&pts_[c.first], c.count, c.color, c.spans, part.y, part.y + part.h);
      else {
        const RenderContext::Spans rows = SpansOf(i);
        rc.FillNow(&pts_[c.first], c.count, c.color, true, part.y, part.y + part.h, &rows);
      }
    }
  }
}

}  // namespace gui
