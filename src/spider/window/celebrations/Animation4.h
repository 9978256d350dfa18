#pragma once
// Rising columns (landscape): four king-to-ace runs rise from below the
// bottom edge at a fifth, two, three and four fifths of the width, each card
// swaying from side to side, until the last has left at the top.
#include <array>
#include <string>

#include "spider/window/celebrations/CelebrationWnd.h"

class AnimationCard2;

class Animation4 final : public CelebrationWnd {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  int Kind() const override { return 4; }

  // Group s (column s + 1), king first.
  std::array<std::array<AnimationCard2*, 13>, 4> _Groups{};
  std::array<bool, 4> _Started{};
  std::array<float, 4> _StartedAt{};  // seconds since opening
  std::array<float, 4> _ColumnX{};
  float _Time = 0;
  int _F = 0;

 protected:
  void Begin() override;
  void Step(float seconds) override;
  void ReturnCards() override;

 private:
  void Sway(AnimationCard2* card, size_t group, int k, float seconds);
};
