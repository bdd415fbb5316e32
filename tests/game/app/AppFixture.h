// The whole app on an in-memory file system, with the game installed the way a shell installs
// it and the harness in the same process: tests set preferences, start the app, drive it with
// harness scripts (clicks through the pointer router and the input gate) and look at the
// game's objects directly.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/BackKey.h"
#include "engine/scene/Node.h"
#include "engine/services/Localization.h"
#include "engine/services/Services.h"
#include "game/Controllers/AudioManager.h"
#include "game/Controllers/InputController.h"
#include "game/Controllers/StackManager.h"
#include "game/Scripts/LoadingScene.h"
#include "game/Scripts/UserProfile.h"
#include "tests/platform/HarnessFixture.h"

namespace ninefold::testing {

using Quorvane::Controllers::InputController;
using Quorvane::Controllers::StackManager;

class AppTest : public ::testing::Test {
 protected:
  AppTest() : app(nf::test::memoryOptions(fs)), harness(app, out, err) {
    nf::Log::setEcho(false);
    InputController::ResetForTests();
    nf::BackKey::reset();
    AppServices::reset();
    Quorvane::Controllers::AudioManager::SoundStatus = true;
    Quorvane::Controllers::AudioManager::MusicStatus = true;
  }
  ~AppTest() override { AppServices::reset(); }

  // A returning player: consent given, tutorial done.
  void returningPlayer() {
    pref("PrivacyPolicy", 1);
    pref("HelpShow", 3);
  }
  void pref(const std::string& key, int v) { app.prefs().setInt(key, v); }
  int pref(const std::string& key) { return app.prefs().getInt(key, 0); }

  // Installs the game and runs until the launch scene has handed over to the main menu.
  void start(double seconds = 2.0) {
    nf::installContent(app);
    wait(seconds);
  }
  void wait(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) app.frame(1.0 / 60);
  }
  // Runs a harness script; a failing line fails the test.
  std::string run(const std::string& script) {
    nf::test::RunResult r = runRaw(script);
    EXPECT_EQ(r.status, 0) << script << "\n" << r.err;
    return r.out;
  }
  nf::test::RunResult runRaw(const std::string& script) {
    out.str(""), err.str("");
    std::istringstream in(script);
    int status = harness.run(in);
    return {status, out.str(), err.str()};
  }

  std::vector<std::string> screens() {
    return StackManager::hasInstance() ? StackManager::Instance()->StackNames() : std::vector<std::string>{};
  }
  nf::Node* top() { return StackManager::Instance()->PeekScreen(); }
  // A node of the top screen by path ("Continue", "MainContent/Title").
  nf::Node* onTop(const std::string& path) {
    nf::Node* t = top();
    return t ? t->find(path) : nullptr;
  }
  bool shown(const std::string& path) {
    nf::Node* n = onTop(path);
    return n && n->activeInHierarchy();
  }
  UserProfile& profile() { return *UserProfile::Instance(); }

  nf::MemoryFileSystem fs;
  std::ostringstream out, err;
  nf::App app;
  nf::Harness harness;
};

// Every language of the dialog, with "Version" translated in Spanish; installed as the app's
// localization package for the test's lifetime.
class WithLanguages {
 public:
  WithLanguages();
  ~WithLanguages() { nf::Services::current().localization = saved_; }
  nf::TableLocalization table;

 private:
  nf::Localization* saved_;
};

}  // namespace ninefold::testing
