#pragma once
// The dance along four points: four king-to-ace runs gather at four points
// round the screen, tour them card by card and go home to the stock.
#include <array>
#include <string>

#include "core/Vec2.h"
#include "spider/window/celebrations/CelebrationWnd.h"

class AnimationCard2;

class Animation3 final : public CelebrationWnd {
 public:
  const gui::DeclaredLookups& Lookups() const override;
  int Kind() const override { return 3; }

  enum class Phase { Tour, Home, Done };
  // Four groups, king first.
  std::array<std::array<AnimationCard2*, 13>, 4> _Groups{};
  std::array<Vec2, 4> _Points{};
  Vec2 _Stock;
  Phase _Phase = Phase::Tour;
  int _F = 0;
  int _Finished = 0;
  float _AfterLast = 0;

 protected:
  void Begin() override;
  void Step(float seconds) override;
  void ReturnCards() override;

 private:
  void Tour(float seconds);
  void Home(float seconds);
};
