// The memset yardstick and the resident memory (from /proc where there is one).
#include "engine/core/Yardstick.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__linux__)
#include <unistd.h>
#endif

namespace nf {

double timeMemsetMs(size_t bytes) {
  if (bytes == 0) return 0;
  // Scratch memory of the framebuffer's size (a framebuffer itself holds the frame on show),
  // written once before timing so that page faults are not counted; freed afterwards.
  std::unique_ptr<unsigned char[]> scratch(new unsigned char[bytes]);
  std::memset(scratch.get(), 1, bytes);
  constexpr int kRuns = 7;
  double ms[kRuns];
  for (int i = 0; i < kRuns; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    std::memset(scratch.get(), i & 1 ? 0x2A : 0x15, bytes);
    // A read of the result keeps the compiler from dropping the stores.
    volatile unsigned char sink = scratch[bytes / 2];
    (void)sink;
    ms[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  std::sort(ms, ms + kRuns);
  return ms[kRuns / 2];
}

double nearestRank(const std::vector<double>& sorted, double percent) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

long residentKiB() {
#if defined(__linux__)
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
#else
  return 0;
#endif
}

}  // namespace nf
