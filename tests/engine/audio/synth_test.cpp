// The synthesizer's building blocks: envelopes without clicks, oscillators at the asked pitch,
// filters that pass what they should, loops without seams, and the WAV reader and writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/audio/Synth.h"
#include "engine/audio/Wav.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace nf {
namespace {

using audiotest::maxStep;
using audiotest::peakOf;
using audiotest::rmsOf;
using audiotest::zeroCrossings;

// The label becomes the test's name, and hold is the time in seconds from the start of the note to
// its release.
struct EnvelopeCase {
  const char* what;
  Envelope env;
  float hold;
};

class EnvelopeShape : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeShape, StartsAndEndsSilentWithoutSteps) {
  const auto& c = GetParam();
  Signal e = Synth::envelope(c.env, c.hold);
  // This must stop the test when it fails, because front and back on an empty signal are
  // undefined.
  ASSERT_GT(e.size(), 10u);
  EXPECT_NEAR(e.front(), 0.0f, 1e-6f);
  // The last sample lies just before the envelope's end, so it may keep a trace of the release;
  // hence a wider tolerance than at the start.
  EXPECT_NEAR(e.back(), 0.0f, 2e-3f);
  EXPECT_LE(peakOf(e), 1.0f + 1e-6f);
  // A raised-cosine edge of kMinEdge rises by at most pi / (2 * edge frames) per sample.
  const float bound = 3.14159265f / (2 * Envelope::kMinEdge * Synth::kRate) * 1.05f;
  // The bound comes from the shortest edge, so it also covers the case whose edges are given as
  // zero: unwidened, they would jump by 1 in one sample.
  EXPECT_LE(maxStep(e), bound);
  EXPECT_NEAR(float(e.size()) / Synth::kRate, c.env.length(c.hold), 1.0f / Synth::kRate + 1e-6f);
}

// The four numbers are attack, decay, sustain level and release. The cases cover the awkward
// orders of events: a release a quarter of the way into the attack (0.05 s of 0.2 s), and one at
// the very moment the note starts.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, EnvelopeShape,
    ::testing::Values(EnvelopeCase{"struck", Envelope::strike(0.002f, 0.05f), Envelope::strikeHold(0.002f, 0.05f)},
                      EnvelopeCase{"pad", Envelope{1.0f, 2.0f, 0.7f, 1.5f}, 3.0f},
                      EnvelopeCase{"zero edges are widened", Envelope{0.0f, 0.0f, 1.0f, 0.0f}, 0.01f},
                      EnvelopeCase{"released during the attack", Envelope{0.2f, 0.1f, 0.5f, 0.05f}, 0.05f},
                      EnvelopeCase{"no hold", Envelope{0.005f, 0.1f, 0.3f, 0.02f}, 0.0f}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold letters, digits and underscores, so "no hold" turns into "no_hold".
      // The cast matters because isalnum is undefined for negative char values.
      for (auto& ch : n) ch = std::isalnum((unsigned char)ch) ? ch : '_';
      return n;
    });

TEST(Envelope, HeldNoteSettlesOnSustainThenReleasesFromWhereItIs) {
  // Held for 1 s, the note peaks at 0.01 s, settles on 0.4 by 0.06 s, and releases from 1.0 s to
  // 1.1 s. The last time asked lies past that end, so the answer has to be exactly zero.
  Envelope e{0.01f, 0.05f, 0.4f, 0.1f};
  EXPECT_NEAR(e.at(0.01f, 1.0f), 1.0f, 1e-3f);
  EXPECT_NEAR(e.at(0.9f, 1.0f), 0.4f, 1e-3f);
  EXPECT_NEAR(e.at(1.05f, 1.0f), 0.2f, 1e-2f);  // half way down the release
  EXPECT_EQ(e.at(1.2f, 1.0f), 0.0f);
}

struct WaveCase {
  Wave wave;
  float hz;
};

class Oscillator : public ::testing::TestWithParam<WaveCase> {};

TEST_P(Oscillator, RunsAtItsPitchWithinItsGain) {
  Synth synth;
  Tone t;
  t.wave = GetParam().wave;
  t.freq = GetParam().hz;
  t.hold = 1.0f;
  // A sustain of 1 makes the decay flat, so the tone stays at full gain between its 2 ms edges and
  // its peak can be compared with the gain directly.
  t.env = Envelope{0.002f, 1.0f, 1.0f, 0.002f};
  t.gain = 0.5f;
  Signal s = synth.tone(t);
  EXPECT_LE(peakOf(s), 0.5f + 1e-4f);
  EXPECT_GT(peakOf(s), 0.45f);
  // A wave crosses zero twice a period: 440 Hz held for a second gives 880, with a margin of 8.8 +
  // 2 for the edges and for rounding.
  EXPECT_NEAR(zeroCrossings(s), 2 * GetParam().hz, 2 * GetParam().hz * 0.01f + 2);
}

INSTANTIATE_TEST_SUITE_P(Waves, Oscillator,
                         ::testing::Values(WaveCase{Wave::Sine, 440}, WaveCase{Wave::Sine, 2000},
                                           WaveCase{Wave::Triangle, 220}, WaveCase{Wave::SoftSquare, 330}));

TEST(Oscillator, NoiseIsBoundedAndDeterministicPerSeed) {
  Signal a = Synth(5).noise(0.1f, 0.5f), b = Synth(5).noise(0.1f, 0.5f), c = Synth(6).noise(0.1f, 0.5f);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_LE(peakOf(a), 0.5f);
  // Evenly spread noise between -g and g has an RMS of g / sqrt(3), here 0.289. Noise of another
  // shape could keep within the peak and still miss this.
  EXPECT_NEAR(rmsOf(a), 0.5f / std::sqrt(3.0f), 0.02f);
}

// A tone made in uneven pieces, with a glide, vibrato or noise carried across them, has exactly
// the samples of the tone made in one go, and leaves the random source where one go leaves it.
TEST(Oscillator, ATonePassInPiecesMakesTheSameSamples) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::SoftSquare, Wave::Noise}) {
    SCOPED_TRACE(int(w));
    Tone t;
    t.wave = w;
    t.freq = 330;
    t.freqEnd = 220;
    // The glide ends a third of the way through the hold, so the pieces cover the sweep as well as
    // the steady pitch after it.
    t.sweepTime = 0.1f;
    t.vibratoHz = 5;
    t.vibratoCents = 20;
    t.hold = 0.3f;
    // Both start from the same seed, without which the noise case and the closing comparison would
    // mean nothing.
    Synth whole(7), pieces(7);
    const Signal expected = whole.tone(t);
    TonePass pass = pieces.tonePass(t);
    ASSERT_EQ(pass.frames(), expected.size());
    // The lengths run 1, 10, 37, 118 and so on, so the pieces start at 0, 1, 11, 48. The step adds
    // the old n before working out the next, which leaves no gap or overlap, and the last piece is
    // cut at the end.
    for (size_t from = 0, n = 1; from < pass.frames(); from += n, n = n * 3 + 7) pass.run(from, std::min(pass.frames(), from + n));
    EXPECT_EQ(pass.signal(), expected);
    EXPECT_EQ(pieces.noise(0.001f), whole.noise(0.001f));
  }
}

TEST(Oscillator, PitchGlideEndsAtItsTarget) {
  Synth synth;
  Tone t;
  t.freq = 800;
  t.freqEnd = 200;
  t.sweepTime = 0.1f;
  t.hold = 1.1f;
  t.env = Envelope{0.002f, 1, 1, 0.002f};
  Signal s = synth.tone(t);
  Signal first(s.begin(), s.begin() + Synth::frames(0.02f));
  Signal last(s.end() - Synth::frames(0.5f), s.end());
  // An average of 650 Hz over 0.02 s would give 26 crossings. A glide that jumped straight to 200
  // Hz would give about 8.
  EXPECT_GT(zeroCrossings(first), 2 * 0.02f * 650);  // still near the top of the glide
  // The last half second starts long after the 0.1 s glide is over, so 200 Hz should cross zero
  // 200 times in it.
  EXPECT_NEAR(zeroCrossings(last), 2 * 0.5f * 200, 6);
}

TEST(Filters, LowPassKeepsLowsAndHighPassKeepsHighs) {
  struct Case {
    float hz;
    // Picks the filter: true for low-pass, false for high-pass, both with their cutoff at 1000 Hz.
    bool low;
    float minGain, maxGain;
  };
  for (Case c : {Case{100, true, 0.95f, 1.0f}, Case{10000, true, 0.0f, 0.15f}, Case{10000, false, 0.9f, 1.01f},
                 Case{50, false, 0.0f, 0.3f}}) {
    Synth synth;
    Tone t;
    t.freq = c.hz;
    t.hold = 1;
    t.env = Envelope{0.002f, 1, 1, 0.002f};
    Signal s = synth.tone(t);
    // The filters change their signal in place, so the untouched tone is kept to divide by. As a
    // ratio of the two levels, the gain doesn't depend on the tone's own level or edges.
    Signal f = s;
    if (c.low)
      Synth::lowPass(f, 1000);
    else
      Synth::highPass(f, 1000);
    float gain = rmsOf(f) / rmsOf(s);
    EXPECT_GE(gain, c.minGain) << c.hz << (c.low ? " low" : " high");
    EXPECT_LE(gain, c.maxGain) << c.hz << (c.low ? " low" : " high");
  }
}

TEST(Pluck, SoundsAtItsPitchAndDiesAway) {
  Synth synth(3);
  Pluck p;
  p.freq = 440;
  p.hold = 0.6f;
  p.decay = 0.995f;
  Signal s = synth.pluck(p);
  EXPECT_NEAR(peakOf(s), p.gain, 1e-4f);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
  // The early window starts 0.05 s in, past the attack, and serves both the decay check and the
  // pitch search below.
  Signal early(s.begin() + Synth::frames(0.05f), s.begin() + Synth::frames(0.25f));
  Signal late(s.begin() + Synth::frames(0.4f), s.begin() + Synth::frames(0.6f));
  EXPECT_LT(rmsOf(late), rmsOf(early) * 0.7f);
  // Pitch by the strongest autocorrelation lag between 300 and 600 Hz.
  int bestLag = 0;
  double best = -1;
  // The range is kept under an octave around 440 Hz: a lag of two periods would read as 220 Hz and
  // match about as well, but it falls outside.
  for (int lag = Synth::kRate / 600; lag <= Synth::kRate / 300; ++lag) {
    double acc = 0;
    // The sum is large when the signal lines up with itself lag samples later. The loop condition
    // keeps the later index inside the window.
    for (size_t i = 0; i + size_t(lag) < early.size(); ++i) acc += double(early[i]) * early[i + size_t(lag)];
    if (acc > best) best = acc, bestLag = lag;
  }
  // Lags are whole samples, so the pitch found is slightly coarse; 2 percent allows 8.8 Hz either
  // way.
  EXPECT_NEAR(float(Synth::kRate) / float(bestLag), 440.0f, 440 * 0.02f);
}

TEST(Bell, StrikesBrightAndEndsPure) {
  Synth synth;
  Bell b;
  b.freq = 600;
  b.index = 3;
  b.env = Envelope::strike(0.002f, 0.4f);
  b.hold = Envelope::strikeHold(0.002f, 0.4f);
  Signal s = synth.bell(b);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(s.back(), 0.0f, 1e-3f);
  // Zero crossings per second above the carrier's 1200 early (sidebands), at it late.
  Signal early(s.begin(), s.begin() + Synth::frames(0.05f));
  // The bell has to last at least a second for this window to exist. Crossings don't depend on
  // level, so the faint tail can be counted as well as the strike: 1200 a second makes 240 in 0.2
  // s.
  Signal late(s.begin() + Synth::frames(0.8f), s.begin() + Synth::frames(1.0f));
  EXPECT_GT(zeroCrossings(early) / 0.05f, 1300.0f);
  EXPECT_NEAR(zeroCrossings(late) / 0.2f, 1200.0f, 30.0f);
}

TEST(Mixing, WrappedTailsContinueAtTheStart) {
  Signal loop(100, 0.0f);
  Signal note(30, 1.0f);
  // The position is in seconds, so sample 90 is given as 90 / kRate. Ten samples fit before the
  // end of the loop and twenty go round.
  Synth::mixInto(loop, note, 90.0f / Synth::kRate, 0.5f, true);
  EXPECT_EQ(loop.size(), 100u);
  EXPECT_EQ(loop[95], 0.5f);
  EXPECT_EQ(loop[10], 0.5f);  // the last 20 samples wrapped to 0..19
  EXPECT_EQ(loop[19], 0.5f);
  EXPECT_EQ(loop[20], 0.0f);
  Signal grow;
  Synth::mixInto(grow, note, 10.0f / Synth::kRate);
  // Without wrapping, the target grows to hold the note, even from empty: 10 samples of lead and
  // 30 of note.
  EXPECT_EQ(grow.size(), 40u);
}

TEST(Mixing, SequenceRendersEveryNoteWhereItBelongs) {
  std::vector<Note> notes = {{0.0f, 0.01f, 60, 1}, {0.5f, 0.01f, 72, 0.5f}};
  // The voice ignores pitch and returns a flat block at the note's velocity, so a sample's value
  // tells which note put it there.
  auto voice = [](const Note& n) { return Signal(size_t(Synth::frames(0.01f)), n.velocity); };
  Signal s = Synth::sequence(1.0f, notes, voice, true);
  EXPECT_EQ(s.size(), size_t(Synth::kRate));
  EXPECT_EQ(s[10], 1.0f);
  EXPECT_EQ(s[size_t(Synth::frames(0.5f)) + 10], 0.5f);
  // The first note ends at 0.01 s and the second starts at 0.5 s, so between them the sequence
  // must add nothing.
  EXPECT_EQ(s[size_t(Synth::frames(0.25f))], 0.0f);
}

TEST(Reverb, LoopedReverbHasNoSeam) {
  // A loop with one loud strike near its end: played turn after turn, the reverb tail of that
  // strike must continue over the start of the next turn.
  Synth synth;
  Bell b;
  b.env = Envelope::strike(0.002f, 0.1f);
  b.hold = Envelope::strikeHold(0.002f, 0.1f);
  Signal mono(size_t(Synth::frames(3.0f)), 0.0f);
  // The strike falls half a second before the loop's end, so what rings on beyond that has to come
  // round to the start.
  Synth::mixInto(mono, synth.bell(b), 2.5f, 1, true);
  Signal stereo = Synth::pan(mono, 0);
  Signal looped = Synth::reverb(stereo, Reverb{}, true);
  // Reference: three turns through the reverb in one go; the third turn is steady.
  Signal three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), stereo.begin(), stereo.end());
  Signal ref = Synth::reverb(three, Reverb{}, false);
  // A turn is counted in floats, both channels together, so the third turn of the reference starts
  // at 2 * turn.
  const size_t turn = stereo.size();
  float worst = 0;
  for (size_t i = 0; i < turn; ++i) worst = std::max(worst, std::fabs(looped[i] - ref[2 * turn + i]));
  EXPECT_LT(worst, 1e-3f);
  EXPECT_GT(std::fabs(looped[200]), 1e-5f);  // the tail really is there at the start
}

TEST(Echo, RepeatsAfterItsDelay) {
  Signal s(size_t(Synth::frames(0.5f)), 0.0f);
  // A single impulse makes the timing plain: apart from it the input is zero, so sound found later
  // comes from the echo.
  s[0] = 1;
  Synth::echo(s, 0.1f, 0.5f, 0.5f, 20000);
  const size_t d = size_t(Synth::frames(0.1f));
  float before = 0, after = 0;
  for (size_t i = 1; i < d; ++i) before = std::max(before, std::fabs(s[i]));
  // The peak is sought over 200 samples instead of exactly at d, so an echo that is spread out or
  // slightly late still counts.
  for (size_t i = d; i < d + 200; ++i) after = std::max(after, std::fabs(s[i]));
  EXPECT_EQ(before, 0.0f);
  EXPECT_GT(after, 0.05f);
}

TEST(Wav, RoundTripKeepsShapeRateAndLevel) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("nf_wav_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (int channels : {1, 2}) {
    auto clip = audiotest::sineClip(440, 0.25f, 0.5f, channels);
    const std::string path = (dir / ("sine" + std::to_string(channels) + ".wav")).string();
    ASSERT_TRUE(writeWav(path, *clip));
    ClipRef back = readWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels(), channels);
    EXPECT_EQ(back->sampleRate(), AudioClip::kSampleRate);
    EXPECT_EQ(back->frames(), clip->frames());
    // The clip takes its name from the file, without directory or extension.
    EXPECT_EQ(back->name(), "sine" + std::to_string(channels));
    const std::vector<float> a = back->floats(), b = clip->floats();
    ASSERT_EQ(a.size(), b.size());
    // The tolerance is a little over one step of a 16-bit sample, 1/32768. The size check above
    // stops the test first, so neither index can run past its end.
    for (size_t i = 0; i < b.size(); ++i) ASSERT_NEAR(a[i], b[i], 1.0f / 32000) << i;
  }
  std::filesystem::remove_all(dir);
}

TEST(Wav, MalformedFilesAnswerNull) {
  auto clip = audiotest::sineClip(440, 0.01f, 0.5f);
  const auto dir = std::filesystem::temp_directory_path() / ("nf_wavbad_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.wav").string();
  ASSERT_TRUE(writeWav(path, *clip));
  std::string good;
  {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) good.append(buf, n);
    std::fclose(f);
  }
  std::filesystem::remove_all(dir);
  // The unedited bytes must parse first; otherwise the cases below could be refused for some
  // reason other than their own edit.
  ASSERT_TRUE(parseWav(good, "a"));
  // Overwrites bytes without changing the length. The offsets rely on the plain 44-byte header:
  // the first chunk's name at 12, channels at 22, rate at 24, bits at 34 and the data length at
  // 40.
  auto with = [&](size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* what;
    // The edits that may hold zero bytes are built with an explicit length, since a plain literal
    // would end at the first zero. The oversized chunk claims 0x7fffffff bytes, stored low byte
    // first.
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not riff", with(0, "RIFX")},
      {"truncated header", good.substr(0, 30)},
      {"truncated data", good.substr(0, 60)},
      {"chunk longer than file", with(40, std::string("\xff\xff\xff\x7f", 4))},
      {"three channels", with(22, std::string("\x03\x00", 2))},
      {"8-bit", with(34, std::string("\x08\x00", 2))},
      {"zero rate", with(24, std::string("\x00\x00\x00\x00", 4))},
      {"data before fmt", with(12, "data")},
  };
  for (const auto& c : cases) EXPECT_FALSE(parseWav(c.bytes, "x")) << c.what;
}

TEST(ClipLevels, LoudestWindowFindsTheShortBurst) {
  std::vector<float> s(48000, 0.0f);
  for (int i = 1000; i < 1000 + 2400; ++i) s[size_t(i)] = 0.5f;  // 50 ms at 0.5
  AudioClip c("burst", 1, s);
  // The window is as long as the burst, 2400 samples at 48000 Hz, so at its best position it holds
  // nothing but 0.5.
  EXPECT_NEAR(c.loudestRms(0.05), 0.5f, 1e-4f);
  // Over the whole second the burst fills a twentieth of the time, so the RMS is 0.5 * sqrt(0.05),
  // about 0.112.
  EXPECT_NEAR(c.rms(), 0.5f * std::sqrt(0.05f), 1e-3f);
  EXPECT_NEAR(c.peak(), 0.5f, 0);
  // Half of full scale is 20 * log10(0.5), or -6.02 dB.
  EXPECT_NEAR(toDbfs(0.5f), -6.02f, 0.01f);
  AudioClip odd("odd", 2, std::vector<float>(5, 0.1f));
  EXPECT_EQ(odd.frames(), 2);  // a dangling half frame is dropped
}

}  // namespace
}  // namespace nf
