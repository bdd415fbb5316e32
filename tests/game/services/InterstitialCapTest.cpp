// The time cap between two interstitials, counted while the app runs and by the time spent in
// the background, and the interstitial shown on return to the app with its guards.
#include "tests/game/services/ServicesFixture.h"

namespace ninefold::testing {
namespace {

class InterstitialCap : public ServicesApp {
 protected:
  // Shows the loaded interstitial and closes it: the cap starts.
  void showAndClose() {
    ASSERT_TRUE(inter()->IsAdAvailable());
    ASSERT_TRUE(ads()->ShowInterstitialAd());
    settle();
    ASSERT_TRUE(fakes.ads.closeShowing());
    settle();
    ASSERT_FALSE(inter()->ShowAdInInterval);
    run(0.2);  // the next interstitial loads
    ASSERT_TRUE(ads()->isInterstitalLoaded());
  }
  // Seconds of running time until IsAdAvailable() turns true (at most `limit`).
  int secondsUntilAvailable(int limit) {
    for (int s = 0; s <= limit; ++s) {
      if (inter()->IsAdAvailable()) return s;
      run(1);
    }
    return -1;
  }
};

TEST_F(InterstitialCap, TheCapRunsForTheRemoteSecondsAndCountsTimeInTheBackground) {
  struct Case {
    const char* name;
    const char* remoteCap;  // null: the built-in value
    double background;
    int expectedRunning;  // one-second ticks of running time until available
  };
  const Case cases[] = {
      {"built-in 90 s", nullptr, 0, 90},
      {"remote 30 s", "30", 0, 30},
      {"90 s with a minute away", nullptr, 60, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakes.remoteConfig.setRemote("ads_inter_cap_sec", c.remoteCap ? c.remoteCap : "90");
    fakes.remoteConfig.nowMs += 3 * 3600 * 1000;  // past the cache
    relaunch();
    acceptPrivacy();
    ads()->InitAds();
    remote()->InitRemoteServices();
    run(4);
    showAndClose();
    if (c.background > 0) {
      run(0.5);
      background(c.background);
    }
    const int s = secondsUntilAvailable(200);
    EXPECT_NEAR(s, c.expectedRunning, 1);
    prefs->deleteKey("PrivacyPolicy");
  }
}

TEST_F(InterstitialCap, WithoutTheRemoteHandlerTheCapFallsBackToNinetySeconds) {
  startWithAds();
  remote()->node()->destroy();
  step();
  ASSERT_EQ(RemoteConfigHandler::Instance(), nullptr);
  showAndClose();
  EXPECT_EQ(inter()->InterCountDownTimer, InterstitalAdListener::kDefaultCapSeconds);
}

TEST_F(InterstitialCap, TheFirstReturnInARunShowsNothing) {
  startWithAds();
  background(300);
  settle();
  EXPECT_EQ(fakes.ads.showing(), nullptr);
}

TEST_F(InterstitialCap, AReturnAfterTheCapRanOutShowsTheLoadedInterstitial) {
  startWithAds();
  showAndClose();
  background(120);
  settle();
  ASSERT_NE(fakes.ads.showing(), nullptr);
  EXPECT_EQ(fakes.ads.showing()->format(), nf::AdFormat::Interstitial);
}

TEST_F(InterstitialCap, AReturnDuringTheCapShowsNothingAndKeepsCounting) {
  startWithAds();
  showAndClose();
  background(40);
  settle();
  EXPECT_EQ(fakes.ads.showing(), nullptr);
  EXPECT_NEAR(inter()->InterCountDownTimer, 50, 1);
}

TEST_F(InterstitialCap, NoInterstitialOnReturnWhileARewardedVideoIsOnOrJustClosed) {
  startWithAds();
  showAndClose();
  run(91);
  ASSERT_TRUE(inter()->ShowAdInInterval);
  ASSERT_TRUE(ads()->ShowRewardedAd(AdPlacement::Rescue));
  settle();
  // The video's own trip out of the app (a phone pauses the app for a full-screen ad).
  background(1);
  settle();
  EXPECT_EQ(fakes.ads.showing()->format(), nf::AdFormat::Rewarded);
  fakes.ads.closeShowing(true);
  settle();
  background(1);  // within a second of the close
  settle();
  EXPECT_EQ(fakes.ads.showing(), nullptr);
}

}  // namespace
}  // namespace ninefold::testing
