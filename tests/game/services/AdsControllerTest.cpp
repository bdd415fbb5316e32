// The ad controller and its listeners against the fake network: start-up after the privacy
// policy, consent, retry schedules per format, stale errors, the blocker, age replacement with a
// single age check, rewarded outcomes and replacement, failed shows, test units, network
// recovery, the privacy-options failure, and that no identifier reaches a log or an event.
#include <optional>

#include "tests/game/services/ServicesFixture.h"

namespace ninefold::testing {
namespace {

using Ads = ServicesApp;

TEST_F(Ads, BeforeThePrivacyPolicyOnlyTheConsentInformationIsAsked) {
  install();
  // Longer than the 3 s after which the last format would ask for its first ad, so the empty
  // request list means something.
  run(5);
  EXPECT_EQ(fakes.ads.initializeCalls(), 0);
  EXPECT_TRUE(fakes.ads.requests().empty());
  EXPECT_EQ(fakes.consent.formsShown(), 0);
  EXPECT_EQ(fakes.consent.status(), nf::ConsentStatus::NotRequired);  // the update ran
  EXPECT_FALSE(ads()->IsInitialized);
}

TEST_F(Ads, AcceptedPolicyStartsTheNetworkAndLoadsEveryFormatOnItsSchedule) {
  acceptPrivacy();
  install();
  settle();
  EXPECT_EQ(fakes.ads.initializeCalls(), 1);
  EXPECT_TRUE(ads()->IsInitialized);
  // Loads are staggered: the banner goes out at once, the interstitial after about 2 s and the
  // rewarded video after about 3 s.
  EXPECT_EQ(requestsOf(nf::AdFormat::Banner), 1u);
  EXPECT_EQ(requestsOf(nf::AdFormat::Interstitial), 0u);
  run(2.1);
  EXPECT_EQ(requestsOf(nf::AdFormat::Interstitial), 1u);
  EXPECT_EQ(requestsOf(nf::AdFormat::Rewarded), 0u);
  run(1.0);
  EXPECT_EQ(requestsOf(nf::AdFormat::Rewarded), 1u);
  settle();
  EXPECT_TRUE(ads()->isInterstitalLoaded());
  EXPECT_TRUE(ads()->isRewardedAdAvailable());
  ASSERT_FALSE(fakes.ads.banners().empty());
  EXPECT_TRUE(fakes.ads.banners().back()->visible());
  // 1080 px of safe area at 2.625 px per dp.
  EXPECT_EQ(fakes.ads.banners().back()->widthDp(), 411);
  const std::vector<std::string> names = eventNames();
  for (const char* e : {"ads_init_start", "ads_init_done", "ads_banner_request", "ads_banner_loaded", "ads_inter_request",
                        "ads_inter_loaded", "ads_video_request", "ads_video_loaded"})
    EXPECT_TRUE(contains(names, e)) << e;
  // The first banner load must not be mistaken for a refresh.
  EXPECT_FALSE(contains(names, "ads_banner_refresh"));
}

TEST_F(Ads, BannerRefreshByTheNetworkIsReportedAsARefresh) {
  startWithAds();
  // Reading the names empties the list, so the comparison below sees only what the refresh sends.
  eventNames();
  fakes.ads.banners().back()->refresh();
  settle();
  EXPECT_EQ(eventNames(), std::vector<std::string>{"ads_banner_refresh"});
}

TEST_F(Ads, InitWithoutNetworkDoesNothingAndWithNetworkAnnouncesEveryCall) {
  acceptPrivacy();
  fakes.network.state = nf::Reachability::None;
  install();
  settle();
  // Without a network the call ends before it announces anything.
  EXPECT_FALSE(contains(eventNames(), "ads_init_start"));
  fakes.network.state = nf::Reachability::CarrierData;
  ads()->InitAds();
  settle();
  ads()->InitAds();  // already initialised: announced again, nothing else
  settle();
  const std::vector<std::string> names = eventNames();
  // The start event is sent before the check for an initialised network, so the repeated call is
  // counted here but does not reach the network.
  EXPECT_EQ(std::count(names.begin(), names.end(), "ads_init_start"), 2);
  EXPECT_EQ(fakes.ads.initializeCalls(), 1);
}

TEST_F(Ads, AFailedInitialisationMayBeTriedAgain) {
  acceptPrivacy();
  fakes.ads.initOk = false;
  install();
  settle();
  EXPECT_FALSE(ads()->IsInitialized);
  fakes.ads.initOk = true;
  ads()->InitAds();
  settle();
  EXPECT_TRUE(ads()->IsInitialized);
  // The failure leaves the controller uninitialised, so the second call is not turned away and
  // goes to the network again.
  EXPECT_EQ(fakes.ads.initializeCalls(), 2);
}

// ---- Consent ----

struct ConsentCase {
  const char* name;
  nf::FakeConsent::FormAnswer answer;
  // What the answer must lead to; it decides the kind of ads, not whether the network starts.
  bool personalized;
};

TEST_F(Ads, ConsentAcceptedOrDeclinedBothStartTheNetwork) {
  for (const ConsentCase& c : {ConsentCase{"accept", nf::FakeConsent::FormAnswer::Accept, true},
                               ConsentCase{"decline", nf::FakeConsent::FormAnswer::Decline, false}}) {
    SCOPED_TRACE(c.name);
    // Without the reset the second round would begin with the consent obtained in the first, and
    // no form would be due.
    fakes.consent.reset();
    fakes.consent.required = true;
    fakes.consent.formAnswer = c.answer;
    relaunch();
    settle();
    // Counted before the policy is accepted, so the check below measures just the form of this
    // round.
    const int forms = fakes.consent.formsShown();
    EXPECT_FALSE(ads()->IsInitialized);  // no privacy policy yet: no form
    acceptPrivacy();
    ads()->InitAds();  // what the privacy prompt's accept does
    settle();
    EXPECT_EQ(fakes.consent.formsShown(), forms + 1);
    EXPECT_EQ(fakes.consent.status(), nf::ConsentStatus::Obtained);
    EXPECT_EQ(fakes.consent.personalized(), c.personalized);
    EXPECT_TRUE(ads()->IsInitialized);
    // The next round relaunches and expects no accepted policy; a key left behind would start the
    // network too early.
    prefs->deleteKey("PrivacyPolicy");
  }
}

TEST_F(Ads, GatheringConsentWaitsForTheInformationUpdateOfTheStart) {
  // The policy was accepted earlier: the controller asks at once, before the update answered.
  fakes.consent.required = true;
  // Set before the install, so that the controller's own start asks for consent.
  acceptPrivacy();
  install();
  settle();
  EXPECT_EQ(fakes.consent.formsShown(), 1);
  EXPECT_TRUE(ads()->IsInitialized);
}

TEST_F(Ads, AConsentFormErrorIsLoggedAndTheNetworkStartsAnyway) {
  fakes.consent.required = true;
  fakes.consent.formAnswer = nf::FakeConsent::FormAnswer::Error;
  // The line break must come out as a space, which keeps the message on one log line.
  fakes.consent.formError = "form\nbroken";
  acceptPrivacy();
  install();
  logLines();
  settle();
  EXPECT_TRUE(ads()->IsInitialized);
  bool logged = false;
  for (const std::string& l : logLines()) logged |= l.find("Failed to gather consent with error: form broken") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(Ads, AFailedConsentUpdateSkipsGatheringFromThenOn) {
  fakes.consent.infoUpdateError = "offline";
  fakes.consent.required = true;
  install();
  settle();
  AdsConsentController* cc = ads()->node()->getComponent<AdsConsentController>();
  ASSERT_NE(cc, nullptr);
  // The failed update is remembered. The later InitAds then skips the form, although consent is
  // marked as required, and goes straight to starting the network.
  EXPECT_TRUE(cc->mConsentError);
  acceptPrivacy();
  ads()->InitAds();
  settle();
  EXPECT_EQ(fakes.consent.formsShown(), 0);
  EXPECT_TRUE(ads()->IsInitialized);
}

TEST_F(Ads, PrivacyButtonFollowsTheServiceRequirement) {
  fakes.consent.privacyOptionsRequired = true;
  install();
  settle();
  // This checks that a hook has been set; the next line calls it and checks the answer.
  ASSERT_TRUE(AppServices::PrivacyButtonFlag);
  EXPECT_TRUE(AppServices::PrivacyButtonFlag());
}

TEST_F(Ads, AFailedPrivacyOptionsFormOpensConsentErrorWithItsMessage) {
  fakes.consent.privacyOptionsRequired = true;
  startWithAds();
  // Set only after the start, so the error belongs to the options form and not to the first
  // consent round.
  fakes.consent.privacyOptionsError = "x";
  ASSERT_TRUE(AppServices::OpenPrivacyOptions);
  AppServices::OpenPrivacyOptions();
  settle();
  EXPECT_EQ(top(), "ConsentError");
  nf::Node* popup = StackManager::Instance()->PeekScreen();
  // The popup may be null when nothing opened; the assertion below then reports it instead of a
  // crash.
  nf::Node* msg = popup ? popup->findDeep("Error_MSG") : nullptr;
  ASSERT_NE(msg, nullptr);
  EXPECT_EQ(msg->getComponent<nf::Text>()->text, "x");
  wait(0.6);
  EXPECT_TRUE(pressAndSettle("BtnCloseClick"));
  EXPECT_NE(top(), "ConsentError");
}

TEST_F(Ads, ASuccessfulPrivacyOptionsFormOpensNothing) {
  fakes.consent.privacyOptionsRequired = true;
  startWithAds();
  AppServices::OpenPrivacyOptions();
  settle();
  EXPECT_NE(top(), "ConsentError");
}

// ---- Retries ----

struct RetryCase {
  const char* name;
  nf::AdFormat format;
  // Seconds to wait after the first, second and third failure.
  double delays[3];
  const char* failEvent;
};

// Failure n of a format is followed by a new request `delays[n-1]` seconds later (plus the
// frame or two the answer and its event take); the fourth failure is followed by nothing.
TEST_F(Ads, FailedLoadsAreRetriedOnTheScheduleOfTheirFormat) {
  const RetryCase cases[] = {
      {"banner", nf::AdFormat::Banner, {2, 15, 30}, "BannerFailToLoad2024"},
      {"interstitial", nf::AdFormat::Interstitial, {4, 8, 16}, "InterFailToLoad2024"},
      {"rewarded", nf::AdFormat::Rewarded, {5, 10, 15}, "VideoFailToLoad2024"},
  };
  for (const RetryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be off before the relaunch, or the first load would succeed and no retry would follow.
    fakes.ads.fill = false;
    relaunch();
    acceptPrivacy();
    ads()->InitAds();
    // 100 s is well past the longest schedule: the banner's waits add up to 2 + 15 + 30 = 47 s. A
    // fifth request would therefore show up in the count.
    const std::vector<double> t = requestTimes(c.format, 100);
    ASSERT_EQ(t.size(), 4u);
    for (int failure = 1; failure <= 3; ++failure) {
      SCOPED_TRACE(failure);
      const double gap = t[failure] - t[failure - 1];
      EXPECT_GE(gap, c.delays[failure - 1]);
      EXPECT_LE(gap, c.delays[failure - 1] + 0.1);
    }
    const std::vector<std::string> names = eventNames();
    // One event for each failed load, the last one included even though no retry follows it.
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(c.failEvent)), 4);
    // Both the policy and the fill are put back, so the next format starts from the same state.
    prefs->deleteKey("PrivacyPolicy");
    fakes.ads.fill = true;
  }
}

TEST_F(Ads, ASuccessStartsTheFailureCountAgain) {
  fakes.ads.fill = false;
  startWithAds();  // banner failed once, interstitial once, rewarded once
  run(2.1);        // banner retried (fails again: count 2)
  // The second failure also picks the next wait, 15 s, which is why the run below lasts just over
  // that.
  EXPECT_EQ(BannerAdListener::Instance()->FailCount, 2);
  fakes.ads.fill = true;
  run(15.1);
  // A success sets the count back to 0, so a later failure starts again at the shortest wait.
  EXPECT_EQ(BannerAdListener::Instance()->FailCount, 0);
}

TEST_F(Ads, LoadFailureEventCarriesDomainAndCodeWithMessage) {
  fakes.ads.fill = false;
  fakes.ads.loadError = {"net.ads", 2, "Network\terror"};
  startWithAds();
  bool found = false;
  for (auto& e : fakes.analytics.takeEvents()) {
    // The other formats fail with the same error; only the rewarded event is looked at.
    if (e.name != "VideoFailToLoad2024") continue;
    found = true;
    ASSERT_EQ(e.params.size(), 2u);
    EXPECT_EQ(e.params[0].name, "Domain2024");
    EXPECT_EQ(std::get<std::string>(e.params[0].value), "net.ads");
    EXPECT_EQ(e.params[1].name, "Massage2024");
    // The code and the message are joined by an underscore, and the tab is replaced by a space.
    EXPECT_EQ(std::get<std::string>(e.params[1].value), "2_Network error");
  }
  EXPECT_TRUE(found);
}

TEST_F(Ads, ALoadAnsweredWithNeitherAdNorErrorDoesNotReportTheEarlierError) {
  fakes.ads.fill = false;
  startWithAds();  // each format failed with the real error once
  eventNames();
  fakes.ads.answerWithNeither = true;
  // Long enough for the first retry of both full-screen formats, 4 s and 5 s after their failure.
  run(16);  // the retries of every format answer with neither
  // (Banners always answer with an error; only full-screen loads can answer with neither.)
  for (const std::string& n : eventNames()) {
    EXPECT_NE(n, "InterFailToLoad2024");
    EXPECT_NE(n, "VideoFailToLoad2024");
  }
  // The empty answer still counts as a failure and keeps the retry schedule going; it just sends
  // no event, because there is no error to report.
  EXPECT_GE(inter()->FailCount, 2);
  EXPECT_GE(rewarded()->FailCount, 2);
}

TEST_F(Ads, AnAdBlockerStopsEveryLaterLoadAndTheAgeCheck) {
  fakes.ads.fill = false;
  // The blocker is recognised from the text of a load error, so the message matters here and not
  // the code.
  fakes.ads.loadError = {"net.ads", 0, "JavascriptEngine failed"};
  acceptPrivacy();
  install();
  settle();  // the banner failed with the blocker's message
  EXPECT_TRUE(ads()->AdsBlockerDetected);
  const size_t before = fakes.ads.requests().size();
  // Covers the banner's 2 s retry, the first interstitial and rewarded loads, and the 60 s tick of
  // the age check; none of them may act any more.
  run(70);
  EXPECT_EQ(fakes.ads.requests().size(), before);
  EXPECT_FALSE(ads()->expiryRoutineRunning());
}

TEST_F(Ads, AnOrdinaryLoadErrorIsNoBlocker) {
  fakes.ads.fill = false;
  startWithAds();
  EXPECT_FALSE(ads()->AdsBlockerDetected);
}

TEST_F(Ads, TestAdsUseTheTestUnitOfEveryFormat) {
  acceptPrivacy();
  install();
  // Set after the install but before time runs, so the very first requests already use it.
  ads()->TestAds = true;
  run(4);
  ASSERT_EQ(fakes.ads.requests().size(), 3u);
  // A result of 0 means that the unit begins with the prefix.
  for (auto& r : fakes.ads.requests()) EXPECT_EQ(r.unit.rfind("test-", 0), 0u) << r.unit;
}

// ---- Age ----

TEST_F(Ads, ALoadedInterstitialIsReplacedAtTheSecondAgeTickAndAShownOneNever) {
  // The value counts age ticks of 60 s, so an ad that is not shown is replaced after about two
  // minutes.
  fakes.remoteConfig.setRemote("ads_expire_time", "2");
  startWithRemoteFirst();
  EXPECT_EQ(ads()->InterRefreshCountDown, 2);
  // The shared pointer keeps the old ad alive after its replacement, so its state can still be
  // asked below.
  std::shared_ptr<nf::FullScreenAd> first = ads()->interstitialAd;
  ASSERT_TRUE(first);
  run(60);  // the tick at 60 s leaves one minute
  EXPECT_EQ(ads()->interstitialAd, first);
  run(60);
  EXPECT_NE(ads()->interstitialAd, first);
  EXPECT_FALSE(first->canShow());  // destroyed
  ASSERT_TRUE(ads()->ShowInterstitialAd());
  std::shared_ptr<nf::FullScreenAd> shown = ads()->interstitialAd;
  // Three more ticks, more than the two that replaced the ad before, and the shown ad must still
  // be in place.
  run(200);
  EXPECT_EQ(ads()->interstitialAd, shown);
}

TEST_F(Ads, ANetworkRecoveryDoesNotStartASecondAgeCheck) {
  fakes.remoteConfig.setRemote("ads_expire_time", "3");
  startWithRemoteFirst();
  std::shared_ptr<nf::FullScreenAd> first = ads()->interstitialAd;
  ASSERT_TRUE(first);
  // Away without network, back with it: everything loads again.
  fakes.network.state = nf::Reachability::None;
  // Leaving the app while there is no network is what marks the recovery as due.
  world->setAppPaused(true);
  fakes.network.state = nf::Reachability::LocalArea;
  world->setAppPaused(false);
  run(3.5);
  // The flag is used up by the recovery, about 3 s after the return.
  EXPECT_FALSE(ads()->isInternetFlag);
  // Two age checks would take the 3 minutes in 90 s.
  run(100);
  EXPECT_EQ(ads()->interstitialAd, first);
  // A single check has ticked once in this time, taking 3 to 2; a second one running beside it
  // would have taken off more.
  EXPECT_EQ(ads()->InterRefreshCountDown_Local, 2);
}

// ---- Rewarded video ----

struct OutcomeProbe {
  // True for completed, false for failed. The connections below write here through the captured
  // pointer, so a probe must not be copied or moved. The list is declared first, which makes it
  // the last to be destroyed.
  std::vector<std::pair<bool, AdPlacement>> seen;
  nf::ScopedConnection done = RewardedAdListener::OnAdVideoCompleted.connect(
      [this](AdPlacement p) { seen.push_back({true, p}); });
  nf::ScopedConnection failed = RewardedAdListener::OnAdVideoFailed.connect(
      [this](AdPlacement p) { seen.push_back({false, p}); });
};

TEST_F(Ads, ARewardedVideoReportsItsOutcomeForItsPlacementAndTheNextLoadsASecondLater) {
  struct Case {
    const char* name;
    bool watchedToEnd;
    bool completed;
    const char* event;
  };
  for (const Case& c : {Case{"to the end", true, true, "ads_video_rewarded"},
                        Case{"closed early", false, false, "ads_video_cancel"}}) {
    SCOPED_TRACE(c.name);
    relaunch();
    acceptPrivacy();
    ads()->InitAds();
    run(4);
    OutcomeProbe probe;
    eventNames();
    SessionAds::ShowRewardedAd(AdPlacement::Rescue);  // the rescue dialog's call
    settle();
    EXPECT_TRUE(ads()->RewardedShow);
    // Whether the video was watched to the end is decided at the close, and that picks the
    // outcome.
    ASSERT_TRUE(fakes.ads.closeShowing(c.watchedToEnd));
    settle();
    ASSERT_EQ(probe.seen.size(), 1u);
    EXPECT_EQ(probe.seen[0].first, c.completed);
    EXPECT_EQ(probe.seen[0].second, AdPlacement::Rescue);
    const std::vector<std::string> names = eventNames();
    EXPECT_TRUE(contains(names, "ads_video_show"));
    EXPECT_TRUE(contains(names, c.event));
    // Counted before time runs on, so exactly one new request must come within the next 1.1 s.
    const size_t before = requestsOf(nf::AdFormat::Rewarded);
    run(1.1);
    EXPECT_EQ(requestsOf(nf::AdFormat::Rewarded), before + 1);
    EXPECT_FALSE(ads()->RewardedShow);
    prefs->deleteKey("PrivacyPolicy");
  }
}

TEST_F(Ads, ARewardedVideoThatCannotBeShownReportsFailureSoTheGameGoesOn) {
  startWithAds();
  OutcomeProbe probe;
  fakes.ads.showFails = true;
  SessionAds::ShowRewardedAd(AdPlacement::BombPower);
  settle();
  ASSERT_EQ(probe.seen.size(), 1u);
  // The failure must reach the listeners with its placement; a session waiting for an outcome
  // would otherwise never go on.
  EXPECT_FALSE(probe.seen[0].first);
  EXPECT_EQ(probe.seen[0].second, AdPlacement::BombPower);
  EXPECT_FALSE(ads()->RewardedShow);
  fakes.ads.showFails = false;
  // The ad that could not be shown is replaced by a new load within this time.
  run(1.5);
  EXPECT_TRUE(ads()->isRewardedAdAvailable());
}

TEST_F(Ads, NoVideoReadyOnlyChangesThePlacementAndReportsFailureToTheSession) {
  acceptPrivacy();
  install();
  settle();  // initialised; the rewarded load comes 3 s later
  OutcomeProbe probe;
  SessionAds::ShowRewardedAd(AdPlacement::BombPower);
  // The placement is stored even though nothing can be shown.
  EXPECT_EQ(rewarded()->currentAd, AdPlacement::BombPower);
  // There is no settle before this check: the failure is reported within the call itself.
  ASSERT_EQ(probe.seen.size(), 1u);  // SessionAds reports the video that could not come
  EXPECT_FALSE(probe.seen[0].first);
  bool logged = false;
  for (const std::string& l : logLines()) logged |= l.find("ADS <><> Rewarded ad is not ready yet.") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(Ads, AReloadedRewardedVideoDestroysTheOneItReplacesUnlessItIsOnScreen) {
  startWithAds();
  std::shared_ptr<nf::FullScreenAd> first = ads()->rewardedAd;
  ASSERT_TRUE(first);
  ads()->RequestAndLoadRewardedAd();
  ads()->RequestAndLoadRewardedAd();  // in flight: ignored
  settle();
  // The load of the start and one reload; the second call was dropped.
  EXPECT_EQ(requestsOf(nf::AdFormat::Rewarded), 2u);
  std::shared_ptr<nf::FullScreenAd> second = ads()->rewardedAd;
  ASSERT_NE(second, first);
  EXPECT_FALSE(first->canShow());
  EXPECT_TRUE(second->canShow());

  // On screen while a newer one loads: it stays alive and still pays.
  OutcomeProbe probe;
  ASSERT_TRUE(ads()->ShowRewardedAd(AdPlacement::Rescue));
  settle();
  ads()->RequestAndLoadRewardedAd();
  settle();
  // The newer ad has taken the slot while the older one is still on screen, so the close below
  // belongs to the older one.
  ASSERT_NE(ads()->rewardedAd, second);
  ASSERT_TRUE(fakes.ads.closeShowing(true));
  settle();
  ASSERT_EQ(probe.seen.size(), 1u);
  EXPECT_TRUE(probe.seen[0].first);
}

// ---- Interstitial shows ----

TEST_F(Ads, AnInterstitialThatFailsToShowEndsItsShowing) {
  startWithAds();
  fakes.ads.showFails = true;
  ASSERT_TRUE(SessionAds::IsInterstitialAvailable());
  // The call returns true and the showing begins before the network has answered; the failure
  // arrives only with the settle.
  ASSERT_TRUE(SessionAds::showInterstitial());
  EXPECT_TRUE(SessionAds::interstitialShowing());
  settle();
  // If this flag stayed set, the session would go on believing that an ad is on screen.
  EXPECT_FALSE(SessionAds::interstitialShowing());
  EXPECT_TRUE(contains(eventNames(), "zenvo_inter_failtoshow"));
  fakes.ads.showFails = false;
  settle();
  EXPECT_TRUE(ads()->isInterstitalLoaded());  // replaced
}

TEST_F(Ads, AClosedInterstitialClearsTheRewardedWatchedFlagToo) {
  startWithAds();
  // Set by hand to stand for an earlier video, since no rewarded ad is shown in this test.
  rewarded()->iswatchedAdSuccesfully = true;
  ASSERT_TRUE(ads()->ShowInterstitialAd());
  settle();
  fakes.ads.closeShowing();
  settle();
  EXPECT_FALSE(rewarded()->iswatchedAdSuccesfully);
}

// ---- Network recovery ----

TEST_F(Ads, AReturnWithNetworkAfterLeavingWithoutItStartsTheNetwork) {
  acceptPrivacy();
  fakes.network.state = nf::Reachability::None;
  install();
  settle();
  EXPECT_FALSE(ads()->IsInitialized);
  // The pause looks at the network and remembers that it was missing; the return acts on that
  // flag.
  world->setAppPaused(true);
  EXPECT_TRUE(ads()->isInternetFlag);
  fakes.network.state = nf::Reachability::LocalArea;
  world->setAppPaused(false);
  // The recovery waits 3 s after the return: nothing at 2.9 s, and done by 3.2 s.
  run(2.9);
  EXPECT_EQ(fakes.ads.initializeCalls(), 0);
  run(0.3);
  EXPECT_TRUE(ads()->IsInitialized);
}

TEST_F(Ads, AReturnAfterLeavingWithNetworkLoadsNothing) {
  startWithAds();
  const size_t before = fakes.ads.requests().size();
  // The network is there when the app is left, so no recovery is marked.
  background(30);
  // Longer than the 3 s recovery delay, so a load started by the return would be counted.
  run(4);
  EXPECT_EQ(fakes.ads.requests().size(), before);
}

// ---- Identifiers ----

TEST_F(Ads, NoLogLineOrEventCarriesAnAdUnitOrDeviceIdentifier) {
  // Failing first and filling later sends both the error messages and the success messages through
  // the log and the events.
  fakes.ads.fill = false;
  startWithAds();
  fakes.ads.fill = true;
  run(20);
  ASSERT_TRUE(ads()->ShowRewardedAd(AdPlacement::Rescue));
  settle();
  // A paid report is one more event that might carry the unit.
  fakes.ads.showing()->pay(1200, "EUR");
  fakes.ads.closeShowing(true);
  settle();
  ASSERT_TRUE(ads()->ShowInterstitialAd());
  settle();
  fakes.ads.closeShowing();
  settle();
  const std::vector<std::string> secrets = {ads()->_Banner_Android_All, ads()->_Interstitial_Android_All,
                                            ads()->_Rewarded_Android_All, AppOpenAd::AD_UNIT_ID,
                                            fakes.device.storeIdentifier()};
  const std::vector<std::string> lines = logLines();
  // An empty log would let the loops below pass without checking anything.
  ASSERT_FALSE(lines.empty());
  for (const std::string& l : lines)
    for (const std::string& s : secrets) EXPECT_EQ(l.find(s), std::string::npos) << l;
  for (auto& e : fakes.analytics.events())
    for (auto& p : e.params) {
      // Numeric parameters give a null pointer here and are skipped; only text can hold an
      // identifier.
      if (auto* text = std::get_if<std::string>(&p.value)) {
        for (const std::string& s : secrets) EXPECT_EQ(text->find(s), std::string::npos) << e.name;
      }
    }
}

}  // namespace
}  // namespace ninefold::testing
