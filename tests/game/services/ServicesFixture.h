// A small app for the service tests: in-memory storage installed as the running app's, the
// deterministic fake services, a world with the UI root, the screen stack, the input gate, the
// audio player, the profile and the game's service components, and helpers to let the fakes
// answer, let time pass, press buttons and read what was logged.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Controllers/Ads/AdsConsentController.h"
#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/Ads/AppOpenAd.h"
#include "game/Controllers/Ads/BannerAdListener.h"
#include "game/Controllers/Ads/GameServices.h"
#include "game/Controllers/Ads/InterstitalAdListener.h"
#include "game/Controllers/Ads/RewardedAdListener.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/LaunchSessionCounter.h"
#include "game/Controllers/PauseResumeHandler.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Controllers/StackManager.h"
#include "game/Controllers/UIAudioController.h"
#include "game/Controllers/UpdateGame.h"
#include "game/Scripts/Gameplay/GamePlay.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UserProfile.h"
#include "game/Templates/UiRoot.h"

namespace ninefold::testing {

using Quorvane::Controllers::InputController;
using Quorvane::Controllers::LaunchSessionCounter;
using Quorvane::Controllers::StackManager;
using Quorvane::Controllers::UIAudioController;
using Quorvane::Controllers::UpdateGame;

inline void resetServiceStatics() {
  AdsController::ResetForTests();
  RemoteConfigHandler::_isInitialized.reset();
  AppServices::reset();
  SessionAds::showRewarded = {};
  SessionAds::interstitialAvailable = {};
  SessionAds::showInterstitial = {};
  SessionAds::interstitialShowing = {};
  RemoteValueHook::current = {};
  InputController::ResetForTests();
}

class ServicesApp : public ::testing::Test {
 protected:
  void SetUp() override {
    nf::Log::setEcho(false);
    nf::Log::setCapture(true);
    nf::Log::drain();
    resetServiceStatics();
    nf::Mixer::shared().stopAll();
    saved_ = nf::Storage::current();
    data = std::make_unique<nf::DataFolder>(fs, "/data");
    prefs = std::make_unique<nf::PreferenceStore>(fs, "/data/preferences");
    nf::Storage::current().prefs = prefs.get();
    nf::Storage::current().data = data.get();
    fakes.network.state = nf::Reachability::LocalArea;
    // A backend that defines every key with the built-in value: a key it lacks reads as
    // false / 0 after a fetch.
    for (auto [k, v] : {std::pair{"IsReviewEnable", "true"}, {"IsLevelUpEnableNew", "true"},
                        {"IsSecondAdIdAvailable", "true"}, {"ads_expire_time", "60"}, {"ads_inter_cap_sec", "90"},
                        {"app_open_ads_new", "1"}, {"openads_wait_multiplier", "8"}})
      fakes.remoteConfig.setRemote(k, v);
    newWorld();
  }
  void TearDown() override {
    dropWorld();
    prefs.reset();
    data.reset();
    nf::Storage::current() = saved_;
    resetServiceStatics();
  }

  void newWorld() {
    world = std::make_unique<nf::World>();
    nf::World::setCurrent(world.get());
  }
  void dropWorld() {
    if (!world) return;
    world->destroyImmediate(&world->root());
    world->destroyImmediate(&world->persistentRoot());
    world.reset();
    nf::Mixer::shared().stopAll();
    resetServiceStatics();
  }
  // The app closed and opened again on the same device: same storage, fresh run.
  void relaunch(bool withServices = true) {
    dropWorld();
    newWorld();
    install(withServices);
  }

  // The framework of a running app, then (optionally) the game's service components.
  void install(bool withServices = true) {
    canvas = buildUiRoot(*world);
    InputController::Instance();
    StackManager::Instance()->UICanvas = nf::Handle<nf::Node>(canvas);
    UIAudioController::Instance();
    nf::Node* holder = world->persistentRoot().createChild("UserProfile");
    profile = holder->addComponent<UserProfile>();
    if (withServices) installGameServices(*world);
    step();
  }
  void acceptPrivacy() { prefs->setInt("PrivacyPolicy", 1); }

  AdsController* ads() { return AdsController::Instance(); }
  InterstitalAdListener* inter() { return InterstitalAdListener::Instance(); }
  RewardedAdListener* rewarded() { return RewardedAdListener::Instance(); }
  RemoteConfigHandler* remote() { return RemoteConfigHandler::Instance(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world->step(1.0 / 60);
  }
  void wait(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
  // Lets every fake answer and the controller's queued events reach the listeners.
  void settle(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) {
      fakes.deliverAll();
      step();
    }
  }
  // Waits `seconds` while the fakes answer at once, as a fast network would.
  void run(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      fakes.deliverAll();
      step();
    }
  }
  // The app in the background for `seconds` of real time (no frames), then back.
  void background(double seconds) {
    world->setAppPaused(true);
    world->clock().advanceRealOnly(seconds);
    fakes.device.advance(static_cast<int64_t>(seconds));
    world->setAppPaused(false);
  }

  // The privacy policy accepted in an earlier run and the ad network up with every format
  // loaded.
  void startWithAds() {
    acceptPrivacy();
    install();
    run(4);
  }

  // Like startWithAds, but the remote values arrive before the ad network finishes starting
  // (the usual order on a phone: the network takes longer than the 0.5 s and one fetch).
  void startWithRemoteFirst() {
    acceptPrivacy();
    install();
    for (int i = 0; i < 60; ++i) {
      fakes.remoteConfig.deliverAll();
      fakes.consent.deliverAll();
      step();
    }
    run(4);
  }
  // Runs `seconds` with the fakes answering at once and returns the game times at which new
  // requests of `format` were made.
  std::vector<double> requestTimes(nf::AdFormat format, double seconds) {
    std::vector<double> times;
    size_t seen = requestsOf(format);
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) {
      fakes.deliverAll();
      step();
      const size_t now = requestsOf(format);
      for (; seen < now; ++seen) times.push_back(world->clock().time());
    }
    return times;
  }

  bool press(const std::string& handler) {
    std::vector<nf::ButtonInfo> list = nf::visibleButtons(*canvas);
    const nf::ButtonInfo* b = nf::findVisibleButton(list, handler);
    if (!b) return false;
    b->button->click();
    return true;
  }
  bool pressAndSettle(const std::string& handler) {
    if (!press(handler)) return false;
    wait(0.6);
    return true;
  }
  std::vector<std::string> screens() { return StackManager::Instance()->StackNames(); }
  std::string top() { return StackManager::Instance()->PeekScreenName(); }

  std::vector<std::string> eventNames() {
    std::vector<std::string> out;
    for (auto& e : fakes.analytics.takeEvents()) out.push_back(e.name);
    return out;
  }
  static bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  size_t requestsOf(nf::AdFormat f) const {
    size_t n = 0;
    for (auto& r : fakes.ads.requests()) n += r.format == f ? 1 : 0;
    return n;
  }
  std::vector<std::string> logLines() { return nf::Log::drain(); }

  nf::MemoryFileSystem fs;
  nf::FakeServices fakes;
  std::unique_ptr<nf::DataFolder> data;
  std::unique_ptr<nf::PreferenceStore> prefs;
  std::unique_ptr<nf::World> world;
  nf::Node* canvas = nullptr;
  UserProfile* profile = nullptr;

 private:
  nf::Storage saved_;
};

}  // namespace ninefold::testing
