// The other fakes: consent, remote configuration, review, update and analytics answer only
// when delivered; the bundle installs itself as the current services.
#include "engine/services/FakeServices.h"

#include <gtest/gtest.h>

namespace nf {
namespace {

using Answer = std::optional<std::string>;

TEST(CallbackQueue, ADrainRunsOnlyWhatWasWaiting) {
  CallbackQueue q;
  std::vector<int> ran;
  q.post([&] {
    ran.push_back(1);
    q.post([&] { ran.push_back(3); });
  });
  q.post([&] { ran.push_back(2); });
  EXPECT_EQ(q.drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.pending(), 1u);
  q.drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(Consent, NotRequiredAllowsAdsAfterTheInfoUpdate) {
  FakeConsent c;
  EXPECT_EQ(c.status(), ConsentStatus::Unknown);
  EXPECT_FALSE(c.canRequestAds());
  Answer got = "unset";
  c.requestInfoUpdate(false, [&](Answer e) { got = e; });
  EXPECT_FALSE(c.canRequestAds());  // nothing changes before the answer
  c.deliverAll();
  EXPECT_EQ(got, std::nullopt);
  EXPECT_EQ(c.status(), ConsentStatus::NotRequired);
  EXPECT_TRUE(c.canRequestAds());
  c.loadAndShowFormIfRequired([&](Answer e) { got = e; });
  c.deliverAll();
  EXPECT_EQ(c.formsShown(), 0);
}

TEST(Consent, TheFormDecidesWhenConsentIsRequired) {
  struct Case {
    FakeConsent::FormAnswer answer;
    bool canRequest;
    bool personalized;
    Answer error;
  } cases[] = {{FakeConsent::FormAnswer::Accept, true, true, std::nullopt},
               {FakeConsent::FormAnswer::Decline, true, false, std::nullopt},
               {FakeConsent::FormAnswer::Error, false, false, "boom"}};
  for (auto& k : cases) {
    FakeConsent c;
    c.required = true;
    c.formAnswer = k.answer;
    c.formError = "boom";
    c.requestInfoUpdate(false, nullptr);
    c.deliverAll();
    EXPECT_EQ(c.status(), ConsentStatus::Required);
    Answer got = "unset";
    c.loadAndShowFormIfRequired([&](Answer e) { got = e; });
    EXPECT_EQ(got, "unset");
    c.deliverAll();
    EXPECT_EQ(got, k.error);
    EXPECT_EQ(c.canRequestAds(), k.canRequest);
    EXPECT_EQ(c.personalized(), k.personalized);
    EXPECT_EQ(c.formsShown(), 1);
  }
}

TEST(Consent, InfoUpdateErrorAndPrivacyOptions) {
  FakeConsent c;
  c.infoUpdateError = "offline";
  Answer got;
  c.requestInfoUpdate(false, [&](Answer e) { got = e; });
  c.deliverAll();
  EXPECT_EQ(got, "offline");
  EXPECT_EQ(c.status(), ConsentStatus::Unknown);

  c.infoUpdateError.reset();
  c.privacyOptionsRequired = true;
  c.privacyOptionsError = "form failed";
  c.requestInfoUpdate(false, nullptr);
  c.deliverAll();
  EXPECT_EQ(c.privacyOptionsRequirement(), PrivacyOptionsRequirement::Required);
  std::vector<Answer> answers;
  c.showPrivacyOptionsForm([&](Answer e) { answers.push_back(e); });
  c.showPrivacyOptionsForm([&](Answer e) { answers.push_back(e); });
  EXPECT_TRUE(answers.empty());
  c.deliverAll();
  EXPECT_EQ(answers, (std::vector<Answer>{"form failed", std::nullopt}));  // the failure is once
  c.reset();
  EXPECT_EQ(c.status(), ConsentStatus::Unknown);
  EXPECT_EQ(c.privacyOptionsRequirement(), PrivacyOptionsRequirement::Unknown);
}

struct Remote : ::testing::Test {
  FakeRemoteConfig rc;
  std::vector<TaskOutcome> outcomes;
  void fetch(double cache = 0) {
    rc.fetch(cache, [this](TaskOutcome o) { outcomes.push_back(o); });
  }
  bool activate() {
    bool changed = false;
    rc.activate([&](bool c) { changed = c; });
    rc.deliverAll();
    return changed;
  }
};

TEST_F(Remote, FetchedValuesCountOnlyAfterActivation) {
  rc.setDefaults({{"ads_inter_cap_sec", "90"}, {"IsReviewEnable", "false"}});
  rc.setRemote("ads_inter_cap_sec", "45");
  rc.setRemote("IsReviewEnable", "true");
  fetch();
  EXPECT_EQ(rc.info().lastStatus, FetchStatus::Pending);
  EXPECT_TRUE(outcomes.empty());
  rc.deliverAll();
  EXPECT_EQ(outcomes, std::vector<TaskOutcome>{TaskOutcome::Completed});
  EXPECT_EQ(rc.info().lastStatus, FetchStatus::Success);
  EXPECT_EQ(rc.info().lastFetchTimeMs, rc.nowMs);
  EXPECT_EQ(rc.getLong("ads_inter_cap_sec"), 90);
  EXPECT_TRUE(activate());
  EXPECT_EQ(rc.getLong("ads_inter_cap_sec"), 45);
  EXPECT_TRUE(rc.getBool("IsReviewEnable"));
  EXPECT_EQ(rc.getLong("missing"), 0);
  EXPECT_FALSE(rc.getBool("missing"));
  EXPECT_FALSE(activate());  // nothing new
}

TEST_F(Remote, FailuresAndThrottlingKeepTheOldValues) {
  rc.setRemote("k", "1");
  rc.fetchFails = true;
  fetch();
  rc.deliverAll();
  EXPECT_EQ(rc.info().lastStatus, FetchStatus::Failure);
  EXPECT_EQ(rc.info().failureReason, FetchFailureReason::Error);
  rc.fetchFails = false;
  rc.throttledUntilMs = rc.nowMs + 60000;
  fetch();
  rc.deliverAll();
  EXPECT_EQ(rc.info().failureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(rc.info().throttledUntilMs, rc.nowMs + 60000);
  EXPECT_EQ(outcomes, (std::vector<TaskOutcome>{TaskOutcome::Faulted, TaskOutcome::Faulted}));
  EXPECT_FALSE(activate());
  EXPECT_EQ(rc.getLong("k"), 0);
  EXPECT_EQ(rc.backendFetches(), 0);
}

TEST_F(Remote, AFetchWithinTheCacheTimeAnswersFromTheCache) {
  rc.setRemote("k", "1");
  fetch(7200);
  rc.deliverAll();
  rc.setRemote("k", "2");
  rc.nowMs += 3600 * 1000;
  fetch(7200);
  rc.deliverAll();
  EXPECT_EQ(rc.backendFetches(), 1);
  activate();
  EXPECT_EQ(rc.getLong("k"), 1);
  rc.nowMs += 3600 * 1000;
  fetch(7200);
  rc.deliverAll();
  activate();
  EXPECT_EQ(rc.getLong("k"), 2);
  EXPECT_EQ(rc.backendFetches(), 2);
}

TEST(RemoteValues, TextsReadAsBooleansAndIntegers) {
  struct Case {
    const char* text;
    bool b;
    int64_t n;
  } cases[] = {{"true", true, 0},  {"TRUE", true, 0},   {"1", true, 1},       {"0", false, 0},
               {"false", false, 0}, {"", false, 0},     {"90", false, 90},    {"-5", false, -5},
               {"9000000000", false, 9000000000LL},     {"12abc", false, 0},  {"yes", true, 0}};
  for (auto& c : cases) {
    EXPECT_EQ(remoteTextToBool(c.text), c.b) << c.text;
    EXPECT_EQ(remoteTextToLong(c.text), c.n) << c.text;
  }
}

TEST(Review, RequestThenLaunchEachAnswerOnDelivery) {
  FakeReview r;
  std::vector<std::string> seen;
  r.requestReviewFlow([&](std::optional<ReviewFlowInfo> info, std::optional<ServiceError> err) {
    seen.push_back(info && !err ? "granted" : "refused");
    if (info) r.launchReviewFlow(*info, [&](std::optional<ServiceError> e) { seen.push_back(e ? "error" : "done"); });
  });
  EXPECT_TRUE(seen.empty());
  r.deliver();
  EXPECT_EQ(seen, std::vector<std::string>{"granted"});  // the launch waits for its own delivery
  r.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"granted", "done"}));

  r.requestOk = false;
  seen.clear();
  r.requestReviewFlow([&](auto info, auto err) { seen.push_back(!info && err ? "refused" : "granted"); });
  r.deliverAll();
  EXPECT_EQ(seen, std::vector<std::string>{"refused"});
  EXPECT_EQ(r.requests(), 2);
  EXPECT_EQ(r.launches(), 1);
}

TEST(Update, CheckAnswersAndFlowResults) {
  struct Case {
    FakeUpdate::Offer offer;
    UpdateAvailability availability;
    bool immediate;
  } cases[] = {{FakeUpdate::Offer::None, UpdateAvailability::NotAvailable, false},
               {FakeUpdate::Offer::Flexible, UpdateAvailability::Available, false},
               {FakeUpdate::Offer::Immediate, UpdateAvailability::Available, true}};
  for (auto& c : cases) {
    FakeUpdate u;
    u.offer = c.offer;
    UpdateCheck got;
    bool answered = false;
    u.checkForUpdate([&](const UpdateCheck& r) {
      got = r;
      answered = true;
    });
    EXPECT_FALSE(answered);
    u.deliverAll();
    EXPECT_TRUE(got.succeeded);
    EXPECT_EQ(got.info.availability, c.availability);
    EXPECT_EQ(got.info.immediateAllowed, c.immediate);
  }
  FakeUpdate u;
  u.checkErrorCode = UpdateService::kUnknownError;
  UpdateCheck got;
  u.checkForUpdate([&](const UpdateCheck& r) { got = r; });
  u.deliverAll();
  EXPECT_FALSE(got.succeeded);
  EXPECT_EQ(got.errorCode, 2);

  for (auto answer : {UpdateFlowResult::Accepted, UpdateFlowResult::Declined, UpdateFlowResult::Failed}) {
    u.flowAnswer = answer;
    std::optional<UpdateFlowResult> result;
    u.startUpdate({}, UpdateType::Immediate, [&](UpdateFlowResult r) { result = r; });
    EXPECT_FALSE(result);
    u.deliverAll();
    EXPECT_EQ(result, answer);
  }
  EXPECT_EQ(u.lastFlowType(), UpdateType::Immediate);
}

TEST(Analytics, RecordsWhileCollectionIsOn) {
  FakeAnalytics a;
  a.logEvent("ads_init_start");
  a.logScreenView("MainMenu", "MainMenu");
  a.setCollectionEnabled(false);
  a.logEvent("dropped");
  a.setUserProperty("best_score", "10");
  a.setCollectionEnabled(true);
  a.logEvent("BannerFailToLoad2024", {{"Domain2024", std::string("d")}, {"Code", int64_t{3}}});
  a.setUserProperty("best_score", "120");
  EXPECT_EQ(a.eventNames(), (std::vector<std::string>{"ads_init_start", "screen_view", "BannerFailToLoad2024"}));
  auto events = a.takeEvents();
  ASSERT_EQ(events[1].params.size(), 2u);
  EXPECT_EQ(events[1].params[0].name, "screen_name");
  EXPECT_EQ(std::get<std::string>(events[1].params[0].value), "MainMenu");
  EXPECT_EQ(std::get<int64_t>(events[2].params[1].value), 3);
  EXPECT_TRUE(a.events().empty());
  EXPECT_EQ(a.userProperties().at("best_score"), "120");
}

TEST(Localization, SetLanguageTranslatesAndAnnouncesTheChange) {
  TableLocalization l;
  l.addLanguage("English", {{"Version", "Version"}});
  l.addLanguage("French", {{"Version", "Version FR"}});
  l.addPhrase("German", "Version", "Fassung");
  EXPECT_EQ(l.currentLanguage(), "English");
  std::vector<std::string> heard;
  ScopedConnection c = l.languageChanged.connect([&](std::string lang) { heard.push_back(lang); });
  EXPECT_FALSE(l.setLanguage("Klingon"));
  EXPECT_FALSE(l.setLanguage("german"));  // names are exact
  EXPECT_TRUE(l.setLanguage("German"));
  EXPECT_TRUE(l.setLanguage("German"));  // no change, no announcement
  EXPECT_EQ(heard, std::vector<std::string>{"German"});
  EXPECT_EQ(l.translate("Version"), "Fassung");
  EXPECT_EQ(l.translate("Untranslated"), "Untranslated");
  EXPECT_EQ(l.languages(), (std::vector<std::string>{"English", "French", "German"}));
}

TEST(FakeServices, InstallsItselfAndPutsThePreviousSetBack) {
  Services before = Services::current();
  {
    FakeServices fakes;
    EXPECT_EQ(Services::current().ads, &fakes.ads);
    EXPECT_EQ(Services::current().device, &fakes.device);
    EXPECT_EQ(Services::current().urls, &fakes.urls);
    {
      FakeServices inner;
      EXPECT_EQ(Services::current().ads, &inner.ads);
    }
    EXPECT_EQ(Services::current().ads, &fakes.ads);
  }
  EXPECT_EQ(Services::current().ads, before.ads);
}

TEST(FakeServices, DeliverAllFollowsChainsOfAnswers) {
  FakeServices fakes;
  std::vector<std::string> seen;
  // Consent, then the ad network once consent is in, then a load: three separate answers.
  fakes.consent.requestInfoUpdate(false, [&](Answer) {
    seen.push_back("consent");
    fakes.ads.initialize([&](bool) {
      seen.push_back("init");
      fakes.ads.load(AdFormat::Rewarded, "r", [&](auto, auto) { seen.push_back("loaded"); });
    });
  });
  EXPECT_EQ(fakes.pending(), 1u);
  EXPECT_EQ(fakes.deliverAll(), 3u);
  EXPECT_EQ(seen, (std::vector<std::string>{"consent", "init", "loaded"}));
  EXPECT_EQ(fakes.pending(), 0u);
}

}  // namespace
}  // namespace nf
