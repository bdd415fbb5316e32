// The simulated ad network, its full-screen ads and its banners.
#include "platform/services/SimulatedAds.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "platform/services/ServiceLoop.h"
#include "platform/services/ServiceOverlay.h"

namespace nf {
namespace {

const AdError kNetworkError{AdNetworkSettings::kDomain, 2, "Network error."};
const AdError kAlreadyShown{AdNetworkSettings::kDomain, 1, "The ad has already been shown or has expired."};
const AdError kAnotherShowing{AdNetworkSettings::kDomain, 3, "Another full-screen ad is already showing."};

// What one impression earns, in millionths of a dollar (test traffic pays as real traffic would
// be estimated, so revenue reporting can be followed end to end).
int64_t paidMicros(AdFormat f) {
  // For example, 12000 millionths for an interstitial is 0.012 dollars. The value goes out with
  // the paid event, once per opened ad or per counted banner impression.
  switch (f) {
    case AdFormat::Banner: return 1500;
    case AdFormat::Interstitial: return 12000;
    case AdFormat::Rewarded: return 25000;
    case AdFormat::AppOpen: return 8000;
  }
  return 0;
}
const char* kCurrency = "USD";

}  // namespace

// ---- The network ----

SimulatedAdNetwork::SimulatedAdNetwork(ServiceLoop& loop, ServiceOverlay* overlay, const Network* network)
    : loop_(&loop), overlay_(overlay), network_(network), self_(std::make_shared<SimulatedAdNetwork*>(this)) {
  // A banner's height in dp depends on the screen's height and density, so it is worked out again
  // here; the overlay's own rebuild would reuse the old figure.
  screenChanged_ = loop_->world().screenChanged.connect([this] {
    if (bannerOnScreen_) placeBanner(bannerOnScreen_);
  });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // Must come first: pending answers, ads and banners hold weak pointers to self_, and once it is
  // gone they do nothing instead of reaching a dying network. The loop and the overlay are still
  // used below, so both have to outlive this object.
  self_.reset();
  loop_->cancel(endTimer_);
  if (overlay_ && showing_) overlay_->hideAd();
  if (overlay_ && bannerOnScreen_) overlay_->hideBanner();
  // Resumes the app only if this network paused it, so a pause made elsewhere stays in force.
  if (pausedHost_ && loop_->world().appIsPaused()) loop_->world().setAppPaused(false);
}

bool SimulatedAdNetwork::reachable() const { return !network_ || network_->reachable(); }

void SimulatedAdNetwork::initialize(std::function<void(bool)> done) {
  // The answer comes after the latency but at most 0.2 seconds, and is always true. The lambda
  // does not use the network, so it fires even if the network has been destroyed by then.
  loop_->after(std::min(settings.latency, 0.2), [done = std::move(done)] {
    if (done) done(true);
  });
}

float SimulatedAdNetwork::deviceScale() const {
  // 160 dpi counts as one pixel per dp, so 420 dpi gives 2.625. A screen that reports no density
  // is taken as 1.
  float dpi = loop_->world().screen().dpi;
  return dpi > 0 ? dpi / 160.f : 1.f;
}

int SimulatedAdNetwork::bannerHeightDp(int widthDp) const {
  const float scale = deviceScale();
  const int heightDp = static_cast<int>(loop_->world().screen().size.y / (scale > 0 ? scale : 1.f));
  return anchoredBannerHeightDp(widthDp, heightDp);
}

std::shared_ptr<BannerAd> SimulatedAdNetwork::createBanner(const std::string&, BannerPosition position, int widthDp) {
  return std::make_shared<SimulatedBanner>(self_, position, std::max(widthDp, 32));
}

void SimulatedAdNetwork::load(AdFormat format, const std::string&, LoadDone done) {
  ++counts_.loads;
  std::weak_ptr<SimulatedAdNetwork*> weak = self_;
  // Reachability and fill are tested when the answer is due, not when the load is asked for, so a
  // connection lost during the wait makes the load fail. An unreachable network takes precedence
  // over the configured load error.
  loop_->after(settings.latency, [weak, format, done = std::move(done)] {
    auto alive = weak.lock();
    if (!alive || !done) return;
    SimulatedAdNetwork& n = **alive;
    if (!n.reachable() || !n.settings.fill) {
      ++n.counts_.loadFailures;
      done(nullptr, n.reachable() ? n.settings.loadError : kNetworkError);
      return;
    }
    ++n.counts_.fills;
    double life = format == AdFormat::AppOpen ? n.settings.appOpenLifetimeSeconds : n.settings.fullScreenLifetimeSeconds;
    // The lifetime counts from this moment; canShow() compares the resulting time with the loop's
    // clock.
    done(std::make_shared<SimulatedFullScreenAd>(weak, format, n.loop_->now() + life), std::nullopt);
  });
}

void SimulatedAdNetwork::open(const std::shared_ptr<SimulatedFullScreenAd>& ad) {
  // This reference keeps the ad alive while it is on screen, even if the game drops its own.
  showing_ = ad;
  ad->opensAt_ = loop_->now();
  ++counts_.opens;
  World& w = loop_->world();
  // pausedHost_ is set only when the pause is made here, so finish() does not end a pause that was
  // already in force.
  if (settings.pauseHost && !w.appIsPaused()) {
    // As on a phone: the ad's own screen takes over and the app goes to the background.
    pausedHost_ = true;
    w.setAppPaused(true);
  }
  if (overlay_) {
    ServiceOverlay::AdScreen s;
    s.format = ad->format_;
    s.opensAt = ad->opensAt_;
    s.length = settings.length;
    s.onClose = [this] { pressClose(); };
    s.onClick = [this] { pressAd(); };
    // The back key closes an ad that can be left; a rewarded video keeps it until its end.
    s.onBack = [this] {
      if (showing_ && showing_->format_ != AdFormat::Rewarded) finish(true);
    };
    overlay_->showAd(std::move(s));
  }
  AdFormat f = ad->format_;
  if (ad->state_ != SimulatedFullScreenAd::State::Destroyed) {
    if (ad->events.opened) ad->events.opened();
    if (ad->events.impression) ad->events.impression();
    if (ad->events.paid) ad->events.paid(AdPaidValue{paidMicros(f), kCurrency});
  }
  // The harness's player either sits through the ad or closes a rewarded video half-way.
  const bool early = f == AdFormat::Rewarded && !settings.watchFull;
  std::weak_ptr<SimulatedAdNetwork*> weak = self_;
  // A length of 10 with watchFull off ends a rewarded ad after 5 seconds and without a reward. The
  // id is kept so that finish() can cancel the timer when the player closes the ad first; left
  // running, it would end whichever ad is showing next.
  endTimer_ = loop_->after(early ? settings.length / 2 : settings.length, [weak, early] {
    if (auto alive = weak.lock()) (*alive)->finish(!early);
  });
}

void SimulatedAdNetwork::finish(bool watchedToEnd) {
  // The timer, the close button and the back key all end up here. Taking the ad out of showing_
  // first makes a second call return at once, and the local pointer keeps the ad alive to the end
  // of this method.
  std::shared_ptr<SimulatedFullScreenAd> ad = std::move(showing_);
  showing_.reset();
  if (!ad) return;
  loop_->cancel(endTimer_);
  endTimer_ = 0;
  if (overlay_) overlay_->hideAd();
  World& w = loop_->world();
  if (pausedHost_) {
    pausedHost_ = false;
    if (w.appIsPaused()) w.setAppPaused(false);
  }
  ++counts_.closes;
  if (ad->state_ == SimulatedFullScreenAd::State::Destroyed) return;  // forgotten: no events
  ad->state_ = SimulatedFullScreenAd::State::Done;
  if (ad->format_ == AdFormat::Rewarded && watchedToEnd) {
    ++counts_.rewards;
    // The amount is fixed now, so a setting changed before the queue runs has no effect. The
    // reward is posted ahead of the closed event, and the callback is moved out of the ad so that
    // it can serve once.
    int64_t amount = settings.rewardAmount;
    std::function<void(int64_t)> reward = std::move(ad->onReward_);
    ad->post([reward, amount](SimulatedFullScreenAd&) {
      if (reward) reward(amount);
    });
  }
  ad->post([](SimulatedFullScreenAd& a) {
    if (a.events.closed) a.events.closed();
  });
}

bool SimulatedAdNetwork::pressClose() {
  if (!showing_) return false;
  // Closing a 10-second rewarded ad at 9.5 seconds counts as leaving early and earns nothing. The
  // tiny allowance keeps a press exactly at the end from failing through rounding.
  finish(loop_->now() - showing_->opensAt_ + 1e-6 >= settings.length);
  return true;
}

bool SimulatedAdNetwork::pressAd() {
  if (!showing_) return false;
  // A click is reported to the ad's listener but leaves the page open and the timer running.
  showing_->post([](SimulatedFullScreenAd& a) {
    if (a.events.clicked) a.events.clicked();
  });
  return true;
}

void SimulatedAdNetwork::placeBanner(SimulatedBanner* b) {
  // A plain pointer, kept valid by the banner's destructor, which calls removeBanner(). There is
  // one strip, so placing a second banner replaces the first; the record is kept even when there
  // is no overlay to draw on.
  bannerOnScreen_ = b;
  if (!overlay_) return;
  ServiceOverlay::BannerStrip s;
  s.position = b->position_;
  s.widthDp = b->widthDp_;
  s.heightDp = b->heightDp();
  s.pixelsPerDp = deviceScale();
  std::weak_ptr<SimulatedBanner> weak = b->weak_from_this();
  s.onClick = [weak] {
    if (auto banner = weak.lock()) banner->click();
  };
  overlay_->showBanner(std::move(s));
}

void SimulatedAdNetwork::removeBanner(SimulatedBanner* b) {
  // A banner that has since been replaced must not take down its successor's strip.
  if (bannerOnScreen_ != b) return;
  bannerOnScreen_ = nullptr;
  if (overlay_) overlay_->hideBanner();
}

// ---- Full-screen ads ----

SimulatedFullScreenAd::SimulatedFullScreenAd(std::weak_ptr<SimulatedAdNetwork*> network, AdFormat format,
                                             double expiresAt)
    : network_(std::move(network)), format_(format), expiresAt_(expiresAt) {}

bool SimulatedFullScreenAd::canShow() const {
  auto n = network_.lock();
  return n && state_ == State::Ready && (*n)->loop_->now() < expiresAt_;
}

void SimulatedFullScreenAd::post(std::function<void(SimulatedFullScreenAd&)> fn) {
  auto n = network_.lock();
  if (!n) return;
  // The call holds the ad weakly: if the game lets go of it, or destroys it, before the queue
  // runs, the event is dropped.
  std::weak_ptr<SimulatedFullScreenAd> self = weak_from_this();
  (*n)->loop_->post([self, fn = std::move(fn)] {
    auto ad = self.lock();
    if (ad && ad->state_ != State::Destroyed) fn(*ad);
  });
}

void SimulatedFullScreenAd::show(std::function<void(int64_t)> onReward) {
  auto n = network_.lock();
  if (!n || state_ == State::Destroyed) return;  // a forgotten ad reports nothing
  SimulatedAdNetwork& net = **n;
  ++net.counts_.shows;
  std::optional<AdError> failure;
  // The order decides which error is reported. A second show() of the same ad finds it no longer
  // Ready and gets kAlreadyShown; a different, ready ad shown meanwhile gets kAnotherShowing and
  // is used up by it.
  if (!canShow()) failure = kAlreadyShown;
  else if (net.showing_ || net.opening_) failure = kAnotherShowing;
  else if (net.settings.showFails) failure = net.settings.showError;
  if (failure) {
    // A failed show uses the ad up, as a network does.
    if (state_ == State::Ready) state_ = State::Done;
    ++net.counts_.failedShows;
    AdError e = *failure;
    post([e](SimulatedFullScreenAd& ad) {
      if (ad.events.failedToShow) ad.events.failedToShow(e);
    });
    return;
  }
  state_ = State::Showing;
  onReward_ = std::move(onReward);
  // The page opens on the main loop, not inside this call; the slot is taken at once so that a
  // second show in the same frame fails instead of opening twice.
  net.opening_ = true;
  std::weak_ptr<SimulatedFullScreenAd> self = weak_from_this();
  std::weak_ptr<SimulatedAdNetwork*> weakNet = network_;
  net.loop_->post([self, weakNet] {
    auto alive = weakNet.lock();
    if (!alive) return;
    (*alive)->opening_ = false;
    auto ad = self.lock();
    // Forgotten before it opened: nothing is shown and nothing reported.
    if (ad && ad->state_ == State::Showing) (*alive)->open(ad);
  });
}

// ---- Banners ----

SimulatedBanner::SimulatedBanner(std::weak_ptr<SimulatedAdNetwork*> network, BannerPosition position, int widthDp)
    : network_(std::move(network)), position_(position), widthDp_(widthDp) {}

SimulatedBanner::~SimulatedBanner() {
  // The network may have been destroyed first; then there is no timer left to cancel and no strip
  // to remove.
  if (SimulatedAdNetwork* n = network()) {
    n->loop_->cancel(refreshTimer_);
    n->removeBanner(this);
  }
}

int SimulatedBanner::heightDp() const {
  SimulatedAdNetwork* n = network();
  return n ? n->bannerHeightDp(widthDp_) : anchoredBannerHeightDp(widthDp_, 0);
}

SimulatedAdNetwork* SimulatedBanner::network() const {
  auto n = network_.lock();
  return n ? *n : nullptr;
}

void SimulatedBanner::post(std::function<void(SimulatedBanner&)> fn, double delay) {
  SimulatedAdNetwork* n = network();
  if (!n) return;
  std::weak_ptr<SimulatedBanner> self = weak_from_this();
  n->loop_->after(delay, [self, fn = std::move(fn)] {
    auto b = self.lock();
    if (b && !b->destroyed_ && b->network()) fn(*b);
  });
}

void SimulatedBanner::load() {
  SimulatedAdNetwork* n = network();
  if (destroyed_ || !n) return;
  ++n->counts_.loads;
  post([](SimulatedBanner& b) { b.answerLoad(); }, n->settings.latency);
}

void SimulatedBanner::answerLoad() {
  // No null test is needed: this runs through post(), which calls it only while the network is
  // alive and the banner is not destroyed.
  SimulatedAdNetwork* n = network();
  if (!n->reachable() || !n->settings.fill) {
    ++n->counts_.loadFailures;
    AdError e = n->reachable() ? n->settings.loadError : kNetworkError;
    if (failedToLoad) failedToLoad(e);
    return;
  }
  ++n->counts_.fills;
  loaded_ = true;
  impressionDue_ = true;
  // The strip is placed before the callback runs. visible_ is read again afterwards, since the
  // callback may hide the banner; the impression then stays due until it is next shown.
  if (visible_) n->placeBanner(this);
  if (loaded) loaded();
  if (visible_) impression();
  scheduleRefresh();
}

void SimulatedBanner::scheduleRefresh() {
  SimulatedAdNetwork* n = network();
  if (!n || n->settings.bannerRefreshSeconds <= 0) return;
  // Cancelling first keeps a single refresh chain per banner, however often load() succeeds. The
  // timer sets itself again after each run, also while the banner is hidden, when it brings no new
  // fill.
  n->loop_->cancel(refreshTimer_);
  std::weak_ptr<SimulatedBanner> self = weak_from_this();
  refreshTimer_ = n->loop_->after(n->settings.bannerRefreshSeconds, [self] {
    auto b = self.lock();
    if (!b || b->destroyed_ || !b->network()) return;
    // The network refreshes a banner on screen by itself; a failed refresh keeps the old ad.
    SimulatedAdNetwork* net = b->network();
    if (b->visible_ && net->reachable() && net->settings.fill) {
      ++net->counts_.fills;
      b->impressionDue_ = true;
      if (b->loaded) b->loaded();
      b->impression();
    }
    b->scheduleRefresh();
  });
}

void SimulatedBanner::impression() {
  if (!impressionDue_) return;
  // Cleared before the callbacks, so one fill is reported and paid once: hiding and showing the
  // same ad again earns nothing until the next fill.
  impressionDue_ = false;
  if (events.impression) events.impression();
  if (events.paid) events.paid(AdPaidValue{paidMicros(AdFormat::Banner), kCurrency});
}

void SimulatedBanner::show() {
  SimulatedAdNetwork* n = network();
  if (destroyed_ || !n) return;
  visible_ = true;
  // A banner shown before its ad has arrived just remembers the wish; answerLoad() then places it
  // and counts the impression.
  if (!loaded_) return;
  n->placeBanner(this);
  post([](SimulatedBanner& b) {
    if (b.visible_) b.impression();
  });
}

void SimulatedBanner::hide() {
  visible_ = false;
  if (SimulatedAdNetwork* n = network()) n->removeBanner(this);
}

void SimulatedBanner::destroy() {
  // Set before anything else so that answers still queued are dropped by post(). Unlike hide(),
  // this also stops the refresh timer, and the banner cannot be loaded or shown again.
  destroyed_ = true;
  visible_ = false;
  if (SimulatedAdNetwork* n = network()) {
    n->loop_->cancel(refreshTimer_);
    n->removeBanner(this);
  }
}

void SimulatedBanner::click() {
  // A banner press opens the advertiser's page over the app and comes back after a moment.
  post([](SimulatedBanner& b) {
    if (b.events.clicked) b.events.clicked();
    if (b.events.opened) b.events.opened();
  });
  post([](SimulatedBanner& b) {
    if (b.events.closed) b.events.closed();
  }, 1.0);
}

}  // namespace nf
