// The app-open ad of the loading scene: loaded and shown on the launches the loading scene
// picks, then handed back to it so "MainScene" loads. Independent of the ad controller (no
// consent wait, no test units); reports straight to analytics. It never holds the launch: a
// load that has not answered within the wait hands over anyway, and an ad that answers later
// is thrown away rather than shown over the menu.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Singleton.h"
#include "engine/services/AdService.h"
#include "game/Hooks/AppServices.h"
#include "game/Hooks/RemoteValues.h"

namespace ninefold {

class AppOpenAd : public nf::SingleInstance<AppOpenAd> {
 public:
  static inline std::string AD_UNIT_ID = "ninefold-app-open";
  static constexpr int kDefaultWaitMultiplier = RemotePrefs::openads_wait_multiplier.defaultValue;  // half-seconds
  std::shared_ptr<nf::FullScreenAd> _appOpenAd;

  bool IsAdAvailable() const { return _appOpenAd && _appOpenAd->canShow(); }
  // Starts the load; false when there is no ad network to ask (the launch goes on at once).
  bool LoadAd();
  void ShowAdIfAvailable();
  void ShowAppOpenAd();
  void RegisterEventHandlers(nf::FullScreenAd& ad);
  // Hands the launch back to the loading scene, once per load.
  void LoadMainSceneFromAppOpen();
  void LogLoadingEvent(const std::string& mEvent);

  // The wait for the load: "openads_wait_multiplier" x 0.5 s, the default 8 when the stored
  // value is 0 or less.
  static double LoadWaitSeconds();
  bool waiting() const { return loading_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  HookClaim<bool()> loadHook_;
  void WaitOver();
  void retire();
  std::shared_ptr<nf::FullScreenAd> retired_;
  bool loading_ = false;
  bool handedOver_ = true;
  int generation_ = 0;  // answers of an earlier load are not this one's
};

}  // namespace ninefold
