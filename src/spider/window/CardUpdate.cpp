/*
 * Adds up frame time in one of two counters, chosen by whether a game has started: one leads to
 * the idle state and a hint, the other to the new-game button's transition. Bind() must run again
 * whenever the component or its buttons change, as it stores raw pointers to their controller and
 * transition.
 */
#include "spider/window/CardUpdate.h"

#include "gui/Component.h"
#include "gui/Controller.h"
#include "gui/Transition.h"
#include "spider/rules/CardCore01.h"
#include "spider/rules/PromptTool.h"

void CardUpdate::Bind(gui::Component* wnd, gui::Component* newGameButton) {
  _Wnd = wnd;
  _Controller = wnd ? wnd->GetController("status") : nullptr;
  _PlayTran = newGameButton ? newGameButton->GetTransition("tran") : nullptr;
  Restart();
}

void CardUpdate::SetIdle(bool idle) {
  if (_Controller) _Controller->SetSelectedIndex(idle ? 1 : 0);
}

bool CardUpdate::Idle() const { return _Controller && _Controller->SelectedIndex() == 1; }

void CardUpdate::Update(int tick) {
  if (CardCore01::_Start) {
    _Index += tick;
    // The test is strict, so a total of exactly 15000 fires. The counter then starts over, and the
    // hint comes again after another such wait without a touch.
    if (_Index > kIdleHintMs) {
      _Index = 0;
      SetIdle(true);
      PromptTool::AutoTips();
    }
    // A transition begun before the game started is stopped on the first update of the game.
    if (_PlayTran && _PlayTran->IsPlaying()) _PlayTran->Stop(true, false);
  } else {
    _TranIndex += tick;
    if (_TranIndex > kAttentionMs) {
      _TranIndex = 0;
      if (_PlayTran && !_PlayTran->IsPlaying()) _PlayTran->Play();
    }
  }
}
