// A clip of sound held in memory, mono or interleaved stereo, at the engine's fixed rate of
// 48000 Hz: float samples, or 16-bit ones for long pieces (half the memory, far below what the
// ear hears at the game's levels). Clips are immutable once made and shared between the game and
// the mixer (which may read them on the audio thread), so they travel as ClipRef.
// A clip may also be promised before it exists (ClipMaker makes it off the frame loop): it is
// then pending, with no frames, until its maker fills it once; ready() says when.
#pragma once
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nf {

class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;

  // samples holds frames * channels values, channel-interleaved; channels is 1 or 2.
  AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = kSampleRate);
  AudioClip(std::string name, int channels, std::vector<int16_t> samples, int sampleRate = kSampleRate);
  // A promised clip with no samples yet: pending until fill().
  static std::shared_ptr<AudioClip> pending(std::string name);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Takes the samples of a finished clip (its name stays this one's), then becomes ready. Called
  // once, by the maker, on any thread; readers on other threads see all of it once ready().
  void fill(AudioClip&& made);
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int frames() const { return ready() ? frames_ : 0; }
  double length() const { return double(frames()) / sampleRate_; }  // seconds
  bool is16Bit() const { return !s16_.empty(); }
  // Bytes the samples take.
  size_t bytes() const { return f32_.size() * sizeof(float) + s16_.size() * sizeof(int16_t); }
  // Channel c of frame f of a ready clip; a mono clip answers the same value for both channels.
  float sample(int frame, int channel) const {
    const size_t i = size_t(frame) * size_t(channels_) + (channels_ == 2 ? size_t(channel) : 0);
    return s16_.empty() ? f32_[i] : float(s16_[i]) * (1.0f / 32767.0f);
  }
  // Every sample as a float, channel-interleaved (a copy, for tools and tests).
  std::vector<float> floats() const;

  // Level figures over every sample of every channel (linear, 1 = full scale).
  float peak() const;
  float rms() const;
  // RMS of the loudest stretch of `seconds` (the whole clip when it is shorter): how loud a
  // short effect sounds, which a whole-clip RMS understates by counting its quiet tail.
  float loudestRms(double seconds) const;

 private:
  explicit AudioClip(std::string name);
  void countFrames();
  float at(size_t i) const { return s16_.empty() ? f32_[i] : float(s16_[i]) * (1.0f / 32767.0f); }
  size_t count() const { return s16_.empty() ? f32_.size() : s16_.size(); }

  std::string name_;
  int channels_;
  int sampleRate_;
  int frames_ = 0;
  std::vector<float> f32_;
  std::vector<int16_t> s16_;
  std::atomic<bool> ready_{true};
};

using ClipRef = std::shared_ptr<const AudioClip>;

// The RMS of the loudest stretch of `window` frames, measured in a pass that may stop and resume:
// run() over frames in order (at(i) answers interleaved sample i), then value().
struct LoudestRms {
  int channels = 1, window = 1;
  double sum = 0, best = 0;
  template <class At>
  void run(const At& at, int from, int to) {
    auto energy = [&](int f) {
      double e = 0;
      for (int c = 0; c < channels; ++c) e += double(at(size_t(f) * channels + c)) * at(size_t(f) * channels + c);
      return e / channels;
    };
    for (int f = from; f < to; ++f) {
      sum += energy(f);
      if (f >= window) sum -= energy(f - window);
      if (f >= window - 1) best = best > sum ? best : sum;
    }
  }
  float value() const;
};

inline ClipRef makeClip(std::string name, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

// Float samples to 16 bits (clamped to full scale, rounded to the nearest step).
std::vector<int16_t> toPcm16(const std::vector<float>& samples);
inline int16_t toPcm16(float v) { return int16_t(std::lround((v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v) * 32767.0f)); }

// Decibels relative to full scale of a linear level (very small levels answer -200).
float toDbfs(float linear);

}  // namespace nf
