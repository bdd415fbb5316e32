// Construction and level figures of in-memory clips.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace nf {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      samples_(std::move(samples)) {
  // A stereo buffer with an odd count would let the last frame read past the end.
  samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
  frames_ = int(samples_.size() / size_t(channels_));
}

float AudioClip::peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

float AudioClip::rms() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (float s : samples_) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples_.size())));
}

float AudioClip::loudestRms(double seconds) const {
  if (frames_ == 0) return 0;
  const int window = std::clamp(int(seconds * sampleRate_), 1, frames_);
  auto energy = [&](int f) {
    double e = 0;
    for (int c = 0; c < channels_; ++c) e += double(samples_[size_t(f) * channels_ + c]) * samples_[size_t(f) * channels_ + c];
    return e / channels_;
  };
  double sum = 0, best = 0;
  for (int f = 0; f < frames_; ++f) {
    sum += energy(f);
    if (f >= window) sum -= energy(f - window);
    if (f >= window - 1) best = std::max(best, sum);
  }
  return float(std::sqrt(std::max(0.0, best) / window));
}

float toDbfs(float linear) { return linear > 1e-10f ? 20.0f * std::log10(linear) : -200.0f; }

}  // namespace nf
