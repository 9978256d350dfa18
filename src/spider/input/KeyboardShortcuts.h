#pragma once
// Desktop keys for the board: Ctrl+Z undo, H hint, D or Space deal from the
// stock, Escape closes the topmost window (never the board itself).
#include <functional>

namespace engine {
struct KeyEvent;
}
class IUI;

struct KeyboardShortcuts {
  // Which window is the board; the game window tells, so keys need not know it.
  using IsBoard = std::function<bool(const IUI*)>;
  // Subscribes to the host's keys; answers the subscription id.
  static int Install(IsBoard isBoard);
  // What a key press does (tests call it directly).
  static void OnKey(const engine::KeyEvent& key);
};
