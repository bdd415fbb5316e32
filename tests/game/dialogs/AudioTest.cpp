// The audio switches (stored inverted, announced, muting and stopping the sources), the quiet
// background music and its two pieces, delayed one-shots and the tap's press animation.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Node.h"
#include "game/Templates/SoundBank.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

// Drives the audio manager and the audio player against in-memory preferences and reads the
// outcome off the shared mixer's two sources, one for effects and one for music. Tests that need
// the player call install() first, and those that want another starting state write preferences
// before it. Time moves through step and wait, which advance world and mixer together by sixtieths
// of a second, so fades and delays run on simulated time.
class Audio : public DialogApp {
 protected:
  nf::AudioSource& fx() { return nf::Mixer::shared().effects(); }
  nf::AudioSource& music() { return nf::Mixer::shared().music(); }
  std::string musicClip() { return music().clip() ? music().clip()->name() : std::string(); }
};

TEST_F(Audio, AFreshInstallHasSoundAndMusicOnAndStoresAllThreeSwitches) {
  install();
  EXPECT_TRUE(AudioManager::isSoundEnabled());
  EXPECT_TRUE(AudioManager::isMusicEnabled());
  EXPECT_FALSE(AudioManager::isVibrateEnabled());
  // The fallback of -1 differs from both stored values, so a switch that was never written cannot
  // pass for on (0) or off (1).
  EXPECT_EQ(prefs->getInt("isSoundEnabled", -1), 0);
  EXPECT_EQ(prefs->getInt("isMusicEnabled", -1), 0);
  EXPECT_EQ(prefs->getInt("isVibrateEnabled", -1), 1);
}

// Only 0 reads as on: 7 and -1 count as off just as 1 does. The switches are loaded directly,
// without install(), so the player takes no part.
TEST_F(Audio, StoredSwitchesAreReadInverted) {
  struct Case {
    int stored;
    bool on;
  };
  for (Case c : {Case{0, true}, Case{1, false}, Case{7, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.stored);
    prefs->setInt("isSoundEnabled", c.stored);
    prefs->setInt("isMusicEnabled", c.stored);
    prefs->setInt("isVibrateEnabled", c.stored);
    AudioManager::initAudioStatus();
    EXPECT_EQ(AudioManager::SoundStatus, c.on);
    EXPECT_EQ(AudioManager::MusicStatus, c.on);
    EXPECT_EQ(AudioManager::VibrateStatus, c.on);
    // Stored back normalised: 0 on, 1 off.
    EXPECT_EQ(prefs->getInt("isSoundEnabled", -5), c.on ? 0 : 1);
  }
}

TEST_F(Audio, EverySetterStoresAndAnnounces) {
  install();
  std::vector<bool> heard;
  nf::ScopedConnection c = AudioManager::OnSoundStatusChangedEvent.connect([&](bool on) { heard.push_back(on); });
  AudioManager::ToggleSoundStatus();
  EXPECT_EQ(prefs->getInt("isSoundEnabled", -1), 1);
  AudioManager::ToggleSoundStatus();
  EXPECT_EQ(prefs->getInt("isSoundEnabled", -1), 0);
  AudioManager::SetVibrateStatus(true);
  EXPECT_EQ(prefs->getInt("isVibrateEnabled", -1), 0);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(Audio, SoundOffCutsWhatPlaysDropsWhatWaitsAndMutesTheEffects) {
  install();
  audio->OnButtonTap(nullptr, true);
  audio->OnPlayAudioOneShot(std::string("Best_Score"), 0.5f);
  step();
  EXPECT_GT(fx().voices(), 0);
  AudioManager::SetSoundStatus(false);
  step(2);
  EXPECT_EQ(fx().voices(), 0);
  EXPECT_TRUE(fx().mute());
  // 36 frames on top of the 3 already run make 0.65 s, past the 0.5 s at which the delayed
  // one-shot was due.
  wait(0.6);
  EXPECT_EQ(fx().voices(), 0) << "the delayed one-shot was scheduled before the switch";
  // While off nothing new starts.
  audio->OnButtonTap(nullptr, true);
  audio->OnPlayAudioOneShot(std::string("Sound_Block_Place"), 0.f);
  step();
  EXPECT_EQ(fx().voices(), 0);
  AudioManager::SetSoundStatus(true);
  EXPECT_FALSE(fx().mute());
  audio->OnPlayAudioOneShot(std::string("Sound_Block_Place"), 0.f);
  step();
  EXPECT_GT(fx().voices(), 0);
}

TEST_F(Audio, MenuMusicFadesInToThreePercentAndKeepsPlayingAcrossScreens) {
  install();
  audio->EnableBGSoundForMainMenu();
  // The loop is made off the frame loop; these frames run far faster than real time.
  UIAudioController::sounds().finish();
  step();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().loop());
  EXPECT_EQ(musicClip(), "MainMenuBG_0");
  EXPECT_LT(music().volume(), 0.03f);
  wait(1.1);
  EXPECT_FLOAT_EQ(music().volume(), UIAudioController::kMusicVolume);
  EXPECT_FLOAT_EQ(UIAudioController::kMusicVolume, 0.03f);
  // Back on the menu: the music goes on where it is.
  const double before = music().time();
  // The piece has played for about 1.1 s here, so a restart would read roughly 0.5 s after the
  // wait and fail the comparison with before.
  audio->EnableBGSoundForMainMenu();
  wait(0.5);
  EXPECT_GT(music().time(), before);
  EXPECT_FLOAT_EQ(music().volume(), 0.03f);
}

TEST_F(Audio, MusicSwitchStopsAndRestartsWithTheOtherPiece) {
  prefs->setInt("MainMenuBGSound", 1);  // this start stores 0
  install();
  // The start turned the stored 1 into 0, so the restart further down must name piece 1 - 0 = 1.
  EXPECT_EQ(prefs->getInt("MainMenuBGSound", -1), 0);
  audio->EnableBGSoundForMainMenu();
  wait(1.1);
  AudioManager::ToggleMusicStatus();
  step();
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(music().mute());
  AudioManager::ToggleMusicStatus();
  step();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().mute());
  EXPECT_EQ(musicClip(), "MainMenuBG_1");  // 1 - "MainMenuBGSound"
  wait(1.1);
  EXPECT_FLOAT_EQ(music().volume(), 0.03f);
}

TEST_F(Audio, MenuMusicDoesNotStartWhileMusicIsOff) {
  prefs->setInt("isMusicEnabled", 1);
  install();
  audio->EnableBGSoundForMainMenu();
  step();
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(Audio, MusicPiecesTakeTurnsOverAppStarts) {
  std::vector<int> seen;
  for (int start = 0; start < 4; ++start) {
    install();
    seen.push_back(prefs->getInt("MainMenuBGSound", -1));
    // The world is torn down but the preferences stay, which is what carries the turn from one
    // start to the next.
    world->destroyImmediate(&world->root());
    world->destroyImmediate(&world->persistentRoot());
    world = std::make_unique<nf::World>();
    // The assignment has just destroyed the old world, so the current one must be set again before
    // the next install().
    nf::World::setCurrent(world.get());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(Audio, LevelCompleteMusicFadesTheMenuOutThenPlaysOnceAtThreePercent) {
  install();
  audio->EnableBGSoundForMainMenu();
  wait(1.1);
  audio->EnableBGSoundForLevelComplete();
  wait(0.5);
  EXPECT_EQ(musicClip(), "MainMenuBG_0");
  EXPECT_LT(music().volume(), 0.03f);
  // By 1.1 s after the request the fade-out is over and the clip has changed; the new piece then
  // needs its own fade-in to reach 0.03.
  wait(0.6);
  EXPECT_EQ(musicClip(), "LevelCompleteBG");
  EXPECT_FALSE(music().loop());
  wait(1.1);
  EXPECT_FLOAT_EQ(music().volume(), 0.03f);
}

TEST_F(Audio, TapPressAnimationShrinksByATenthAndComesBack) {
  install();
  nf::Node* b = canvas->createChild("Button");
  b->localScale = {1.2f, 1.2f, 1};
  audio->OnButtonTap(b, true);
  wait(0.1);
  EXPECT_NEAR(b->localScale.x, 1.1f, 0.02f);
  EXPECT_NEAR(b->localScale.y, 1.1f, 0.02f);
  wait(0.15);
  EXPECT_NEAR(b->localScale.x, 1.2f, 1e-4f);
  // A second tap while the first still runs starts from the real rest scale.
  audio->OnButtonTap(b, false);
  wait(0.05);
  // This tap comes 3 frames into the first animation. Taking the scale of that moment as the rest
  // scale would leave the button short of 1.2 at the end.
  audio->OnButtonTap(b, false);
  wait(0.3);
  EXPECT_NEAR(b->localScale.x, 1.2f, 1e-4f);
}

}  // namespace
}  // namespace ninefold::testing
