// Construction, the pending-then-filled life of a promised clip, and level figures.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace nf {

// Clips arrive either complete, through the public constructors, or empty and pending, to be
// filled later by a maker that may run on another thread. The ready flag is the gate between the
// two: fill() writes every field before raising it, and the level figures check it before touching
// a sample, so a pending clip measures as silence. Both sample formats are read through the same
// accessors, with at most one buffer in use.
AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      f32_(std::move(samples)) {
  countFrames();
}

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : kSampleRate),
      s16_(std::move(samples)) {
  countFrames();
}

// Relaxed order is enough here, as no other thread can hold the clip during construction.
AudioClip::AudioClip(std::string name) : name_(std::move(name)), channels_(1), sampleRate_(kSampleRate) {
  ready_.store(false, std::memory_order_relaxed);
}

std::shared_ptr<AudioClip> AudioClip::pending(std::string name) {
  // The constructor is private, so std::make_shared could not call it.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name)));
}

// Drops a trailing partial frame: 5 stereo samples become 4, giving 2 frames.
void AudioClip::countFrames() {
  // A stereo buffer with an odd count would let the last frame read past the end.
  f32_.resize(f32_.size() - f32_.size() % size_t(channels_));
  s16_.resize(s16_.size() - s16_.size() % size_t(channels_));
  frames_ = int(count() / size_t(channels_));
}

void AudioClip::fill(AudioClip&& made) {
  // A ready clip may already be in use by readers, so its buffers must not be replaced.
  if (ready()) return;
  channels_ = made.channels_;
  sampleRate_ = made.sampleRate_;
  f32_ = std::move(made.f32_);
  s16_ = std::move(made.s16_);
  f32_.shrink_to_fit();
  s16_.shrink_to_fit();
  frames_ = int(count() / size_t(channels_));
  // Must stay last: the release pairs with the acquire in ready(), making the writes above visible
  // to any thread that sees true.
  ready_.store(true, std::memory_order_release);
}

std::vector<float> AudioClip::floats() const {
  std::vector<float> out(ready() ? count() : 0);
  for (size_t i = 0; i < out.size(); ++i) out[i] = at(i);
  return out;
}

float AudioClip::peak() const {
  float p = 0;
  for (size_t i = 0, n = ready() ? count() : 0; i < n; ++i) p = std::max(p, std::fabs(at(i)));
  return p;
}

float AudioClip::rms() const {
  const size_t n = ready() ? count() : 0;
  if (n == 0) return 0;
  // Summed in double, so small squares aren't lost against a large total in long clips.
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += double(at(i)) * at(i);
  return float(std::sqrt(sum / double(n)));
}

float AudioClip::loudestRms(double seconds) const {
  const int frames = this->frames();
  if (frames == 0) return 0;
  // Clamped to between one frame and the whole clip, so at least one full window is measured.
  LoudestRms m{channels_, std::clamp(int(seconds * sampleRate_), 1, frames)};
  m.run([this](size_t i) { return at(i); }, 0, frames);
  return m.value();
}

// best is an energy sum over the window, so 480 frames at a constant 0.5 hold 120, and 120 / 480 =
// 0.25 gives back 0.5.
float LoudestRms::value() const { return float(std::sqrt(std::max(0.0, best) / window)); }

std::vector<int16_t> toPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) out[i] = toPcm16(samples[i]);
  return out;
}

// The cutoff meets the curve, since 1e-10 is exactly -200 dB; it also keeps zero and negative
// levels out of the logarithm. Full scale gives 0, half gives about -6.
float toDbfs(float linear) { return linear > 1e-10f ? 20.0f * std::log10(linear) : -200.0f; }

}  // namespace nf
