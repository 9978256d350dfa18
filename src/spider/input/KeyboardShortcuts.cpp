/*
 * Routes host key presses to the board: Install keeps the window test and subscribes OnKey, which
 * looks up the topmost window on each press and lets the game keys through only when that test
 * accepts it.
 */
#include "spider/input/KeyboardShortcuts.h"

#include <SDL_keycode.h>

#include "core/UIBase.h"
#include "core/UIRoot.h"
#include "engine/Input.h"
#include "spider/board/CardDealer.h"
#include "spider/rules/CardPath.h"
#include "spider/rules/PromptTool.h"
#include "spider/rules/WinningLine.h"

namespace {
KeyboardShortcuts::IsBoard gIsBoard;
}

int KeyboardShortcuts::Install(IsBoard isBoard) {
  gIsBoard = std::move(isBoard);
  return engine::Input::SubscribeKey(&KeyboardShortcuts::OnKey);
}

void KeyboardShortcuts::OnKey(const engine::KeyEvent& key) {
  if (!key.down || !UIRoot::inst) return;
  IUI* top = UIRoot::inst->GetLast();
  // Only the board answers the game keys; another window on top owns them.
  const bool boardOnTop = top && gIsBoard && gIsBoard(top);
  // Handled before the board check because Escape acts just when another window is on top; with
  // the board on top it does nothing.
  if (key.key == SDLK_ESCAPE) {
    if (top && !boardOnTop) top->Close();
    return;
  }
  if (!boardOnTop) return;
  const bool ctrl = (key.mods & (KMOD_CTRL | KMOD_GUI)) != 0;
  if (key.key == SDLK_z && ctrl) {
    PromptTool::Break();
    CardPath::BackUp();
  } else if (key.key == SDLK_h && !ctrl) {
    PromptTool::Tips();
  } else if (key.key == SDLK_w && !ctrl) {
    // D needs Ctrl up, while Space deals whatever modifiers are held.
    WinningLine::Show();
  } else if ((key.key == SDLK_d && !ctrl) || key.key == SDLK_SPACE) {
    CardDealer::OnClick();
  }
}
