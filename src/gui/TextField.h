#pragma once
// A text label. Text is shaped with HarfBuzz through SDL_ttf; each run of
// characters uses the first font that has its glyphs (Latin/Cyrillic/
// Vietnamese, CJK, Korean, Arabic), Arabic runs are shaped right to left and
// a line whose first strong character is Arabic is laid out right to left.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/Object.h"

namespace gui {

struct TextImage;  // internal: the rendered lines

enum class AutoSize {
  None,    // fixed box; text wraps at the width when not single-line
  Both,    // the box takes the text's size (no wrapping)
  Height,  // the width is fixed, the height follows the wrapped text
  Shrink,  // fixed box; the font shrinks until the text fits
};

class TextField : public Object {
 public:
  TextField();
  ~TextField() override;

  const std::string& Text() const { return text_; }
  // UTF-8. With template variables on, "{name}" and "{name=default}" are
  // replaced by SetVar values.
  void SetText(std::string text);
  // Formats "{0}", "{1}" ... placeholders of the text with the values.
  void SetTextFormat(std::string_view format, const std::vector<std::string>& values);
  static std::string Format(std::string_view format, const std::vector<std::string>& values);

  void SetVar(const std::string& name, std::string value);
  void SetTemplateVars(bool on);

  int FontSize() const { return fontSize_; }
  void SetFontSize(int px);
  // A font file path; empty = the toolkit's fallback chain. The named font is
  // tried first and the chain after it.
  void SetFont(std::string path);
  Color TextColor() const { return color_; }
  void SetColor(Color c);
  void SetBold(bool b);
  void SetOutline(int px, Color c = Color::Black());
  void SetAlign(AlignH h);
  void SetVerticalAlign(AlignV v);
  AlignH Align() const { return alignH_; }
  // The alignment drawn: left and right swap inside a mirrored component.
  AlignH ShownAlign() const;
  void SetAutoSize(AutoSize a);
  AutoSize AutoSizeMode() const { return autoSize_; }
  void SetSingleLine(bool s);
  void SetLineSpacing(int px);
  // Shrinking labels of one fit group (the same name inside one window: the
  // outermost component built from a package) all take the smallest size any
  // of them needs, so a row of labels never mixes sizes.
  void SetFitGroup(std::string name);
  const std::string& FitGroup() const { return fitGroup_; }
  // Wrapping text (autoSize none or height) of more lines than this shrinks
  // its font until it fits in them (and in its box, for none); a shrinking
  // label given lines wraps into them before it shrinks further. 0 = any
  // number of lines, and shrinking labels stay on one line.
  void SetMaxLines(int lines);
  // The font size the text is drawn at, in root units: the authored size or
  // what shrinking to fit left of it.
  int ShownFontSize();
  // Lines of the laid-out text.
  int LineCount();

  // Size of the laid-out text in root units.
  Vec2 TextSize();
  // True when the last layout found a character that no font has.
  bool HasMissingGlyphs();

  void Draw(RenderContext& rc, const Transform& parentToScreen, float parentAlpha, bool parentGrayed) override;
  void Dispose() override;

 protected:
  void DrawSelf(RenderContext& rc, const Transform& toScreen, float alpha, bool grayed) override;
  void OnSizeChanged() override;

 private:
  void Invalidate();
  void EnsureLayout();
  std::string Expanded() const;
  // The largest size (from the authored one down) at which this text fits
  // its box; the authored size for modes that do not shrink.
  int OwnFit();
  bool Shrinks() const;
  bool Wraps() const;
  std::vector<TextField*> FitPeers() const;
  void InvalidatePeers();

  std::string text_;
  std::map<std::string, std::string> vars_;
  bool templateVars_ = false;
  std::string font_;
  int fontSize_ = 24;
  Color color_ = Color::Black();
  bool bold_ = false;
  int outline_ = 0;
  Color outlineColor_ = Color::Black();
  AlignH alignH_ = AlignH::Left;
  AlignV alignV_ = AlignV::Top;
  AutoSize autoSize_ = AutoSize::Both;
  bool singleLine_ = false;
  int lineSpacing_ = 3;
  bool layoutDirty_ = true;
  std::string fitGroup_;
  int maxLines_ = 0;
  int shownSize_ = 0;
  int ownFit_ = 0;  // cached OwnFit, 0 = to be found
  float ownFitScale_ = 0;
  bool cutWarned_ = false;  // the text was cut once already (said once)
  bool adjusting_ = false;
  std::shared_ptr<TextImage> image_;
};

}  // namespace gui
