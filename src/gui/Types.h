#pragma once
// Small value types shared by the whole toolkit. Units are root units (the
// 720 x 1280 reference layout scaled to the screen) unless a name says pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gui {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
};

struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  // "#RRGGBB" or "#AARRGGBB"; nullopt for anything else.
  static std::optional<Color> Parse(std::string_view text);
  std::string ToString() const;  // "#AARRGGBB"
};

enum class AlignH { Left, Center, Right };
enum class AlignV { Top, Middle, Bottom };

}  // namespace gui
