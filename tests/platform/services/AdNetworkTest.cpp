// The simulated ad network: answers after their latency and never inside the call, fill and
// errors, shows that open, pay and close or fail, rewards only for a video watched to its end,
// exactly one end per show, banners with refreshes, pausing the host, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/platform/services/ServicesFixture.h"

namespace nf::test {
namespace {

// Everything one full-screen ad reported, in order.
struct Recorder {
  // Event names in arrival order; failures carry their code, as in "failed:3", so that one
  // comparison checks both the order and the reason.
  std::vector<std::string> seen;
  AdPaidValue paid;
  int64_t reward = 0;
  // Replaces the handlers of the ad with ones that capture this recorder by address, so the
  // recorder must stay in place for as long as the ad can still report.
  void attach(FullScreenAd& ad) {
    ad.events.opened = [this] { seen.push_back("opened"); };
    ad.events.impression = [this] { seen.push_back("impression"); };
    ad.events.paid = [this](const AdPaidValue& v) {
      paid = v;
      seen.push_back("paid");
    };
    ad.events.clicked = [this] { seen.push_back("clicked"); };
    ad.events.closed = [this] { seen.push_back("closed"); };
    ad.events.failedToShow = [this](const AdError& e) { seen.push_back("failed:" + std::to_string(e.code)); };
  }
  // The reward handler is handed to show() and not set among the ad's events, but it writes to the
  // same list, which lets tests check where the reward falls relative to the close.
  std::function<void(int64_t)> onReward() {
    return [this](int64_t amount) {
      reward = amount;
      seen.push_back("reward");
    };
  }
  // Counts closes and failures together, since either one ends a show. The rfind at position 0 is
  // a prefix test, so any failure code matches.
  int ends() const {
    int n = 0;
    for (const std::string& s : seen) n += s == "closed" || s.rfind("failed:", 0) == 0;
    return n;
  }
};

class AdNetworkTest : public ServicesTest {
 protected:
  SimulatedAdNetwork& ads() { return services->ads(); }

  // Loads an ad and runs frames until the answer is due: the latency plus two steps of slack. The
  // callback writes to a local by reference, so the wait has to cover the answer. A failed load
  // returns null, and its error is discarded.
  std::shared_ptr<FullScreenAd> loaded(AdFormat f) {
    std::shared_ptr<FullScreenAd> ad;
    ads().load(f, "unit", [&](std::shared_ptr<FullScreenAd> a, std::optional<AdError>) { ad = std::move(a); });
    wait(ads().settings.latency + 2 * kStep);
    return ad;
  }
};

TEST_F(AdNetworkTest, LoadsAnswerAfterTheirLatencyThroughTheMainLoop) {
  // Zero is the telling case: even a load without latency must answer from a later frame, never
  // before load() returns.
  for (double latency : {0.0, 0.5, 1.25}) {
    SCOPED_TRACE(latency);
    ads().settings.latency = latency;
    bool answered = false;
    double loadedAt = -1;
    const double start = now();
    ads().load(AdFormat::Interstitial, "unit", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
      answered = true;
      loadedAt = now();
      EXPECT_TRUE(ad);
      EXPECT_FALSE(e);
    });
    EXPECT_FALSE(answered) << "answered inside the call";
    // The request must be waiting in exactly one place, either the answer queue or the loop's
    // timers, hence a sum of one.
    EXPECT_EQ(answers.pending() + services->loop().pendingTimers(), 1u);
    wait(latency + 3 * kStep);
    ASSERT_TRUE(answered);
    // An answer may not come early and may be at most two frames late: for a latency of 0.5 it
    // lands between 0.5 and 0.5 plus two steps. The 1e-9 absorbs rounding in the summed frame
    // times.
    EXPECT_GE(loadedAt - start + 1e-9, latency);
    EXPECT_LE(loadedAt - start, latency + 2 * kStep + 1e-9);
  }
}

TEST_F(AdNetworkTest, FillOffAndNoNetworkFailLoadsWithTheirErrors) {
  struct Case {
    bool fill, online;
    AdError expected;
  };
  const AdError custom{"com.example.net", 9, "JavascriptEngine went away"};
  // When fill is off and the network is down at once, the network error wins over the configured
  // load error, as the third case shows.
  for (const Case& c : {Case{false, true, custom}, Case{true, false, {AdNetworkSettings::kDomain, 2, "Network error."}},
                        Case{false, false, {AdNetworkSettings::kDomain, 2, "Network error."}}}) {
    ads().settings.fill = c.fill;
    ads().settings.loadError = custom;
    network.setOnline(c.online);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
      std::optional<AdError> error;
      // Starts at the opposite of the expected result, so a callback that never comes fails the
      // test instead of passing unnoticed.
      bool gotAd = true;
      ads().load(f, "unit", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> e) {
        gotAd = ad != nullptr;
        error = e;
      });
      auto banner = ads().createBanner("unit", BannerPosition::Bottom, 360);
      std::optional<AdError> bannerError;
      // Banners report a failed load through this handler and not through a load callback, so it
      // has to be set before load() is called.
      banner->failedToLoad = [&](const AdError& e) { bannerError = e; };
      banner->load();
      wait(ads().settings.latency + 2 * kStep);
      EXPECT_FALSE(gotAd);
      for (const std::optional<AdError>& e : {error, bannerError}) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->domain, c.expected.domain);
        EXPECT_EQ(e->code, c.expected.code);
        EXPECT_EQ(e->message, c.expected.message);
      }
    }
  }
}

TEST_F(AdNetworkTest, AShowOpensPaysAndClosesAfterItsLength) {
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen}) {
    SCOPED_TRACE(adFormatName(f));
    auto ad = loaded(f);
    ASSERT_TRUE(ad && ad->canShow());
    Recorder r;
    r.attach(*ad);
    ad->show();
    EXPECT_TRUE(r.seen.empty()) << "an event inside show()";
    // An ad is used up as soon as show() is called, before its page has opened.
    EXPECT_FALSE(ad->canShow());
    frame();
    // One frame delivers all three events, and in this order: the impression follows the opening
    // and the payment follows the impression.
    EXPECT_EQ(r.seen, (std::vector<std::string>{"opened", "impression", "paid"}));
    EXPECT_GT(r.paid.micros, 0);
    EXPECT_EQ(r.paid.currency, "USD");
    ASSERT_NE(ads().showing(), nullptr);
    ASSERT_TRUE(services->overlay()->adShown());
    // The close is bracketed from both sides: the ad is still up 0.1 seconds before its length has
    // passed, and 0.1 seconds after it the close must have arrived.
    wait(ads().settings.length - 0.1);
    EXPECT_EQ(r.ends(), 0);
    wait(0.2);
    EXPECT_EQ(r.seen.back(), "closed");
    EXPECT_EQ(r.ends(), 1);
    EXPECT_FALSE(services->overlay()->adShown());
    // Keeps the loop running well past the close to catch a second end from a leftover timer.
    wait(5);
    EXPECT_EQ(r.ends(), 1);
  }
}

TEST_F(AdNetworkTest, RewardedVideosPayOnlyWhenWatchedToTheEnd) {
  // The two early closes take different routes: with watchFull off the simulation ends the video
  // itself, while in the last case a press on the close button cuts short a video that would have
  // played through.
  struct Case {
    const char* name;
    bool watchFull;
    double pressCloseAfter;  // < 0: no press
    bool paid;
  };
  for (const Case& c : {Case{"watched", true, -1, true}, Case{"closed early by the script", false, -1, false},
                        Case{"closed early by the player", true, 0.8, false}}) {
    SCOPED_TRACE(c.name);
    ads().settings.watchFull = c.watchFull;
    ads().settings.rewardAmount = 7;
    auto ad = loaded(AdFormat::Rewarded);
    ASSERT_TRUE(ad);
    Recorder r;
    r.attach(*ad);
    const double start = now();
    ad->show(r.onReward());
    if (c.pressCloseAfter >= 0) {
      wait(c.pressCloseAfter);
      // The press reports whether it was taken; at 0.8 seconds the video must be up and closable.
      EXPECT_TRUE(ads().pressClose());
    }
    while (r.ends() == 0 && now() - start < 10) frame();
    // The loop above gives up after 10 seconds, so a show that never ends fails here instead of
    // hanging the test.
    ASSERT_EQ(r.ends(), 1);
    if (!c.watchFull) {
      // A video that is not watched in full ends at half its length, within a tenth of a second.
      EXPECT_NEAR(now() - start, ads().settings.length / 2, 0.1);
    }
    const bool rewarded = std::find(r.seen.begin(), r.seen.end(), "reward") != r.seen.end();
    EXPECT_EQ(rewarded, c.paid);
    if (c.paid) {
      EXPECT_EQ(r.reward, 7);
      // The reward comes before the close.
      EXPECT_EQ(r.seen[r.seen.size() - 2], "reward");
    }
  }
}

TEST_F(AdNetworkTest, EveryShowEndsInExactlyOneCloseOrFailure) {
  struct Case {
    const char* name;
    bool showFails;
    int showsOfTheSameAd;
    bool destroyBeforeShow;
  };
  for (const Case& c : {Case{"plain", false, 1, false}, Case{"show fails", true, 1, false},
                        Case{"shown twice", false, 2, false}}) {
    SCOPED_TRACE(c.name);
    ads().settings.showFails = c.showFails;
    auto ad = loaded(AdFormat::Interstitial);
    ASSERT_TRUE(ad);
    Recorder r;
    r.attach(*ad);
    // Repeated shows come back to back with no frame between them, so the second call meets an ad
    // that is already used up but not yet open.
    for (int i = 0; i < c.showsOfTheSameAd; ++i) ad->show();
    wait(ads().settings.length + 0.5);
    // Each call to show() owes its own end: showing one ad twice gives two, not one for the ad.
    EXPECT_EQ(r.ends(), c.showsOfTheSameAd) << ::testing::PrintToString(r.seen);
    if (c.showFails) {
      // A show that fails reports neither an opening nor a payment, and the ad is spent all the
      // same.
      EXPECT_EQ(r.seen, (std::vector<std::string>{"failed:" + std::to_string(ads().settings.showError.code)}));
      EXPECT_FALSE(ad->canShow());
    }
  }
  // The settings belong to the network and outlive the loop, so the failure has to be switched off
  // before the next two ads are shown.
  ads().settings.showFails = false;

  // Two ads shown in the same frame: the second fails, the first plays.
  auto a = loaded(AdFormat::Interstitial), b = loaded(AdFormat::Rewarded);
  Recorder ra, rb;
  ra.attach(*a);
  rb.attach(*b);
  a->show();
  b->show(rb.onReward());
  wait(ads().settings.length + 0.5);
  EXPECT_EQ(ra.ends(), 1);
  EXPECT_EQ(ra.seen.back(), "closed");
  // The ad that lost gets its failure and nothing else: no opening and no reward, although a
  // reward handler was passed in.
  EXPECT_EQ(rb.seen, (std::vector<std::string>{"failed:3"}));
}

TEST_F(AdNetworkTest, ADestroyedAdReportsNothingAndLeavesTheScreen) {
  // Destroyed before the page opened: nothing opens.
  auto a = loaded(AdFormat::Interstitial);
  Recorder ra;
  ra.attach(*a);
  a->show();
  // The opening is still waiting for the next frame at this point, so destroying the ad has to
  // cancel it.
  a->destroy();
  wait(ads().settings.length + 0.5);
  EXPECT_TRUE(ra.seen.empty());
  EXPECT_FALSE(services->overlay()->adShown());

  // Destroyed while on screen: the page still ends, without a close event.
  auto b = loaded(AdFormat::Interstitial);
  Recorder rb;
  rb.attach(*b);
  b->show();
  // This frame lets the page open; without it the test would repeat the case above.
  frame();
  b->destroy();
  wait(ads().settings.length + 0.5);
  // The three opening events had already been delivered, and destroying the ad silences what would
  // have followed. The overlay must still be cleared, or a page that nobody owns would cover the
  // game.
  EXPECT_EQ(rb.seen, (std::vector<std::string>{"opened", "impression", "paid"}));
  EXPECT_FALSE(services->overlay()->adShown());
  EXPECT_EQ(ads().showing(), nullptr);
}

TEST_F(AdNetworkTest, LoadedAdsExpireOnTheNetworkSide) {
  ads().settings.fullScreenLifetimeSeconds = 2;
  auto ad = loaded(AdFormat::Interstitial);
  ASSERT_TRUE(ad->canShow());
  // The two seconds are counted from after the load had answered, so the lifetime has certainly
  // run out by now.
  wait(2);
  EXPECT_FALSE(ad->canShow());
  Recorder r;
  r.attach(*ad);
  ad->show();
  frames(2);
  // Showing an expired ad is allowed and ends in a failure event with code 1, so a caller that
  // skips canShow() still gets its one end.
  EXPECT_EQ(r.seen, (std::vector<std::string>{"failed:1"}));
}

TEST_F(AdNetworkTest, AFullScreenAdPausesTheHostOnlyWhenAskedTo) {
  for (bool pause : {false, true}) {
    ads().settings.pauseHost = pause;
    std::vector<bool> signals;
    // The connection lives for one pass of the loop, like the vector its handler writes to.
    ScopedConnection c = world.appPaused.connect([&](bool p) { signals.push_back(p); });
    auto ad = loaded(AdFormat::Interstitial);
    ad->show();
    frames(2);
    EXPECT_EQ(world.appIsPaused(), pause);
    wait(ads().settings.length + 0.2);
    EXPECT_FALSE(world.appIsPaused());
    // With pausing on there is one pause and one resume, with no repeats; with it off the signal
    // must not fire at all.
    const std::vector<bool> expected = pause ? std::vector<bool>{true, false} : std::vector<bool>{};
    EXPECT_EQ(signals, expected);
  }
}

TEST_F(AdNetworkTest, TheBackKeyBelongsToTheAdWhileItIsUp) {
  // An interstitial closes on back; a rewarded video keeps it; the game sees neither press.
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(adFormatName(f));
    ads().settings.length = 3;
    auto ad = loaded(f);
    Recorder r;
    r.attach(*ad);
    ad->show(r.onReward());
    // The ad opens on a frame after show(), so the key is pressed once the page is up.
    frames(2);
    backSeenByGame = 0;
    BackKey::press();
    frames(2);
    EXPECT_EQ(backSeenByGame, 0);
    // Two frames after the press the interstitial has already ended, while the rewarded video
    // plays on.
    EXPECT_EQ(r.ends(), f == AdFormat::Rewarded ? 0 : 1);
    // Longer than the set length of 3 seconds, so the rewarded video reaches its own end, and the
    // interstitial gets the chance to report a wrong second one.
    wait(3.2);
    EXPECT_EQ(r.ends(), 1);
  }
  BackKey::press();
  frames(2);
  EXPECT_EQ(backSeenByGame, 1) << "with no ad up the back key reaches the game";
}

TEST_F(AdNetworkTest, BannersLoadShowRefreshAndGo) {
  ads().settings.bannerRefreshSeconds = 10;
  auto banner = ads().createBanner("unit", BannerPosition::Bottom, 400);
  int loads = 0, impressions = 0, paid = 0;
  banner->loaded = [&] { ++loads; };
  banner->events.impression = [&] { ++impressions; };
  banner->events.paid = [&](const AdPaidValue&) { ++paid; };
  banner->load();
  EXPECT_EQ(loads, 0);
  // Loading and showing are separate steps for a banner: after the answer it is ready but off
  // screen, and no impression is counted yet.
  wait(ads().settings.latency + 2 * kStep);
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(services->overlay()->bannerShown()) << "a banner shows when it is asked to";
  EXPECT_EQ(impressions, 0);
  banner->show();
  EXPECT_TRUE(banner->visible());
  EXPECT_TRUE(services->overlay()->bannerShown());
  frames(2);
  EXPECT_EQ(impressions, 1);
  // One refresh interval passes with the banner visible. The refresh counts as a new load with its
  // own impression and payment, which brings each counter from one to two.
  wait(10);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(impressions, 2);
  EXPECT_EQ(paid, 2);
  banner->hide();
  EXPECT_FALSE(services->overlay()->bannerShown());
  wait(10);
  EXPECT_EQ(loads, 2) << "a hidden banner is not refreshed";
  banner->show();
  // Destroyed while visible, the banner must leave the overlay at once and take its refresh timer
  // with it; the 11 seconds that follow would reveal a timer left behind.
  banner->destroy();
  EXPECT_FALSE(services->overlay()->bannerShown());
  wait(11);
  EXPECT_EQ(loads, 2);
}

TEST_F(AdNetworkTest, AnswersOfAGoneNetworkAreDropped) {
  bool answered = false;
  ads().load(AdFormat::Interstitial, "unit", [&](std::shared_ptr<FullScreenAd>, std::optional<AdError>) { answered = true; });
  auto banner = ads().createBanner("unit", BannerPosition::Bottom, 360);
  banner->loaded = [&] { answered = true; };
  banner->load();
  // Destroys the network while both requests are still waiting for their latency. The wait then
  // runs past the moment at which they would have answered.
  services.reset();
  wait(1);
  EXPECT_FALSE(answered);
  banner->show();  // the banner outlives its network without harm
  banner.reset();
}

}  // namespace
}  // namespace nf::test
