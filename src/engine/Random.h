#pragma once
// The global random generator: seeded from the clock, or by --seed N. Our own
// generator and mappings, so a seed gives the same numbers on every platform.
#include <cstdint>

namespace engine {

struct Random {
  static void Seed(std::uint64_t seed);
  static std::uint64_t SeedUsed();
  static std::uint64_t Next64();
  // [minInclusive, maxExclusive); answers minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // [min, max] for floats.
  static float Range(float min, float max);
  static float Value();  // [0, 1)
};

}  // namespace engine
