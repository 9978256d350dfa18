#pragma once
// What the playing tests share: the sanitizer slowdown, sizes from the
// environment, and small questions asked of a running game.
#include <cstdlib>
#include <string>

#include "Board.h"
#include "GameProcess.h"

namespace reliability {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 4;  // a sanitized build runs a few times slower
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif
#else
constexpr int kSlowdown = 1;
#endif

inline int FromEnv(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

inline std::string LayoutKey(const Position& p) {
  std::string k;
  for (int id : p.stock) k += std::to_string(id) + ",";
  k += "|";
  for (const auto& col : p.columns) {
    for (const Card& c : col) k += std::to_string(c.id) + (c.up ? "u," : "d,");
    k += "|";
  }
  for (const auto& pile : p.collect) k += std::to_string(pile.size()) + ",";
  return k;
}

// The button of the board's row that acts as `index` (3 hint, 4 undo).
inline std::string RowButton(GameProcess& game, int index) {
  const json b = game.Send("board");
  const json& buttons = b["buttons"];
  for (size_t i = 0; buttons.is_array() && i < buttons.size(); ++i)
    if (buttons[i].get<int>() == index) return "_ButtonGroup/_Button_" + std::to_string(i);
  return "";
}

inline double Clock(GameProcess& game) { return game.Send("frames 0").value("time", 0.0); }

inline bool AnyEmpty(const Position& p) {
  for (const auto& c : p.columns)
    if (c.empty()) return true;
  return false;
}

}  // namespace reliability
