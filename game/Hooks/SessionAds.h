// The seam between the game session and the ad controller: the session and its dialogs see
// only this, the ad controller fills its hooks and raises its events.
#pragma once
#include <functional>

#include "engine/core/Signal.h"

namespace ninefold {

// What a rewarded video pays for. The ad layer raises the outcomes below with it.
enum class AdPlacement { Rescue, BombPower, Other };

// The session's view of the ad layer: rewarded-video outcomes it listens to, and the calls it
// makes. Until an ad controller fills the hooks, no ad is ever available: a video asked for
// is reported failed at once, and the game-over sequence opens its dialog without an
// interstitial.
struct SessionAds {
  static inline nf::Signal<AdPlacement> OnAdVideoCompleted;
  static inline nf::Signal<AdPlacement> OnAdVideoFailed;
  // Raised when a rewarded video has loaded and can be shown.
  static inline nf::Signal<> OnVideoLoaded;

  // Filled by the ad controller. showRewarded returns true when a video really opened (an
  // outcome will follow); showInterstitial likewise; interstitialShowing is `AdShowing`.
  static inline std::function<bool(AdPlacement)> showRewarded;
  static inline std::function<bool()> interstitialAvailable;
  static inline std::function<bool()> showInterstitial;
  static inline std::function<bool()> interstitialShowing;

  // `AdsController.ShowRewardedAd(placement)` as the dialogs call it: a video that cannot be
  // shown is reported as failed, so the game goes on as after a video that paid nothing.
  static void ShowRewardedAd(AdPlacement placement);
  static bool IsInterstitialAvailable();
};

}  // namespace ninefold
