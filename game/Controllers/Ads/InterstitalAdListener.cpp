// Interstitial loads and retries, the time cap between two interstitials, the show on return.
#include "game/Controllers/Ads/InterstitalAdListener.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/PauseResumeHandler.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Hooks/RemoteValues.h"

namespace ninefold {

using Quorvane::Controllers::PauseResumeHandler;

// Runs the interstitial's cycle from the controller's ad events: a failed load is retried after a
// growing delay, and a close starts the cap and requests the next ad. Two flags carry the state:
// AdShowing blocks loads and shows while an ad is up, and ShowAdInInterval tells whether the cap
// has run out. The cap is counted down by a one-second repeating call and shortened on return by
// the time spent away. A component that fails to claim the instance registers no calls and
// connects to no events.
void InterstitalAdListener::Awake() {
  if (!claimInstance()) return;
  registerCall("CheckAndLoadInterstitalAds", [this] { CheckAndLoadInterstitalAds(); });
  registerCall("CalculateTimeforInterstitialAds", [this] { CalculateTimeforInterstitialAds(); });
}

void InterstitalAdListener::OnEnable() {
  if (Instance() != this) return;
  nf::Handle<InterstitalAdListener> self(this);
  // Wraps a member function as an event handler that looks the listener up through its handle each
  // time, so an event raised after the listener is gone is dropped.
  auto to = [self](void (InterstitalAdListener::*fn)(AdType)) {
    return [self, fn](AdType t) {
      if (InterstitalAdListener* l = self.get()) (l->*fn)(t);
    };
  };
  requested_ = AdsController::OnAdRequested.connect(to(&InterstitalAdListener::OnAdRequested));
  loaded_ = AdsController::OnAdLoadedEvent.connect(to(&InterstitalAdListener::OnAdLoaded));
  failed_ = AdsController::OnAdFailedToLoadEvent.connect(to(&InterstitalAdListener::OnAdFailedToLoaded));
  opening_ = AdsController::OnAdOpeningEvent.connect(to(&InterstitalAdListener::OnAdOpening));
  closed_ = AdsController::OnAdClosedEvent.connect(to(&InterstitalAdListener::OnAdClosed));
  failedShow_ = AdsController::OnAdFailedToShowEvent.connect(to(&InterstitalAdListener::OnAdFailedToShow));
  pause_ = PauseResumeHandler::OnAppPauseResumeHandle.connect([self](bool p) {
    if (InterstitalAdListener* l = self.get()) l->OnAppPauseResumeHandle(p);
  });
}

void InterstitalAdListener::OnDisable() {
  for (nf::ScopedConnection* c : {&requested_, &loaded_, &failed_, &opening_, &closed_, &failedShow_, &pause_})
    c->disconnect();
}

void InterstitalAdListener::CheckAndLoadInterstitalAds() {
  AdsController* c = AdsController::Instance();
  // An ad on screen or one already loaded makes this a no-op, so callers clear AdShowing first
  // when they want a reload.
  if (!c || !c->IsInitialized || AdShowing || c->isInterstitalLoaded()) return;
  c->RequestAndLoadInterstitialAd();
}

void InterstitalAdListener::OnAdRequested(AdType t) {
  if (t != AdType::InterstitialAd) return;
  RemoteConfigHandler::LogEvent("ads_inter_request");
}

void InterstitalAdListener::OnAdLoaded(AdType t) {
  if (t != AdType::InterstitialAd) return;
  FailCount = 0;
  AdShowing = false;
  RemoteConfigHandler::LogEvent("ads_inter_loaded");
}

void InterstitalAdListener::OnAdFailedToLoaded(AdType t) {
  if (t != AdType::InterstitialAd) return;
  AdShowing = false;
  ++FailCount;
  // Failures 1, 2 and 3 in a row wait 4, 8 and 16 seconds; a fourth schedules nothing. Only a
  // successful load resets the count, though a close or a failed show still requests directly.
  if (FailCount >= 1 && FailCount <= 3) invoke("CheckAndLoadInterstitalAds", kRetryDelays[FailCount - 1]);
  AdsController* c = AdsController::Instance();
  RemoteConfigHandler* h = RemoteConfigHandler::Instance();
  if (c && h && c->_loadAdError_interstitial) {
    const nf::AdError& e = *c->_loadAdError_interstitial;
    h->AdsFailEventWithParam("Interstitial", e.domain, e.code, e.message);
  }
}

void InterstitalAdListener::OnShowInterstitalAds() {
  AdShowing = true;
  RemoteConfigHandler::LogEvent("ads_inter_show");
}

void InterstitalAdListener::OnAdOpening(AdType t) {
  if (t != AdType::InterstitialAd) return;
  RemoteConfigHandler::LogEvent("ads_inter_open");
}

void InterstitalAdListener::OnAdClosed(AdType t) {
  if (t != AdType::InterstitialAd) return;
  AdShowing = false;
  // The cap runs from the close, not from the opening, so the time spent watching does not count
  // towards it.
  StartTimerCountdoenforShow();
  RemoteConfigHandler::LogEvent("ads_inter_close");
  CheckAndLoadInterstitalAds();
}

void InterstitalAdListener::OnAdFailedToShow(AdType t) {
  if (t != AdType::InterstitialAd) return;
  RemoteConfigHandler::LogEvent("zenvo_inter_failtoshow");
  // The show is over: whoever waits for it (the game-over flow) goes on, and the ad that could
  // not be shown is replaced rather than kept until it ages out.
  AdShowing = false;
  // No cap is started here, so a show that failed costs no waiting time.
  CheckAndLoadInterstitalAds();
}

void InterstitalAdListener::StartTimerCountdoenforShow() {
  ShowAdInInterval = false;
  InterCountDownTimer = remoteValues().ads_inter_cap_sec;
  // A repeat still pending would tick beside the new one and halve the cap.
  cancelInvoke("CalculateTimeforInterstitialAds");
  invokeRepeating("CalculateTimeforInterstitialAds", 1, 1);
}

void InterstitalAdListener::CalculateTimeforInterstitialAds() {
  --InterCountDownTimer;
  // With a cap of 3 the ticks leave 2, 1 and 0, and the third opens the interval. A cap of 0 still
  // waits for the first tick.
  if (InterCountDownTimer > 0) return;
  InterCountDownTimer = 0;
  ShowAdInInterval = true;
  nf::Log::write("Ads <><> Inter Show Available");
  cancelInvoke("CalculateTimeforInterstitialAds");
}

bool InterstitalAdListener::IsAdAvailable() const {
  AdsController* c = AdsController::Instance();
  return c && c->isInterstitalLoaded() && ShowAdInInterval;
}

void InterstitalAdListener::OnAppPauseResumeHandle(bool IsPaused) {
  nf::World* w = world();
  const float t = w ? static_cast<float>(std::floor(w->clock().realTime())) : 0.f;
  if (IsPaused) {
    pauseStartTime = t;
    return;
  }
  pauseEndTime = t;
  // Both times are whole seconds of the real-time clock: with 100 left, a pause at 50 and a return
  // at 90 leave 60. While the interval is open there is nothing to shorten.
  if (!ShowAdInInterval) InterCountDownTimer -= static_cast<int>(t - pauseStartTime);
  if (InterCountDownTimer <= 0) {
    InterCountDownTimer = 0;
    ShowAdInInterval = true;
    cancelInvoke("CalculateTimeforInterstitialAds");
    ShowInterstitialAdOnPause();
  }
}

void InterstitalAdListener::ShowInterstitialAdOnPause() {
  AdsController* c = AdsController::Instance();
  // RewardedShow stays set for a second after a rewarded video closes, so a return to the app at
  // that moment brings up no interstitial.
  if (c && IsAdAvailable() && !AdShowing && !c->RewardedShow) c->ShowInterstitialAd();
}

}  // namespace ninefold
