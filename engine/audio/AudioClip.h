// A clip of sound held in memory: float samples, mono or interleaved stereo, at the engine's
// fixed rate of 48000 Hz. Clips are immutable once made and shared between the game and the
// mixer (which may read them on the audio thread), so they travel as ClipRef.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace nf {

class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;

  // samples holds frames * channels values, channel-interleaved; channels is 1 or 2.
  AudioClip(std::string name, int channels, std::vector<float> samples, int sampleRate = kSampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  int frames() const { return frames_; }
  double length() const { return double(frames_) / sampleRate_; }  // seconds
  const std::vector<float>& samples() const { return samples_; }
  // Channel c of frame f; a mono clip answers the same value for both channels.
  float sample(int frame, int channel) const {
    return samples_[size_t(frame) * channels_ + (channels_ == 2 ? channel : 0)];
  }

  // Level figures over every sample of every channel (linear, 1 = full scale).
  float peak() const;
  float rms() const;
  // RMS of the loudest stretch of `seconds` (the whole clip when it is shorter): how loud a
  // short effect sounds, which a whole-clip RMS understates by counting its quiet tail.
  float loudestRms(double seconds) const;

 private:
  std::string name_;
  int channels_;
  int sampleRate_;
  int frames_;
  std::vector<float> samples_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef makeClip(std::string name, int channels, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

// Decibels relative to full scale of a linear level (very small levels answer -200).
float toDbfs(float linear);

}  // namespace nf
