/*
 * Shows a value as the size of a child bar and as title text. The setters, the tween's updates and
 * OnConstructed all end in Update, which works out the display again from the range and the value.
 * Each bar's full size is captured once, with a negative number meaning not yet known, since
 * afterwards the child's own size is already scaled.
 */
#include "gui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "gui/Root.h"
#include "gui/TextField.h"

namespace gui {

ProgressBar::ProgressBar() = default;

void ProgressBar::OnConstructed() {
  // The authored size is the full bar (it may already be shortened by a value
  // set while building).
  if (Object* b = GetChild("bar"); b && barFull_ < 0) barFull_ = b->Width();
  if (Object* b = GetChild("bar_v"); b && barFullV_ < 0) barFullV_ = b->Height();
  Update();
}

void ProgressBar::SetMin(double v) {
  min_ = v;
  Update();
}
void ProgressBar::SetMax(double v) {
  max_ = v;
  Update();
}
void ProgressBar::SetValue(double v) {
  // A glide still running would overwrite the new value at its next update.
  tween_.Kill(false);
  value_ = v;
  Update();
}

double ProgressBar::Fraction() const {
  // Also keeps an empty range from dividing by zero.
  if (max_ <= min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0, 1.0);
}

TweenRef ProgressBar::TweenValue(double v, double seconds) {
  tween_.Kill(false);
  tween_ = Tween::To(static_cast<float>(value_), static_cast<float>(v), seconds).SetEase(Ease::Linear).SetTarget(this);
  tween_.OnUpdate([this](const TweenRef& t) {
    value_ = t.Value();
    Update();
  });
  return tween_;
}

void ProgressBar::SetTitleType(ProgressTitle t) {
  titleType_ = t;
  Update();
}

void ProgressBar::Update() {
  const double f = Fraction();
  if (Object* b = GetChild("bar")) {
    if (barFull_ < 0) barFull_ = b->Width();
    b->SetWidth(static_cast<float>(barFull_ * f));
  }
  if (Object* b = GetChild("bar_v")) {
    if (barFullV_ < 0) barFullV_ = b->Height();
    b->SetHeight(static_cast<float>(barFullV_ * f));
  }
  if (auto* t = Get<TextField>("title")) {
    const auto r = [](double x) { return std::to_string(static_cast<long long>(std::llround(x))); };
    switch (titleType_) {
      // Percent uses the clamped fraction, the other titles the raw numbers: 150 in 0..100 reads
      // "100%" or "150/100".
      case ProgressTitle::Percent: t->SetText(r(f * 100) + "%"); break;
      case ProgressTitle::ValueAndMax: t->SetText(r(value_) + "/" + r(max_)); break;
      case ProgressTitle::Value: t->SetText(r(value_)); break;
      case ProgressTitle::Max: t->SetText(r(max_)); break;
    }
  }
  Root::MarkDirty();
}

}  // namespace gui
