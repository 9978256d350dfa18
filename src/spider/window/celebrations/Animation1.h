#pragma once
// Converge and pulse: the 52 cards of the layout fly in from the four first
// collect places to their places in the layout, pulse together and, a few
// seconds later, the window closes.
#include <array>
#include <string>

#include "core/Vec2.h"
#include "spider/window/celebrations/CelebrationWnd.h"

class AnimationCard;

class Animation1 final : public CelebrationWnd {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  int Kind() const override { return 1; }

  // The four groups of 13 (n, t, s, l) and where they fly in from.
  struct Group {
    std::array<AnimationCard*, 13> cards{};
    std::array<bool, 13> home{};
    Vec2 start;
    bool present = false;
  };
  std::array<Group, 4> _Groups{};
  float _Time = 0;
  bool _Pulsed = false;

 protected:
  void Begin() override;
  void Step(float seconds) override;
  void ReturnCards() override;

 private:
  void Place();
};
