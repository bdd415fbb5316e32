// The launch scene: which launches may show an app-open ad and how they are counted, the
// fixed wait (shorter after an ad) before "MainScene", and the frame step of game time.
#include "tests/game/app/AppFixture.h"

#include <map>
#include <string_view>

#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"

namespace ninefold::testing {
namespace {

TEST(AppOpenRule, EveryEvenCounterFromTwo) {
  const bool expected[] = {false, false, true, false, true, false, true, false, true, false, true, false, true};
  for (int a = 0; a < 13; ++a) EXPECT_EQ(LoadingScene::opensAdAt(a), expected[a]) << "counter " << a;
}

TEST_F(AppTest, OnlyOnlineLaunchesWithTheAdSwitchOnAreCounted) {
  struct Case {
    const char* what;
    bool online;
    int adsSwitch;  // -1: not stored (on)
    int counterAfter;
  };
  const Case cases[] = {
      {"online", true, -1, 4}, {"offline", false, -1, 3}, {"switched off", true, 0, 3}, {"switched on", true, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nf::MemoryFileSystem files;
    nf::App one(nf::test::memoryOptions(files));
    one.prefs().setInt("open_ads_occurence", 3);
    one.prefs().setInt("FromLoading", 1);
    if (c.adsSwitch >= 0) one.prefs().setInt("app_open_ads", c.adsSwitch);
    one.network().setOnline(c.online);
    nf::installContent(one);
    one.frame(1.0 / 60);
    EXPECT_EQ(one.prefs().getInt("open_ads_occurence", -1), c.counterAfter);
    EXPECT_EQ(one.prefs().getInt("FromLoading", -1), 0);
  }
}

TEST_F(AppTest, TheMainSceneFollowsAfterTheFixedWait) {
  std::vector<std::string> events;
  AppServices::AnalyticsEvent = [&](const std::string& e) { events.push_back(e); };
  returningPlayer();
  nf::installContent(app);
  wait(1.4);
  EXPECT_EQ(nf::SceneManager::activeScene(), kLaunchSceneName);
  EXPECT_TRUE(screens().empty());
  wait(0.3);
  EXPECT_EQ(nf::SceneManager::activeScene(), kMainSceneName);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(events, (std::vector<std::string>{"LoadingScene", "MainScene"}));
}

// A first launch waits on the privacy prompt, and a returning player's menu on nothing: once
// their animations end, the app lets a shell sleep (at most half a second at a time) and
// needs a frame again as soon as the stored consent arrives.
TEST_F(AppTest, TheWaitingPromptAndTheIdleMenuLetTheShellSleep) {
  nf::installContent(app);
  wait(5);
  ASSERT_EQ(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk"}));
  EXPECT_FALSE(app.needsFrames());
  EXPECT_GT(app.secondsUntilWork(), 0.0);
  EXPECT_LE(app.secondsUntilWork(), 0.5);
  pref("PrivacyPolicy", 1);  // as the prompt's accept stores it
  EXPECT_TRUE(app.needsFrames());
  wait(1);
  EXPECT_NE(screens(), (std::vector<std::string>{"MainMenu", "PrivacyPolicyAsk"}));  // the first game
}

// A launch that shows the app-open ad waits for it however long it takes, then loads the main
// scene 0.5 s after it ended.
TEST_F(AppTest, AnAppOpenAdHoldsTheLaunchUntilItEnds) {
  int loads = 0;
  AppServices::LoadAppOpenAd = [&] { return ++loads > 0; };
  returningPlayer();
  pref("open_ads_occurence", 2);
  nf::installContent(app);
  wait(5);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(nf::SceneManager::activeScene(), kLaunchSceneName);
  ASSERT_NE(LoadingScene::Instance(), nullptr);
  EXPECT_TRUE(LoadingScene::Instance()->isOpenAds);
  LoadingScene::Instance()->LoadMainSceneFromAppOpen();
  wait(0.4);
  EXPECT_EQ(nf::SceneManager::activeScene(), kLaunchSceneName);
  wait(0.3);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
}

// With nobody to show the ad, the launch goes on as after an ad that failed to load.
TEST_F(AppTest, AnAdThatCannotBeShownTakesTheShortWait) {
  returningPlayer();
  pref("open_ads_occurence", 4);
  nf::installContent(app);
  wait(0.4);
  EXPECT_TRUE(screens().empty());
  wait(0.3);
  EXPECT_EQ(screens(), (std::vector<std::string>{"MainMenu"}));
  EXPECT_EQ(pref("open_ads_occurence"), 5);
}

// What a first launch writes while it starts and in its first frame reaches the disk as one
// commit, after that frame: the preferences are written once, holding what the start stored.
TEST(LaunchWrites, TheStartAndTheFirstFrameAreOneCommit) {
  struct CountingFileSystem : nf::MemoryFileSystem {
    std::map<std::string, int> writes;
    bool writeAtomic(const std::string& path, std::string_view data) override {
      ++writes[path];
      return MemoryFileSystem::writeAtomic(path, data);
    }
  } fs;
  nf::Log::setEcho(false);
  InputController::ResetForTests();
  nf::BackKey::reset();
  AppServices::reset();
  {
    nf::App app(nf::test::memoryOptions(fs));
    nf::installContent(app);
    const int soundSetting = app.prefs().getInt("isMusicEnabled", -1);
    EXPECT_TRUE(fs.writes.empty());
    app.frame(1.0 / 60);
    const std::string prefs = app.dataFolder().path("preferences");
    EXPECT_EQ(fs.writes[prefs], 1);
    nf::PreferenceStore stored(fs, prefs);
    EXPECT_EQ(stored.getInt("isMusicEnabled", -1), soundSetting);
    app.frame(1.0 / 60);
    app.frame(1.0 / 60);
    EXPECT_EQ(fs.writes[prefs], 1);  // frames that store nothing write nothing
  }
  AppServices::reset();
}

// A stalled frame moves game time by at most 0.1 s, so a 0.5 s wait still takes five frames.
TEST(GameClock, AStalledFrameIsClampedToATenthOfASecond) {
  nf::World world;
  world.step(3.0);
  EXPECT_DOUBLE_EQ(world.clock().deltaTime(), nf::Clock::kMaxGameStep);
  EXPECT_DOUBLE_EQ(world.clock().unscaledDeltaTime(), 3.0);
  nf::Node* n = world.root().createChild("Owner");
  auto* owner = n->addComponent<nf::Component>();
  int done = 0;
  auto wait = [](int& flag) -> nf::Routine {
    co_await nf::Wait::seconds(0.5);
    flag = 1;
  };
  owner->startRoutine(wait(done));
  for (int i = 0; i < 4; ++i) world.step(2.0);
  EXPECT_EQ(done, 0);
  world.step(2.0);
  world.step(2.0);
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace ninefold::testing
