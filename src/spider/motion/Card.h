#pragma once
// The class of every "TurnCard" object: a card with a back "_Theme" and a
// front "card" that turns over about its vertical axis.
#include <functional>

#include "gui/Button.h"
#include "gui/Tween.h"

class Card final : public gui::Button {
 public:
  static constexpr const char* kURL = "ui://Card/TurnCard";
  // Registers the class for "TurnCard" (safe to call again).
  static void Register();

  void OnConstructed() override;
  // Turns face up (open) or face down in 0.3 s and then calls `done`. Asked
  // while this card is still turning, it does nothing (and `done` is dropped).
  void Turn(bool open, std::function<void()> done);
  bool Turning() const { return _Tween.IsRunning(); }
  // Stops a turn (no callback) and shows the back.
  void Stop();

  gui::Object* _back = nullptr;
  gui::Object* _front = nullptr;

 private:
  gui::TweenRef _Tween;
};
