// xorshift128+ seeded through splitmix64: fast, repeatable on every platform.
#include "engine/core/Random.h"

namespace nf {
namespace {
// Advances x in place, so repeated calls on one variable yield successive words.
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

// The two words come from different states through a one-to-one mix, so they cannot both be zero,
// a state next() would never leave.
void Random::reseed(uint64_t seed) {
  s_[0] = splitmix(seed);
  s_[1] = splitmix(seed);
}

uint64_t Random::next() {
  uint64_t a = s_[0], b = s_[1];
  s_[0] = b;
  a ^= a << 23;
  s_[1] = a ^ b ^ (a >> 17) ^ (b >> 26);
  return s_[1] + b;
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, since the span can exceed int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Rejection keeps the draw exactly uniform.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  // limit is a multiple of span; draws at or above it would favour small remainders.
  do v = next();
  while (v >= limit);
  return static_cast<int>(min + static_cast<int64_t>(v % span));
}

// Keeps the top 24 bits, which a float holds exactly, so rounding never reaches 1.
float Random::value01() { return static_cast<float>((next() >> 40) * (1.0 / 16777216.0)); }

Random& Random::shared() {
  static Random r(12345);
  return r;
}

}  // namespace nf
