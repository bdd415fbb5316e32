// A rewarded video nobody can show is reported as failed at once, so the game goes on.
#include "game/Hooks/SessionAds.h"

#include "engine/core/Log.h"

namespace ninefold {

void SessionAds::ShowRewardedAd(AdPlacement placement) {
  if (showRewarded && showRewarded(placement)) return;
  nf::Log::write("ADS <><> no rewarded video can be shown; reported as failed");
  OnAdVideoFailed.raise(placement);
}

bool SessionAds::IsInterstitialAvailable() { return interstitialAvailable && interstitialAvailable(); }

}  // namespace ninefold
