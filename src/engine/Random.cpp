/*
 * Produces pseudo-random numbers from one global state of four 64-bit words. Seeding expands a
 * single value into those words, Next64 steps them, and both Range forms and Value draw their bits
 * from Next64, so a result depends on the seed and on how many draws came before it. A static
 * object seeds from the clock during start-up; a later Seed restarts the sequence.
 */
#include "engine/Random.h"

#include <chrono>

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same everywhere.
std::uint64_t g_state[4];
std::uint64_t g_seed = 0;

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct AutoSeed {
  AutoSeed() { Random::Seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())); }
} g_autoSeed;
}  // namespace

void Random::Seed(std::uint64_t seed) {
  g_seed = seed;
  std::uint64_t x = seed;
  for (auto& s : g_state) s = SplitMix(x);
}

std::uint64_t Random::SeedUsed() { return g_seed; }

std::uint64_t Random::Next64() {
  const std::uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
  const std::uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = Rotl(g_state[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: from INT_MIN to INT_MAX the span is 4294967295, which an int
  // cannot hold.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<long long>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // For a span of 10 the limit ends in ...610, so the six top values ...610 to ...615 are drawn
  // again.
  do r = Next64();
  while (r >= limit);
  return static_cast<int>(minInclusive + static_cast<long long>(r % span));
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding never
// yields 1.
float Random::Value() { return static_cast<float>(Next64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // 24 bits over [0, 2^24] so that max itself can come up.
  const float t = static_cast<float>(Next64() % 16777217ull) / 16777216.0f;
  return min + (max - min) * t;
}

}  // namespace engine
