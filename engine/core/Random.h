// Seedable uniform random integers. range(min, max) returns min .. max-1, as the game's draws
// expect (a draw over a list of n entries is range(0, n)); range(a, a) returns a.
#pragma once
#include <cstdint>

namespace nf {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { reseed(seed); }
  void reseed(uint64_t seed);
  int range(int min, int maxExclusive);
  float value01();  // [0, 1)
  uint64_t next();

  // The process-wide source the game draws from; the shells seed it (--seed).
  static Random& shared();

 private:
  uint64_t s_[2];
};

}  // namespace nf
