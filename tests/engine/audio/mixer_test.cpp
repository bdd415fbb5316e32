// The mixer as the game uses it: two sources summed, one-shots, starts delayed by game time,
// volume changes and stops without clicks, seamless loops, the master limiter, and playback
// that keeps time with no audio output at all.
#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "tests/engine/audio/AudioTestUtil.h"

namespace nf {
namespace {

using audiotest::constantClip;
using audiotest::maxStep;
using audiotest::peakOf;
using audiotest::sineClip;
using audiotest::sineSlope;
using audiotest::zeroCrossings;

// The game-time step these tests hand to update; 30 of them make half a second.
constexpr double kFrame = 1.0 / 60;

// Renders `seconds` of output in blocks of `block` frames (odd sizes on purpose, as devices use).
std::vector<float> renderFor(Mixer& m, double seconds, int block = 333) {
  // The frame count is cut to a whole number before it is doubled, so the buffer can't end on half
  // a frame. At 48000 Hz, 0.1 s gives 4800 frames, or 9600 floats.
  std::vector<float> out(size_t(seconds * m.outputRate()) * 2);
  int frames = int(out.size() / 2);
  // The last block is shortened so that render stays inside the buffer: 4800 frames go out as 14
  // blocks of 333 and one of 138.
  for (int at = 0; at < frames; at += block) m.render(out.data() + 2 * at, std::min(block, frames - at));
  return out;
}

// Pulls one side out of interleaved stereo, so that zeroCrossings can read it with its mono
// defaults.
std::vector<float> channel(const std::vector<float>& stereo, int c) {
  std::vector<float> out(stereo.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i + size_t(c)];
  return out;
}

TEST(Mixer, PlaysAClipSampleForSampleOnBothChannels) {
  Mixer m;
  auto clip = sineClip(300, 0.1f, 0.5f);
  m.effects().setClip(clip);
  m.effects().play();
  EXPECT_TRUE(m.effects().isPlaying());
  auto out = renderFor(m, 0.1);
  // A stride of 97 shares no factor with the block size of 333, so the checks land at varied
  // places within the blocks instead of at one fixed offset.
  for (int f = 0; f < clip->frames(); f += 97) {
    ASSERT_NEAR(out[size_t(2 * f)], clip->sample(f, 0), 1e-6f) << f;
    ASSERT_NEAR(out[size_t(2 * f + 1)], clip->sample(f, 0), 1e-6f) << f;
  }
  // The render used up exactly the clip's 0.1 s. The voice count is read after an update, once the
  // finished voice has been cleared away.
  m.update(kFrame);
  EXPECT_FALSE(m.effects().isPlaying());
  EXPECT_EQ(m.voiceCount(), 0);
}

TEST(Mixer, TwoSourcesAddUpEachAtItsOwnVolume) {
  Mixer m;
  m.effects().playOneShot(constantClip(0.2f, 0.5f), 1.0f);
  m.music().setClip(constantClip(0.4f, 0.5f));
  m.music().setVolume(0.5f);
  m.music().play();
  auto out = renderFor(m, 0.2);
  // Frame 4000 lies 83 ms in, while both half-second clips still sound: 0.2 + 0.4 * 0.5 = 0.4 on
  // either side.
  EXPECT_NEAR(out[2 * 4000], 0.2f + 0.4f * 0.5f, 1e-5f);
  EXPECT_NEAR(out[2 * 4000 + 1], 0.2f + 0.4f * 0.5f, 1e-5f);
  EXPECT_EQ(m.effects().voices(), 1);
  EXPECT_FALSE(m.effects().isPlaying());  // a one-shot is not the source's own clip
  EXPECT_TRUE(m.music().isPlaying());
}

TEST(Mixer, OneShotsOverlapAndScaleByVolumeScale) {
  Mixer m;
  // Two different clips are needed here: the same clip twice in one instant would fold into a
  // single voice.
  auto a = constantClip(0.1f, 0.2f), b = constantClip(0.2f, 0.2f);
  m.effects().setVolume(0.5f);
  m.effects().playOneShot(a, 1.0f);
  m.effects().playOneShot(b, 0.5f);
  auto out = renderFor(m, 0.05);
  // The source volume scales the sum and the volume scale its own shot: 0.5 * (0.1 + 0.2 * 0.5) =
  // 0.1.
  EXPECT_NEAR(out[2 * 1000], 0.5f * (0.1f + 0.2f * 0.5f), 1e-5f);
}

TEST(Mixer, StereoClipsKeepTheirChannels) {
  Mixer m;
  std::vector<float> s(4800 * 2);
  // Unequal levels of opposite sign would show up channels that were swapped or averaged.
  for (size_t i = 0; i < s.size(); i += 2) s[i] = 0.3f, s[i + 1] = -0.1f;
  m.music().setClip(makeClip("lr", 2, s));
  m.music().play();
  auto out = renderFor(m, 0.05);
  EXPECT_NEAR(out[2 * 100], 0.3f, 1e-6f);
  EXPECT_NEAR(out[2 * 100 + 1], -0.1f, 1e-6f);
}

TEST(Mixer, VolumeStepsAndMuteRampWithoutClicks) {
  // A tween drives the volume once a frame, and a switch can jump it from 1 to 0 outright.
  Mixer m;
  m.music().setClip(sineClip(200, 2.0f, 0.5f));
  m.music().setLoop(true);
  m.music().play();
  std::vector<float> out;
  // The parts are joined into one buffer, so the step measured at the end also spans the joints,
  // which is where the volume and mute changes fall.
  auto step = [&](double seconds) {
    auto part = renderFor(m, seconds, 512);
    out.insert(out.end(), part.begin(), part.end());
  };
  step(0.1);
  m.music().setVolume(0.0f);
  step(0.1);
  // The last 2000 floats are 1000 stereo frames, about 21 ms at 48000 Hz, so the ramp has to be
  // over well before the 0.1 s part ends.
  EXPECT_LT(peakOf(std::vector<float>(out.end() - 2000, out.end())), 1e-3f);  // arrived
  m.music().setVolume(1.0f);
  step(0.1);
  m.music().setMute(true);
  step(0.1);
  EXPECT_LT(peakOf(std::vector<float>(out.end() - 2000, out.end())), 1e-3f);
  m.music().setMute(false);
  step(0.1);
  EXPECT_TRUE(m.music().isPlaying());
  // No step larger than the sine's own steepest plus a small margin.
  EXPECT_LE(maxStep(out, 2, 0), sineSlope(0.5f, 200) * 1.2f);
}

TEST(Mixer, StopFadesWithinMillisecondsWithoutClick) {
  Mixer m;
  m.effects().setClip(constantClip(0.5f, 1.0f));  // a worst case: stopping a held level
  m.effects().play();
  m.effects().playOneShot(constantClip(0.3f, 1.0f));
  auto a = renderFor(m, 0.05);
  m.effects().stop();
  // The source answers that it has stopped at once, though its voices still sound through the fade
  // rendered next.
  EXPECT_FALSE(m.effects().isPlaying());
  auto b = renderFor(m, 0.05);
  a.insert(a.end(), b.begin(), b.end());
  // The fade sets out from the held sum, 0.5 + 0.3 = 0.8, and has to reach exact zero two frames
  // after its nominal length.
  EXPECT_NEAR(b[0], 0.8f, 0.01f);
  const size_t fadeFrames = size_t(Mixer::kStopFade * AudioClip::kSampleRate);
  EXPECT_EQ(b[2 * (fadeFrames + 2)], 0.0f);
  // A straight fade from 0.8 falls by 0.8 / fadeFrames per frame, and half as much again is
  // allowed for a curved one. The buffers were joined so that the first fading frame is measured
  // against the last held one.
  EXPECT_LE(maxStep(a, 2, 0), 0.8f / float(fadeFrames) * 1.5f);
}

TEST(Mixer, PlayAgainRestartsTheSourceClip) {
  Mixer m;
  // With the output inactive, update itself moves playback on, so time() follows the seconds
  // passed in without a render.
  m.setOutputActive(false);
  m.music().setClip(constantClip(0.1f, 1.0f));
  m.music().play();
  m.update(0.5);
  EXPECT_NEAR(m.music().time(), 0.5, 1e-6);
  m.music().play();
  EXPECT_NEAR(m.music().time(), 0.0, 1e-6);
  m.update(kFrame);
  // The voice cut off by the second play must be gone by now, or the source would count two.
  EXPECT_EQ(m.music().voices(), 1);
}

TEST(Mixer, LoopingMusicIsSeamlessAcrossTurnsAndBlocks) {
  // 30 periods of 250 Hz in 0.12 s: a loop whose end meets its start.
  Mixer m;
  m.music().setClip(sineClip(250, 0.12f, 0.5f, 2));
  m.music().setLoop(true);
  m.music().play();
  // A turn is 5760 frames at 48000 Hz and 777 doesn't divide it, so the loop point falls inside
  // blocks as well as between them. A second holds 8.33 turns, and 250 Hz crosses zero 500 times
  // in it.
  auto out = renderFor(m, 1.0, 777);
  EXPECT_LE(maxStep(out, 2, 0), sineSlope(0.5f, 250) * 1.01f);
  EXPECT_NEAR(zeroCrossings(channel(out, 0)), 500, 2);
  m.update(kFrame);
  EXPECT_TRUE(m.music().isPlaying());
  m.music().setLoop(false);  // the current turn finishes, then it ends
  // Playback stands 0.04 s into its ninth turn, so 0.08 s remain, and 0.2 s of output is enough to
  // run past the end.
  renderFor(m, 0.2);
  m.update(kFrame);
  EXPECT_FALSE(m.music().isPlaying());
}

TEST(Mixer, DelayedOneShotStartsAfterItsDelayInGameTime) {
  Mixer m;
  auto clip = constantClip(0.25f, 0.5f);
  m.effects().playOneShotDelayed(clip, 0.25);
  int framesUntilStart = 0;
  // The pass renders before it updates, so the silence is checked for the time before the start.
  // The limit of 60 ends the loop if the voice doesn't appear.
  for (; framesUntilStart < 60 && m.effects().voices() == 0; ++framesUntilStart) {
    EXPECT_LT(peakOf(renderFor(m, kFrame, 800)), 1e-9f);
    m.update(kFrame);
  }
  EXPECT_EQ(framesUntilStart, 15);  // 15 frames of 1/60 s make 0.25 s
  EXPECT_NEAR(peakOf(renderFor(m, kFrame, 800)), 0.25f, 1e-6f);
}

TEST(Mixer, DelaysCountScaledGameTimeOnly) {
  Mixer m;
  m.effects().playOneShotDelayed(constantClip(0.2f, 0.5f), 0.1);
  // The first argument is scaled game time and the second real time. Half a second of real time
  // goes by here, five times the delay, and the shot must still wait; six game frames then make up
  // its 0.1 s.
  for (int i = 0; i < 30; ++i) m.update(0.0, kFrame);  // paused game, real time passing
  EXPECT_EQ(m.effects().voices(), 0);
  for (int i = 0; i < 6; ++i) m.update(kFrame, kFrame);
  EXPECT_EQ(m.effects().voices(), 1);
}

TEST(Mixer, GateIsAskedWhenTheDelayEnds) {
  Mixer m;
  bool soundOn = true;
  auto clip = constantClip(0.2f, 0.5f);
  m.effects().playOneShotDelayed(clip, 0.1, 1.0f, [&] { return soundOn; });
  m.effects().playOneShotDelayed(constantClip(0.1f, 0.5f), 0.3, 1.0f, [&] { return soundOn; });
  // Seven frames are 0.117 s: the first delay of 0.1 s has ended and the second of 0.3 s has not,
  // so the flag can still change the answer of the second gate.
  for (int i = 0; i < 7; ++i) m.update(kFrame);
  EXPECT_EQ(m.effects().voices(), 1);
  soundOn = false;
  // At 27 frames, 0.45 s, the second delay is over. The first clip sounds from about 0.1 s to 0.6
  // s, so it is the one voice counted here and is still there for the last check.
  for (int i = 0; i < 20; ++i) m.update(kFrame);
  EXPECT_EQ(m.effects().voices(), 1);  // the second was dropped
  // A gate may ask the mixer itself (it runs with the lock released).
  m.effects().playOneShotDelayed(clip, 0.05, 1.0f, [&] { return m.effects().voices() < 5; });
  for (int i = 0; i < 4; ++i) m.update(kFrame);
  EXPECT_EQ(m.effects().voices(), 2);
}

TEST(Mixer, StopCancelsDelayedPlayButCancelScheduledIsNeededForOneShots) {
  Mixer m;
  m.effects().setClip(constantClip(0.2f, 0.5f));
  m.effects().playDelayed(0.1);
  EXPECT_TRUE(m.effects().isPlaying());  // waiting counts as playing
  m.effects().playOneShotDelayed(constantClip(0.1f, 0.5f), 0.1);
  m.effects().stop();
  EXPECT_FALSE(m.effects().isPlaying());
  for (int i = 0; i < 10; ++i) m.update(kFrame);
  EXPECT_EQ(m.effects().voices(), 1);  // only the one-shot
  m.effects().playOneShotDelayed(constantClip(0.1f, 0.5f), 0.1);
  // This drops the waiting shot but leaves the one already sounding, so the count stays at one
  // instead of rising to two.
  m.effects().cancelScheduled();
  for (int i = 0; i < 10; ++i) m.update(kFrame);
  EXPECT_EQ(m.effects().voices(), 1);
}

TEST(Mixer, ZeroDelayPlaysInTheSameFrame) {
  Mixer m;
  m.effects().playOneShotDelayed(constantClip(0.2f, 0.5f), 0.0);
  // A negative delay counts as due at once, and its gate is still asked. The refusal leaves one
  // voice, with no update needed in between.
  m.effects().playOneShotDelayed(constantClip(0.1f, 0.5f), -1.0, 1.0f, [] { return false; });
  EXPECT_EQ(m.effects().voices(), 1);
}

TEST(Mixer, WithoutOutputClipsStillEndOnTime) {
  Mixer m;  // nothing ever renders
  m.effects().setClip(constantClip(0.2f, 0.5f));
  m.effects().play();
  m.music().setClip(constantClip(0.2f, 0.3f));
  m.music().setLoop(true);
  m.music().play();
  m.effects().playOneShot(constantClip(0.2f, 0.2f));
  int frames = 0;
  while (m.effects().isPlaying() && frames < 100) m.update(kFrame), ++frames;
  // Thirty frames of 1/60 s make the clip's 0.5 s. By then the 0.2 s one-shot has ended too, and
  // the 0.3 s loop is 0.2 s into its second turn, the one voice left.
  EXPECT_EQ(frames, 30);
  EXPECT_TRUE(m.music().isPlaying());
  EXPECT_NEAR(m.music().time(), std::fmod(30 * kFrame, 0.3), 1e-6);
  EXPECT_EQ(m.voiceCount(), 1);
  EXPECT_FALSE(m.outputActive());
}

TEST(Mixer, IdenticalOneShotsInOneInstantFoldIntoOneVoice) {
  // A drop clearing four lines plays the line sound four times in the same frame.
  Mixer m;
  auto clip = constantClip(0.2f, 0.5f);
  for (int i = 0; i < 4; ++i) m.effects().playOneShot(clip);
  EXPECT_EQ(m.effects().voices(), 1);
  auto out = renderFor(m, 0.05);
  EXPECT_NEAR(out[2 * 1000], 0.2f * 2.0f, 1e-5f);  // sqrt(4) times, not 4 times
  m.effects().playOneShot(clip);  // 50 ms later: a new voice
  EXPECT_EQ(m.effects().voices(), 2);
}

TEST(Mixer, LimiterHoldsTheCeilingAndRecovers) {
  Mixer m;
  // The pitches differ, so the shots stay eight voices. Their crests could add up to 8 * 0.6 =
  // 4.8, far above the ceiling.
  for (int i = 0; i < 8; ++i) m.effects().playOneShot(sineClip(200.0f + 37.0f * float(i), 0.3f, 0.6f));
  auto out = renderFor(m, 0.3);
  EXPECT_LE(peakOf(out), Mixer::kLimiterCeiling + 1e-5f);
  EXPECT_LT(m.limiterGain(), 0.5f);
  m.update(kFrame);
  // The clips ended after 0.3 s, so this second of silence gives the gain time to climb back.
  renderFor(m, 1.0);
  EXPECT_GT(m.limiterGain(), 0.99f);
  // Quiet material passes untouched.
  m.effects().playOneShot(constantClip(0.3f, 0.1f));
  EXPECT_NEAR(renderFor(m, 0.05)[2000], 0.3f, 1e-3f);
}

TEST(Mixer, VoiceCountIsCapped) {
  Mixer m;
  // Distinct clips keep the shots from folding into one voice, which would hold the count down
  // without the cap.
  for (int i = 0; i < Mixer::kMaxVoices + 10; ++i) m.effects().playOneShot(sineClip(100.0f + float(i), 1.0f, 0.01f));
  EXPECT_LE(m.voiceCount(), Mixer::kMaxVoices);
}

TEST(Mixer, ResamplesToTheOutputRate) {
  Mixer m(44100);
  m.music().setClip(sineClip(441, 1.0f, 0.5f));
  m.music().play();
  auto out = renderFor(m, 0.5);
  // Played frame for frame at 44100 Hz, the 48000 Hz clip would sound at about 405 Hz and cross
  // zero some 405 times, well outside the margin of 3.
  EXPECT_NEAR(zeroCrossings(channel(out, 0)), 441, 3);  // 0.5 s of 441 Hz
  // The slope is taken at the output rate, since neighbouring frames are now 1/44100 s apart.
  EXPECT_LE(maxStep(out, 2, 0), sineSlope(0.5f, 441, 44100) * 1.01f);
}

TEST(Mixer, MasterVolumeAndStopAll) {
  Mixer m;
  m.setMasterVolume(0.5f);
  m.effects().playOneShot(constantClip(0.4f, 0.5f));
  m.music().setClip(constantClip(0.2f, 0.5f));
  m.music().play();
  // The delayed start waits beside the voice already playing. It isn't due by the end of the test
  // and waiting counts as playing, so the last check fails unless stopAll cancels it too.
  m.music().playDelayed(0.2);
  auto out = renderFor(m, 0.1);
  EXPECT_NEAR(out[2 * 4000], 0.3f, 1e-4f);
  m.stopAll();
  // Stopped voices need output to fade through before the update can find them finished.
  renderFor(m, 0.02);
  m.update(kFrame);
  EXPECT_EQ(m.voiceCount(), 0);
  EXPECT_FALSE(m.music().isPlaying());
}

TEST(Mixer, MissingClipsAreIgnored) {
  Mixer m;
  m.effects().play();
  m.effects().playOneShot(nullptr);
  m.effects().playOneShotDelayed(nullptr, 0.1);
  // Half a second takes the game past the 0.1 s delay, so a null clip left in the queue would have
  // come due by now.
  m.update(0.5);
  EXPECT_EQ(m.voiceCount(), 0);
  EXPECT_FALSE(m.effects().isPlaying());
}

}  // namespace
}  // namespace nf
