// The two-source mixer the game plays through: an effects source and a music source, each
// with its own clip, volume, loop and mute, one-shots that overlap freely, and starts delayed
// by game time. The game thread calls the sources and update(dt); the audio output (SDL's
// callback thread on the desktop, the main thread on the web) calls render(). With no output
// nothing renders and playback still advances with update(), so the game behaves the same.
#pragma once
#include <functional>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace nf {

class Mixer;

// One playback channel. A cheap handle into its mixer: every call is safe from the game thread
// while the output renders on another thread.
class AudioSource {
 public:
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  void setClip(ClipRef clip);  // takes effect at the next play(); null clears it
  ClipRef clip() const;

  // Starts the source's clip from the beginning (a clip already playing fades out quickly).
  void play();
  // play() after `seconds` of game time (as update() counts it); play() or stop() cancel it.
  void playDelayed(double seconds);
  // Plays clip once on top of whatever sounds, scaled by volumeScale (times the source volume).
  void playOneShot(ClipRef clip, float volumeScale = 1);
  // playOneShot after `seconds` of game time. When gate is given it is asked at that moment
  // (on the game thread) and the one-shot is dropped if it answers false, which lets a
  // caller honour a switch that changed while the one-shot was waiting.
  void playOneShotDelayed(ClipRef clip, double seconds, float volumeScale = 1,
                          std::function<bool()> gate = {});
  // Silences everything sounding on this source within a few milliseconds (no click) and
  // cancels a pending playDelayed(). Delayed one-shots stay scheduled; see cancelScheduled().
  void stop();
  void cancelScheduled();  // drops this source's delayed one-shots and delayed play

  // True while the source's own clip plays (or waits in playDelayed); one-shots do not count.
  bool isPlaying() const;
  int voices() const;   // clips sounding on this source, one-shots included
  double time() const;  // seconds into the source's own clip, 0 when it does not play

  // A plain value a tween can drive every frame; the output smooths the steps.
  void setVolume(float v);
  float volume() const;
  void setLoop(bool on);  // read live: switching it off lets the current turn finish
  bool loop() const;
  void setMute(bool on);  // silent but still advancing
  bool mute() const;

 private:
  friend class Mixer;
  AudioSource(Mixer* mixer, int index) : mixer_(mixer), index_(index) {}
  Mixer* mixer_;
  int index_;
};

class Mixer {
 public:
  static constexpr int kMaxVoices = 32;
  // Identical one-shots started this close together play as one louder voice (seconds).
  static constexpr double kCoalesceWindow = 0.02;
  static constexpr double kStopFade = 0.005;  // seconds of fade when a voice is cut
  static constexpr float kLimiterCeiling = 0.89f;  // about -1 dBFS

  explicit Mixer(int outputRate = AudioClip::kSampleRate);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  AudioSource& effects() { return effects_; }
  AudioSource& music() { return music_; }

  // Game-thread step: counts down delayed starts by gameDt and, when no output renders,
  // advances playback by realDt so clips still end on time.
  void update(double gameDt, double realDt);
  void update(double dt) { update(dt, dt); }

  // Mixes the next frames into out (interleaved stereo floats, overwritten). The first call
  // hands the playback clock to the output.
  void render(float* out, int frames);
  // Whether an output drives playback; switch it off when the device closes.
  void setOutputActive(bool on);
  bool outputActive() const;
  void setOutputRate(int rate);  // Hz; clips are resampled on the fly
  int outputRate() const;

  void setMasterVolume(float v);
  float masterVolume() const;
  void stopAll();
  int voiceCount() const;
  float limiterGain() const;  // 1 = the limiter is not acting

  // The mixer the shells open the device for and the game plays through.
  static Mixer& shared();

 private:
  friend class AudioSource;
  struct Voice {
    ClipRef clip;
    int source = 0;
    bool main = false;   // the source's own clip, as opposed to a one-shot
    double pos = 0;      // frames into the clip, at the clip's rate
    float gain = 1;
    int fade = -1;       // output frames left of a stop fade; -1 while not stopping
    bool done = false;
  };
  struct Pending {
    int source = 0;
    bool main = false;
    ClipRef clip;
    double delay = 0;
    float gain = 1;
    std::function<bool()> gate;
  };
  struct SourceState {
    ClipRef clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    float smoothed = 0;  // gain the output has reached, chasing volume
  };

  // Callers hold mutex_.
  void startLocked(int source, bool main, ClipRef clip, float gain);
  void stopVoicesLocked(int source, bool mainOnly);
  void cancelPendingLocked(int source, bool mainOnly);
  void renderVoice(Voice& v, float* out, int frames);

  mutable std::mutex mutex_;
  AudioSource effects_{this, 0};
  AudioSource music_{this, 1};
  SourceState sources_[2];
  std::vector<Voice> voices_;
  std::vector<Pending> pending_;
  std::vector<float> scratch_;
  int outputRate_;
  bool outputActive_ = false;
  float master_ = 1, masterSmoothed_ = 1;
  float limiter_ = 1;
};

}  // namespace nf
