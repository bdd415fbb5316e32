// Measurements the audio tests share: level, largest sample-to-sample step, zero crossings.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace nf::audiotest {

// Largest |x[n] - x[n-1]| within one channel of an interleaved buffer.
inline float maxStep(const std::vector<float>& s, int channels = 1, int channel = 0) {
  float m = 0;
  for (size_t i = size_t(channels + channel); i < s.size(); i += size_t(channels))
    m = std::max(m, std::fabs(s[i] - s[i - size_t(channels)]));
  return m;
}

inline float peakOf(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

inline float rmsOf(const std::vector<float>& s) {
  double e = 0;
  for (float v : s) e += double(v) * v;
  return s.empty() ? 0.0f : float(std::sqrt(e / double(s.size())));
}

inline int zeroCrossings(const std::vector<float>& s, int channels = 1, int channel = 0) {
  int n = 0;
  for (size_t i = size_t(channels + channel); i < s.size(); i += size_t(channels))
    n += (s[i - size_t(channels)] < 0) != (s[i] < 0);
  return n;
}

// The step a sine of that amplitude and frequency takes at its steepest: any larger step in
// a clip is a discontinuity, a click.
inline float sineSlope(float amplitude, float hz, int rate = AudioClip::kSampleRate) {
  return amplitude * 2 * 3.14159265f * hz / float(rate);
}

inline ClipRef sineClip(float hz, float seconds, float amplitude, int channels = 1) {
  const int frames = int(seconds * AudioClip::kSampleRate);
  std::vector<float> s(size_t(frames * channels));
  for (int f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      s[size_t(f * channels + c)] = amplitude * std::sin(2 * 3.14159265f * hz * float(f) / AudioClip::kSampleRate);
  return makeClip("sine", channels, std::move(s));
}

inline ClipRef constantClip(float value, float seconds) {
  return makeClip("dc", 1, std::vector<float>(size_t(seconds * AudioClip::kSampleRate), value));
}

}  // namespace nf::audiotest
