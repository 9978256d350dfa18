/*
 * Text is turned into a picture in two steps: EnsureLayout measures and places it, and DrawSelf
 * makes the pixels the first time the field is in sight. Setters that affect the picture go
 * through Invalidate, which marks the layout stale; the next draw or size query rebuilds it. A
 * shrinking field looks for the largest font size that fits, then takes the smallest size found
 * among the fields of its fit group, which find each other through one shared list. A field must
 * therefore leave that list before it dies.
 */
#include "gui/TextField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "gui/Component.h"
#include "gui/Image.h"
#include "gui/Root.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"
#include "gui/text/TextEngine.h"

namespace gui {

// Owns both surfaces. A new layout gets a new TextImage, so the old pixels go with the old layout.
// The gray copy is made only when the field is first drawn grayed.
struct TextImage {
  SDL_Surface* surface = nullptr;
  SDL_Surface* gray = nullptr;
  float scale = 1;  // pixels per root unit it was drawn at
  AlignH align = AlignH::Left;
  text::Layout layout;
  // What the picture is made with, once a frame draws it: a laid-out field
  // that never shows (the other languages of a page) costs no pixels.
  text::LayoutOptions options;
  int outlinePx = 0;
  // Means that no attempt is left to make, not that there are pixels: empty text sets it with a
  // null surface.
  bool rasterised = false;
  ~TextImage() {
    for (SDL_Surface* s : {surface, gray})
      if (s) {
        // Must come before the free, or the cache could keep a texture for a surface that is gone.
        TextureCache::Forget(s);
        SDL_FreeSurface(s);
      }
  }
};

namespace {
// Every field that belongs to a fit group; fields leave it when destroyed.
std::vector<TextField*>& Grouped() {
  // Never destroyed: fields held by other statics leave it at exit.
  static auto* fields = new std::vector<TextField*>;
  return *fields;
}

// The window a field's fit group lives in: the outermost component built
// from a package, or the direct parent of a field made in code.
const Component* FitScope(const Object* o) {
  // The climb stops at the first ancestor without a package name, even if packaged ones follow
  // above it. Fields without a parent all get nullptr and so share one scope.
  const Component* top = o->Parent();
  for (const Component* p = top; p && !p->PackageName().empty(); p = p->Parent()) top = p;
  return top;
}

text::LayoutOptions Options(int size, float scale, int lineSpacing, int maxWidth, bool bold, bool singleLine,
                            const std::string& font) {
  text::LayoutOptions o;
  o.bold = bold;
  o.singleLine = singleLine;
  o.preferredFont = font;
  // Sizes come in root units and leave in pixels, except maxWidth, which callers pass in pixels
  // already (0 when the text does not wrap). Size 20 at scale 0.5 gives 10 pixels; size 6 would
  // give 3 and is raised to 4.
  o.pixelSize = std::max(4, static_cast<int>(std::lround(size * scale)));
  o.lineSpacing = static_cast<int>(std::lround(lineSpacing * scale));
  o.maxWidth = maxWidth;
  return o;
}

// Shrinking stops here even if the text still does not fit; a font set smaller than this keeps its
// own size.
constexpr int kSmallestFit = 8;
}  // namespace

TextField::TextField() { touchable_ = true; }
TextField::~TextField() {
  // Catches a field destroyed without Dispose, which would leave a dangling pointer in the list.
  if (fitGroup_.empty()) return;
  auto& g = Grouped();
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void TextField::Invalidate() {
  layoutDirty_ = true;
  ownFit_ = 0;
  Root::MarkDirty();
  InvalidatePeers();
  // These modes take their size from the text, so the layout is made at once and the size is right
  // when the setter returns. Other modes wait until someone asks.
  if (autoSize_ == AutoSize::Both || autoSize_ == AutoSize::Height) EnsureLayout();
}

void TextField::Dispose() {
  if (!fitGroup_.empty()) {
    // Its peers no longer need to make room for it.
    InvalidatePeers();
    auto& g = Grouped();
    g.erase(std::remove(g.begin(), g.end(), this), g.end());
    fitGroup_.clear();
  }
  Object::Dispose();
}

// The peers of the old group are told before the name changes, those of the new one by Invalidate
// after it, because FitPeers looks them up by the current name. The field is added only when it
// had no group, so it is listed once.
void TextField::SetFitGroup(std::string name) {
  if (name == fitGroup_) return;
  auto& g = Grouped();
  if (fitGroup_.empty())
    g.push_back(this);
  else
    InvalidatePeers();
  fitGroup_ = std::move(name);
  if (fitGroup_.empty()) g.erase(std::remove(g.begin(), g.end(), this), g.end());
  Invalidate();
}

void TextField::SetMaxLines(int lines) {
  // 0 means no limit.
  maxLines_ = std::max(0, lines);
  Invalidate();
}

std::vector<TextField*> TextField::FitPeers() const {
  std::vector<TextField*> out;
  if (fitGroup_.empty()) return out;
  const Component* scope = FitScope(this);
  for (TextField* t : Grouped())
    if (t != this && t->fitGroup_ == fitGroup_ && !t->IsDisposed() && FitScope(t) == scope) out.push_back(t);
  return out;
}

// A peer's new text may change the size the whole group takes.
void TextField::InvalidatePeers() {
  for (TextField* t : FitPeers()) {
    // The peer's ownFit_ is kept: its own text and box are unchanged, and only the minimum over
    // the group has to be taken again.
    t->layoutDirty_ = true;
    if (t->autoSize_ == AutoSize::Height) t->EnsureLayout();
  }
}

bool TextField::Wraps() const {
  if (singleLine_) return false;
  // A shrinking label wraps only when it is given lines to wrap into.
  return autoSize_ == AutoSize::None || autoSize_ == AutoSize::Height ||
         (autoSize_ == AutoSize::Shrink && maxLines_ > 0);
}

// A line limit makes any wrapping field shrink, not just those in Shrink mode.
bool TextField::Shrinks() const { return autoSize_ == AutoSize::Shrink || (maxLines_ > 0 && Wraps()); }

void TextField::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Invalidate();
}

// An index without a value disappears, while braces around anything but one to three digits stay
// as text: "{0} of {7} {x}" with the single value "3" gives "3 of  {x}". Inserted values are not
// searched for placeholders. The digit limit also keeps std::stoul from overflowing.
std::string TextField::Format(std::string_view fmt, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] == '{') {
      const size_t close = fmt.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        const std::string_view num = fmt.substr(i + 1, close - i - 1);
        if (std::all_of(num.begin(), num.end(), [](char c) { return c >= '0' && c <= '9'; }) && num.size() < 4) {
          const size_t k = std::stoul(std::string(num));
          if (k < values.size()) out += values[k];
          i = close;
          continue;
        }
      }
    }
    out += fmt[i];
  }
  return out;
}

void TextField::SetTextFormat(std::string_view format, const std::vector<std::string>& values) {
  SetText(Format(format, values));
}

void TextField::SetVar(const std::string& name, std::string value) {
  vars_[name] = std::move(value);
  if (templateVars_) Invalidate();
}

void TextField::SetTemplateVars(bool on) {
  templateVars_ = on;
  Invalidate();
}

// "{score=0}" becomes the variable score, or 0 when it is not set; without a default an unset name
// leaves nothing. A brace that is never closed stays as text.
std::string TextField::Expanded() const {
  if (!templateVars_) return text_;
  std::string out;
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '{') {
      const size_t close = text_.find('}', i);
      if (close != std::string::npos) {
        std::string inner = text_.substr(i + 1, close - i - 1);
        std::string def;
        if (auto eq = inner.find('='); eq != std::string::npos) {
          def = inner.substr(eq + 1);
          inner = inner.substr(0, eq);
        }
        auto it = vars_.find(inner);
        out += it != vars_.end() ? it->second : def;
        i = close;
        continue;
      }
    }
    out += text_[i];
  }
  return out;
}

void TextField::SetFontSize(int px) {
  if (px != fontSize_) {
    fontSize_ = std::max(1, px);
    Invalidate();
  }
}
void TextField::SetFont(std::string path) {
  font_ = std::move(path);
  Invalidate();
}
// The colour is part of the pixels, so a change needs a new picture.
void TextField::SetColor(Color c) {
  if (!(c == color_)) {
    color_ = c;
    Invalidate();
  }
}
void TextField::SetBold(bool b) {
  bold_ = b;
  Invalidate();
}
void TextField::SetOutline(int px, Color c) {
  outline_ = std::max(0, px);
  outlineColor_ = c;
  Invalidate();
}
void TextField::SetAlign(AlignH h) {
  alignH_ = h;
  Invalidate();
}
void TextField::SetVerticalAlign(AlignV v) {
  alignV_ = v;
  // Only the place of the finished picture depends on this, so the layout stays valid.
  Root::MarkDirty();
}
void TextField::SetAutoSize(AutoSize a) {
  autoSize_ = a;
  Invalidate();
}
void TextField::SetSingleLine(bool s) {
  singleLine_ = s;
  Invalidate();
}
void TextField::SetLineSpacing(int px) {
  lineSpacing_ = px;
  Invalidate();
}

void TextField::OnSizeChanged() {
  // EnsureLayout sets adjusting_ around its own SetSize; without this check that call would make
  // the layout it has just built stale again.
  if (adjusting_ || autoSize_ == AutoSize::Both) return;
  layoutDirty_ = true;
  ownFit_ = 0;
  InvalidatePeers();
}

int TextField::OwnFit() {
  const float scale = Root::Initialized() ? std::max(0.05f, Root::Get().ContentScale()) : 1.0f;
  if (!Shrinks()) return fontSize_;
  // The search below lays out the whole text once per size tried, so its result is kept until the
  // text, the box or the scale changes.
  if (ownFit_ > 0 && ownFitScale_ == scale) return ownFit_;
  const std::string s = Expanded();
  const bool wraps = Wraps();
  const int maxWidth = wraps ? static_cast<int>(w_ * scale) : 0;
  int size = fontSize_;
  while (size > kSmallestFit) {
    const text::Layout l = text::LayOut(s, Options(size, scale, lineSpacing_, maxWidth, bold_, singleLine_, font_));
    bool fits = true;
    // With AutoSize::Height the box grows with the text, so only the line limit counts. Half a
    // pixel of slack absorbs rounding.
    if (autoSize_ == AutoSize::Shrink || autoSize_ == AutoSize::None)
      fits = l.width <= w_ * scale + 0.5f && l.height <= h_ * scale + 0.5f;
    if (maxLines_ > 0 && wraps) fits = fits && static_cast<int>(l.lines.size()) <= maxLines_;
    if (fits) break;
    // From 15 the sizes are 15, 13, 11, 9 and then 8, which is taken without measuring.
    size = std::max(kSmallestFit, size - 2);
  }
  ownFit_ = size;
  ownFitScale_ = scale;
  return size;
}

int TextField::ShownFontSize() {
  EnsureLayout();
  return shownSize_;
}

int TextField::LineCount() {
  EnsureLayout();
  return image_ ? static_cast<int>(image_->layout.lines.size()) : 0;
}

void TextField::EnsureLayout() {
  const float scale = Root::Initialized() ? std::max(0.05f, Root::Get().ContentScale()) : 1.0f;
  const AlignH align = ShownAlign();
  // Scale and alignment are compared here because the screen size or the parent's mirroring can
  // change without a call to Invalidate.
  if (!layoutDirty_ && image_ && image_->scale == scale && image_->align == align) return;
  layoutDirty_ = false;
  auto img = std::make_shared<TextImage>();
  img->scale = scale;
  img->align = align;
  const std::string s = Expanded();
  const bool wraps = Wraps();
  int size = fontSize_;
  if (Shrinks()) {
    size = OwnFit();
    // If this field fits at 20 and its peers at 16 and 18, all show 16. A peer that does not
    // shrink counts with its set font size.
    for (TextField* peer : FitPeers()) size = std::min(size, peer->OwnFit());
  }
  shownSize_ = size;
  const text::LayoutOptions o =
      Options(size, scale, lineSpacing_, wraps ? static_cast<int>(w_ * scale) : 0, bold_, singleLine_, font_);
  img->layout = text::LayOut(s, o);
  if (img->layout.cut && !cutWarned_) {
    // Said once per field: a locale or a package asked for more than one
    // text may cost.
    engine::Log::Warning("ui: text of " + (name_.empty() ? std::string("a field") : name_) + " (" +
                         std::to_string(s.size()) + " bytes) is cut to what fits in " +
                         std::to_string(text::kMaxTextChars) + " characters and " + std::to_string(text::kMaxTextSide) +
                         " pixels a side");
    cutWarned_ = true;
  }
  img->options = o;
  img->outlinePx = static_cast<int>(outline_ * scale);
  img->rasterised = s.empty();
  image_ = img;
  // Back to root units, with the outline on both sides: 100 pixels at scale 2 with an outline of 3
  // give 50 + 6 = 56.
  const float tw = img->layout.width / scale + 2 * outline_, th = img->layout.height / scale + 2 * outline_;
  adjusting_ = true;
  if (autoSize_ == AutoSize::Both)
    SetSize(std::ceil(tw), std::ceil(th));
  else if (autoSize_ == AutoSize::Height)
    SetSize(w_, std::ceil(th));
  adjusting_ = false;
}

AlignH TextField::ShownAlign() const {
  if (!parent_ || !parent_->MirrorsChildren()) return alignH_;
  if (alignH_ == AlignH::Left) return AlignH::Right;
  if (alignH_ == AlignH::Right) return AlignH::Left;
  return alignH_;
}

Vec2 TextField::TextSize() {
  EnsureLayout();
  if (!image_) return {};
  return {image_->layout.width / image_->scale, image_->layout.height / image_->scale};
}

bool TextField::HasMissingGlyphs() {
  EnsureLayout();
  return image_ && image_->layout.missingGlyphs;
}

void TextField::Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) {
  if (!visible_) return;
  // Comes first because the layout may resize the field, and drawing places the picture by that
  // size.
  EnsureLayout();
  Object::Draw(rc, parentToScreen, parentAlpha, parentGrayed);
}

void TextField::DrawSelf(RenderContext& rc, const Transform& m, float alpha, bool grayed) {
  if (!image_) return;
  if (!image_->rasterised) {
    // Not drawn yet: where its picture could lie at the most, whatever the
    // alignment, with room for the outline. Out of sight it is not made.
    const float k = image_->scale > 0 ? image_->scale : 1.0f;
    const float tw = (image_->layout.width + 2.0f * image_->outlinePx + 4) / k;
    const float th = (image_->layout.height + 2.0f * image_->outlinePx + 4) / k;
    // With w_ = 100 and tw = 204 the tested range runs from -104 to 204, which covers left,
    // centred and right alignment.
    const float x0 = std::min(0.0f, w_ - tw), y0 = std::min(0.0f, h_ - th);
    if (OutOfSight(rc, m, {x0, y0, std::max(w_, tw) - x0, std::max(h_, th) - y0})) return;
    // Set before the attempt, so a picture that cannot be made is not tried again every frame.
    image_->rasterised = true;
    image_->surface =
        text::Rasterise(image_->layout, image_->options, color_, image_->outlinePx, outlineColor_, image_->align);
  }
  if (!image_->surface) return;
  SDL_Surface* s = image_->surface;
  if (grayed) {
    if (!image_->gray) image_->gray = GraySurface(image_->surface);
    if (image_->gray) s = image_->gray;
  }
  SDL_Texture* tex = TextureCache::FromSurface(rc.Renderer(), s);
  if (!tex) return;
  const float w = s->w / image_->scale, h = s->h / image_->scale;
  float x = 0, y = 0;
  if (image_->align == AlignH::Center)
    x = (w_ - w) / 2;
  else if (image_->align == AlignH::Right)
    x = w_ - w;
  else if (!image_->layout.lines.empty() && image_->layout.lines[0].rtl && autoSize_ != AutoSize::Both)
    x = w_ - w;
  if (alignV_ == AlignV::Middle)
    y = (h_ - h) / 2;
  else if (alignV_ == AlignV::Bottom)
    y = h_ - h;
  // White leaves the pixels as they are, since they already carry the text and outline colours.
  rc.DrawTexture(tex, {0, 0, float(s->w), float(s->h)}, s->w, s->h, m, {x, y, w, h}, Color::White(), alpha);
}

}  // namespace gui
