// Recipes of the game's sounds. The effects are short, soft and tuned to one C major
// pentatonic, so any of them sounding together stays consonant; every one is low-passed,
// starts and ends at silence, and is levelled to a common loudness with headroom to spare.
#include "game/Templates/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/audio/Synth.h"

namespace ninefold {

using nf::Bell;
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

float peakOf(const Signal& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float loudestRmsOf(const Signal& s, int channels, float seconds) {
  nf::AudioClip probe("", channels, s);
  return probe.loudestRms(seconds);
}

// Levels a signal to rmsDb (loudest window of `window` seconds) but never past the peak
// ceiling, then makes the clip.
ClipRef master(const char* name, Signal s, int channels, float rmsDb, float window) {
  float rms = loudestRmsOf(s, channels, window);
  if (rms > 1e-9f) Synth::scale(s, fromDb(rmsDb) / rms);
  float peak = peakOf(s);
  if (peak > fromDb(kPeakCeilingDb)) Synth::scale(s, fromDb(kPeakCeilingDb) / peak);
  return nf::makeClip(name, channels, std::move(s));
}

ClipRef masterEffect(const char* name, Signal s, float rmsDb) {
  Synth::fadeEdges(s, 0.0015f, 0.02f);
  return master(name, std::move(s), 1, rmsDb, kEffectWindow);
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

// A soft chord: two slightly detuned triangles per note, slow to rise and to fade, and
// low-passed twice so only their lowest harmonics remain.
Signal padChord(Synth& synth, const std::vector<float>& notes, float hold, float velocity, float cutoff,
                float release) {
  Signal out;
  for (float midi : notes)
    for (float side : {-1.0f, 1.0f}) {
      Tone t;
      t.wave = Wave::Triangle;
      t.freq = Synth::midiToHz(midi + side * 0.07f);
      t.hold = hold;
      t.env = Envelope{std::min(1.2f, hold * 0.5f), 2.5f, 0.7f, release};
      t.gain = 0.5f * velocity;
      Synth::mixInto(out, synth.tone(t), 0);
    }
  Synth::lowPass(out, cutoff);
  Synth::lowPass(out, cutoff * 1.5f);
  return out;
}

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

Signal bassVoice(Synth& synth, const Note& n) {
  Tone t;
  t.wave = Wave::Sine;
  t.freq = Synth::midiToHz(n.midi);
  t.hold = n.hold;
  t.env = Envelope{0.25f, 2.0f, 0.5f, 1.2f};
  t.gain = 0.5f * n.velocity;
  Signal s = synth.tone(t);
  Tone second = t;  // a little second harmonic keeps the bass audible on small speakers
  second.freq *= 2;
  second.gain *= 0.18f;
  Synth::mixInto(s, synth.tone(second), 0);
  return s;
}

// Adds a mono line to a stereo bed at a pan position.
void addPanned(Signal& stereo, const Signal& mono, float pan, float gain) {
  Signal p = Synth::pan(mono, pan);
  if (stereo.size() < p.size()) stereo.resize(p.size(), 0.0f);
  for (size_t i = 0; i < p.size(); ++i) stereo[i] += p[i] * gain;
}

// A feedback echo over one turn of a loop: run twice, keep the second turn, so the echoes of
// the end sound over the start exactly as they would on the next turn.
void loopEcho(Signal& s, float delay, float feedback, float mix) {
  const size_t n = s.size();
  const size_t d = size_t(Synth::frames(delay));
  if (n == 0 || d == 0 || d >= n) return;
  const Signal dry = s;
  Signal line(n, 0.0f);
  const float a = std::exp(-2 * 3.14159265f * 3000.0f / Synth::kRate);
  float lp = 0;
  for (size_t k = 0; k < 2 * n; ++k) {
    size_t i = k % n, back = (k + n - d) % n;
    lp = (1 - a) * (dry[back] + feedback * line[back]) + a * lp;
    line[i] = lp;
    if (k >= n) s[i] = dry[i] + mix * line[i];
  }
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

ClipRef buildLoop(const char* name, const LoopRecipe& r) {
  Synth synth(r.seed);
  nf::Random dice(r.seed * 7919 + 13);
  const float beat = 60.0f / r.bpm;
  int totalBars = 0;
  for (const auto& c : r.chords) totalBars += c.bars;
  const float length = float(totalBars) * 4 * beat;

  Signal padLine(size_t(Synth::frames(length)), 0.0f);
  std::vector<Note> bass, melody;
  float t = 0;
  int degree = (r.lowDegree + r.highDegree) / 2;
  for (const auto& c : r.chords) {
    const float span = float(c.bars) * 4 * beat;
    Synth::mixInto(padLine, padChord(synth, c.notes, span * 0.92f, 0.55f, 1400, 1.8f), t, 1, true);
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

  Signal bassLine = Synth::sequence(length, bass, [&](const Note& n) { return bassVoice(synth, n); }, true);
  Signal bellLine = Synth::sequence(length, melody, [&](const Note& n) { return bellVoice(synth, n, 0.9f); }, true);
  loopEcho(bellLine, beat * 0.75f, 0.35f, 0.35f);

  Signal stereo(size_t(Synth::frames(length)) * 2, 0.0f);
  addPanned(stereo, padLine, -0.1f, 0.55f);
  addPanned(stereo, bassLine, 0.0f, 0.5f);
  addPanned(stereo, bellLine, 0.3f, 0.7f);
  stereo.resize(size_t(Synth::frames(length)) * 2);
  Signal wet = Synth::reverb(stereo, nf::Reverb{0.85f, 0.5f, 0.5f, 0.85f, 0.9f}, true);
  return master(name, std::move(wet), 2, -21.0f, 1000.0f);
}

// A short phrase for the end of a game: a chord swelling under an arpeggio that rises and
// settles; not looped, so its tail fades into silence.
ClipRef buildJingle(const char* name, const std::vector<Note>& arpeggio, const std::vector<float>& chord,
                    float chordHold, float brightness, float rmsDb, float window, uint64_t seed) {
  Synth synth(seed);
  Signal plucks, bells, pads;
  for (const auto& n : arpeggio) {
    Synth::mixInto(plucks, pluckVoice(synth, n, brightness), n.time);
    Synth::mixInto(bells, bellVoice(synth, {n.time, n.hold, n.midi + 12, n.velocity * 0.5f}, 0.6f), n.time);
  }
  Synth::mixInto(pads, padChord(synth, chord, chordHold, 0.5f, 1800, 0.9f), 0.05f);
  Signal stereo;
  addPanned(stereo, pads, 0.0f, 0.6f);
  addPanned(stereo, plucks, -0.2f, 0.8f);
  addPanned(stereo, bells, 0.25f, 0.6f);
  // Room for the reverb tail, then the reverb and a fade into silence.
  stereo.resize(stereo.size() + size_t(Synth::frames(0.8f)) * 2, 0.0f);
  Signal wet = Synth::reverb(stereo, nf::Reverb{0.7f, 0.5f, 0.35f, 0.9f, 0.9f}, false);
  const size_t frames = wet.size() / 2;
  const size_t fade = std::min(frames, size_t(Synth::frames(0.6f)));
  for (size_t i = 0; i < fade; ++i) {
    float g = 0.5f - 0.5f * std::cos(3.14159265f * float(i) / float(fade));
    wet[2 * (frames - 1 - i)] *= g;
    wet[2 * (frames - 1 - i) + 1] *= g;
  }
  return master(name, std::move(wet), 2, rmsDb, window);
}

}  // namespace

// ---- effects ------------------------------------------------------------------------------

ClipRef SoundBank::makeBlockPick() {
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
  return masterEffect(kBlockPick, std::move(s), -22.0f);
}

ClipRef SoundBank::makeBlockPlace() {
  Synth synth(12);
  Signal s;
  // A hollow body whose pitch falls as it is struck, two short wooden modes above it, and a
  // muffled contact noise.
  Tone body;
  body.freq = 340;
  body.freqEnd = 200;
  body.sweepTime = 0.03f;
  body.env = Envelope::strike(0.0015f, 0.045f);
  body.hold = Envelope::strikeHold(0.0015f, 0.045f);
  body.gain = 0.6f;
  Synth::mixInto(s, synth.tone(body), 0);
  for (auto [freq, decay, gain] : {std::tuple{640.0f, 0.025f, 0.25f}, std::tuple{1180.0f, 0.014f, 0.12f}}) {
    Tone mode;
    mode.freq = freq;
    mode.env = Envelope::strike(0.0015f, decay);
    mode.hold = Envelope::strikeHold(0.0015f, decay);
    mode.gain = gain;
    Synth::mixInto(s, synth.tone(mode), 0);
  }
  Signal contact = synth.noise(0.02f, 1);
  Synth::multiply(contact, Synth::envelope(Envelope::strike(0.0015f, 0.004f), Envelope::strikeHold(0.0015f, 0.004f)));
  Synth::lowPass(contact, 2500);
  Synth::highPass(contact, 400);
  Synth::mixInto(s, contact, 0, 0.35f);
  Synth::lowPass(s, 4500);
  Synth::highPass(s, 60);
  return masterEffect(kBlockPlace, std::move(s), -19.0f);
}

ClipRef SoundBank::makeBlockNotPlace() {
  Synth synth(13);
  Signal s;
  Tone thud;
  thud.freq = 150;
  thud.freqEnd = 88;
  thud.sweepTime = 0.07f;
  thud.env = Envelope::strike(0.004f, 0.09f);
  thud.hold = Envelope::strikeHold(0.004f, 0.09f);
  thud.gain = 0.6f;
  Synth::mixInto(s, synth.tone(thud), 0);
  Tone upper = thud;  // the octave: what small speakers will actually play of it
  upper.wave = Wave::Triangle;
  upper.freq *= 2;
  upper.freqEnd *= 2;
  upper.env.decay = 0.06f;
  upper.gain = 0.22f;
  Synth::mixInto(s, synth.tone(upper), 0);
  Signal felt = synth.noise(0.05f, 1);
  Synth::multiply(felt, Synth::envelope(Envelope::strike(0.003f, 0.012f), Envelope::strikeHold(0.003f, 0.012f)));
  Synth::lowPass(felt, 350);
  Synth::mixInto(s, felt, 0, 0.5f);
  Synth::lowPass(s, 1200);
  Synth::highPass(s, 40);
  return masterEffect(kBlockNotPlace, std::move(s), -20.0f);
}

ClipRef SoundBank::makeLineClear(int lines) {
  const int k = std::clamp(lines, 1, kMaxLineVariant);
  Synth synth(uint64_t(20 + k));
  Signal s;
  // k lines: the chime starts k pentatonic steps up (G5 for one line .. G6 for six) and adds
  // notes above it, a rising figure that grows with the clear.
  const int base = 2 + k;
  const int extra = k >= 4 ? 2 : (k >= 2 ? 1 : 0);
  for (int i = 0; i <= extra; ++i) {
    Bell b;
    b.freq = Synth::midiToHz(pentatonic(kC5, base + 2 * i));
    b.ratio = 4.0f;
    b.index = 1.4f;
    b.indexDecay = 0.06f;
    b.env = Envelope::strike(0.002f, 0.25f);
    b.hold = Envelope::strikeHold(0.002f, 0.25f);
    b.gain = i == 0 ? 0.5f : 0.32f;
    Signal note = synth.bell(b);
    Tone shimmer;  // a pure octave that fades first, for the glassy top
    shimmer.freq = b.freq * 2;
    shimmer.env = Envelope::strike(0.003f, 0.12f);
    shimmer.hold = Envelope::strikeHold(0.003f, 0.12f);
    shimmer.gain = 0.1f;
    Synth::mixInto(note, synth.tone(shimmer), 0);
    Synth::mixInto(s, note, 0.055f * float(i));
  }
  Synth::padTo(s, 0.9f);
  Synth::echo(s, 0.11f, 0.3f, 0.22f, 3500);
  Synth::lowPass(s, 7000);
  Synth::highPass(s, 200);
  std::string name = k == 1 ? std::string(kBlockDestroy) : std::string(kBlockDestroy) + "_" + std::to_string(k);
  // Bigger clears are a touch louder as well as higher.
  Synth::fadeEdges(s, 0.0015f, 0.08f);
  return master(name.c_str(), std::move(s), 1, -20.0f + 0.5f * float(k - 1), kEffectWindow);
}

ClipRef SoundBank::makeButtonTap() {
  Synth synth(14);
  Tone t;
  t.freq = 1750;
  t.freqEnd = 1300;
  t.sweepTime = 0.015f;
  t.env = Envelope::strike(0.0015f, 0.012f);
  t.hold = Envelope::strikeHold(0.0015f, 0.012f);
  t.gain = 0.5f;
  Signal s = synth.tone(t);
  Signal tick = synth.noise(0.01f, 1);
  Synth::multiply(tick, Synth::envelope(Envelope::strike(0.0015f, 0.002f), Envelope::strikeHold(0.0015f, 0.002f)));
  Synth::lowPass(tick, 4000);
  Synth::mixInto(s, tick, 0, 0.1f);
  Synth::lowPass(s, 5000);
  Synth::highPass(s, 300);
  return masterEffect(kButtonTap, std::move(s), -24.0f);
}

ClipRef SoundBank::makeCloseButton() {
  Synth synth(15);
  Tone t;
  t.freq = 1000;
  t.freqEnd = 640;
  t.sweepTime = 0.025f;
  t.env = Envelope::strike(0.002f, 0.02f);
  t.hold = Envelope::strikeHold(0.002f, 0.02f);
  t.gain = 0.5f;
  Signal s = synth.tone(t);
  Synth::lowPass(s, 3000);
  Synth::highPass(s, 200);
  return masterEffect(kCloseButton, std::move(s), -26.0f);
}

// ---- jingles and music --------------------------------------------------------------------

ClipRef SoundBank::makeLevelComplete() {
  // C E G rising to a held C, over a C major chord.
  std::vector<Note> arp = {{0.00f, 0.2f, 72, 0.8f}, {0.13f, 0.2f, 76, 0.8f},
                           {0.26f, 0.2f, 79, 0.85f}, {0.40f, 0.9f, 84, 0.9f}};
  return buildJingle(kLevelComplete, arp, {60, 64, 67}, 1.2f, 0.3f, -20.0f, 0.4f, 31);
}

ClipRef SoundBank::makeBestScore() {
  // A longer climb to the high G with a sparkle on top, over C with an added ninth.
  std::vector<Note> arp = {{0.00f, 0.15f, 72, 0.75f}, {0.10f, 0.15f, 76, 0.8f}, {0.20f, 0.15f, 79, 0.8f},
                           {0.30f, 0.15f, 84, 0.85f}, {0.40f, 0.15f, 88, 0.85f}, {0.52f, 1.0f, 91, 0.95f},
                           {0.78f, 0.6f, 96, 0.4f}};
  return buildJingle(kBestScore, arp, {60, 64, 67, 74}, 1.5f, 0.45f, -19.0f, 0.4f, 32);
}

ClipRef SoundBank::makeLevelCompleteMusic() {
  // A slower, warmer phrase for the music source: it swells, sings a few notes and rests.
  std::vector<Note> arp = {{0.0f, 0.5f, 67, 0.6f},  {0.5f, 0.5f, 72, 0.7f}, {1.0f, 0.5f, 76, 0.7f},
                           {1.5f, 0.7f, 74, 0.65f}, {2.2f, 0.5f, 76, 0.7f}, {2.7f, 1.6f, 79, 0.75f},
                           {3.4f, 1.5f, 84, 0.5f}};
  return buildJingle(kLevelCompleteBG, arp, {48, 55, 64, 67, 72}, 4.0f, 0.25f, -21.0f, 1000.0f, 33);
}

ClipRef SoundBank::makeMenuLoop(int piece) {
  if (piece == 0) {
    // 80 beats a minute, ten bars of C, A minor, F and G colours: 30 s exactly.
    LoopRecipe r{80.0f, kC5,
                 {{2, {48, 55, 62, 64}, 48}, {2, {45, 52, 60, 64}, 45}, {2, {41, 48, 57, 64}, 41},
                  {2, {43, 50, 59, 62}, 43}, {2, {41, 48, 55, 62}, 41}},
                 101, 0, 8};
    return buildLoop(kMainMenuBG0, r);
  }
  // 72 beats a minute, nine bars around D minor and B flat, melody on F pentatonic: 30 s.
  LoopRecipe r{72.0f, 65.0f,
               {{2, {50, 57, 60, 65}, 50}, {2, {46, 53, 57, 62}, 46}, {2, {41, 48, 57, 64}, 41},
                {3, {48, 55, 62, 64}, 48}},
               202, 2, 10};
  return buildLoop(kMainMenuBG1, r);
}

// ---- the bank -----------------------------------------------------------------------------

SoundBank SoundBank::build() {
  SoundBank bank;
  for (ClipRef c : {makeBlockPick(), makeBlockPlace(), makeBlockNotPlace(), makeButtonTap(), makeCloseButton(),
                    makeLevelComplete(), makeBestScore(), makeLevelCompleteMusic()})
    bank.clips_[c->name()] = c;
  for (int k = 1; k <= kMaxLineVariant; ++k) {
    ClipRef c = makeLineClear(k);
    bank.clips_[c->name()] = c;
  }
  bank.clips_[std::string(kBlockDestroy) + "_1"] = bank.clips_[kBlockDestroy];
  return bank;
}

void SoundBank::buildMusic() {
  clip(kMainMenuBG0);
  clip(kMainMenuBG1);
}

bool SoundBank::musicBuilt() const { return clips_.count(kMainMenuBG0) != 0 && clips_.count(kMainMenuBG1) != 0; }

ClipRef SoundBank::clip(const std::string& name) {
  // Each loop is made on its first request, the second piece often never in a session.
  const int piece = name == kMainMenuBG0 || name == kGameplayBG0 ? 0 : name == kMainMenuBG1 || name == kGameplayBG1 ? 1 : -1;
  if (piece >= 0 && !clips_.count(piece == 0 ? kMainMenuBG0 : kMainMenuBG1)) {
    ClipRef loop = makeMenuLoop(piece);
    clips_[piece == 0 ? kMainMenuBG0 : kMainMenuBG1] = loop;
    clips_[piece == 0 ? kGameplayBG0 : kGameplayBG1] = loop;
  }
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

ClipRef SoundBank::lineClear(int lines) {
  int k = std::clamp(lines, 1, kMaxLineVariant);
  return clip(k == 1 ? std::string(kBlockDestroy) : std::string(kBlockDestroy) + "_" + std::to_string(k));
}

std::vector<std::string> SoundBank::names() {
  std::vector<std::string> n = {kBlockPick,    kBlockPlace,   kBlockNotPlace, kBlockDestroy,  kButtonTap,
                                kCloseButton,  kLevelComplete, kBestScore,    kMainMenuBG0,   kMainMenuBG1,
                                kGameplayBG0,  kGameplayBG1,  kLevelCompleteBG};
  for (int k = 1; k <= kMaxLineVariant; ++k) n.push_back(std::string(kBlockDestroy) + "_" + std::to_string(k));
  return n;
}

}  // namespace ninefold
