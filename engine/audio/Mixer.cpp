// Voice bookkeeping, the game-time scheduler and the render loop with its master limiter.
// One mutex guards every shared field: the game thread holds it for a few field writes, the
// output for one block, and callbacks (the one-shot gates) always run with it released.
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace nf {

namespace {
// Time constants that keep gain changes click-free without making them sluggish.
constexpr double kVolumeSmoothing = 0.008;    // source and master volume, seconds
constexpr double kLimiterRelease = 0.15;      // seconds to recover after a peak
}  // namespace

// ---- AudioSource ---------------------------------------------------------------------------

void AudioSource::setClip(ClipRef clip) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->sources_[index_].clip = std::move(clip);
}

ClipRef AudioSource::clip() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return mixer_->sources_[index_].clip;
}

void AudioSource::play() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->cancelPendingLocked(index_, true);
  mixer_->stopVoicesLocked(index_, true);
  if (auto clip = mixer_->sources_[index_].clip) mixer_->startLocked(index_, true, std::move(clip), 1);
}

void AudioSource::playDelayed(double seconds) {
  if (seconds <= 0) return play();
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->cancelPendingLocked(index_, true);
  mixer_->pending_.push_back({index_, true, nullptr, seconds, 1, {}});
}

void AudioSource::playOneShot(ClipRef clip, float volumeScale) {
  if (!clip) return;
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->startLocked(index_, false, std::move(clip), volumeScale);
}

void AudioSource::playOneShotDelayed(ClipRef clip, double seconds, float volumeScale,
                                     std::function<bool()> gate) {
  if (!clip) return;
  if (seconds <= 0) {
    if (gate && !gate()) return;
    return playOneShot(std::move(clip), volumeScale);
  }
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->pending_.push_back({index_, false, std::move(clip), seconds, volumeScale, std::move(gate)});
}

void AudioSource::stop() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->cancelPendingLocked(index_, true);
  mixer_->stopVoicesLocked(index_, false);
}

void AudioSource::cancelScheduled() {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->cancelPendingLocked(index_, false);
}

bool AudioSource::isPlaying() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  for (const auto& v : mixer_->voices_)
    if (v.source == index_ && v.main && !v.done && v.fade < 0) return true;
  for (const auto& p : mixer_->pending_)
    if (p.source == index_ && p.main) return true;
  return false;
}

int AudioSource::voices() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  int n = 0;
  for (const auto& v : mixer_->voices_) n += v.source == index_ && !v.done && v.fade < 0;
  return n;
}

double AudioSource::time() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  for (const auto& v : mixer_->voices_)
    if (v.source == index_ && v.main && !v.done && v.fade < 0) return v.pos / v.clip->sampleRate();
  return 0;
}

void AudioSource::setVolume(float v) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->sources_[index_].volume = std::max(0.0f, v);
}

float AudioSource::volume() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return mixer_->sources_[index_].volume;
}

void AudioSource::setLoop(bool on) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->sources_[index_].loop = on;
}

bool AudioSource::loop() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return mixer_->sources_[index_].loop;
}

void AudioSource::setMute(bool on) {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  mixer_->sources_[index_].mute = on;
}

bool AudioSource::mute() const {
  std::lock_guard<std::mutex> lock(mixer_->mutex_);
  return mixer_->sources_[index_].mute;
}

// ---- Mixer ---------------------------------------------------------------------------------

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : AudioClip::kSampleRate) {
  // Reserved up front so the output thread never allocates for voices or its scratch block.
  voices_.reserve(kMaxVoices * 2);
  pending_.reserve(64);
  scratch_.resize(4096 * 2);
}

Mixer& Mixer::shared() {
  static Mixer mixer;
  return mixer;
}

void Mixer::startLocked(int source, bool main, ClipRef clip, float gain) {
  // A pending clip starts as a voice that holds at its beginning until the clip is made.
  if (!clip || (clip->ready() && clip->frames() == 0)) return;
  if (!main) {
    // The same clip started again within a few milliseconds would only double itself in
    // phase (+6 dB per copy, a hard hit on the limiter): fold it into the first voice with the
    // loudness two independent sounds would have.
    for (auto& v : voices_) {
      if (v.source == source && !v.main && !v.done && v.fade < 0 && v.clip == clip &&
          v.pos < kCoalesceWindow * clip->sampleRate()) {
        v.gain = std::sqrt(v.gain * v.gain + gain * gain);
        return;
      }
    }
  }
  int live = 0;
  for (const auto& v : voices_) live += !v.done && v.fade < 0;
  if (live >= kMaxVoices) {
    // Steal the one-shot that has played longest; it is the most likely to be fading anyway.
    Voice* oldest = nullptr;
    for (auto& v : voices_)
      if (!v.main && !v.done && v.fade < 0 &&
          (!oldest || v.pos / std::max(1, v.clip->frames()) > oldest->pos / std::max(1, oldest->clip->frames())))
        oldest = &v;
    if (oldest) oldest->fade = int(kStopFade * outputRate_);
  }
  if (voices_.size() >= voices_.capacity()) {
    // Only reached when nothing renders or updates for a long while; drop the finished first.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done || v.fade >= 0; }),
                  voices_.end());
    if (voices_.size() >= voices_.capacity()) return;
  }
  bool sourceSilent = true;
  for (const auto& v : voices_) sourceSilent = sourceSilent && (v.source != source || v.done);
  if (sourceSilent) {
    // Nothing was sounding: the first voice starts at the source's level instead of ramping up.
    SourceState& st = sources_[source];
    st.smoothed = st.mute ? 0.0f : st.volume;
  }
  Voice v;
  v.clip = std::move(clip);
  v.source = source;
  v.main = main;
  v.gain = gain;
  voices_.push_back(std::move(v));
}

void Mixer::stopVoicesLocked(int source, bool mainOnly) {
  for (auto& v : voices_)
    if (v.source == source && (v.main || !mainOnly) && !v.done && v.fade < 0) {
      v.fade = int(kStopFade * outputRate_);
      if (!outputActive_) v.done = true;
    }
}

void Mixer::cancelPendingLocked(int source, bool mainOnly) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&](const Pending& p) { return p.source == source && (p.main || !mainOnly); }),
                 pending_.end());
}

void Mixer::update(double gameDt, double realDt) {
  std::vector<Pending> due;
  std::vector<ClipRef> released;  // finished clips let go here, on the game thread
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!outputActive_ && realDt > 0) {
      for (auto& v : voices_) {
        if (v.done) continue;
        if (v.fade >= 0) {
          v.done = true;
          continue;
        }
        if (!v.clip->ready()) continue;
        v.pos += realDt * v.clip->sampleRate();
        if (v.pos >= v.clip->frames()) {
          if (v.main && sources_[v.source].loop)
            v.pos = std::fmod(v.pos, double(v.clip->frames()));
          else
            v.done = true;
        }
      }
    }
    for (auto& v : voices_)
      if (v.done) released.push_back(std::move(v.clip));
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.done; }),
                  voices_.end());
    if (gameDt > 0) {
      for (auto& p : pending_) p.delay -= gameDt;
    }
    auto isDue = [](const Pending& p) { return p.delay <= 1e-9; };
    for (auto& p : pending_)
      if (isDue(p)) due.push_back(std::move(p));
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), isDue), pending_.end());
  }
  for (auto& p : due) {
    if (p.gate && !p.gate()) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    if (p.main) {
      stopVoicesLocked(p.source, true);
      if (auto clip = sources_[p.source].clip) startLocked(p.source, true, std::move(clip), 1);
    } else {
      startLocked(p.source, false, std::move(p.clip), p.gain);
    }
  }
}

void Mixer::renderVoice(Voice& v, float* out, int frames) {
  const AudioClip& c = *v.clip;
  if (!c.ready()) {
    // Not made yet: silent and waiting at its start, or gone at once when it is stopped.
    if (v.fade >= 0) v.done = true;
    return;
  }
  const double step = double(c.sampleRate()) / outputRate_;
  const int n = c.frames();
  const int fadeTotal = std::max(1, int(kStopFade * outputRate_));
  for (int f = 0; f < frames; ++f) {
    float g = v.gain;
    if (v.fade >= 0) {
      if (v.fade == 0) {
        v.done = true;
        return;
      }
      g *= float(v.fade) / fadeTotal;
      --v.fade;
    }
    int i = int(v.pos);
    float t = float(v.pos - i);
    bool looping = v.main && sources_[v.source].loop;
    int j = i + 1 < n ? i + 1 : (looping ? 0 : -1);
    for (int ch = 0; ch < 2; ++ch) {
      float a = c.sample(i, ch), b = j >= 0 ? c.sample(j, ch) : 0.0f;
      out[2 * f + ch] += (a + (b - a) * t) * g;
    }
    v.pos += step;
    if (v.pos >= n) {
      if (looping) {
        v.pos -= n;
      } else {
        v.done = true;
        return;
      }
    }
  }
}

void Mixer::render(float* out, int frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  outputActive_ = true;
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  if (scratch_.size() < size_t(frames) * 2) scratch_.resize(size_t(frames) * 2);
  const float smooth = float(1.0 - std::exp(-1.0 / (kVolumeSmoothing * outputRate_)));
  const float release = float(1.0 - std::exp(-1.0 / (kLimiterRelease * outputRate_)));
  for (int s = 0; s < 2; ++s) {
    SourceState& src = sources_[s];
    const float target = src.mute ? 0.0f : src.volume;
    bool any = false;
    for (const auto& v : voices_) any = any || (v.source == s && !v.done);
    if (!any) {
      src.smoothed = target;  // nothing sounds, so the new level can be taken at once
      continue;
    }
    float* block = scratch_.data();
    std::fill(block, block + size_t(frames) * 2, 0.0f);
    for (auto& v : voices_)
      if (v.source == s && !v.done) renderVoice(v, block, frames);
    for (int f = 0; f < frames; ++f) {
      src.smoothed += (target - src.smoothed) * smooth;
      out[2 * f] += block[2 * f] * src.smoothed;
      out[2 * f + 1] += block[2 * f + 1] * src.smoothed;
    }
  }
  for (int f = 0; f < frames; ++f) {
    masterSmoothed_ += (master_ - masterSmoothed_) * smooth;
    float l = out[2 * f] * masterSmoothed_, r = out[2 * f + 1] * masterSmoothed_;
    // Peak limiter: the gain drops at once to hold the ceiling and recovers slowly, so a pile
    // of effects gets quieter instead of squaring off.
    float peak = std::max(std::fabs(l), std::fabs(r));
    limiter_ += (1 - limiter_) * release;
    if (peak * limiter_ > kLimiterCeiling) limiter_ = kLimiterCeiling / peak;
    out[2 * f] = std::clamp(l * limiter_, -1.0f, 1.0f);
    out[2 * f + 1] = std::clamp(r * limiter_, -1.0f, 1.0f);
  }
}

void Mixer::setOutputActive(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  outputActive_ = on;
}

bool Mixer::outputActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outputActive_;
}

void Mixer::setOutputRate(int rate) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (rate > 0) outputRate_ = rate;
}

int Mixer::outputRate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outputRate_;
}

void Mixer::setMasterVolume(float v) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = std::max(0.0f, v);
}

float Mixer::masterVolume() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

void Mixer::stopAll() {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_.clear();
  for (int s = 0; s < 2; ++s) stopVoicesLocked(s, false);
}

int Mixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const auto& v : voices_) n += !v.done && v.fade < 0;
  return n;
}

float Mixer::limiterGain() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limiter_;
}

}  // namespace nf
