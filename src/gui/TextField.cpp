#include "gui/TextField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "gui/Root.h"
#include "gui/render/RenderContext.h"
#include "gui/render/TextureCache.h"
#include "gui/text/TextEngine.h"

namespace gui {

struct TextImage {
  SDL_Surface* surface = nullptr;
  SDL_Surface* gray = nullptr;
  float scale = 1;  // pixels per root unit it was drawn at
  text::Layout layout;
  // What the picture is made with, once a frame draws it: a laid-out field
  // that never shows (the other languages of a page) costs no pixels.
  text::LayoutOptions options;
  int outlinePx = 0;
  bool rasterised = false;
  ~TextImage() {
    for (SDL_Surface* s : {surface, gray})
      if (s) {
        TextureCache::Forget(s);
        SDL_FreeSurface(s);
      }
  }
};

TextField::TextField() { touchable_ = true; }
TextField::~TextField() = default;

void TextField::Invalidate() {
  layoutDirty_ = true;
  Root::MarkDirty();
  if (autoSize_ == AutoSize::Both || autoSize_ == AutoSize::Height) EnsureLayout();
}

void TextField::SetText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Invalidate();
}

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
  if (!adjusting_ && autoSize_ != AutoSize::Both) layoutDirty_ = true;
}

void TextField::EnsureLayout() {
  const float scale = Root::Initialized() ? std::max(0.05f, Root::Get().ContentScale()) : 1.0f;
  if (!layoutDirty_ && image_ && image_->scale == scale) return;
  layoutDirty_ = false;
  auto img = std::make_shared<TextImage>();
  img->scale = scale;
  text::LayoutOptions o;
  o.bold = bold_;
  o.singleLine = singleLine_;
  o.preferredFont = font_;
  const std::string s = Expanded();
  const bool wraps = !singleLine_ && (autoSize_ == AutoSize::None || autoSize_ == AutoSize::Height);
  int size = fontSize_;
  for (;;) {
    o.pixelSize = std::max(4, static_cast<int>(std::lround(size * scale)));
    o.lineSpacing = static_cast<int>(std::lround(lineSpacing_ * scale));
    o.maxWidth = wraps ? static_cast<int>(w_ * scale) : 0;
    img->layout = text::LayOut(s, o);
    if (autoSize_ != AutoSize::Shrink || size <= 8) break;
    if (img->layout.width <= w_ * scale + 0.5f && img->layout.height <= h_ * scale + 0.5f) break;
    size = std::max(8, size - 2);
  }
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
  const float tw = img->layout.width / scale + 2 * outline_, th = img->layout.height / scale + 2 * outline_;
  adjusting_ = true;
  if (autoSize_ == AutoSize::Both)
    SetSize(std::ceil(tw), std::ceil(th));
  else if (autoSize_ == AutoSize::Height)
    SetSize(w_, std::ceil(th));
  adjusting_ = false;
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
  EnsureLayout();
  Object::Draw(rc, parentToScreen, parentAlpha, parentGrayed);
}

void TextField::DrawSelf(RenderContext& rc, const Transform& m, float alpha, bool grayed) {
  if (!image_) return;
  if (!image_->rasterised) {
    image_->rasterised = true;
    image_->surface =
        text::Rasterise(image_->layout, image_->options, color_, image_->outlinePx, outlineColor_, alignH_);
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
  if (alignH_ == AlignH::Center)
    x = (w_ - w) / 2;
  else if (alignH_ == AlignH::Right)
    x = w_ - w;
  else if (!image_->layout.lines.empty() && image_->layout.lines[0].rtl && autoSize_ != AutoSize::Both)
    x = w_ - w;
  if (alignV_ == AlignV::Middle)
    y = (h_ - h) / 2;
  else if (alignV_ == AlignV::Bottom)
    y = h_ - h;
  rc.DrawTexture(tex, {0, 0, float(s->w), float(s->h)}, s->w, s->h, m, {x, y, w, h}, Color::White(), alpha);
}

}  // namespace gui
