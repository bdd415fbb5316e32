// The fake ad network answers only when delivered, in the order asked, and drops the events
// of ads that were destroyed in the meantime.
#include "engine/services/FakeAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nf {
namespace {

struct Ads : ::testing::Test {
  FakeAds ads;
  std::vector<std::string> seen;

  // Loads one ad and records every event of it in `seen`.
  std::shared_ptr<FullScreenAd> loadOne(AdFormat format) {
    std::shared_ptr<FullScreenAd> got;
    ads.load(format, "unit", [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError>) { got = ad; });
    ads.deliverAll();
    if (got) watch(*got);
    return got;
  }
  void watch(FullScreenAd& ad) {
    ad.events.opened = [this] { seen.push_back("opened"); };
    ad.events.closed = [this] { seen.push_back("closed"); };
    ad.events.impression = [this] { seen.push_back("impression"); };
    ad.events.clicked = [this] { seen.push_back("clicked"); };
    ad.events.failedToShow = [this](const AdError& e) { seen.push_back("failedToShow " + e.message); };
    ad.events.paid = [this](const AdPaidValue& v) {
      seen.push_back("paid " + std::to_string(v.micros) + " " + v.currency);
    };
  }
};

TEST_F(Ads, AnswersWaitForDeliveryAndComeInRequestOrder) {
  ads.initialize([&](bool ok) { seen.push_back(ok ? "init ok" : "init failed"); });
  ads.load(AdFormat::Interstitial, "i", [&](auto ad, auto) { seen.push_back(ad ? "inter" : "inter none"); });
  ads.fill = false;  // read at delivery, so both loads fail
  ads.load(AdFormat::Rewarded, "r", [&](auto, const std::optional<AdError>& err) {
    if (err) seen.push_back("video " + err->message);
  });
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ads.pending(), 3u);
  EXPECT_TRUE(ads.deliver());
  EXPECT_EQ(seen, std::vector<std::string>{"init ok"});
  ads.deliverAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"init ok", "inter none", "video No fill."}));
  EXPECT_FALSE(ads.deliver());
}

TEST_F(Ads, LoadOutcomes) {
  struct Case {
    bool fill, neither;
    bool ad, error;
  } cases[] = {{true, false, true, false}, {false, false, false, true}, {false, true, false, false}};
  for (auto& c : cases) {
    ads.fill = c.fill;
    ads.answerWithNeither = c.neither;
    bool gotAd = false, gotError = false;
    ads.load(AdFormat::Interstitial, "u", [&](auto ad, auto err) {
      gotAd = ad != nullptr;
      gotError = err.has_value();
    });
    ads.deliverAll();
    EXPECT_EQ(gotAd, c.ad);
    EXPECT_EQ(gotError, c.error);
  }
  ASSERT_EQ(ads.requests().size(), 3u);
  EXPECT_EQ(ads.requests()[0].format, AdFormat::Interstitial);
  EXPECT_EQ(ads.requests()[0].unit, "u");
}

TEST_F(Ads, ShowingOpensThenTheNetworkCloses) {
  auto ad = loadOne(AdFormat::Interstitial);
  ASSERT_TRUE(ad && ad->canShow());
  ad->show();
  EXPECT_FALSE(ad->canShow());
  EXPECT_TRUE(seen.empty());
  ads.deliverAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression"}));
  ASSERT_NE(ads.showing(), nullptr);
  ads.showing()->click();
  ads.showing()->pay(1500, "USD");
  EXPECT_TRUE(ads.closeShowing());
  ads.deliverAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "impression", "clicked", "paid 1500 USD", "closed"}));
  EXPECT_EQ(ads.showing(), nullptr);
  EXPECT_FALSE(ads.closeShowing());
}

TEST_F(Ads, ARewardedVideoPaysBeforeItClosesOnlyWhenWatchedToTheEnd) {
  for (bool full : {true, false}) {
    seen.clear();
    auto ad = loadOne(AdFormat::Rewarded);
    ads.rewardAmount = 5;
    ad->show([&](int64_t amount) { seen.push_back("reward " + std::to_string(amount)); });
    ads.deliverAll();
    ads.closeShowing(full);
    ads.deliverAll();
    std::vector<std::string> expected{"opened", "impression"};
    if (full) expected.push_back("reward 5");
    expected.push_back("closed");
    EXPECT_EQ(seen, expected) << (full ? "full" : "early");
  }
}

TEST_F(Ads, AShowThatFailsReportsOnlyTheFailure) {
  auto ad = loadOne(AdFormat::Interstitial);
  ads.showFails = true;
  ad->show();
  EXPECT_FALSE(ad->canShow());
  ads.deliverAll();
  EXPECT_EQ(seen, std::vector<std::string>{"failedToShow The ad could not be shown."});
  // A second show of the same ad fails too: an ad is shown once.
  ads.showFails = false;
  seen.clear();
  ad->show();
  ads.deliverAll();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].rfind("failedToShow", 0), 0u);
}

TEST_F(Ads, ADestroyedAdHearsNothingMore) {
  auto ad = loadOne(AdFormat::Rewarded);
  ad->show([&](int64_t) { seen.push_back("reward"); });
  ad->destroy();
  ads.deliverAll();
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(ad->canShow());
}

TEST_F(Ads, BannersLoadRefreshAndHide) {
  auto banner = ads.createBanner("b", BannerPosition::Bottom, 411);
  int loaded = 0;
  std::vector<std::string> errors;
  banner->loaded = [&] { ++loaded; };
  banner->failedToLoad = [&](const AdError& e) { errors.push_back(e.domain); };
  auto& fake = *ads.banners().at(0);
  fake.refresh();  // nothing loaded yet: no refresh
  banner->load();
  EXPECT_EQ(loaded, 0);
  ads.deliverAll();
  EXPECT_EQ(loaded, 1);
  fake.refresh();
  ads.deliverAll();
  EXPECT_EQ(loaded, 2);
  ads.fill = false;
  banner->load();
  ads.deliverAll();
  EXPECT_EQ(errors, std::vector<std::string>{"com.fake.ads"});
  EXPECT_EQ(fake.widthDp(), 411);
  EXPECT_EQ(fake.position(), BannerPosition::Bottom);

  banner->show();
  EXPECT_TRUE(banner->visible());
  banner->hide();
  EXPECT_FALSE(banner->visible());
  banner->show();
  ads.fill = true;
  banner->load();
  banner->destroy();
  ads.deliverAll();
  EXPECT_EQ(loaded, 2);  // the load answered after the destroy is dropped
  EXPECT_FALSE(banner->visible());
}

TEST_F(Ads, HandlesOutlivingTheNetworkAreHarmless) {
  std::shared_ptr<FullScreenAd> ad;
  std::shared_ptr<BannerAd> banner;
  {
    FakeAds network;
    network.load(AdFormat::Interstitial, "u", [&](auto a, auto) { ad = a; });
    network.deliverAll();
    banner = network.createBanner("b", BannerPosition::Bottom, 320);
  }
  ASSERT_TRUE(ad);
  ad->show();
  banner->load();
  SUCCEED();
}

}  // namespace
}  // namespace nf
