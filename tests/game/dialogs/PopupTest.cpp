// The small popups: the no-internet message, the quit confirmation and the pause dialog with its
// audio switches, resume and home.
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerReceiver.h"
#include "game/Scripts/UI_Dialogs/CommonPopup.h"
#include "game/Scripts/UI_Dialogs/PauseDialog.h"
#include "tests/game/dialogs/DialogFixture.h"

namespace ninefold::testing {
namespace {

// Drives the popups through the screen stack and checks what a player's press leaves behind: the
// stack's names, stored settings, audio state and calls counted by the fakes. Each test calls
// install() once SetUp has registered a bare main menu, opens screens by name and then presses
// buttons by the name of their handler. Button actions run after a delay, so the tests either wait
// by hand or use pressAndSettle. The pause tests build on the same fixture and add a game session,
// and openPause() must run before look() because look() reads the dialog it stores.
std::unique_ptr<nf::Node> plainScreen(const char* name) {
  auto n = std::make_unique<nf::Node>(name);
  n->stretchToParent();
  n->addComponent<nf::PointerReceiver>();
  return n;
}

class Popups : public DialogApp {
 protected:
  void SetUp() override {
    DialogApp::SetUp();
    // Goes after the base SetUp and before install(), so a flow that returns to the menu gets this
    // bare screen.
    nf::Resources::registerTemplate("MainMenu", [] { return plainScreen("MainMenu"); });
  }
};

TEST_F(Popups, TheInternetErrorPanelShowsOnlyWhenAskedFor) {
  install();
  nf::Node* plain = open("CommonPopup");
  EXPECT_FALSE(plain->findDeep("InternetError")->activeSelf());
  // Opens a second instance of the same template on top of the first, which is why the stack lists
  // the name twice.
  nf::Node* shown = CommonPopup::ShowInternetError();
  step();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->findDeep("InternetError")->activeInHierarchy());
  EXPECT_EQ(screens(), (std::vector<std::string>{"CommonPopup", "CommonPopup"}));
}

TEST_F(Popups, AGuardedCloseActsOnceAfterTheDelay) {
  install();
  CommonPopup::ShowInternetError();
  CommonPopup::ShowInternetError();
  // The timeline counts from the first press: at 0.2 s both popups are still open, at 0.4 s one
  // has gone, and at 0.9 s the other is still there. A second press that had been queued rather
  // than ignored would have closed it by then.
  wait(0.5);
  ASSERT_TRUE(press("BtnCloseClick"));
  wait(0.2);
  EXPECT_EQ(screens().size(), 2u) << "the action waits MethodInvokeDelay";
  EXPECT_TRUE(press("BtnCloseClick"));  // within the 0.5 s lock: ignored
  wait(0.2);
  EXPECT_EQ(screens().size(), 1u);
  wait(0.5);
  EXPECT_EQ(screens().size(), 1u);
  // The lock has run out, so this press counts and empties the stack.
  ASSERT_TRUE(pressAndSettle("BtnCloseClick"));
  EXPECT_TRUE(screens().empty());
}

TEST_F(Popups, QuitYesSendsTheAppAwayWithTheMenuOnTop) {
  install();
  open("MainMenu");
  open("QuitGamePopup");
  ASSERT_TRUE(pressAndSettle("OnYesButtonPressed"));
  step(2);
  EXPECT_EQ(fakes.device.backgroundRequests, 1);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
}

TEST_F(Popups, QuitNoOnlyCloses) {
  install();
  open("MainMenu");
  open("QuitGamePopup");
  ASSERT_TRUE(pressAndSettle("OnNoButtonPressed"));
  step(2);
  EXPECT_EQ(fakes.device.backgroundRequests, 0);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
}

class Pause : public Popups {
 protected:
  struct SwitchLook {
    float knobX;
    nf::Color knob;
    float litAlpha;
  };
  SwitchLook look(const char* name) {
    nf::Node* sw = dialog->findDeep(name);
    return {sw->find("On")->anchoredPosition.x, sw->find("On/On")->getComponent<nf::Image>()->color,
            sw->findChild("EnableBG")->getComponent<nf::Image>()->color.a};
  }
  void openPause() {
    dialog = open("PauseDialog");
    wait(0.5);
  }
  nf::Node* dialog = nullptr;
};

TEST_F(Pause, SwitchesShowTheStoredStatuses) {
  prefs->setInt("isSoundEnabled", 1);  // off
  install();
  makeSession();
  openPause();
  const SwitchLook sound = look("Btn_Sound"), music = look("Btn_Music");
  EXPECT_FLOAT_EQ(sound.knobX, -20);
  EXPECT_EQ(sound.knob, nf::Color::rgba8(64, 66, 82, 90));
  EXPECT_FLOAT_EQ(sound.litAlpha, 0);
  EXPECT_FLOAT_EQ(music.knobX, 20);
  EXPECT_EQ(music.knob, nf::Color::rgba8(46, 133, 236, 255));
  EXPECT_FLOAT_EQ(music.litAlpha, 1);
}

TEST_F(Pause, SoundSwitchTapsOnlyWhenSwitchingOff) {
  install();
  makeSession();
  openPause();
  nf::AudioSource& fx = nf::Mixer::shared().effects();
  fx.stop();
  step(3);
  ASSERT_TRUE(press("OnSoundBtnPressed"));  // acts at once, no delayed action
  EXPECT_FALSE(AudioManager::SoundStatus);
  // The default of -1 separates a key that was never written from a stored 0. The stored value
  // runs against the key's name: 1 goes with SoundStatus false.
  EXPECT_EQ(prefs->getInt("isSoundEnabled", -1), 1);
  wait(0.6);
  EXPECT_FLOAT_EQ(look("Btn_Sound").knobX, -20);
  ASSERT_TRUE(press("OnSoundBtnPressed"));
  step();
  EXPECT_TRUE(AudioManager::SoundStatus);
  // Read one step after the press, before the longer wait, so that a tap has little time to end
  // unnoticed.
  EXPECT_EQ(fx.voices(), 0) << "switching sound on makes no tap";
  wait(0.6);
  EXPECT_FLOAT_EQ(look("Btn_Sound").knobX, 20);
}

TEST_F(Pause, MusicSwitchStopsAndRestartsTheMusic) {
  install();
  makeSession();
  // Music has to be playing first, or the check after the first press would pass without the
  // switch doing anything.
  audio->EnableBGSoundForMainMenu();
  openPause();
  ASSERT_TRUE(pressAndSettle("OnMusicBtnPressed"));
  EXPECT_FALSE(nf::Mixer::shared().music().isPlaying());
  EXPECT_EQ(prefs->getInt("isMusicEnabled", -1), 1);
  ASSERT_TRUE(pressAndSettle("OnMusicBtnPressed"));
  EXPECT_TRUE(nf::Mixer::shared().music().isPlaying());
}

TEST_F(Pause, ResumeClosesOnlyTheDialog) {
  install();
  makeSession();
  openPause();
  ASSERT_TRUE(pressAndSettle("BtnResumeClick"));
  EXPECT_EQ(screens(), (std::vector<std::string>{"GamePlay"}));
}

TEST_F(Pause, HomeLeavesTheGameForTheMenuWithAnInterstitialWhenOneIsReady) {
  for (bool adReady : {false, true}) {
    SCOPED_TRACE(adReady);
    // Each round needs a fresh app. The framework has already called SetUp once and will call
    // TearDown at the end, so this order keeps the calls paired.
    TearDown();
    SetUp();
    int shown = 0;
    SessionAds::interstitialAvailable = [adReady] { return adReady; };
    SessionAds::showInterstitial = [&shown] {
      ++shown;
      return true;
    };
    install();
    GamePlay* g = makeSession();
    // The handle turns null when the screen is destroyed, whereas the raw pointer would dangle and
    // could not be checked.
    nf::Handle<GamePlay> gh(g);
    openPause();
    ASSERT_TRUE(pressAndSettle("BtnHomeClick"));
    step(2);
    EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(gh.get(), nullptr) << "the game screen is destroyed";
    EXPECT_EQ(shown, adReady ? 1 : 0);
  }
}

}  // namespace
}  // namespace ninefold::testing
