// Rewarded videos for the rescue and bomb dialogs straight from the ad network service, until
// an ad controller takes over the session's ad hooks: loads on demand, shows, and reports every
// request's outcome through the session's OnAdVideoCompleted / OnAdVideoFailed, so the game
// always goes on (a video that cannot be shown counts as one that paid nothing).
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "game/Scripts/Gameplay/GamePlay.h"

namespace ninefold {

class RewardedVideo {
 public:
  RewardedVideo() = delete;

  // Raised when a rewarded video has loaded and can be shown.
  static inline nf::Signal<> OnVideoLoaded;
  // The network's ad unit for rewarded videos.
  static inline std::string unit = "ninefold-rewarded";

  // Puts show() into the session's `SessionAds::showRewarded` hook unless an ad controller
  // filled it already.
  static void install();
  // Network reachable, an ad service exists and a loaded video can be shown now.
  static bool isRewardedAdAvailable();
  // Asks for a video for `placement`. False when none can come (no ad service, offline, one
  // already on its way): the caller reports the failure. True means an outcome will follow:
  // completed when the player earned the reward, failed for a failed load or show or a video
  // closed early.
  static bool show(AdPlacement placement);
  // Starts loading one video ahead, when none is loaded or loading.
  static void preload();
  // Forgets every ad and pending request (tests, a new app start).
  static void reset();
};

}  // namespace ninefold
