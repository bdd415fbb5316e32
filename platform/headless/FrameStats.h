// The frames the harness ran since the last `stats` answer: how long each took on the main
// thread (update and draw), the pixels they wrote, and the yardsticks the answer reports beside
// them (a memset of a framebuffer's bytes timed in the same call, the resident memory), so that
// a scripted flow can report its frame times as ratios on a noisy machine.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nf {

class FrameStats {
 public:
  void record(double workMs, uint64_t pixels);
  size_t frames() const { return workMs_.size(); }
  uint64_t pixels() const { return pixels_; }
  // The `stats` answer for the frames recorded so far, with the yardsticks measured now for a
  // framebuffer of `framebufferBytes`; then starts counting again.
  std::string takeJson(size_t framebufferBytes);

 private:
  std::vector<double> workMs_;
  uint64_t pixels_ = 0;
};

}  // namespace nf
