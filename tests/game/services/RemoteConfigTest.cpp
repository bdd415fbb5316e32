// The remote configuration handler: nothing before the privacy policy, the values of a
// successful fetch applied together and in order, failed fetches keeping the built-in values,
// 64-bit values saturating, the load-failure event's rule, and every event name the services
// log checked against the table of events.
#include <limits>
#include <set>

#include "game/Controllers/ReviewManagerController.h"
#include "game/Scripts/UI_TextSet/SudokuAdsPopup.h"
#include "tests/game/services/ServicesFixture.h"

namespace ninefold::testing {
namespace {

using Remote = ServicesApp;

// The tests that call this put 30 on the backend for ads_inter_cap_sec, so the 90 expected here
// also proves that no fetched value slipped in.
void expectBuiltIns(const RemoteConfigHandler& h) {
  EXPECT_TRUE(h.values().IsReviewEnable);
  EXPECT_TRUE(h.values().IsLevelUpEnableNew);
  EXPECT_TRUE(h.values().IsSecondAdIdAvailable);
  EXPECT_EQ(h.values().ads_expire_time, 60);
  EXPECT_EQ(h.values().ads_inter_cap_sec, 90);
  EXPECT_EQ(h.values().app_open_ads_new, 1);
}

TEST_F(Remote, BeforeThePrivacyPolicyNothingStartsAndTheBuiltInValuesHold) {
  fakes.remoteConfig.setRemote("ads_inter_cap_sec", "30");
  install();
  // Two seconds is well past the 0.5 s start-up delay, so the missing fetch is due to the privacy
  // policy and not to the timer.
  run(2);
  EXPECT_EQ(fakes.remoteConfig.fetchCalls(), 0);
  // The optional stays empty until the dependency check has gone through, so it also tells whether
  // start-up was ever tried.
  EXPECT_FALSE(RemoteConfigHandler::_isInitialized.has_value());
  expectBuiltIns(*remote());
}

TEST_F(Remote, ASuccessfulFetchAppliesEveryValueAndStoresTheNextLaunchOnes) {
  // Each value set here differs from the built-in one or from the default used in the checks
  // below, so a value that was not applied cannot pass by chance.
  fakes.remoteConfig.setRemote("IsReviewEnable", "false");
  fakes.remoteConfig.setRemote("IsLevelUpEnableNew", "false");
  fakes.remoteConfig.setRemote("ads_expire_time", "5");
  fakes.remoteConfig.setRemote("ads_inter_cap_sec", "30");
  fakes.remoteConfig.setRemote("app_open_ads_new", "0");
  fakes.remoteConfig.setRemote("openads_wait_multiplier", "4");
  acceptPrivacy();
  install();
  run(0.4);
  EXPECT_EQ(fakes.remoteConfig.fetchCalls(), 0);  // starts 0.5 s after the handler
  // 0.4 s was too early; 0.7 s in total is past the 0.5 s delay and leaves time for the answers to
  // arrive.
  run(0.3);
  EXPECT_EQ(fakes.remoteConfig.fetchCalls(), 1);
  EXPECT_TRUE(fakes.analytics.collectionEnabled());
  RemoteConfigHandler& h = *remote();
  EXPECT_FALSE(h.values().IsReviewEnable);
  EXPECT_FALSE(h.values().IsLevelUpEnableNew);
  EXPECT_FALSE(GamePlay::IsLevelUpEnableNew());  // the session reads it through its seam
  EXPECT_EQ(h.values().ads_expire_time, 5);
  EXPECT_EQ(h.values().ads_inter_cap_sec, 30);
  EXPECT_EQ(h.values().app_open_ads_new, 0);
  // The backend's app_open_ads_new is stored under the shorter key app_open_ads. The default of 1
  // makes a missing key fail, as the 8 does on the next line.
  EXPECT_EQ(prefs->getInt("app_open_ads", 1), 0);
  EXPECT_EQ(prefs->getInt("openads_wait_multiplier", 8), 4);
}

TEST_F(Remote, NothingIsAppliedBeforeTheActivationHasAnswered) {
  fakes.remoteConfig.setRemote("ads_inter_cap_sec", "30");
  fakes.remoteConfig.setRemote("app_open_ads_new", "0");
  acceptPrivacy();
  install();
  // wait() lets time pass but leaves the answers queued, so that deliver() can hand them over one
  // at a time. With run() the steps could not be told apart.
  wait(0.6);  // the start-up delay has passed; nothing answered yet
  // Dependency check, then the fetch: answered one by one.
  ASSERT_TRUE(fakes.remoteConfig.deliver());
  ASSERT_TRUE(fakes.remoteConfig.deliver());
  EXPECT_EQ(remote()->values().ads_inter_cap_sec, 90);  // fetched, not yet active
  // The stored values are held back together with the ones in memory, so a fetch that is never
  // activated leaves nothing behind for the next launch.
  EXPECT_FALSE(prefs->hasKey("app_open_ads"));
  ASSERT_TRUE(fakes.remoteConfig.deliver());  // activation
  EXPECT_EQ(remote()->values().ads_inter_cap_sec, 30);
  EXPECT_EQ(prefs->getInt("app_open_ads", 1), 0);
}

TEST_F(Remote, AKeyTheBackendLacksReadsAsFalseOrZero) {
  fakes.remoteConfig.removeRemote("IsReviewEnable");
  acceptPrivacy();
  install();
  run(1);
  // The built-in value is true, so false shows that a successful fetch replaces it even when the
  // backend has no such key. Built-in values only hold while no fetch has been applied.
  EXPECT_FALSE(remote()->values().IsReviewEnable);
}

TEST_F(Remote, FailedOrThrottledFetchesKeepTheBuiltInValues) {
  struct Case {
    const char* name;
    bool fails;
    bool throttled;
    bool dependencies;
    const char* logged;
  };
  const Case cases[] = {
      {"error", true, false, true, "<><> Fetch failed for unknown reason"},
      {"throttled", false, true, true, "<><> Fetch throttled until "},
      {"no dependencies", false, false, false, "Could not resolve all dependencies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.remoteConfig.fetchFails = c.fails;
    // The throttle ends one minute ahead of the fake's own clock, so it is still in force during
    // the run; 0 means no throttle.
    fakes.remoteConfig.throttledUntilMs = c.throttled ? fakes.remoteConfig.nowMs + 60000 : 0;
    fakes.remoteConfig.dependenciesAvailable = c.dependencies;
    // The backend does hold a different value in every row, so keeping 90 is the result of the
    // failure and not of an empty backend.
    fakes.remoteConfig.setRemote("ads_inter_cap_sec", "30");
    acceptPrivacy();
    relaunch();
    logLines();
    run(1);
    expectBuiltIns(*remote());
    bool found = false;
    for (const std::string& l : logLines()) found |= l.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found);
    // Set once the dependencies resolve, even if the fetch then fails or is throttled. The last
    // row expects it empty after two rows that filled it, so it must not carry over a relaunch.
    EXPECT_EQ(RemoteConfigHandler::_isInitialized.has_value(), c.dependencies);
  }
}

TEST_F(Remote, SixtyFourBitValuesSaturateWhenNarrowed) {
  // This is the largest 64-bit value. Plain truncation to 32 bits would give -1; the handler must
  // give 2147483647 instead.
  fakes.remoteConfig.setRemote("ads_inter_cap_sec", "9223372036854775807");
  // The same at the lower end: truncation would turn this into 1, while saturation gives the
  // smallest 32-bit value.
  fakes.remoteConfig.setRemote("ads_expire_time", "-9223372036854775807");
  fakes.remoteConfig.setRemote("openads_wait_multiplier", "4294967297");  // 2^32 + 1 would wrap to 1
  acceptPrivacy();
  install();
  run(1);
  EXPECT_EQ(remote()->values().ads_inter_cap_sec, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(remote()->values().ads_expire_time, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(prefs->getInt("openads_wait_multiplier", 0), std::numeric_limits<int32_t>::max());
}

TEST_F(Remote, TheLoadFailureEventNeedsAKnownTypeAndADomainAndAMessage) {
  install();
  // The type is matched exactly, case included: "Video" logs an event and "video" logs none. An
  // empty domain or an empty message also suppresses the event.
  struct Case {
    const char* type;
    const char* domain;
    const char* message;
    const char* event;  // null: nothing logged
  };
  const Case cases[] = {
      {"Video", "D", "M", "VideoFailToLoad2024"},
      {"Interstitial", "D", "M", "InterFailToLoad2024"},
      {"Banner", "D", "M", "BannerFailToLoad2024"},
      {"video", "D", "M", nullptr},
      {"Video", "", "M", nullptr},
      {"Video", "D", "", nullptr},
      {"", "D", "M", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + c.domain + "/" + c.message);
    remote()->AdsFailEventWithParam(c.type, c.domain, 2, c.message);
    // Taking the events also empties the recorder, so each row sees only its own call.
    std::vector<nf::FakeAnalytics::Event> events = fakes.analytics.takeEvents();
    if (!c.event) {
      EXPECT_TRUE(events.empty());
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, c.event);
    // The size is asserted first because both parameters are then read by index: the domain, then
    // the error code and message joined by an underscore, as in 2_M.
    ASSERT_EQ(events[0].params.size(), 2u);
    EXPECT_EQ(std::get<std::string>(events[0].params[0].value), "D");
    EXPECT_EQ(std::get<std::string>(events[0].params[1].value), "2_M");
  }
}

TEST_F(Remote, AnOutsideErrorMessageIsCutAndFreeOfControlCharacters) {
  install();
  // Carriage return, line feed and escape follow one another and must become a single space. The
  // printable rest of the colour sequence, [31m, stays in the text.
  std::string longMessage = "bad\r\n\x1b[31mred";
  // Adds 200 bytes of two-byte characters, so that the cut falls among them and could split one in
  // half.
  for (int i = 0; i < 100; ++i) longMessage += "\xC3\xA9";  // two bytes each
  remote()->AdsFailEventWithParam("Video", "D", 1, longMessage);
  std::vector<nf::FakeAnalytics::Event> events = fakes.analytics.takeEvents();
  ASSERT_EQ(events.size(), 1u);
  const std::string& m = std::get<std::string>(events[0].params[1].value);
  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(m.rfind("1_bad [31mred", 0), 0u) << m;
  // The bytes are read as unsigned because 0xC3 and 0xA9 would be negative in a signed char and
  // fail the check.
  for (unsigned char ch : m) EXPECT_GE(ch, 0x20);
  // The allowance of 8 covers what is added around the cut text: "1_" in front and "..." behind, 5
  // bytes in all.
  EXPECT_LE(m.size(), kOutsideTextLimit + 8);
  // Cut on a character boundary: the text ends with a whole two-byte character before "...".
  ASSERT_GE(m.size(), 5u);
  EXPECT_EQ(m.substr(m.size() - 3), "...");
  // 0xC3 is the first byte of the pair. Finding it right before the dots would mean that its
  // second byte was cut off.
  EXPECT_NE(static_cast<unsigned char>(m[m.size() - 4]), 0xC3);
}

// Every event the service layer logs on a busy run, against the table of events.
TEST_F(Remote, EveryEventNameIsOneOfTheTable) {
  const std::set<std::string> table = {
      "ads_init_start", "ads_init_done", "ads_banner_request", "ads_banner_loaded", "ads_banner_refresh",
      "ads_banner_open", "BannerFailToLoad2024", "ads_inter_request", "ads_inter_loaded", "ads_inter_show",
      "ads_inter_open", "ads_inter_close", "zenvo_inter_failtoshow", "InterFailToLoad2024", "ads_video_request",
      "ads_video_loaded", "ads_video_show", "ads_video_rewarded", "ads_video_cancel", "VideoFailToLoad2024",
      "app_open_request", "app_open_loaded", "app_open_fail", "app_open_show", "app_open_present",
      "app_open_impression", "app_open_paid", "app_open_close", "app_open_failedtoshow", "LoadingScene",
      "MainScene", "screen_view", "level_complete", "level_up", "review_screen", "review_not_really",
      "review_like", "review_request", "review_launch", "review_finished", "ad_sudoku_launch", "ad_sudoku",
      "try_now_sudoku", "later_sudoku"};
  // Starting without fill makes the first loads fail, which is how the failure events get into the
  // run. Fill is then switched on and 20 s are given for new loads.
  fakes.ads.fill = false;
  startWithAds();
  fakes.ads.fill = true;
  run(20);
  fakes.ads.banners().back()->refresh();
  ads()->ShowRewardedAd(AdPlacement::Rescue);
  settle();
  // The argument tells whether the reward was earned: true here leads to ads_video_rewarded, false
  // at the second video to ads_video_cancel.
  fakes.ads.closeShowing(true);
  run(1.5);
  ads()->ShowRewardedAd(AdPlacement::BombPower);
  settle();
  fakes.ads.closeShowing(false);
  settle();
  ads()->ShowInterstitialAd();
  settle();
  fakes.ads.closeShowing();
  run(0.5);
  // Makes just the next interstitial fail at the moment of showing, for zenvo_inter_failtoshow. It
  // is reset afterwards so that the app-open ad below can still be shown.
  fakes.ads.showFails = true;
  ads()->ShowInterstitialAd();
  settle();
  fakes.ads.showFails = false;
  StackManager::Instance()->SpawnUIScreen("GoogleReviewScreen", false, true);
  run(0.6);
  pressAndSettle("OnLikeButtonClick");
  settle();
  StackManager::Instance()->SpawnUIScreen("SudokuAdsPopup", false, true);
  run(0.6);
  pressAndSettle("OnLaterClick");
  AppServices::LoadAppOpenAd();
  settle();
  fakes.ads.closeShowing();
  settle();
  // Collects the names so that the test cannot pass on an almost empty run: a name missing from
  // the table fails, and so does an expected event that was never logged.
  std::set<std::string> seen;
  for (auto& e : fakes.analytics.events()) {
    EXPECT_TRUE(table.count(e.name)) << e.name;
    seen.insert(e.name);
  }
  // The run covered the layer's events (not the ones other screens log).
  for (const char* e : {"ads_banner_refresh", "ads_video_rewarded", "ads_video_cancel", "ads_inter_close",
                        "zenvo_inter_failtoshow", "review_finished", "later_sudoku", "app_open_close", "screen_view",
                        "BannerFailToLoad2024"})
    EXPECT_TRUE(seen.count(e)) << e;
}

}  // namespace
}  // namespace ninefold::testing
