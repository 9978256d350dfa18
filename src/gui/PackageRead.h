#pragma once
// Reading values out of a package's JSON. Every value goes through Get<T>,
// which checks the type and the range first and answers nullopt (with a
// warning naming the key) for anything else: a package is outside data, and
// a wrong value must leave that one property at its default, never throw or
// convert out of range. Names of modes are read through one table each.
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gui/Types.h"

namespace gui::pkg {

using nlohmann::json;

void Warn(const std::string& s);

// Deepest JSON a package may hold, and deepest that components may be built
// inside each other (inline children and items used by other items alike).
// Real layouts need about a tenth of either; far deeper is hostile and would
// exhaust the stack of the recursive builders.
constexpr int kMaxJsonDepth = 64;
constexpr int kMaxBuildDepth = 32;

template <class T>
std::optional<T> Convert(const json& v) {
  if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) return v.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    static_assert(sizeof(T) <= 4, "whole numbers of a package fit in 32 bits");
    if (v.is_number_unsigned()) {
      const auto x = v.get<std::uint64_t>();
      if (std::in_range<T>(x)) return static_cast<T>(x);
    } else if (v.is_number_integer()) {
      const auto x = v.get<std::int64_t>();
      if (std::in_range<T>(x)) return static_cast<T>(x);
    } else if (v.is_number_float()) {
      // Authors write 2.0 for 2; the whole part is taken.
      const double x = v.get<double>();
      if (std::isfinite(x) && x >= static_cast<double>(std::numeric_limits<T>::min()) &&
          x <= static_cast<double>(std::numeric_limits<T>::max()))
        return static_cast<T>(x);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (v.is_number()) {
      const double x = v.get<double>();
      if (std::isfinite(x) && std::fabs(x) <= static_cast<double>(std::numeric_limits<T>::max()))
        return static_cast<T>(x);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) return v.get<std::string>();
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    if (v.is_array()) {
      std::vector<std::string> out;
      for (const auto& e : v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
      }
      return out;
    }
  } else {
    static_assert(sizeof(T) == 0, "no reader for this type");
  }
  return std::nullopt;
}

// The value under `key`: nullopt when it is missing (silently) or of the
// wrong type or out of range (with a warning).
template <class T>
std::optional<T> Get(const json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  std::optional<T> v = Convert<T>(*it);
  if (!v) Warn(std::string("bad value for \"") + key + "\"");
  return v;
}

// N numbers as an array (or one number for all of them when `spread`).
template <std::size_t N>
std::optional<std::array<float, N>> GetFloats(const json& j, const char* key, bool spread) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  std::array<float, N> out{};
  bool ok = false;
  if (it->is_array() && it->size() == N) {
    ok = true;
    for (std::size_t i = 0; i < N && ok; ++i) {
      const auto f = Convert<float>((*it)[i]);
      ok = f.has_value();
      if (ok) out[i] = *f;
    }
  } else if (spread) {
    if (const auto f = Convert<float>(*it)) {
      out.fill(*f);
      ok = true;
    }
  }
  if (!ok) {
    Warn(std::string("bad value for \"") + key + "\"");
    return std::nullopt;
  }
  return out;
}

std::optional<Vec2> V2(const json& j, const char* key);
std::optional<Color> Col(const json& j, const char* key);

template <class E>
struct EnumName {
  const char* name;
  E value;
};

// The value of a mode name under `key`, read through its table; an unknown
// name warns and answers nullopt, so the property keeps its default.
template <class E, std::size_t N>
std::optional<E> GetEnum(const json& j, const char* key, const EnumName<E> (&table)[N]) {
  const auto s = Get<std::string>(j, key);
  if (!s) return std::nullopt;
  for (const auto& e : table)
    if (*s == e.name) return e.value;
  Warn(std::string("unknown \"") + key + "\" value \"" + *s + "\"");
  return std::nullopt;
}

// The same for a name that is not under a key of its own (relation types).
template <class E, std::size_t N>
std::optional<E> FindEnum(const std::string& s, const EnumName<E> (&table)[N]) {
  for (const auto& e : table)
    if (s == e.name) return e.value;
  return std::nullopt;
}

}  // namespace gui::pkg
