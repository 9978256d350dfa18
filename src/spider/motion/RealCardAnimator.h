#pragma once
// The board's animator: every animation the engine asks for is played with
// real card flights, turns and collect animations (TweenMgr and friends).
// While no board is up (no columns area, no UI root) it hands every request
// to the tick animator, so the engine runs headless and in its tests as
// before.
#include <array>
#include <memory>

#include "spider/rules/ICardAnimator.h"

class CollectBase;

class RealCardAnimator final : public ICardAnimator {
 public:
  static RealCardAnimator& Inst();
  // Make it the animator in use (the program does this at start-up).
  static void Install();
  // Whether the real animations play now (a board is up).
  static bool BoardUp();

  void Deal(const std::vector<int>& ids, Done done) override;
  void UndoDeal(const std::vector<std::pair<int, int>>& cards, Done done) override;
  void Turn(const CardInfo01& card, bool open, Done done) override;
  void FlyRun(const CardInfo01& from, const CardInfo01& to, double seconds, Done done) override;
  void FlyFromCollect(const std::vector<int>& ids, const CardInfo01& target, double seconds, Done done) override;
  void HintFlight(const CardInfo01& from, const CardInfo01& to, double duration, double pause, Done done) override;
  void HideHints() override;
  void Collect(int kind, int column, int kingId, int color, Done done) override;
  void Landing(int color, int size) override;
  void WandGather(const std::vector<const CardInfo01*>& run) override;
  void Delay(double seconds, Done done) override;

  // The four collect animations, created on first use.
  CollectBase& CollectKind(int kind);
  int _LastCollectKind = -1;

 private:
  std::array<std::unique_ptr<CollectBase>, 4> _Collects;
};
