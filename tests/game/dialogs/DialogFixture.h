// A small app for the dialog tests: in-memory storage installed as the running app's, fake
// services, a world with the UI root, the screen stack, the input gate, the audio player and the
// profile, and helpers to open screens, press buttons by handler name and let time pass.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/FakeServices.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FileSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/Controllers/AudioManager.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/Ads/GameServices.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"

namespace ninefold::testing {

using Quorvane::Controllers::AudioManager;
using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;

class DialogApp : public ::testing::Test {
 protected:
  void SetUp() override {
    nf::Log::setEcho(false);
    nf::Log::setCapture(true);
    nf::Log::drain();
    InputController::ResetForTests();
    AdsController::ResetForTests();
    RemoteConfigHandler::_isInitialized.reset();
    AudioManager::SoundStatus = AudioManager::MusicStatus = true;
    AudioManager::VibrateStatus = false;
    SessionAds::showRewarded = {};
    SessionAds::interstitialAvailable = {};
    SessionAds::showInterstitial = {};
    SessionAds::interstitialShowing = {};
    nf::Mixer::shared().stopAll();
    nf::Mixer::shared().effects().cancelScheduled();
    nf::Mixer::shared().music().cancelScheduled();
    nf::Mixer::shared().music().setVolume(1);
    nf::Mixer::shared().effects().setMute(false);
    nf::Mixer::shared().music().setMute(false);
    saved_ = nf::Storage::current();
    // A fresh install each time (cases that restart the app in one test included).
    for (const std::string& f : fs.list("/data")) fs.remove("/data/" + f);
    data = std::make_unique<nf::DataFolder>(fs, "/data");
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/preferences");
    nf::Storage::current().prefs = prefs.get();
    nf::Storage::current().data = data.get();
    fakes.network.state = nf::Reachability::LocalArea;
    world = std::make_unique<nf::World>();
    nf::World::setCurrent(world.get());
  }
  void TearDown() override {
    world->destroyImmediate(&world->root());
    world->destroyImmediate(&world->persistentRoot());
    world.reset();
    nf::Mixer::shared().stopAll();
    nf::Mixer::shared().effects().cancelScheduled();
    SessionAds::showRewarded = {};
    SessionAds::interstitialAvailable = {};
    SessionAds::showInterstitial = {};
    SessionAds::interstitialShowing = {};
    AppServices::reset();
    prefs.reset();
    data.reset();
    nf::Storage::current() = saved_;
    InputController::ResetForTests();
  }

  // The services a running app has: UI root, stack, input gate, audio player, profile.
  void install() {
    canvas = buildUiRoot(*world);
    InputController::Instance();
    StackManager::Instance()->UICanvas = nf::Handle<nf::Node>(canvas);
    audio = UIAudioController::Instance();
    nf::Node* holder = world->persistentRoot().createChild("UserProfile");
    profile = holder->addComponent<UserProfile>();
    step();
  }

  // The app's ad layer, started as after an accepted privacy policy and given time to load its
  // first rewarded video. No interstitial is ever ready, so a game over opens its dialog at once.
  void installAds() {
    prefs->setInt("PrivacyPolicy", 1);
    SessionAds::interstitialAvailable = [] { return false; };
    SessionAds::showInterstitial = [] { return false; };
    installGameServices(*world);
    for (int i = 0; i < 4 * 60; ++i) {
      fakes.deliverAll();
      step();
    }
  }

  // The real game screen with its session, past the tutorial, the bomb button shown (a new game
  // shows it only after the first drop).
  GamePlay* makeSession() {
    prefs->setInt("HelpShow", 4);
    profile->row = profile->column = 9;
    StackManager::Instance()->SpawnUIScreen("GamePlay", false, 0, true, true);
    wait(1.2);
    GamePlay* g = GamePlay::Instance();
    if (g && g->BombPower.get()) g->BombPower->setActive(true);
    step();
    return g;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world->step(1.0 / 60);
      nf::Mixer::shared().update(1.0 / 60);
    }
  }
  void wait(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }

  // Opens a screen and lets its panel pop in (a player cannot press it before).
  nf::Node* open(const std::string& name) {
    nf::Node* n = StackManager::Instance()->SpawnUIScreen(name, false, 0, true, true);
    wait(0.5);
    return n;
  }
  std::vector<std::string> screens() { return StackManager::Instance()->StackNames(); }
  std::string top() { return StackManager::Instance()->PeekScreenName(); }

  // Presses the visible button with that handler as a player would (false: none on screen).
  bool press(const std::string& handler) {
    std::vector<nf::ButtonInfo> list = nf::visibleButtons(*canvas);
    const nf::ButtonInfo* b = nf::findVisibleButton(list, handler);
    if (!b) return false;
    b->button->click();
    return true;
  }
  // A press and then enough time for its action and input lock to pass.
  bool pressAndSettle(const std::string& handler) {
    if (!press(handler)) return false;
    wait(0.6);
    return true;
  }

  int logLinesWith(const std::string& part) {
    int n = 0;
    for (const std::string& l : nf::Log::drain()) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  nf::MemoryFileSystem fs;
  nf::FakeServices fakes;
  std::unique_ptr<nf::DataFolder> data;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::World> world;
  nf::Node* canvas = nullptr;
  UIAudioController* audio = nullptr;
  UserProfile* profile = nullptr;

 private:
  nf::Storage saved_;
};

}  // namespace ninefold::testing
