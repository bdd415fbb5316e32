// The rewarded-video policy: load and reload (retries 5 s, 10 s, 15 s; the next video 1 s after
// a close), and the outcome events the rescue and the bomb pay from: completed when the reward
// came before the close, failed when the video closed early or could not be shown.
#pragma once
#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "game/Controllers/Ads/AdTypes.h"
#include "game/Hooks/SessionAds.h"

namespace ninefold {

class RewardedAdListener : public nf::SingleInstance<RewardedAdListener> {
 public:
  static inline nf::Signal<>& OnVideoLoaded = SessionAds::OnVideoLoaded;
  // The same events the session listens to (SessionAds), under the listener's names: a
  // subscriber may use either and hears each outcome once.
  static inline nf::Signal<AdPlacement>& OnAdVideoCompleted = SessionAds::OnAdVideoCompleted;
  static inline nf::Signal<AdPlacement>& OnAdVideoFailed = SessionAds::OnAdVideoFailed;

  bool iswatchedAdSuccesfully = false;
  AdPlacement currentAd = AdPlacement::Other;
  int FailCount = 0;

  static constexpr double kRetryDelays[3] = {5, 10, 15};
  static constexpr double kNextVideoDelay = 1;

  void OnAdRequested(AdType TypeofAd);
  void OnAdLoaded(AdType TypeofAd);
  void OnAdFailedToLoaded(AdType TypeofAd);
  void OnAdOpening(AdType) {}
  void OnAdClosed(AdType TypeofAd);
  // Not in the network's plan for a rewarded video, but it happens: the player is told the
  // video failed, so a rescue or a bomb refill does not wait for ever.
  void OnAdFailedToShow(AdType TypeofAd);
  void OnRewardedAdShow();
  void FalseRewardedVideo();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::ScopedConnection requested_, loaded_, failed_, closed_, failedShow_;
};

}  // namespace ninefold
