// A small synthesizer that makes the game's clips when it loads, so no sound files ship with
// it: oscillators, soft envelopes, one-pole filters, pitch glides, an FM bell, a plucked string,
// layering, echo and reverb, and a note sequencer that renders seamless loops.
// Signals are mono float vectors at AudioClip::kSampleRate unless a function says stereo.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

namespace nf {

using Signal = std::vector<float>;

enum class Wave { Sine, Triangle, SoftSquare, Noise };

// Attack, decay to a sustain level, hold, release; times in seconds. The attack and the
// release are raised-cosine curves (zero slope at both ends) and never shorter than
// kMinEdge, which is what keeps every note free of clicks.
struct Envelope {
  static constexpr float kMinEdge = 0.0015f;
  float attack = 0.005f;
  float decay = 0.1f;    // time constant of the exponential fall from 1 to sustain
  float sustain = 0.0f;  // level held while the note is held
  float release = 0.05f;

  // Level at time t of a note held for `hold` seconds: the release starts at hold, or at the
  // end of the attack when the hold is shorter. For a struck sound (sustain 0) choose a hold of
  // a few decay times; the release then only rounds off what is left of the tail.
  float at(float t, float hold) const;
  float length(float hold) const;  // where the release ends

  // A struck sound: fast rise, exponential fall, released after three decay times.
  static Envelope strike(float attack, float decay) { return {attack, decay, 0.0f, decay * 1.5f}; }
  static float strikeHold(float attack, float decay) { return attack + decay * 3; }
};

struct Tone {
  Wave wave = Wave::Sine;
  float freq = 440;         // Hz at the start
  float freqEnd = 0;        // > 0: exponential glide to this frequency ...
  float sweepTime = 0.05f;  // ... over these seconds, then held
  float hold = 0.2f;        // seconds before the release starts
  Envelope env;
  float gain = 0.5f;
  float vibratoHz = 0, vibratoCents = 0;
};

// Two-operator FM: a sine carrier whose phase a sine modulator bends; the modulation index
// decays faster than the amplitude, so the strike is bright and the tail pure.
struct Bell {
  float freq = 880;
  float ratio = 3.5f;        // modulator frequency / carrier frequency
  float index = 2.0f;        // modulation index at the strike
  float indexDecay = 0.15f;  // time constant of the index, seconds
  float hold = 0.0f;
  Envelope env{0.002f, 0.45f, 0.0f, 0.25f};
  float gain = 0.5f;
};

// Karplus-Strong plucked string: a noise burst circulating in a damped delay line.
struct Pluck {
  float freq = 660;
  float hold = 0.3f;         // seconds before the release fade
  float release = 0.05f;
  float brightness = 0.5f;   // 0 dull .. 1 bright excitation
  float decay = 0.996f;      // loss per pass through the delay line (closer to 1 rings longer)
  float gain = 0.5f;
};

struct Reverb {
  float room = 0.8f;     // 0..1, comb feedback (tail length)
  float damping = 0.4f;  // 0..1, high frequencies lost per reflection
  float wet = 0.25f;
  float dry = 1.0f;
  float width = 1.0f;    // 0 mono .. 1 full stereo
};

struct Note {
  float time = 0;      // seconds from the start of the sequence
  float hold = 0.5f;   // seconds held
  float midi = 60;     // pitch (69 = A4 = 440 Hz), fractional allowed
  float velocity = 1;  // 0..1
};

// Synth::reverb as a pass that can stop and resume, for makers that work in slices: warm over
// [0, warmFrames()) in order, then process [0, frames()) in order, in pieces of any size.
class ReverbPass {
 public:
  // `stereo` is read while the pass runs and must outlive it.
  ReverbPass(const Signal& stereo, const Reverb& r, bool looped);
  ~ReverbPass();
  size_t frames() const;
  size_t warmFrames() const;
  void warm(size_t from, size_t to);
  void process(Signal& out, size_t from, size_t to);  // out holds frames() * 2 values

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// A tone made in pieces: run(from, to) fills frames [from, to) of the signal, each piece going
// on from where the one before stopped (pieces must come in order), so that the pieces add up
// to exactly what Synth::tone makes in one go. A noise tone draws from the synth's random
// source as it runs.
class TonePass {
 public:
  TonePass(const Tone& t, Random& random);
  ~TonePass();
  TonePass(TonePass&&) noexcept;
  size_t frames() const;
  void run(size_t from, size_t to);
  Signal& signal();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

class Synth {
 public:
  static constexpr int kRate = AudioClip::kSampleRate;

  explicit Synth(uint64_t seed = 1) : random_(seed) {}

  static int frames(float seconds) { return seconds > 0 ? int(seconds * kRate + 0.5f) : 0; }
  static float midiToHz(float midi);

  Signal tone(const Tone& t);
  // The same tone, to be made in pieces; the pass draws from this synth's random source.
  TonePass tonePass(const Tone& t) { return TonePass(t, random_); }
  Signal bell(const Bell& b);
  Signal pluck(const Pluck& p);
  Signal noise(float seconds, float gain = 1);
  static Signal envelope(const Envelope& e, float hold);

  // In-place processing.
  static void lowPass(Signal& s, float cutoffHz);
  static void highPass(Signal& s, float cutoffHz);
  static void scale(Signal& s, float gain);
  static void multiply(Signal& s, const Signal& by);  // sample by sample; missing samples are 0
  static void fadeEdges(Signal& s, float inSeconds, float outSeconds);
  static void normalizePeak(Signal& s, float peak);
  static void padTo(Signal& s, float seconds);
  // Feedback delay; the tail rings inside the signal's length (pad first for a longer tail).
  static void echo(Signal& s, float delaySeconds, float feedback, float mix, float toneHz = 4000);

  // Adds src * gain at atSeconds, growing dst as needed; with wrap the part past dst's end
  // continues from dst's start (dst is one turn of a loop and keeps its length).
  static void mixInto(Signal& dst, const Signal& src, float atSeconds, float gain = 1, bool wrap = false);

  // Mono to interleaved stereo with an equal-power pan (-1 left .. +1 right).
  static Signal pan(const Signal& mono, float position);
  // Stereo (interleaved) input through a small Schroeder reverb. With looped the input is one
  // turn of a loop: the reverb is first warmed on the loop's end, so the tail of the end
  // sounds over the start and the seam is inaudible.
  static Signal reverb(const Signal& stereo, const Reverb& r, bool looped);

  // Renders every note with voice(note) into one signal of lengthSeconds; with wrap, tails
  // that run past the end continue at the start (for loops).
  static Signal sequence(float lengthSeconds, const std::vector<Note>& notes,
                         const std::function<Signal(const Note&)>& voice, bool wrap);

 private:
  Random random_;
};

}  // namespace nf
