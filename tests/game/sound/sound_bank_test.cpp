// Every sound the game names, checked the way an ear cannot be asked to: present, of the
// right length, levelled with headroom, starting and ending in silence, free of clicks and of
// harsh highs; the line chime rising with the count; the music loops seamless and quiet at the
// game's music volume; and every clip surviving a trip through a WAV file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Wav.h"
#include "game/Templates/SoundBank.h"

namespace ninefold {
namespace {

using nf::ClipRef;

// The RMS frequency of a clip, from the energy of its first difference: a sine of f Hz answers
// f. A plain measure of how bright (and, past a few kHz, how harsh) a sound is.
float brightness(const nf::AudioClip& c) {
  const auto s = c.floats();
  const size_t ch = size_t(c.channels());
  double d = 0, e = 0;
  for (size_t i = ch; i < s.size(); ++i) {
    double step = s[i] - s[i - ch];
    d += step * step;
    e += double(s[i]) * s[i];
  }
  return float(c.sampleRate() / (2 * 3.14159265) * std::sqrt(d / e));
}

float maxStep(const nf::AudioClip& c) {
  const auto s = c.floats();
  const size_t ch = size_t(c.channels());
  float m = 0;
  for (size_t i = ch; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - ch]));
  return m;
}

class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new SoundBank();
    bank_->clip(SoundBank::kMainMenuBG0);
    bank_->clip(SoundBank::kMainMenuBG1);
    bank_->finish();
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static SoundBank* bank_;
};
SoundBank* SoundBankTest::bank_ = nullptr;

struct Expect {
  const char* name;
  double minSeconds, maxSeconds;
  float minLoudDb, maxLoudDb;  // loudest 50 ms
  float maxBrightnessHz;
};

// Effects: short, around -20 dBFS where they are loudest, the clicks quieter still.
const Expect kEffects[] = {
    {SoundBank::kBlockPick, 0.1, 0.4, -25, -18, 4000},
    {SoundBank::kBlockPlace, 0.08, 0.3, -23, -16, 2500},
    {SoundBank::kBlockNotPlace, 0.15, 0.5, -24, -16, 1000},
    {SoundBank::kBlockDestroy, 0.5, 1.5, -24, -16, 3500},
    {SoundBank::kButtonTap, 0.02, 0.1, -28, -20, 3000},
    {SoundBank::kCloseButton, 0.03, 0.15, -30, -22, 2000},
    {SoundBank::kLevelComplete, 1.5, 4.0, -24, -15, 2500},
    {SoundBank::kBestScore, 1.5, 4.5, -24, -15, 2500},
    {SoundBank::kLevelCompleteBG, 3.0, 8.0, -24, -12, 2000},
};

TEST_F(SoundBankTest, EveryEffectIsShortSoftAndClean) {
  for (const auto& e : kEffects) {
    SCOPED_TRACE(e.name);
    ClipRef c = bank_->clip(e.name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), e.name);
    EXPECT_EQ(c->sampleRate(), nf::AudioClip::kSampleRate);
    EXPECT_GE(c->length(), e.minSeconds);
    EXPECT_LE(c->length(), e.maxSeconds);
    EXPECT_LE(nf::toDbfs(c->peak()), -3.0f);
    EXPECT_GE(nf::toDbfs(c->loudestRms(0.05)), e.minLoudDb);
    EXPECT_LE(nf::toDbfs(c->loudestRms(0.05)), e.maxLoudDb);
    EXPECT_LE(brightness(*c), e.maxBrightnessHz);
    // Silence at both ends, so a clip cut short or started over never clicks.
    for (int ch = 0; ch < c->channels(); ++ch) {
      EXPECT_LT(std::fabs(c->sample(0, ch)), 1e-3f);
      EXPECT_LT(std::fabs(c->sample(c->frames() - 1, ch)), 1e-3f);
    }
    // No step a clean sound below 4 kHz at this level could not make.
    EXPECT_LE(maxStep(*c), 0.25f);
  }
}

TEST_F(SoundBankTest, LineChimeRisesWithTheNumberOfLines) {
  EXPECT_EQ(bank_->lineClear(1), bank_->clip(SoundBank::kBlockDestroy));
  EXPECT_EQ(bank_->lineClear(0), bank_->lineClear(1));
  EXPECT_EQ(bank_->lineClear(99), bank_->lineClear(SoundBank::kMaxLineVariant));
  float lastBright = 0, lastLoud = -100;
  for (int k = 1; k <= SoundBank::kMaxLineVariant; ++k) {
    SCOPED_TRACE(k);
    ClipRef c = bank_->lineClear(k);
    ASSERT_TRUE(c);
    EXPECT_EQ(bank_->clip("Sound_Block_Destroy_" + std::to_string(k)), c);
    EXPECT_GT(brightness(*c), lastBright);
    EXPECT_GE(nf::toDbfs(c->loudestRms(0.05)), lastLoud);
    EXPECT_LE(nf::toDbfs(c->peak()), -3.0f);
    EXPECT_LE(brightness(*c), 4000.0f);
    lastBright = brightness(*c);
    lastLoud = nf::toDbfs(c->loudestRms(0.05));
  }
}

TEST_F(SoundBankTest, MenuLoopsAreCalmSeamlessThirtySecondPieces) {
  for (const char* name : {SoundBank::kMainMenuBG0, SoundBank::kMainMenuBG1}) {
    SCOPED_TRACE(name);
    ClipRef c = bank_->clip(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->channels(), 2);
    EXPECT_NEAR(c->length(), 30.0, 0.05);
    EXPECT_LE(nf::toDbfs(c->peak()), -3.0f);
    EXPECT_NEAR(nf::toDbfs(c->rms()), -21.0f, 1.5f);
    EXPECT_LE(brightness(*c), 1200.0f);
    // The seam: from the last frame back to the first is no bigger a step than the music
    // takes anywhere inside.
    const float inside = maxStep(*c);
    for (int ch = 0; ch < 2; ++ch)
      EXPECT_LE(std::fabs(c->sample(0, ch) - c->sample(c->frames() - 1, ch)), inside);
    EXPECT_LE(inside, 0.15f);
  }
  EXPECT_NE(bank_->clip(SoundBank::kMainMenuBG0), bank_->clip(SoundBank::kMainMenuBG1));
  EXPECT_EQ(bank_->clip(SoundBank::kGameplayBG0), bank_->clip(SoundBank::kMainMenuBG0));
  EXPECT_EQ(bank_->clip(SoundBank::kGameplayBG1), bank_->clip(SoundBank::kMainMenuBG1));
}

TEST_F(SoundBankTest, MusicAtTheGameVolumeSitsFarUnderTheEffects) {
  nf::Mixer m;
  m.music().setClip(bank_->clip(SoundBank::kMainMenuBG0));
  m.music().setLoop(true);
  m.music().setVolume(0.03f);
  m.music().play();
  std::vector<float> out(size_t(nf::AudioClip::kSampleRate) * 4 * 2);
  m.render(out.data(), int(out.size() / 2));
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_LT(nf::toDbfs(peak), -30.0f);
  EXPECT_GT(nf::toDbfs(peak), -60.0f);  // yet not silent
}

TEST_F(SoundBankTest, EverythingAtOnceAtFullVolumeStaysUnderFullScale) {
  // A six-line clear with the place sound, the level-complete jingle and the tap on top.
  nf::Mixer m;
  m.effects().playOneShot(bank_->clip(SoundBank::kBlockPlace));
  for (int i = 0; i < 6; ++i) m.effects().playOneShot(bank_->clip(SoundBank::kBlockDestroy));
  m.effects().playOneShot(bank_->lineClear(6));
  m.effects().playOneShot(bank_->clip(SoundBank::kBestScore));
  m.effects().playOneShot(bank_->clip(SoundBank::kButtonTap));
  m.music().setClip(bank_->clip(SoundBank::kMainMenuBG1));
  m.music().play();
  std::vector<float> out(size_t(nf::AudioClip::kSampleRate) * 2 * 2);
  m.render(out.data(), int(out.size() / 2));
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, nf::Mixer::kLimiterCeiling + 1e-5f);
}

TEST_F(SoundBankTest, EveryNameResolvesAndUnknownNamesDoNot) {
  for (const auto& n : SoundBank::names()) EXPECT_TRUE(bank_->clip(n)) << n;
  EXPECT_FALSE(bank_->clip("Sound_Block_Unknown"));
  EXPECT_FALSE(bank_->clip(""));
}

TEST_F(SoundBankTest, ClipsSurviveAWavRoundTrip) {
  // NF_KEEP_SOUNDS=<folder> keeps the files there, for a person to listen to.
  const char* keep = std::getenv("NF_KEEP_SOUNDS");
  const auto dir = keep && *keep ? std::filesystem::path(keep)
                                 : std::filesystem::temp_directory_path() / ("nf_sounds_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const auto& n : SoundBank::names()) {
    SCOPED_TRACE(n);
    ClipRef c = bank_->clip(n);
    const std::string path = (dir / (n + ".wav")).string();
    ASSERT_TRUE(nf::writeWav(path, *c));
    ClipRef back = nf::readWav(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frames(), c->frames());
    EXPECT_EQ(back->channels(), c->channels());
    EXPECT_NEAR(back->length(), c->length(), 1e-9);
    EXPECT_NEAR(nf::toDbfs(back->rms()), nf::toDbfs(c->rms()), 0.05f);
    EXPECT_NEAR(back->peak(), c->peak(), 1.0f / 32768 + 1e-6f);
  }
  if (!(keep && *keep)) std::filesystem::remove_all(dir);
}

TEST(SoundBankRecipes, AreDeterministic) {
  auto a = SoundBank::makeBlockPick(), b = SoundBank::makeBlockPick();
  EXPECT_EQ(a->floats(), b->floats());
  auto c = SoundBank::makeLineClear(3), d = SoundBank::makeLineClear(3);
  EXPECT_EQ(c->floats(), d->floats());
}

TEST(SoundBankRecipes, MusicWaitsForItsFirstRequest) {
  SoundBank bank;
  EXPECT_FALSE(bank.requested(SoundBank::kMainMenuBG0));
  EXPECT_TRUE(bank.clip(SoundBank::kButtonTap));
  EXPECT_FALSE(bank.requested(SoundBank::kMainMenuBG0));
  EXPECT_FALSE(bank.requested(SoundBank::kMainMenuBG1));
  EXPECT_TRUE(bank.clip(SoundBank::kGameplayBG0));
  EXPECT_TRUE(bank.requested(SoundBank::kMainMenuBG0));
  EXPECT_FALSE(bank.requested(SoundBank::kMainMenuBG1));
}

// Made by the bank off the caller's thread (a worker, or slices between frames), every clip
// has exactly the samples its recipe makes in one go, and each is stored once, in 16 bits.
TEST(SoundBankRecipes, ClipsMadeOffTheFrameLoopMatchTheRecipeSampleForSample) {
  const std::vector<std::pair<std::string, ClipRef>> direct = {
      {SoundBank::kButtonTap, SoundBank::makeButtonTap()},
      {"Sound_Block_Destroy_4", SoundBank::makeLineClear(4)},
      {SoundBank::kBestScore, SoundBank::makeBestScore()},
      {SoundBank::kMainMenuBG1, SoundBank::makeMenuLoop(1)},
  };
  for (auto mode : {nf::ClipMaker::Mode::Worker, nf::ClipMaker::Mode::Frames}) {
    SCOPED_TRACE(mode == nf::ClipMaker::Mode::Worker ? "worker" : "frames");
    SoundBank bank(mode);
    std::vector<ClipRef> made;
    for (const auto& d : direct) made.push_back(bank.clip(d.first));
    if (mode == nf::ClipMaker::Mode::Frames) {
      // Nothing is made on the caller's thread until it hands the bank a slice.
      for (const auto& c : made) EXPECT_FALSE(c->ready()) << c->name();
      int slices = 0;
      while (nf::ClipMaker::frameMakersBusy() && slices < 100000) nf::ClipMaker::runFrameMakersFor(0), ++slices;
      EXPECT_GT(slices, 100);  // a loop takes many short steps
    }
    bank.finish();
    for (size_t i = 0; i < direct.size(); ++i) {
      SCOPED_TRACE(direct[i].first);
      ASSERT_TRUE(made[i]->ready());
      EXPECT_TRUE(made[i]->is16Bit());
      EXPECT_EQ(made[i]->name(), direct[i].first);
      EXPECT_EQ(made[i]->channels(), direct[i].second->channels());
      EXPECT_EQ(made[i]->floats(), direct[i].second->floats());
    }
    EXPECT_EQ(bank.clip(SoundBank::kGameplayBG1), made[3]);
  }
}

}  // namespace
}  // namespace ninefold
