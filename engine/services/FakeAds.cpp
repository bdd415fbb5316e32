// The deterministic ad network. Every answer goes through the fake's queue and is dropped when
// its ad was destroyed in the meantime.
#include "engine/services/FakeAds.h"

namespace nf {

// ---- FakeFullScreenAd ----

FakeFullScreenAd::FakeFullScreenAd(FakeAds& owner, AdFormat format, std::string unit)
    : queue_(owner.queue_), owner_(&owner), format_(format), unit_(std::move(unit)) {}

// The queued event holds only a weak reference, so waiting does not keep the ad alive, and the
// state is tested again on delivery: a destroy() made after posting still drops the event. The ad
// must be owned by a shared_ptr, or weak_from_this() is empty and nothing is delivered.
void FakeFullScreenAd::post(std::function<void(FakeFullScreenAd&)> fn) {
  auto q = queue_.lock();
  if (!q) return;
  std::weak_ptr<FakeFullScreenAd> self = weak_from_this();
  q->post([self, fn = std::move(fn)] {
    auto ad = self.lock();
    if (ad && ad->state_ != State::Destroyed) fn(*ad);
  });
}

void FakeFullScreenAd::show(std::function<void(int64_t)> onReward) {
  // This test comes before any use of owner_, a raw pointer that is valid only while the fake
  // exists.
  if (queue_.expired()) return;  // the fake network is gone
  if (state_ != State::Ready || owner_->showFails) {
    // showFails and showError are read and copied at the call, so changing them before delivery
    // does not alter this answer.
    AdError e = state_ == State::Ready ? owner_->showError
                                       : AdError{"com.fake.ads", 0, "The ad has already been shown or has expired."};
    // A failed show uses up a ready ad. In any other state the ad stays as it was, so a second
    // show() of an open ad reports a failure while the ad remains open.
    if (state_ == State::Ready) state_ = State::Closed;
    post([e](FakeFullScreenAd& ad) {
      if (ad.events.failedToShow) ad.events.failedToShow(e);
    });
    return;
  }
  // The state changes at once, before `opened` is delivered, so the ad can be closed straight
  // away; the queue still delivers opened, impression and closed in that order.
  state_ = State::Showing;
  onReward_ = std::move(onReward);
  post([](FakeFullScreenAd& ad) {
    if (ad.events.opened) ad.events.opened();
  });
  post([](FakeFullScreenAd& ad) {
    if (ad.events.impression) ad.events.impression();
  });
}

void FakeFullScreenAd::close(bool watchedToEnd) {
  if (state_ != State::Showing || queue_.expired()) return;
  state_ = State::Closed;
  // The reward is posted before `closed`, so a listener has it by the time the ad reports closing.
  // The amount is fixed here, not on delivery.
  if (format_ == AdFormat::Rewarded && watchedToEnd) {
    int64_t amount = owner_->rewardAmount;
    auto reward = onReward_;
    post([reward, amount](FakeFullScreenAd&) {
      if (reward) reward(amount);
    });
  }
  post([](FakeFullScreenAd& ad) {
    if (ad.events.closed) ad.events.closed();
  });
}

void FakeFullScreenAd::click() {
  post([](FakeFullScreenAd& ad) {
    if (ad.events.clicked) ad.events.clicked();
  });
}

void FakeFullScreenAd::pay(int64_t micros, const std::string& currency) {
  AdPaidValue v{micros, currency};
  post([v](FakeFullScreenAd& ad) {
    if (ad.events.paid) ad.events.paid(v);
  });
}

// ---- FakeBanner ----

FakeBanner::FakeBanner(FakeAds& owner, std::string unit, BannerPosition position, int widthDp)
    : queue_(owner.queue_), owner_(&owner), unit_(std::move(unit)), position_(position), widthDp_(widthDp) {}

void FakeBanner::post(std::function<void(FakeBanner&)> fn) {
  auto q = queue_.lock();
  if (!q) return;
  std::weak_ptr<FakeBanner> self = weak_from_this();
  q->post([self, fn = std::move(fn)] {
    auto b = self.lock();
    if (b && !b->destroyed_) fn(*b);
  });
}

void FakeBanner::load() {
  if (destroyed_ || queue_.expired()) return;
  owner_->requests_.push_back({AdFormat::Banner, unit_});
  FakeAds* owner = owner_;
  // The request is recorded at the call, but fill and loadError are read on delivery, so they can
  // still be set while the answer waits.
  post([owner](FakeBanner& b) {
    if (owner->fill) {
      b.loadedOnce_ = true;
      if (b.loaded) b.loaded();
    } else if (b.failedToLoad) {
      b.failedToLoad(owner->loadError);
    }
  });
}

void FakeBanner::refresh() {
  // loadedOnce_ is set when a successful load is delivered, so a refresh before that does nothing.
  if (destroyed_ || !loadedOnce_) return;
  post([](FakeBanner& b) {
    if (b.loaded) b.loaded();
  });
}

void FakeBanner::click() {
  post([](FakeBanner& b) {
    if (b.events.clicked) b.events.clicked();
  });
}

void FakeBanner::pay(int64_t micros, const std::string& currency) {
  AdPaidValue v{micros, currency};
  post([v](FakeBanner& b) {
    if (b.events.paid) b.events.paid(v);
  });
}

// ---- FakeAds ----

void FakeAds::initialize(std::function<void(bool ok)> done) {
  ++initCalls_;
  queue_->post([this, done = std::move(done)] {
    if (done) done(initOk);
  });
}

std::shared_ptr<BannerAd> FakeAds::createBanner(const std::string& unit, BannerPosition position, int widthDp) {
  auto b = std::make_shared<FakeBanner>(*this, unit, position, widthDp);
  // The list shares ownership, so a banner the caller has dropped can still be inspected and still
  // gets its events.
  banners_.push_back(b);
  return b;
}

void FakeAds::load(AdFormat format, const std::string& unit, LoadDone done) {
  requests_.push_back({format, unit});
  queue_->post([this, format, unit, done = std::move(done)] {
    if (!done) return;
    if (!fill) {
      if (answerWithNeither) {
        done(nullptr, std::nullopt);
      } else {
        done(nullptr, loadError);
      }
      return;
    }
    // The ad is created on delivery, so ads_ holds only filled loads. It is stored before done
    // runs, so a done that shows it at once is already seen by showing().
    auto ad = std::make_shared<FakeFullScreenAd>(*this, format, unit);
    ads_.push_back(ad);
    done(ad, std::nullopt);
  });
}

// The pointer is owned by ads_. If several ads are showing, the one loaded first is returned.
FakeFullScreenAd* FakeAds::showing() const {
  for (auto& ad : ads_)
    if (ad->state() == FakeFullScreenAd::State::Showing) return ad.get();
  return nullptr;
}

bool FakeAds::closeShowing(bool watchedToEnd) {
  FakeFullScreenAd* ad = showing();
  if (!ad) return false;
  // close() changes the state immediately, while the reward and closed events still wait for
  // delivery.
  ad->close(watchedToEnd);
  return true;
}

}  // namespace nf
