// Rewarded-video loads and retries, and the outcome events the rescue and the bomb pay from.
#include "game/Controllers/Ads/RewardedAdListener.h"

#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/RemoteConfigHandler.h"

namespace ninefold {

// Turns the controller's ad events into rewarded-video reloads and into one outcome per video. On
// a close, iswatchedAdSuccesfully decides between completed and failed, and currentAd tells
// subscribers which placement it was for. RewardedShow on the controller is raised when the show
// starts and lowered after the outcome, which keeps the interstitial from appearing on return
// meanwhile. A component that fails to claim the instance registers and connects nothing.
void RewardedAdListener::Awake() {
  if (!claimInstance()) return;
  // The controller is looked up when the call fires, so a delayed request does nothing if it is
  // gone by then.
  registerCall("RequestAndLoadRewardedAd", [] {
    if (AdsController* c = AdsController::Instance()) c->RequestAndLoadRewardedAd();
  });
  registerCall("FalseRewardedVideo", [this] { FalseRewardedVideo(); });
}

void RewardedAdListener::OnEnable() {
  if (Instance() != this) return;
  nf::Handle<RewardedAdListener> self(this);
  auto to = [self](void (RewardedAdListener::*fn)(AdType)) {
    return [self, fn](AdType t) {
      if (RewardedAdListener* l = self.get()) (l->*fn)(t);
    };
  };
  // The opening event is left unconnected because its handler is empty.
  requested_ = AdsController::OnAdRequested.connect(to(&RewardedAdListener::OnAdRequested));
  loaded_ = AdsController::OnAdLoadedEvent.connect(to(&RewardedAdListener::OnAdLoaded));
  failed_ = AdsController::OnAdFailedToLoadEvent.connect(to(&RewardedAdListener::OnAdFailedToLoaded));
  closed_ = AdsController::OnAdClosedEvent.connect(to(&RewardedAdListener::OnAdClosed));
  failedShow_ = AdsController::OnAdFailedToShowEvent.connect(to(&RewardedAdListener::OnAdFailedToShow));
}

void RewardedAdListener::OnDisable() {
  for (nf::ScopedConnection* c : {&requested_, &loaded_, &failed_, &closed_, &failedShow_}) c->disconnect();
}

void RewardedAdListener::OnAdRequested(AdType t) {
  if (t != AdType::RewardedAd) return;
  RemoteConfigHandler::LogEvent("ads_video_request");
}

void RewardedAdListener::OnAdLoaded(AdType t) {
  if (t != AdType::RewardedAd) return;
  FailCount = 0;
  if (OnVideoLoaded.subscriberCount() > 0) OnVideoLoaded.raise();
  RemoteConfigHandler::LogEvent("ads_video_loaded");
}

void RewardedAdListener::OnAdFailedToLoaded(AdType t) {
  if (t != AdType::RewardedAd) return;
  ++FailCount;
  // The waits are 5, 10 and 15 seconds for the first three failures in a row; after that no retry
  // is scheduled until a load resets the count.
  if (FailCount >= 1 && FailCount <= 3) invoke("RequestAndLoadRewardedAd", kRetryDelays[FailCount - 1]);
  AdsController* c = AdsController::Instance();
  RemoteConfigHandler* h = RemoteConfigHandler::Instance();
  if (c && h && c->_loadAdError_rewarded) {
    const nf::AdError& e = *c->_loadAdError_rewarded;
    h->AdsFailEventWithParam("Video", e.domain, e.code, e.message);
  }
}

void RewardedAdListener::OnRewardedAdShow() {
  if (AdsController* c = AdsController::Instance()) c->RewardedShow = true;
  RemoteConfigHandler::LogEvent("ads_video_show");
}

void RewardedAdListener::OnAdClosed(AdType t) {
  if (t == AdType::RewardedAd) {
    // Copied before the event is raised, so the placement reported stays that of the closed video
    // even if a subscriber changes currentAd.
    const AdPlacement placement = currentAd;
    if (iswatchedAdSuccesfully) {
      RemoteConfigHandler::LogEvent("ads_video_rewarded");
      OnAdVideoCompleted.raise(placement);
    } else {
      RemoteConfigHandler::LogEvent("ads_video_cancel");
      OnAdVideoFailed.raise(placement);
    }
    invoke("RequestAndLoadRewardedAd", kNextVideoDelay);
    // The show flag outlives the close by one second, covering an app resume that arrives just
    // after it.
    invoke("FalseRewardedVideo", kNextVideoDelay);
  }
  // Cleared only after the outcome is raised, and on the close of every ad type, so a reward never
  // carries over to the next video.
  iswatchedAdSuccesfully = false;
}

void RewardedAdListener::OnAdFailedToShow(AdType t) {
  if (t != AdType::RewardedAd) return;
  iswatchedAdSuccesfully = false;
  OnAdVideoFailed.raise(currentAd);
  // Lowered at once, not after a delay as on a close, but subscribers to the failure above still
  // see it set.
  FalseRewardedVideo();
  invoke("RequestAndLoadRewardedAd", kNextVideoDelay);
}

void RewardedAdListener::FalseRewardedVideo() {
  if (AdsController* c = AdsController::Instance()) c->RewardedShow = false;
}

}  // namespace ninefold
