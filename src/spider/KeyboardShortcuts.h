#pragma once
// Desktop keys for the board: Ctrl+Z undo, H hint, D or Space deal from the
// stock, Escape closes the topmost window (never the board itself).
namespace engine {
struct KeyEvent;
}

struct KeyboardShortcuts {
  // Subscribes to the host's keys; answers the subscription id.
  static int Install();
  // What a key press does (tests call it directly).
  static void OnKey(const engine::KeyEvent& key);
};
