// The interstitial policy: load and reload (retries 4 s, 8 s, 16 s), the minimum time between
// two interstitials (counted every second while the app runs, and by the time spent in the
// background on return), the show on return to the app, and the interstitial's analytics.
#pragma once
#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "game/Controllers/Ads/AdTypes.h"
#include "game/Hooks/RemoteValues.h"

namespace ninefold {

class InterstitalAdListener : public nf::SingleInstance<InterstitalAdListener> {
 public:
  bool AdShowing = false;
  int FailCount = 0;
  int InterCountDownTimer = 180;
  bool ShowAdInInterval = true;
  float pauseStartTime = 0;
  float pauseEndTime = 0;

  static constexpr double kRetryDelays[3] = {4, 8, 16};
  // The minimum time between two interstitials while no remote value says otherwise.
  static constexpr int kDefaultCapSeconds = RemoteValues{}.ads_inter_cap_sec;

  void OnAdRequested(AdType TypeofAd);
  void OnAdLoaded(AdType TypeofAd);
  void OnAdFailedToLoaded(AdType TypeofAd);
  void OnAdOpening(AdType TypeofAd);
  void OnAdClosed(AdType TypeofAd);
  void OnAdFailedToShow(AdType TypeofAd);

  void CheckAndLoadInterstitalAds();
  void OnShowInterstitalAds();
  void StartTimerCountdoenforShow();
  void CalculateTimeforInterstitialAds();
  void ShowInterstitialAdOnPause();
  void OnAppPauseResumeHandle(bool IsPaused);
  bool IsAdAvailable() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::ScopedConnection requested_, loaded_, failed_, opening_, closed_, failedShow_, pause_;
};

}  // namespace ninefold
