// Recipes of the game's sounds, each a list of short steps that the bank's maker runs off the
// frame loop. The effects are short, soft and tuned to one C major
// pentatonic, so any of them sounding together stays consonant; every one is low-passed,
// starts and ends at silence, and is levelled to a common loudness with headroom to spare.
#include "game/Templates/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/Synth.h"

namespace ninefold {

using nf::Bell;
using nf::ClipSteps;
using nf::ClipRef;
using nf::Envelope;
using nf::Note;
using nf::Pluck;
using nf::Signal;
using nf::Synth;
using nf::Tone;
using nf::Wave;

namespace {

// Loudness targets, dBFS. Effects are measured over their loudest 50 ms, music over its whole
// length; the game plays music at a volume of 0.03, far under the effects either way.
constexpr float kPeakCeilingDb = -3.5f;
constexpr float kEffectWindow = 0.05f;

float fromDb(float db) { return std::pow(10.0f, db / 20.0f); }

using SignalPtr = std::shared_ptr<Signal>;

// Passes over long signals go in pieces of this many frames (half a second of sound), so that a
// maker working between frames never holds one for long.
constexpr size_t kChunkFrames = 24000;

// Makes `s` count() zeros long in pieces: its memory is reserved first (which touches none of
// it), then zeroed a piece a step, so no step pays for megabytes at once.
void addZeroSteps(ClipSteps& steps, SignalPtr s, std::function<size_t()> count) {
  steps.chunked(
      [s, count = std::move(count)] {
        const size_t n = count();
        *s = Signal();
        s->reserve(n);
        return n;
      },
      kChunkFrames * 2, [s](size_t, size_t to) { s->resize(to, 0.0f); });
}

// Levels a signal to rmsDb (loudest window of `window` seconds) but never past the peak
// ceiling, then makes the 16-bit clip; the float signal is let go with the last step.
void addMasterSteps(ClipSteps& steps, std::string name, SignalPtr s, int channels, float rmsDb, float window) {
  struct Levels {
    nf::LoudestRms loudest;
    float gain = 1, peak = 0, limit = 1;
    std::vector<int16_t> pcm;
  };
  auto m = std::make_shared<Levels>();
  steps.chunked(
      [s, m, channels, window] {
        const size_t frames = s->size() / size_t(channels);
        m->loudest = {channels, std::clamp(int(window * Synth::kRate), 1, std::max(1, int(frames)))};
        return frames;
      },
      kChunkFrames, [s, m](size_t from, size_t to) { m->loudest.run([&](size_t i) { return (*s)[i]; }, int(from), int(to)); });
  steps.then([s, m, rmsDb] {
    const float rms = s->empty() ? 0.0f : m->loudest.value();
    if (rms > 1e-9f) m->gain = fromDb(rmsDb) / rms;
  });
  steps.chunked([s] { return s->size(); }, kChunkFrames * 2, [s, m](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      if (m->gain != 1) (*s)[i] *= m->gain;
      m->peak = std::max(m->peak, std::fabs((*s)[i]));
    }
  });
  steps.then([s, m, channels] {
    if (m->peak > fromDb(kPeakCeilingDb)) m->limit = fromDb(kPeakCeilingDb) / m->peak;
    m->pcm.resize(s->size() - s->size() % size_t(channels));
  });
  steps.chunked([m] { return m->pcm.size(); }, kChunkFrames * 2, [s, m](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) m->pcm[i] = nf::toPcm16(m->limit != 1 ? (*s)[i] * m->limit : (*s)[i]);
  });
  steps.finish([s, m, name = std::move(name), channels] {
    s->clear();
    s->shrink_to_fit();
    return std::make_shared<nf::AudioClip>(name, channels, std::move(m->pcm));
  });
}

// An effect made over one signal in a few steps (a chime of several notes, then its echo and
// filters), its edges faded, then levelled.
ClipSteps effectInParts(std::string name, std::vector<std::function<void(Signal&)>> parts, float rmsDb,
                        float fadeOut = 0.02f) {
  ClipSteps steps;
  auto s = std::make_shared<Signal>();
  for (auto& part : parts) steps.then([s, part = std::move(part)] { part(*s); });
  steps.then([s, fadeOut] { Synth::fadeEdges(*s, 0.0015f, fadeOut); });
  addMasterSteps(steps, std::move(name), s, 1, rmsDb, kEffectWindow);
  return steps;
}

// An effect made in one step (most are short).
ClipSteps effect(std::string name, std::function<Signal()> make, float rmsDb, float fadeOut = 0.02f) {
  return effectInParts(std::move(name), {[make = std::move(make)](Signal& s) { s = make(); }}, rmsDb, fadeOut);
}

// Major pentatonic degrees counted up from a root (degree 5 is the next octave's root).
float pentatonic(float rootMidi, int degree) {
  static const int steps[5] = {0, 2, 4, 7, 9};
  int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
  int d = degree - octave * 5;
  return rootMidi + 12.0f * float(octave) + float(steps[d]);
}

constexpr float kC5 = 72;

// ---- voices shared by the jingles and the loops -------------------------------------------

Signal bellVoice(Synth& synth, const Note& n, float ring) {
  Bell b;
  b.freq = Synth::midiToHz(n.midi);
  b.ratio = 3.0f;  // harmonic sidebands: a celesta-like bell rather than a clang
  b.index = 1.1f;
  b.indexDecay = 0.2f;
  b.hold = n.hold;
  b.env = Envelope{0.004f, ring, 0.0f, 0.6f};
  b.gain = 0.5f * n.velocity;
  Signal s = synth.bell(b);
  Synth::lowPass(s, 5000);
  return s;
}

Signal pluckVoice(Synth& synth, const Note& n, float brightness) {
  Pluck p;
  p.freq = Synth::midiToHz(n.midi);
  p.hold = n.hold;
  p.release = 0.25f;
  p.brightness = brightness;
  p.decay = 0.997f;
  p.gain = 0.5f * n.velocity;
  return synth.pluck(p);
}

Tone bassTone(const Note& n) {
  Tone t;
  t.wave = Wave::Sine;
  t.freq = Synth::midiToHz(n.midi);
  t.hold = n.hold;
  t.env = Envelope{0.25f, 2.0f, 0.5f, 1.2f};
  t.gain = 0.5f * n.velocity;
  return t;
}

// A little second harmonic keeps the bass audible on small speakers.
Tone bassSecond(Tone t) {
  t.freq *= 2;
  t.gain *= 0.18f;
  return t;
}

// Adds frames [from, to) of a mono line to a stereo bed at a pan position (as Synth::pan, without
// its stereo copy of the line).
void addPanned(Signal& stereo, const Signal& mono, float pan, float gain, size_t from, size_t to) {
  float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * 3.14159265358979f / 4;
  float l = std::cos(angle), r = std::sin(angle);
  if (stereo.size() < mono.size() * 2) stereo.resize(mono.size() * 2, 0.0f);
  for (size_t i = from; i < to && i < mono.size(); ++i) {
    stereo[2 * i] += mono[i] * l * gain;
    stereo[2 * i + 1] += mono[i] * r * gain;
  }
}

// A tone made a piece a step (a long pad or bass tone takes several milliseconds), then handed
// to `use`.
void addToneSteps(ClipSteps& steps, const std::shared_ptr<Synth>& synth, Tone tone, std::function<void(Signal&)> use) {
  auto pass = std::make_shared<std::unique_ptr<nf::TonePass>>();
  steps.then([=] { *pass = std::make_unique<nf::TonePass>(synth->tonePass(tone)); });
  steps.chunked([pass] { return (*pass)->frames(); }, kChunkFrames / 2, [pass](size_t from, size_t to) { (*pass)->run(from, to); });
  steps.then([pass, use = std::move(use)] {
    use((*pass)->signal());
    pass->reset();
  });
}

// A soft chord: two slightly detuned triangles per note, slow to rise and to fade, and
// low-passed twice so only their lowest harmonics remain.
void addPadChordSteps(ClipSteps& steps, const std::shared_ptr<Synth>& synth, SignalPtr out, std::vector<float> notes,
                      float hold, float velocity, float cutoff, float release) {
  for (float midi : notes)
    for (float side : {-1.0f, 1.0f}) {
      Tone t;
      t.wave = Wave::Triangle;
      t.freq = Synth::midiToHz(midi + side * 0.07f);
      t.hold = hold;
      t.env = Envelope{std::min(1.2f, hold * 0.5f), 2.5f, 0.7f, release};
      t.gain = 0.5f * velocity;
      addToneSteps(steps, synth, t, [out](Signal& s) { Synth::mixInto(*out, s, 0); });
    }
  steps.then([out, cutoff] {
    Synth::lowPass(*out, cutoff);
    Synth::lowPass(*out, cutoff * 1.5f);
  });
}

// The reverb of Synth::reverb over `in` into `out`, in pieces; `in` is let go at the end.
void addReverbSteps(ClipSteps& steps, SignalPtr in, SignalPtr out, nf::Reverb r, bool looped) {
  auto pass = std::make_shared<std::unique_ptr<nf::ReverbPass>>();
  steps.then([=] { *pass = std::make_unique<nf::ReverbPass>(*in, r, looped); });
  addZeroSteps(steps, out, [pass] { return (*pass)->frames() * 2; });
  // A frame of reverb costs a dozen filters: smaller pieces than the plain passes.
  steps.chunked([pass] { return (*pass)->warmFrames(); }, kChunkFrames / 4,
                [pass](size_t from, size_t to) { (*pass)->warm(from, to); });
  steps.chunked([pass] { return (*pass)->frames(); }, kChunkFrames / 4,
                [pass, out](size_t from, size_t to) { (*pass)->process(*out, from, to); });
  steps.then([pass, in] {
    pass->reset();
    *in = Signal();
  });
}

// A feedback echo over one turn of a loop: run twice, keep the second turn, so the echoes of
// the end sound over the start exactly as they would on the next turn.
void addLoopEchoSteps(ClipSteps& steps, SignalPtr s, float delay, float feedback, float mix) {
  struct Echo {
    Signal dry, line;
    float lp = 0;
  };
  auto e = std::make_shared<Echo>();
  const size_t d = size_t(Synth::frames(delay));
  const float a = std::exp(-2 * 3.14159265f * 3000.0f / Synth::kRate);
  const auto echoed = [s, d] { return s->size() == 0 || d == 0 || d >= s->size() ? size_t(0) : s->size(); };
  // The dry copy and the zeroed line are made in pieces, like the pass itself.
  steps.chunked(
      [e, echoed] {
        e->dry.reserve(echoed());
        return echoed();
      },
      kChunkFrames * 2,
      [s, e](size_t from, size_t to) { e->dry.insert(e->dry.end(), s->begin() + long(from), s->begin() + long(to)); });
  addZeroSteps(steps, SignalPtr(e, &e->line), echoed);
  steps.chunked([e] { return 2 * e->dry.size(); }, kChunkFrames, [=](size_t from, size_t to) {
    const size_t n = s->size();
    for (size_t k = from; k < to; ++k) {
      size_t i = k % n, back = (k + n - d) % n;
      e->lp = (1 - a) * (e->dry[back] + feedback * e->line[back]) + a * e->lp;
      e->line[i] = e->lp;
      if (k >= n) (*s)[i] = e->dry[i] + mix * e->line[i];
    }
  });
  steps.then([e] { *e = Echo(); });
}

struct Chord {
  int bars;
  std::vector<float> notes;  // pad voicing, MIDI
  float bass;
};

struct LoopRecipe {
  float bpm;
  float root;  // pentatonic root of the melody
  std::vector<Chord> chords;
  uint64_t seed;
  int lowDegree, highDegree;  // melody range in pentatonic degrees from root
};

bool inChord(const Chord& c, float midi) {
  int pc = int(std::lround(midi)) % 12;
  for (float n : c.notes)
    if (int(std::lround(n)) % 12 == pc) return true;
  return int(std::lround(c.bass)) % 12 == pc;
}

// One menu loop as steps: the plan of chords and notes, each chord of the pad, each bass and
// bell note, the echo, the three lines panned into the stereo bed, the reverb, the levels.
ClipSteps loopSteps(std::string name, LoopRecipe r) {
  ClipSteps steps;
  auto synth = std::make_shared<Synth>(r.seed);
  const float beat = 60.0f / r.bpm;
  int totalBars = 0;
  for (const auto& c : r.chords) totalBars += c.bars;
  const float length = float(totalBars) * 4 * beat;
  const size_t frames = size_t(Synth::frames(length));

  // The plan: when each chord sounds and the notes of the bass and the melody.
  nf::Random dice(r.seed * 7919 + 13);
  std::vector<Note> bass, melody;
  std::vector<float> chordAt;
  float t = 0;
  int degree = (r.lowDegree + r.highDegree) / 2;
  for (const auto& c : r.chords) {
    const float span = float(c.bars) * 4 * beat;
    chordAt.push_back(t);
    bass.push_back({t, span * 0.9f, c.bass, 0.8f});
    for (int b = 0; b < c.bars * 4; ++b) {
      const bool strong = b % 4 == 0;
      const float chance = strong ? 0.7f : (b % 2 == 0 ? 0.45f : 0.3f);
      if (dice.value01() < chance) {
        degree += dice.range(-2, 3);
        degree = std::clamp(degree, r.lowDegree, r.highDegree);
        // Strong beats land on a tone of the chord, so the melody settles instead of wandering.
        if (strong && !inChord(c, pentatonic(r.root, degree))) {
          int step = degree < r.highDegree ? 1 : -1;
          if (inChord(c, pentatonic(r.root, degree - step))) step = -step;
          degree += step;
        }
        const float hold = beat * float(dice.range(1, 3)) * 0.8f;
        const float velocity = (strong ? 0.85f : 0.6f) + 0.15f * dice.value01();
        melody.push_back({t + float(b) * beat, hold, pentatonic(r.root, degree), velocity});
        // Now and then a quiet grace note a half-beat later, an echo of the line above.
        if (!strong && dice.value01() < 0.25f)
          melody.push_back({t + (float(b) + 0.5f) * beat, beat * 0.5f,
                            pentatonic(r.root, std::min(degree + 2, r.highDegree + 2)), velocity * 0.5f});
      }
    }
    t += span;
  }

  auto padLine = std::make_shared<Signal>(), bassLine = std::make_shared<Signal>(),
       bellLine = std::make_shared<Signal>(), stereo = std::make_shared<Signal>();
  addZeroSteps(steps, padLine, [frames] { return frames; });
  for (size_t i = 0; i < r.chords.size(); ++i) {
    const float span = float(r.chords[i].bars) * 4 * beat;
    auto chord = std::make_shared<Signal>();
    addPadChordSteps(steps, synth, chord, r.chords[i].notes, span * 0.92f, 0.55f, 1400, 1.8f);
    steps.then([padLine, chord, at = chordAt[i]] { Synth::mixInto(*padLine, *chord, at, 1, true); });
  }
  addZeroSteps(steps, bassLine, [frames] { return frames; });
  for (const Note& n : bass) {
    // A note is two long tones.
    auto note = std::make_shared<Signal>();
    addToneSteps(steps, synth, bassTone(n), [note](Signal& s) { *note = std::move(s); });
    addToneSteps(steps, synth, bassSecond(bassTone(n)), [=](Signal& s) {
      Synth::mixInto(*note, s, 0);
      Synth::mixInto(*bassLine, *note, n.time, 1.0f, true);
      *note = Signal();
    });
  }
  addZeroSteps(steps, bellLine, [frames] { return frames; });
  for (const Note& n : melody)
    steps.then([=] { Synth::mixInto(*bellLine, bellVoice(*synth, n, 0.9f), n.time, 1.0f, true); });
  addLoopEchoSteps(steps, bellLine, beat * 0.75f, 0.35f, 0.35f);

  addZeroSteps(steps, stereo, [frames] { return frames * 2; });
  struct Placed {
    SignalPtr line;
    float pan, gain;
  };
  for (const Placed& p : {Placed{padLine, -0.1f, 0.55f}, Placed{bassLine, 0.0f, 0.5f}, Placed{bellLine, 0.3f, 0.7f}}) {
    steps.chunked([frames] { return frames; }, kChunkFrames,
                  [stereo, p](size_t from, size_t to) { addPanned(*stereo, *p.line, p.pan, p.gain, from, to); });
    steps.then([line = p.line] { *line = Signal(); });
  }
  auto wet = std::make_shared<Signal>();
  addReverbSteps(steps, stereo, wet, nf::Reverb{0.85f, 0.5f, 0.5f, 0.85f, 0.9f}, true);
  addMasterSteps(steps, std::move(name), wet, 2, -21.0f, 1000.0f);
  return steps;
}

// A short phrase for the end of a game: a chord swelling under an arpeggio that rises and
// settles; not looped, so its tail fades into silence.
ClipSteps jingleSteps(std::string name, std::vector<Note> arpeggio, std::vector<float> chord, float chordHold,
                      float brightness, float rmsDb, float window, uint64_t seed) {
  ClipSteps steps;
  auto synth = std::make_shared<Synth>(seed);
  auto plucks = std::make_shared<Signal>(), bells = std::make_shared<Signal>(), pads = std::make_shared<Signal>();
  for (const Note& n : arpeggio)
    steps.then([=] {
      Synth::mixInto(*plucks, pluckVoice(*synth, n, brightness), n.time);
      Synth::mixInto(*bells, bellVoice(*synth, {n.time, n.hold, n.midi + 12, n.velocity * 0.5f}, 0.6f), n.time);
    });
  auto chordLine = std::make_shared<Signal>();
  addPadChordSteps(steps, synth, chordLine, std::move(chord), chordHold, 0.5f, 1800, 0.9f);
  steps.then([=] { Synth::mixInto(*pads, *chordLine, 0.05f); });
  auto stereo = std::make_shared<Signal>();
  steps.then([=] {
    addPanned(*stereo, *pads, 0.0f, 0.6f, 0, pads->size());
    addPanned(*stereo, *plucks, -0.2f, 0.8f, 0, plucks->size());
    addPanned(*stereo, *bells, 0.25f, 0.6f, 0, bells->size());
    *pads = *plucks = *bells = *chordLine = Signal();
    // Room for the reverb tail.
    stereo->resize(stereo->size() + size_t(Synth::frames(0.8f)) * 2, 0.0f);
  });
  auto wet = std::make_shared<Signal>();
  addReverbSteps(steps, stereo, wet, nf::Reverb{0.7f, 0.5f, 0.35f, 0.9f, 0.9f}, false);
  steps.then([wet] {
    // A fade into silence.
    const size_t frames = wet->size() / 2;
    const size_t fade = std::min(frames, size_t(Synth::frames(0.6f)));
    for (size_t i = 0; i < fade; ++i) {
      float g = 0.5f - 0.5f * std::cos(3.14159265f * float(i) / float(fade));
      (*wet)[2 * (frames - 1 - i)] *= g;
      (*wet)[2 * (frames - 1 - i) + 1] *= g;
    }
  });
  addMasterSteps(steps, std::move(name), wet, 2, rmsDb, window);
  return steps;
}

// ---- effects ------------------------------------------------------------------------------

std::string lineClearName(int k) {
  return k == 1 ? std::string(SoundBank::kBlockDestroy) : std::string(SoundBank::kBlockDestroy) + "_" + std::to_string(k);
}

ClipSteps blockPickSteps() {
  return effect(SoundBank::kBlockPick, [] {
    Synth synth(11);
    Pluck p;
    p.freq = Synth::midiToHz(pentatonic(kC5, 7));  // E6
    p.hold = 0.12f;
    p.release = 0.08f;
    p.brightness = 0.1f;
    p.decay = 0.985f;
    p.gain = 0.5f;
    Signal s = synth.pluck(p);
    Tone air;  // the octave, brief, for lightness
    air.freq = p.freq * 2;
    air.env = Envelope::strike(0.002f, 0.03f);
    air.hold = Envelope::strikeHold(0.002f, 0.03f);
    air.gain = 0.08f;
    Synth::mixInto(s, synth.tone(air), 0);
    Synth::highPass(s, 180);
    Synth::lowPass(s, 3500);
    Synth::lowPass(s, 6000);
    return s;
  }, -22.0f);
}

ClipSteps lineClearSteps(int lines) {
  const int k = std::clamp(lines, 1, SoundBank::kMaxLineVariant);
  auto synth = std::make_shared<Synth>(uint64_t(20 + k));
  std::vector<std::function<void(Signal&)>> parts;
  // k lines: the chime starts k pentatonic steps up (G5 for one line .. G6 for six) and adds
  // notes above it, a rising figure that grows with the clear; one note a step.
  const int base = 2 + k;
  const int extra = k >= 4 ? 2 : (k >= 2 ? 1 : 0);
  for (int i = 0; i <= extra; ++i)
    parts.push_back([synth, base, i](Signal& s) {
      Bell b;
      b.freq = Synth::midiToHz(pentatonic(kC5, base + 2 * i));
      b.ratio = 4.0f;
      b.index = 1.4f;
      b.indexDecay = 0.06f;
      b.env = Envelope::strike(0.002f, 0.25f);
      b.hold = Envelope::strikeHold(0.002f, 0.25f);
      b.gain = i == 0 ? 0.5f : 0.32f;
      Signal note = synth->bell(b);
      Tone shimmer;  // a pure octave that fades first, for the glassy top
      shimmer.freq = b.freq * 2;
      shimmer.env = Envelope::strike(0.003f, 0.12f);
      shimmer.hold = Envelope::strikeHold(0.003f, 0.12f);
      shimmer.gain = 0.1f;
      Synth::mixInto(note, synth->tone(shimmer), 0);
      Synth::mixInto(s, note, 0.055f * float(i));
    });
  parts.push_back([](Signal& s) {
    Synth::padTo(s, 0.9f);
    Synth::echo(s, 0.11f, 0.3f, 0.22f, 3500);
  });
  parts.push_back([](Signal& s) {
    Synth::lowPass(s, 7000);
    Synth::highPass(s, 200);
  });
  // Bigger clears are a touch louder as well as higher.
  return effectInParts(lineClearName(k), std::move(parts), -20.0f + 0.5f * float(k - 1), 0.08f);
}

// A struck sound: tones that start together, each gliding under a strike envelope, an optional
// burst of filtered noise over them (a contact, a tick), then a low-pass and a high-pass of the
// whole.
struct NoiseBurst {
  float seconds = 0;  // 0: none
  float attack = 0, decay = 0;
  float lowPass = 0, highPass = 0;  // 0: not filtered that way
  float mix = 0;
};

struct StruckRecipe {
  const char* name;
  uint64_t seed;
  std::vector<Tone> tones;
  NoiseBurst noise;
  float lowPass, highPass;
  float rmsDb;
};

// A tone under a strike envelope, gliding from freq to freqEnd (when > 0) over sweepTime.
Tone struck(Wave wave, float freq, float freqEnd, float sweepTime, float attack, float decay, float gain) {
  Tone t;
  t.wave = wave;
  t.freq = freq;
  t.freqEnd = freqEnd;
  if (freqEnd > 0) t.sweepTime = sweepTime;
  t.env = Envelope::strike(attack, decay);
  t.hold = Envelope::strikeHold(attack, decay);
  t.gain = gain;
  return t;
}

// The same tone dying away sooner, still held as long.
Tone decayingIn(Tone t, float decay) {
  t.env.decay = decay;
  return t;
}

const std::vector<StruckRecipe>& struckRecipes() {
  using W = Wave;
  static const std::vector<StruckRecipe> recipes = {
      // A hollow body whose pitch falls as it is struck, two short wooden modes above it, and a
      // muffled contact noise.
      {SoundBank::kBlockPlace, 12,
       {struck(W::Sine, 340, 200, 0.03f, 0.0015f, 0.045f, 0.6f), struck(W::Sine, 640, 0, 0, 0.0015f, 0.025f, 0.25f),
        struck(W::Sine, 1180, 0, 0, 0.0015f, 0.014f, 0.12f)},
       {0.02f, 0.0015f, 0.004f, 2500, 400, 0.35f}, 4500, 60, -19.0f},
      // A dull thud, its octave (what small speakers will actually play of it), and felt.
      {SoundBank::kBlockNotPlace, 13,
       {struck(W::Sine, 150, 88, 0.07f, 0.004f, 0.09f, 0.6f),
        decayingIn(struck(W::Triangle, 300, 176, 0.07f, 0.004f, 0.09f, 0.22f), 0.06f)},
       {0.05f, 0.003f, 0.012f, 350, 0, 0.5f}, 1200, 40, -20.0f},
      // A quick high chirp with a tick of noise.
      {SoundBank::kButtonTap, 14, {struck(W::Sine, 1750, 1300, 0.015f, 0.0015f, 0.012f, 0.5f)},
       {0.01f, 0.0015f, 0.002f, 4000, 0, 0.1f}, 5000, 300, -24.0f},
      // A lower, falling chirp, quieter than the tap.
      {SoundBank::kCloseButton, 15, {struck(W::Sine, 1000, 640, 0.025f, 0.002f, 0.02f, 0.5f)}, {}, 3000, 200, -26.0f},
  };
  return recipes;
}

ClipSteps struckSteps(const StruckRecipe& r) {
  return effect(r.name, [&r] {
    Synth synth(r.seed);
    Signal s;
    for (const Tone& t : r.tones) Synth::mixInto(s, synth.tone(t), 0);
    if (const NoiseBurst& n = r.noise; n.seconds > 0) {
      Signal burst = synth.noise(n.seconds, 1);
      Synth::multiply(burst, Synth::envelope(Envelope::strike(n.attack, n.decay), Envelope::strikeHold(n.attack, n.decay)));
      if (n.lowPass > 0) Synth::lowPass(burst, n.lowPass);
      if (n.highPass > 0) Synth::highPass(burst, n.highPass);
      Synth::mixInto(s, burst, 0, n.mix);
    }
    Synth::lowPass(s, r.lowPass);
    Synth::highPass(s, r.highPass);
    return s;
  }, r.rmsDb);
}

// ---- jingles and music --------------------------------------------------------------------

struct JingleRecipe {
  const char* name;
  std::vector<Note> arpeggio;
  std::vector<float> chord;
  float chordHold, brightness, rmsDb, window;
  uint64_t seed;
};

const std::vector<JingleRecipe>& jingleRecipes() {
  static const std::vector<JingleRecipe> recipes = {
      // C E G rising to a held C, over a C major chord.
      {SoundBank::kLevelComplete,
       {{0.00f, 0.2f, 72, 0.8f}, {0.13f, 0.2f, 76, 0.8f}, {0.26f, 0.2f, 79, 0.85f}, {0.40f, 0.9f, 84, 0.9f}},
       {60, 64, 67}, 1.2f, 0.3f, -20.0f, 0.4f, 31},
      // A longer climb to the high G with a sparkle on top, over C with an added ninth.
      {SoundBank::kBestScore,
       {{0.00f, 0.15f, 72, 0.75f}, {0.10f, 0.15f, 76, 0.8f}, {0.20f, 0.15f, 79, 0.8f}, {0.30f, 0.15f, 84, 0.85f},
        {0.40f, 0.15f, 88, 0.85f}, {0.52f, 1.0f, 91, 0.95f}, {0.78f, 0.6f, 96, 0.4f}},
       {60, 64, 67, 74}, 1.5f, 0.45f, -19.0f, 0.4f, 32},
      // A slower, warmer phrase for the music source: it swells, sings a few notes and rests.
      {SoundBank::kLevelCompleteBG,
       {{0.0f, 0.5f, 67, 0.6f}, {0.5f, 0.5f, 72, 0.7f}, {1.0f, 0.5f, 76, 0.7f}, {1.5f, 0.7f, 74, 0.65f},
        {2.2f, 0.5f, 76, 0.7f}, {2.7f, 1.6f, 79, 0.75f}, {3.4f, 1.5f, 84, 0.5f}},
       {48, 55, 64, 67, 72}, 4.0f, 0.25f, -21.0f, 1000.0f, 33},
  };
  return recipes;
}

struct MenuLoop {
  const char* name;
  LoopRecipe recipe;
};

const std::vector<MenuLoop>& menuLoops() {
  static const std::vector<MenuLoop> loops = {
      // 80 beats a minute, ten bars of C, A minor, F and G colours: 30 s exactly.
      {SoundBank::kMainMenuBG0,
       {80.0f, kC5,
        {{2, {48, 55, 62, 64}, 48}, {2, {45, 52, 60, 64}, 45}, {2, {41, 48, 57, 64}, 41}, {2, {43, 50, 59, 62}, 43},
         {2, {41, 48, 55, 62}, 41}},
        101, 0, 8}},
      // 72 beats a minute, nine bars around D minor and B flat, melody on F pentatonic: 30 s.
      {SoundBank::kMainMenuBG1,
       {72.0f, 65.0f,
        {{2, {50, 57, 60, 65}, 50}, {2, {46, 53, 57, 62}, 46}, {2, {41, 48, 57, 64}, 41}, {3, {48, 55, 62, 64}, 48}},
        202, 2, 10}},
  };
  return loops;
}

// The recipe of every clip by its own name; names the game also uses for the same clip are
// folded onto these by canonicalName().
nf::ClipMaker::Recipe recipeFor(const std::string& name) {
  if (name == SoundBank::kBlockPick) return blockPickSteps;
  for (const StruckRecipe& r : struckRecipes())
    if (name == r.name) return [&r] { return struckSteps(r); };
  for (const JingleRecipe& r : jingleRecipes())
    if (name == r.name)
      return [&r] {
        return jingleSteps(r.name, r.arpeggio, r.chord, r.chordHold, r.brightness, r.rmsDb, r.window, r.seed);
      };
  for (const MenuLoop& l : menuLoops())
    if (name == l.name) return [&l] { return loopSteps(l.name, l.recipe); };
  for (int k = 1; k <= SoundBank::kMaxLineVariant; ++k)
    if (name == lineClearName(k)) return [k] { return lineClearSteps(k); };
  return nullptr;
}

// The game plays the same two loops under the menu's and the game screen's names, and the
// one-line chime under two names as well: each is one clip.
std::string canonicalName(const std::string& name) {
  if (name == SoundBank::kGameplayBG0) return SoundBank::kMainMenuBG0;
  if (name == SoundBank::kGameplayBG1) return SoundBank::kMainMenuBG1;
  if (name == std::string(SoundBank::kBlockDestroy) + "_1") return SoundBank::kBlockDestroy;
  return name;
}

ClipRef makeNow(const std::string& name) { return recipeFor(name)().runAll(); }

}  // namespace

// ---- the bank -----------------------------------------------------------------------------

ClipRef SoundBank::makeBlockPick() { return makeNow(kBlockPick); }
ClipRef SoundBank::makeBlockPlace() { return makeNow(kBlockPlace); }
ClipRef SoundBank::makeBlockNotPlace() { return makeNow(kBlockNotPlace); }
ClipRef SoundBank::makeLineClear(int lines) { return makeNow(lineClearName(std::clamp(lines, 1, kMaxLineVariant))); }
ClipRef SoundBank::makeButtonTap() { return makeNow(kButtonTap); }
ClipRef SoundBank::makeCloseButton() { return makeNow(kCloseButton); }
ClipRef SoundBank::makeLevelComplete() { return makeNow(kLevelComplete); }
ClipRef SoundBank::makeBestScore() { return makeNow(kBestScore); }
ClipRef SoundBank::makeLevelCompleteMusic() { return makeNow(kLevelCompleteBG); }
ClipRef SoundBank::makeMenuLoop(int piece) { return makeNow(piece == 1 ? kMainMenuBG1 : kMainMenuBG0); }

SoundBank::SoundBank(nf::ClipMaker::Mode mode) : maker_(mode) {
  // The taps first (a player's first touch may come soon), then what a game plays, then the end
  // of a game; the menu loops wait until the game asks for them.
  for (const char* name : {kButtonTap, kCloseButton, kBlockPick, kBlockPlace, kBlockNotPlace}) promise(name);
  for (int k = 1; k <= kMaxLineVariant; ++k) promise(lineClearName(k));
  for (const char* name : {kLevelComplete, kBestScore, kLevelCompleteBG}) promise(name);
}

SoundBank::~SoundBank() = default;

ClipRef SoundBank::promise(const std::string& name) {
  ClipRef c = maker_.make(name, recipeFor(name));
  clips_[name] = c;
  return c;
}

ClipRef SoundBank::clip(const std::string& wanted) {
  const std::string name = canonicalName(wanted);
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    if (!recipeFor(name)) return nullptr;
    // Asked for: it goes before what is only made ahead of need.
    ClipRef c = maker_.make(name, recipeFor(name), true);
    clips_[name] = c;
    return c;
  }
  if (!it->second->ready()) maker_.hurry(it->second);
  return it->second;
}

ClipRef SoundBank::lineClear(int lines) { return clip(lineClearName(std::clamp(lines, 1, kMaxLineVariant))); }

bool SoundBank::requested(const std::string& name) const { return clips_.count(canonicalName(name)) != 0; }

void SoundBank::finish() { maker_.finish(); }

std::vector<std::string> SoundBank::names() {
  std::vector<std::string> n = {kBlockPick,    kBlockPlace,   kBlockNotPlace, kBlockDestroy,  kButtonTap,
                                kCloseButton,  kLevelComplete, kBestScore,    kMainMenuBG0,   kMainMenuBG1,
                                kGameplayBG0,  kGameplayBG1,  kLevelCompleteBG};
  for (int k = 1; k <= kMaxLineVariant; ++k) n.push_back(std::string(kBlockDestroy) + "_" + std::to_string(k));
  return n;
}

}  // namespace ninefold
