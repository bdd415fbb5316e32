// Frame-time percentiles, the memset yardstick and the resident memory of the `stats` answer.
#include "platform/headless/FrameStats.h"

#include <algorithm>

#include "engine/core/Yardstick.h"
#include "engine/core/Json.h"

namespace nf {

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
  j.key("p50").real(nearestRank(sorted, 50)).key("p90").real(nearestRank(sorted, 90));
  j.key("p99").real(nearestRank(sorted, 99)).key("max").real(sorted.empty() ? 0.0 : sorted.back());
  j.endObject();
  j.key("pixels").integer(static_cast<int64_t>(pixels_));
  j.key("memsetMs").real(memsetMs).key("rssKiB").integer(rss);
  j.endObject();
  workMs_.clear();
  pixels_ = 0;
  return j.str();
}

}  // namespace nf
