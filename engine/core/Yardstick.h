// Yardsticks that frame times and memory are set against in the same run (the machines the
// figures come from are shared and noisy; ratios to a reference measured alongside hold):
// a memset of a framebuffer's bytes, and the resident memory of the process.
#pragma once
#include <cstddef>
#include <vector>

namespace nf {

// Median time in milliseconds of a memset over `bytes` bytes of memory that is already mapped.
double timeMemsetMs(size_t bytes);
// The resident memory of this process in KiB (0 where the system does not say).
long residentKiB();
// The nearest-rank percentile (0..100) of values sorted in ascending order; 0 when empty.
double nearestRank(const std::vector<double>& sorted, double percent);

}  // namespace nf
