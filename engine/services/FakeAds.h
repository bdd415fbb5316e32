// A deterministic ad network for tests: every load, show and ad event waits in the queue until
// the test delivers it; fill, errors and rewards are set on the fake before delivering.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdService.h"
#include "engine/services/FakeQueue.h"

namespace nf {

class FakeAds;

class FakeFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<FakeFullScreenAd> {
 public:
  enum class State { Ready, Showing, Closed, Destroyed };
  FakeFullScreenAd(FakeAds& owner, AdFormat format, std::string unit);

  AdFormat format() const override { return format_; }
  bool canShow() const override { return state_ == State::Ready; }
  void show(std::function<void(int64_t)> onReward = {}) override;
  void destroy() override { state_ = State::Destroyed; }

  State state() const { return state_; }
  const std::string& unit() const { return unit_; }
  // Network-side happenings, each queued as its event.
  void close(bool watchedToEnd = true);
  void click();
  void pay(int64_t micros, const std::string& currency);
  // The network withdraws the ad (it can no longer be shown).
  void expire() { if (state_ == State::Ready) state_ = State::Closed; }

 private:
  void post(std::function<void(FakeFullScreenAd&)> fn);
  std::weak_ptr<CallbackQueue> queue_;
  FakeAds* owner_;
  AdFormat format_;
  std::string unit_;
  State state_ = State::Ready;
  std::function<void(int64_t)> onReward_;
};

class FakeBanner : public BannerAd, public std::enable_shared_from_this<FakeBanner> {
 public:
  FakeBanner(FakeAds& owner, std::string unit, BannerPosition position, int widthDp);
  void load() override;
  void show() override { if (!destroyed_) visible_ = true; }
  void hide() override { visible_ = false; }
  void destroy() override { destroyed_ = true; visible_ = false; }
  bool visible() const override { return visible_; }

  bool destroyed() const { return destroyed_; }
  bool hasLoaded() const { return loadedOnce_; }
  const std::string& unit() const { return unit_; }
  BannerPosition position() const { return position_; }
  int widthDp() const { return widthDp_; }
  // The network's own refresh of a loaded banner: one more `loaded`, queued.
  void refresh();
  void click();
  void pay(int64_t micros, const std::string& currency);

 private:
  void post(std::function<void(FakeBanner&)> fn);
  std::weak_ptr<CallbackQueue> queue_;
  FakeAds* owner_;
  std::string unit_;
  BannerPosition position_;
  int widthDp_;
  bool visible_ = false, destroyed_ = false, loadedOnce_ = false;
};

class FakeAds : public AdService, public FakeQueue {
 public:
  struct Request {
    AdFormat format;
    std::string unit;
  };

  // Behaviour, read when an answer is delivered.
  bool initOk = true;
  bool fill = true;                 // loads succeed
  bool answerWithNeither = false;   // a failing load reports neither ad nor error
  AdError loadError{"com.fake.ads", 3, "No fill."};
  bool showFails = false;
  AdError showError{"com.fake.ads", 1, "The ad could not be shown."};
  int64_t rewardAmount = 1;
  float scale = 2.625f;

  void initialize(std::function<void(bool ok)> done) override;
  float deviceScale() const override { return scale; }
  std::shared_ptr<BannerAd> createBanner(const std::string& unit, BannerPosition position,
                                         int widthDp) override;
  void load(AdFormat format, const std::string& unit, LoadDone done) override;

  // Every load asked for (banner loads included), oldest first.
  const std::vector<Request>& requests() const { return requests_; }
  int initializeCalls() const { return initCalls_; }
  // Every banner created and every full-screen ad that loaded, oldest first.
  const std::vector<std::shared_ptr<FakeBanner>>& banners() const { return banners_; }
  const std::vector<std::shared_ptr<FakeFullScreenAd>>& ads() const { return ads_; }
  // The full-screen ad open now, or null.
  FakeFullScreenAd* showing() const;
  // Closes the open full-screen ad (a rewarded one pays first when watched to the end).
  bool closeShowing(bool watchedToEnd = true);

 private:
  friend class FakeBanner;
  friend class FakeFullScreenAd;
  std::vector<Request> requests_;
  std::vector<std::shared_ptr<FakeBanner>> banners_;
  std::vector<std::shared_ptr<FakeFullScreenAd>> ads_;
  int initCalls_ = 0;
};

}  // namespace nf
