// The banner policy (shown at once whenever one loads, retries 2 s, 15 s, 30 s), the ad
// network's start-up events, and one screen-view analytics event per burst of screen changes.
#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "engine/scene/Node.h"
#include "engine/scene/Singleton.h"
#include "game/Controllers/Ads/AdTypes.h"

namespace ninefold {

class BannerAdListener : public nf::SingleInstance<BannerAdListener> {
 public:
  bool requestFlag = false;
  nf::Handle<nf::Node> BannerBG;  // backdrop behind the banner area, configured
  std::string localScreenName;
  bool localIsSpawn = true;
  std::string curruntScreen;
  int FailCount = 0;

  static constexpr double kRetryDelays[3] = {2, 15, 30};
  static constexpr double kScreenViewDelay = 0.4;

  void OnAdsInitializeStart();
  void OnAdsInitializeEnd();
  void OnAdRequested(AdType TypeofAd);
  void OnAdLoaded(AdType TypeofAd);
  void OnAdFailedToLoaded(AdType TypeofAd);
  void OnAdOpening(AdType TypeofAd);
  void HandleOnScreenStatusChangedEvent(bool isSpawn, const std::string& screenName);
  void ShowBannerAd();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  nf::Routine LogScreenEvents();
  nf::RoutineId screenLog_;
  nf::ScopedConnection initStart_, initEnd_, requested_, loaded_, failed_, opening_, screens_;
};

}  // namespace ninefold
