// The synthesizer's generators and processors. Everything runs once at load time, so the code
// favours clarity over speed, except for a sine table that keeps the long music loops cheap.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nf {

namespace {

// Builds sounds as float buffers: generators fill a Signal, processors change it in place or
// return a new one, and sequence() mixes finished notes into one track. Oscillators share one sine
// table and count phase in turns, not radians. TonePass and ReverbPass hold everything a long pass
// needs between pieces, so it can be split into short runs; tone() and reverb() drive the same
// passes in one go. The pieces must follow each other in order without gaps, because phases,
// filters and random draws carry on from one sample to the next.
constexpr float kPi = 3.14159265358979f;
constexpr int kTableSize = 4096;

// Filled on first use; C++ makes a local static initialize once even when threads arrive together.
// The extra last entry repeats the start of the turn, so interpolation can read i + 1 without
// wrapping.
const std::array<float, kTableSize + 1>& sineTable() {
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[size_t(i)] = float(std::sin(2.0 * 3.14159265358979 * i / kTableSize));
    return t;
  }();
  return table;
}

// Sine of one turn given as a phase in turns (any real value).
inline float sineTurns(float phase) {
  const auto& t = sineTable();
  float p = phase - float(int(phase));  // int() instead of floor(): no libm call per sample
  // int() cuts toward zero, so a phase of -0.25 stays -0.25 here and becomes 0.75, table position
  // 3072.
  if (p < 0) p += 1;
  float x = p * kTableSize;
  int i = int(x);
  // A tiny negative phase plus 1 can round to exactly 1.0, giving x = 4096. Capping i at 4095
  // makes f = 1, which reads the last entry and stays inside the table.
  if (i >= kTableSize) i = kTableSize - 1;
  float f = x - float(i);
  return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * f;
}

inline float raisedCosine(float u) {  // 0 at u = 0 rising to 1 at u = 1, zero slope at both ends
  return 0.5f - 0.5f * std::cos(kPi * std::clamp(u, 0.0f, 1.0f));
}

// An envelope sampled every kStep frames and joined by straight lines: the curves change far
// more slowly than that (the shortest edge is 72 frames), and the exp/cos per sample would
// dominate the cost of the long pads.
class CoarseEnvelope {
 public:
  static constexpr size_t kStep = 8;
  // The two extra points keep k + 1 in range for every i below frames: 17 frames give 4 points,
  // and frame 16 reads points 2 and 3.
  CoarseEnvelope(const Envelope& e, float hold, size_t frames) : points_(frames / kStep + 2) {
    for (size_t k = 0; k < points_.size(); ++k) points_[k] = e.at(float(k * kStep) / Synth::kRate, hold);
  }
  float operator[](size_t i) const {
    size_t k = i / kStep;
    float f = float(i % kStep) / float(kStep);
    return points_[k] + (points_[k + 1] - points_[k]) * f;
  }

 private:
  std::vector<float> points_;
};

}  // namespace

// The level at t seconds into a note released after hold. The curve rises to 1 over the attack,
// then falls toward sustain: with sustain 0.4 it stands near 0.62 one decay time after the peak.
float Envelope::at(float t, float hold) const {
  float a = std::max(attack, kMinEdge);
  float r = std::max(release, kMinEdge);
  auto held = [&](float x) {
    if (x <= 0) return 0.0f;
    if (x < a) return raisedCosine(x / a);
    float d = std::max(decay, 1e-3f);
    return sustain + (1 - sustain) * std::exp(-(x - a) / d);
  };
  hold = std::max(hold, a);  // a note always completes its attack
  if (t < hold) return held(t);
  float u = (t - hold) / r;
  if (u >= 1) return 0;
  // The release scales the level reached at hold, not sustain, so a note let go in mid-decay fades
  // on without a jump.
  return held(hold) * (1 - raisedCosine(u));
}

// Uses the same minimum edges as at(), which returns 0 from this time on; change the two together
// or notes are cut short or end in silence.
float Envelope::length(float hold) const {
  return std::max(hold, std::max(attack, kMinEdge)) + std::max(release, kMinEdge);
}

// Twelve steps double the frequency: 69 gives 440 Hz and 81 gives 880 Hz.
float Synth::midiToHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

Signal Synth::envelope(const Envelope& e, float hold) {
  Signal s(size_t(frames(e.length(hold))));
  for (size_t i = 0; i < s.size(); ++i) s[i] = e.at(float(i) / kRate, hold);
  return s;
}

// Members are initialized in the order they are declared: step needs sweepFrames and env needs the
// size of s, so keep that order. The Random is held by reference and must outlive the pass.
struct TonePass::State {
  State(const Tone& tone, Random& r)
      : t(tone),
        random(r),
        s(size_t(Synth::frames(t.env.length(t.hold)))),
        sweepFrames(t.freqEnd > 0 ? Synth::frames(t.sweepTime) : 0),
        step(sweepFrames > 0 ? std::pow(t.freqEnd / t.freq, 1.0f / float(sweepFrames)) : 1.0f),
        env(t.env, t.hold, s.size()),
        freq(t.freq) {}
  Tone t;
  Random& random;
  Signal s;
  const int sweepFrames;
  // A constant ratio per frame makes the sweep even in pitch: from 880 to 440 Hz it passes about
  // 622 Hz halfway.
  const float step;
  const float squareNorm = 1.0f / std::tanh(3.0f);
  const CoarseEnvelope env;
  float freq;
  float phase = 0;  // turns, kept in [0, 1)
};

TonePass::TonePass(const Tone& t, Random& random) : s_(std::make_unique<State>(t, random)) {}
// Defaulted here, where State is complete, as unique_ptr needs that to delete it.
TonePass::~TonePass() = default;
TonePass::TonePass(TonePass&&) noexcept = default;
size_t TonePass::frames() const { return s_->s.size(); }
Signal& TonePass::signal() { return s_->s; }

// Writes frames from up to to, stopping at the signal's end. Calls must run upward from 0, since
// phase, sweep and noise continue from the previous call.
void TonePass::run(size_t from, size_t to) {
  State& st = *s_;
  const Tone& t = st.t;
  for (size_t i = from; i < to && i < st.s.size(); ++i) {
    float v = 0;
    switch (t.wave) {
      case Wave::Sine: v = sineTurns(st.phase); break;
      case Wave::Triangle: v = 1.0f - 4.0f * std::fabs(st.phase - 0.5f); break;
      // tanh flattens the sine's tops; squareNorm brings the peak back to 1.
      case Wave::SoftSquare: v = std::tanh(3.0f * sineTurns(st.phase)) * st.squareNorm; break;
      case Wave::Noise: v = st.random.value01() * 2 - 1; break;
    }
    st.s[i] = v * st.env[i] * t.gain;
    // Vibrato bends this copy, so it never builds up in the swept frequency.
    float f = st.freq;
    if (t.vibratoCents != 0)
      f *= std::exp2(t.vibratoCents / 1200.0f * sineTurns(t.vibratoHz * float(i) / Synth::kRate));
    // Adding up the phase keeps the wave continuous while the frequency moves.
    st.phase += f / Synth::kRate;
    if (st.phase >= 1) st.phase -= float(int(st.phase));
    if (int(i) < st.sweepFrames) st.freq *= st.step;
  }
}

Signal Synth::tone(const Tone& t) {
  TonePass pass(t, random_);
  pass.run(0, pass.frames());
  // signal() refers to the pass's own buffer, so it is moved out before the pass is destroyed.
  return std::move(pass.signal());
}

// A modulator at freq * ratio shifts the phase of the carrier. Its depth falls to about 37% every
// indexDecay seconds, so the tone starts rich in overtones and settles toward a plain sine.
Signal Synth::bell(const Bell& b) {
  Signal s(size_t(frames(b.env.length(b.hold))));
  double pc = 0, pm = 0;
  const double dc = double(b.freq) / kRate, dm = double(b.freq * b.ratio) / kRate;
  const float indexFall = std::exp(-1.0f / (std::max(b.indexDecay, 1e-3f) * kRate));
  float index = b.index;
  const CoarseEnvelope env(b.env, b.hold, s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // The index is in radians and sineTurns() takes turns, hence the division by 2 pi.
    float mod = index * sineTurns(float(pm)) / (2 * kPi);
    s[i] = sineTurns(float(pc) + mod) * env[i] * b.gain;
    pc += dc;
    if (pc >= 1) pc -= 1;
    pm += dm;
    if (pm >= 1) pm -= double(int(pm));
    index *= indexFall;
  }
  return s;
}

// A plucked string: a noise burst one period long goes round a delay line, and averaging two
// neighbouring taps dulls it on each turn.
Signal Synth::pluck(const Pluck& p) {
  float release = std::max(p.release, Envelope::kMinEdge);
  Signal y(size_t(frames(p.hold + release)));
  if (y.empty()) return y;
  // The two-tap average in the loop delays by half a sample; take it off the line length.
  const float delay = std::max(2.0f, float(kRate) / p.freq - 0.5f);
  // For a period of 100 samples the delay is 99.5 and the burst 100 samples; the taps at 99.5 and
  // 100.5 average to the full period.
  const int burst = int(delay) + 1;
  Signal excite(static_cast<size_t>(burst), 0.0f);
  // Brightness 0 to 1 moves the burst's low-pass cutoff from 500 to 9500 Hz.
  const float a = std::exp(-2 * kPi * (500.0f + 9000.0f * std::clamp(p.brightness, 0.0f, 1.0f)) / kRate);
  float lp = 0;
  for (auto& e : excite) {
    lp = (1 - a) * (random_.value01() * 2 - 1) + a * lp;
    e = lp;
  }
  auto read = [&](float back, size_t n) {  // y[n - back], linear between samples
    float pos = float(n) - back;
    if (pos < 0) return 0.0f;
    size_t i = size_t(pos);
    float f = pos - float(i);
    float y1 = i + 1 < n ? y[i + 1] : y[i];
    return y[i] + (y1 - y[i]) * f;
  };
  for (size_t n = 0; n < y.size(); ++n) {
    float in = n < excite.size() ? excite[n] : 0.0f;
    float loop = n >= size_t(delay) + 1 ? 0.5f * (read(delay, n) + read(delay + 1, n)) : 0.0f;
    y[n] = in + p.decay * loop;
  }
  // The averaging loop passes a constant offset left by the random burst almost undiminished, so
  // it is filtered out here.
  highPass(y, 30);
  Envelope edge{0.0015f, 1e9f, 1.0f, release};
  for (size_t n = 0; n < y.size(); ++n) y[n] *= edge.at(float(n) / kRate, p.hold);
  // The loudness of a random burst varies; this sets the peak to the requested gain.
  normalizePeak(y, p.gain);
  return y;
}

Signal Synth::noise(float seconds, float gain) {
  Signal s(size_t(frames(seconds)));
  for (auto& v : s) v = (random_.value01() * 2 - 1) * gain;
  return s;
}

void Synth::lowPass(Signal& s, float cutoffHz) {
  const float a = std::exp(-2 * kPi * cutoffHz / kRate);
  float y = 0;
  for (auto& v : s) {
    y = (1 - a) * v + a * y;
    v = y;
  }
}

// Subtracts a one-pole low-pass of the input from the input itself, so what remains lies above the
// cutoff.
void Synth::highPass(Signal& s, float cutoffHz) {
  const float a = std::exp(-2 * kPi * cutoffHz / kRate);
  float low = 0;
  for (auto& v : s) {
    low = (1 - a) * v + a * low;
    v -= low;
  }
}

void Synth::scale(Signal& s, float gain) {
  for (auto& v : s) v *= gain;
}

void Synth::multiply(Signal& s, const Signal& by) {
  // Anything beyond the end of the shorter factor becomes silent.
  for (size_t i = 0; i < s.size(); ++i) s[i] *= i < by.size() ? by[i] : 0.0f;
}

void Synth::fadeEdges(Signal& s, float inSeconds, float outSeconds) {
  // The lengths are capped at the signal's, so on a short signal both fades overlap and multiply.
  // A zero length skips its loop and the division in it.
  const size_t in = std::min(s.size(), size_t(frames(inSeconds)));
  const size_t out = std::min(s.size(), size_t(frames(outSeconds)));
  for (size_t i = 0; i < in; ++i) s[i] *= raisedCosine(float(i) / float(in));
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= raisedCosine(float(i) / float(out));
}

void Synth::normalizePeak(Signal& s, float peak) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  // A silent signal is left alone instead of being divided by zero.
  if (p > 1e-9f) scale(s, peak / p);
}

void Synth::padTo(Signal& s, float seconds) {
  size_t n = size_t(frames(seconds));
  if (s.size() < n) s.resize(n, 0.0f);
}

// Each repeat passes the low-pass again and so gets duller. The signal is not lengthened: pad it
// first if the echoes should ring past its end.
void Synth::echo(Signal& s, float delaySeconds, float feedback, float mix, float toneHz) {
  // At least one frame, so line[n - d] is already written when it is read.
  const size_t d = size_t(std::max(1, frames(delaySeconds)));
  const float a = std::exp(-2 * kPi * toneHz / kRate);
  Signal line(s.size(), 0.0f);
  float lp = 0;
  for (size_t n = d; n < s.size(); ++n) {
    lp = (1 - a) * (s[n - d] + feedback * line[n - d]) + a * lp;
    line[n] = lp;
  }
  for (size_t n = 0; n < s.size(); ++n) s[n] += mix * line[n];
}

void Synth::mixInto(Signal& dst, const Signal& src, float atSeconds, float gain, bool wrap) {
  size_t start = size_t(frames(atSeconds));
  if (wrap && !dst.empty()) {
    size_t at = start % dst.size();
    for (size_t i = 0; i < src.size();) {
      // Mixing 5 samples at 8 into a loop of 10 puts 2 at the end and 3 at the start; a longer
      // source goes round again.
      size_t run = std::min(src.size() - i, dst.size() - at);
      for (size_t k = 0; k < run; ++k) dst[at + k] += src[i + k] * gain;
      i += run;
      at = 0;
    }
    return;
  }
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

Signal Synth::pan(const Signal& mono, float position) {
  // Maps -1..1 to a quarter turn, so the squares of both gains add up to 1 and loudness holds
  // across the field; the centre gives about 0.707 each.
  float angle = (std::clamp(position, -1.0f, 1.0f) + 1) * kPi / 4;
  float l = std::cos(angle), r = std::sin(angle);
  Signal out(mono.size() * 2);
  for (size_t i = 0; i < mono.size(); ++i) {
    out[2 * i] = mono[i] * l;
    out[2 * i + 1] = mono[i] * r;
  }
  return out;
}

namespace {

struct Comb {
  std::vector<float> buf;
  size_t i = 0;
  float store = 0;
  float process(float in, float feedback, float damp) {
    float out = buf[i];
    // The fed-back sample is smoothed, so high frequencies die sooner than low ones.
    store = out * (1 - damp) + store * damp;
    buf[i] = in + store * feedback;
    if (++i == buf.size()) i = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> buf;
  size_t i = 0;
  // An input of 1 comes out as -1 at once, then as 1, 0.5, 0.25 at each buffer length after.
  float process(float in) {
    float b = buf[i];
    float out = b - in;
    buf[i] = in + b * 0.5f;
    if (++i == buf.size()) i = 0;
    return out;
  }
};

struct ReverbChannel {
  std::array<Comb, 4> combs;
  std::array<Allpass, 2> allpasses;
  explicit ReverbChannel(int spread) {
    const int combLen[4] = {1116, 1188, 1277, 1356};
    const int apLen[2] = {556, 441};
    // The lengths are written for 44100 Hz; scaling keeps the delays the same in seconds.
    const float k = float(Synth::kRate) / 44100.0f;
    for (int c = 0; c < 4; ++c) combs[size_t(c)].buf.assign(size_t(float(combLen[c] + spread) * k), 0.0f);
    for (int c = 0; c < 2; ++c) allpasses[size_t(c)].buf.assign(size_t(float(apLen[c] + spread) * k), 0.0f);
  }
  float process(float in, float feedback, float damp) {
    float sum = 0;
    for (auto& c : combs) sum += c.process(in, feedback, damp);
    for (auto& a : allpasses) sum = a.process(sum);
    return sum;
  }
};

}  // namespace

struct ReverbPass::State {
  // A reference, not a copy: the input must stay alive and unchanged until the pass is done.
  const Signal& in;
  Reverb r;
  size_t n, prime = 0;
  ReverbChannel left{0}, right{23};
  float feedback, damp, wet1, wet2;
  static constexpr float kInGain = 0.06f;  // four combs summing in phase would otherwise run the tail hot

  State(const Signal& stereo, const Reverb& rv, bool looped) : in(stereo), r(rv), n(stereo.size() / 2) {
    // The clamp keeps feedback within 0.7 to 0.98, below 1, so the tail dies away and the
    // logarithm below is never zero.
    feedback = 0.7f + 0.28f * std::clamp(r.room, 0.0f, 1.0f);
    damp = std::clamp(r.damping, 0.0f, 1.0f) * 0.4f;
    // Width 1 keeps each channel's own reverb; width 0 gives both sides the same half-and-half
    // blend.
    wet1 = r.wet * (r.width / 2 + 0.5f);
    wet2 = r.wet * ((1 - r.width) / 2);
    if (looped) {
      // Warm for as many passes through the longest comb as the tail needs to fall by 80 dB.
      const double passes = std::log(1e-4) / std::log(double(feedback));
      // Room 0.5 gives feedback 0.84 and about 53 passes; the warm-up never exceeds one loop.
      prime = std::min(n, size_t(passes * double(left.combs.back().buf.size())));
    }
  }
  void step(size_t f, float* out) {
    float x = (in[2 * f] + in[2 * f + 1]) * 0.5f * kInGain;
    float l = left.process(x, feedback, damp), rr = right.process(x, feedback, damp);
    if (out) {
      out[2 * f] = in[2 * f] * r.dry + l * wet1 + rr * wet2;
      out[2 * f + 1] = in[2 * f + 1] * r.dry + rr * wet1 + l * wet2;
    }
  }
};

ReverbPass::ReverbPass(const Signal& stereo, const Reverb& r, bool looped)
    : s_(std::make_unique<State>(stereo, r, looped)) {}
ReverbPass::~ReverbPass() = default;
size_t ReverbPass::frames() const { return s_->n; }
size_t ReverbPass::warmFrames() const { return s_->prime; }

// Must be complete before process() starts. Without looping there are no warm frames and this does
// nothing.
void ReverbPass::warm(size_t from, size_t to) {
  // The warm-up runs over the end of the loop, so its tail sounds over the start.
  for (size_t k = from; k < to && k < s_->prime; ++k) s_->step(s_->n - s_->prime + k, nullptr);
}

// out must already hold two floats per frame; it is not resized here.
void ReverbPass::process(Signal& out, size_t from, size_t to) {
  for (size_t f = from; f < to && f < s_->n; ++f) s_->step(f, out.data());
}

Signal Synth::reverb(const Signal& stereo, const Reverb& r, bool looped) {
  ReverbPass pass(stereo, r, looped);
  Signal out(pass.frames() * 2, 0.0f);
  pass.warm(0, pass.warmFrames());
  pass.process(out, 0, pass.frames());
  return out;
}

// With wrap, tails running past the end sound over the start and the length stays fixed; without
// it the result grows to fit them.
Signal Synth::sequence(float lengthSeconds, const std::vector<Note>& notes,
                       const std::function<Signal(const Note&)>& voice, bool wrap) {
  Signal out(size_t(frames(lengthSeconds)), 0.0f);
  for (const auto& note : notes) mixInto(out, voice(note), note.time, 1.0f, wrap);
  return out;
}

}  // namespace nf
