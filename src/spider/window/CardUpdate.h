#pragma once
// The game window's idle behaviour: 15 s without a touch during a game shows
// a hint (and the window's controller "status" goes to 1, idle); with no
// game the new-game button plays its attention transition every 5 s.
namespace gui {
class Component;
class Controller;
class Transition;
}  // namespace gui

class CardUpdate {
 public:
  static constexpr int kIdleHintMs = 14999;  // above this: the idle hint
  static constexpr int kAttentionMs = 4999;  // above this: the attention transition

  void Bind(gui::Component* wnd, gui::Component* newGameButton);
  void Update(int tick);
  // A touch or a cancelled hint: both counters start again.
  void Restart() {
    _Index = 0;
    _TranIndex = 0;
  }
  void SetIdle(bool idle);
  bool Idle() const;

  gui::Component* _Wnd = nullptr;
  gui::Controller* _Controller = nullptr;
  gui::Transition* _PlayTran = nullptr;
  int _Index = 0;
  int _TranIndex = 0;
};
