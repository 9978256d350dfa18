#pragma once
// Touches in logical screen pixels. The mouse is finger 0; touch-screen
// fingers get small ids from 1.
#include <functional>

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  float x = 0, y = 0;
};

struct KeyEvent {
  int key = 0;  // SDL_Keycode
  int mods = 0;
  bool down = true;
};

struct Input {
  static int SubscribeTouch(std::function<void(const Touch&)> fn);
  static int SubscribeKey(std::function<void(const KeyEvent&)> fn);
  static void Unsubscribe(int id);
  // Dispatch at once to the subscribers (the host and automation use these).
  static void InjectTouch(const Touch& touch);
  static void InjectKey(const KeyEvent& key);
  static int FingersDown();
  static void Reset();
};

}  // namespace engine
