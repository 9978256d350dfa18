#pragma once
// A progress bar: its child "bar" is stretched to value/max of its authored
// width (or "bar_v" in height), and its child "title" shows the progress.
#include "gui/Component.h"
#include "gui/Tween.h"

namespace gui {

enum class ProgressTitle { Percent, ValueAndMax, Value, Max };

class ProgressBar : public Component {
 public:
  ProgressBar();
  double Min() const { return min_; }
  double Max() const { return max_; }
  double Value() const { return value_; }
  void SetMin(double v);
  void SetMax(double v);
  void SetValue(double v);
  // Glides to the value; returns the tween (its completion is the arrival).
  TweenRef TweenValue(double v, double seconds);
  void SetTitleType(ProgressTitle t);
  // Fraction 0..1 of the bar that is filled.
  double Fraction() const;

  void OnConstructed() override;

 private:
  void Update();
  double min_ = 0, max_ = 100, value_ = 50;
  ProgressTitle titleType_ = ProgressTitle::Percent;
  float barFull_ = -1, barFullV_ = -1;
  TweenRef tween_;
};

}  // namespace gui
