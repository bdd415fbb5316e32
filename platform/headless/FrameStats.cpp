// Frame-time percentiles, the memset yardstick and the resident memory of the `stats` answer.
#include "platform/headless/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/headless/Json.h"

#if defined(__unix__)
#include <unistd.h>
#endif

namespace nf {
namespace {

// Nearest-rank percentile of sorted values (0 when there are none).
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameStats::record(double workMs, uint64_t pixels) {
  workMs_.push_back(workMs);
  pixels_ += pixels;
}

std::string FrameStats::takeJson(size_t framebufferBytes) {
  // Resident memory first: the yardstick's scratch memory is not the app's.
  const long rss = residentKiB();
  const double memsetMs = timeMemsetMs(framebufferBytes);
  std::vector<double> sorted = workMs_;
  std::sort(sorted.begin(), sorted.end());
  JsonWriter j;
  j.beginObject().key("frames").integer(static_cast<int64_t>(sorted.size()));
  j.key("workMs").beginObject();
  j.key("p50").real(percentile(sorted, 50)).key("p90").real(percentile(sorted, 90));
  j.key("p99").real(percentile(sorted, 99)).key("max").real(sorted.empty() ? 0.0 : sorted.back());
  j.endObject();
  j.key("pixels").integer(static_cast<int64_t>(pixels_));
  j.key("memsetMs").real(memsetMs).key("rssKiB").integer(rss);
  j.endObject();
  workMs_.clear();
  pixels_ = 0;
  return j.str();
}

double timeMemsetMs(size_t bytes) {
  if (bytes == 0) return 0;
  // Scratch memory of the framebuffer's size (the framebuffer itself holds the frame on show),
  // touched once before timing so that page faults are not counted; freed afterwards.
  std::unique_ptr<unsigned char[]> scratch(new unsigned char[bytes]);
  std::memset(scratch.get(), 1, bytes);
  constexpr int kRuns = 7;
  double ms[kRuns];
  for (int i = 0; i < kRuns; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    std::memset(scratch.get(), i & 1 ? 0x2A : 0x15, bytes);
    // Keeps the stores: the compiler may not drop a memset whose result is read.
    volatile unsigned char sink = scratch[bytes / 2];
    (void)sink;
    ms[i] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
  std::sort(ms, ms + kRuns);
  return ms[kRuns / 2];
}

long residentKiB() {
#if defined(__unix__)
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
