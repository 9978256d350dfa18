#pragma once
// Bouncing cards (portrait): each of the eight collect piles in turn sheds
// its run, king first, one card every ten frames; the cards bounce along the
// floor, each bounce lower, until they leave on the right.
#include <array>
#include <string>

#include "spider/window/celebrations/CelebrationWnd.h"

class AnimationCard2;

class Animation2 final : public CelebrationWnd {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  int Kind() const override { return 2; }

  struct Pile {
    gui::Component* button = nullptr;  // "collect" + i: the pile's king
    std::array<AnimationCard2*, 13> cards{};
  };
  std::array<Pile, 8> _Piles{};
  float _Floor = 0, _Width = 0, _Side = 0;
  // Frames of the loop (it starts 0.3 s after opening).
  int _F = 0;
  float _Wait = 0;

 protected:
  void Begin() override;
  void Step(float seconds) override;
  void ReturnCards() override;
};
