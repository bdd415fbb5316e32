// Rewarded videos through the ad network service: one ad held ready, one request at a time.
#include "game/Scripts/UI_Dialogs/RewardedVideo.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/AdService.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"

namespace ninefold {

namespace {

struct State {
  std::shared_ptr<nf::FullScreenAd> ready;  // loaded, not shown yet
  // The last shown ad, parked by its own close callback: its events (which hold it) are cleared
  // later, outside that callback, since clearing them destroys the callback that is running.
  std::shared_ptr<nf::FullScreenAd> spent;
  bool loading = false;
  bool requested = false;  // a show waits for the load
  AdPlacement placement = AdPlacement::Other;
  bool showing = false;
  bool rewarded = false;
  // Bumped by reset(): answers of an older generation are ignored.
  int generation = 0;
};

State& state() {
  static State s;
  return s;
}

bool networkUp() {
  nf::Network* n = nf::Services::current().network;
  return n && n->reachable();
}

void finish(AdPlacement p, bool completed) {
  State& s = state();
  s.showing = false;
  s.requested = false;
  if (completed)
    SessionAds::OnAdVideoCompleted.raise(p);
  else
    SessionAds::OnAdVideoFailed.raise(p);
}

// Lets go of the last shown ad; never called from inside one of its own callbacks.
void releaseSpent(State& s) {
  if (!s.spent) return;
  s.spent->events = {};
  s.spent.reset();
}

void showReady() {
  State& s = state();
  releaseSpent(s);
  std::shared_ptr<nf::FullScreenAd> ad = std::move(s.ready);
  s.ready.reset();
  const AdPlacement p = s.placement;
  const int gen = s.generation;
  if (!ad || !ad->canShow()) {
    nf::Log::write("Rewarded ad is not ready yet.");
    finish(p, false);
    return;
  }
  s.showing = true;
  s.rewarded = false;
  // The ad keeps itself alive through the callbacks' copy until it closes.
  ad->events.closed = [ad, p, gen] {
    State& st = state();
    if (st.generation != gen) return;
    const bool paid = st.rewarded;
    st.spent = ad;
    finish(p, paid);
    RewardedVideo::preload();
  };
  ad->events.failedToShow = [ad, p, gen](const nf::AdError& e) {
    State& st = state();
    if (st.generation != gen) return;
    nf::Log::write("Rewarded ad failed to show with error: " + e.message);
    st.spent = ad;
    finish(p, false);
    RewardedVideo::preload();
  };
  ad->show([gen](int64_t amount) {
    State& st = state();
    if (st.generation != gen) return;
    nf::Log::write("Rewarded Video granded a reward: " + std::to_string(amount));
    st.rewarded = true;
  });
}

void startLoad() {
  State& s = state();
  nf::AdService* ads = nf::Services::current().ads;
  if (!ads || s.loading) return;
  s.loading = true;
  const int gen = s.generation;
  ads->load(nf::AdFormat::Rewarded, RewardedVideo::unit,
            [gen](std::shared_ptr<nf::FullScreenAd> ad, std::optional<nf::AdError> error) {
              State& st = state();
              if (st.generation != gen) return;
              st.loading = false;
              if (ad) {
                st.ready = std::move(ad);
                if (RewardedVideo::OnVideoLoaded.subscriberCount() > 0) RewardedVideo::OnVideoLoaded.raise();
              } else {
                nf::Log::write(error ? "Rewarded ad failed to load with error: " + error->message
                              : std::string("Rewarded ad failed to load."));
              }
              if (st.requested) {
                if (st.ready)
                  showReady();
                else
                  finish(st.placement, false);
              }
            });
}

}  // namespace

void RewardedVideo::install() {
  if (!SessionAds::showRewarded) SessionAds::showRewarded = [](AdPlacement p) { return RewardedVideo::show(p); };
}

bool RewardedVideo::isRewardedAdAvailable() {
  const State& s = state();
  return networkUp() && nf::Services::current().ads && s.ready && s.ready->canShow() && !s.showing;
}

bool RewardedVideo::show(AdPlacement placement) {
  State& s = state();
  if (!nf::Services::current().ads || !networkUp() || s.showing || s.requested) return false;
  s.placement = placement;
  s.requested = true;
  if (s.ready && s.ready->canShow()) {
    showReady();
    return true;
  }
  s.ready.reset();
  startLoad();
  return true;
}

void RewardedVideo::preload() {
  State& s = state();
  if (!s.ready && networkUp()) startLoad();
}

void RewardedVideo::reset() {
  State& s = state();
  releaseSpent(s);
  const int gen = s.generation + 1;
  s = State{};
  s.generation = gen;
}

}  // namespace ninefold
