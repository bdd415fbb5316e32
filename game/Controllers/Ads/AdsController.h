// The single owner of the ad network: runs the consent steps, initialises the network once,
// requests and holds one banner, one interstitial and one rewarded video, shows them on request,
// replaces loaded ads that grew old, and loads again when the network comes back after a trip to
// the background. When to show and how often to retry belong to the three listeners, which hear
// this controller's class-wide events one frame after the network reported them.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Singleton.h"
#include "engine/services/AdService.h"
#include "game/Controllers/Ads/AdTypes.h"
#include "game/Hooks/AppServices.h"
#include "game/Hooks/SessionAds.h"

namespace ninefold {

class AdsConsentController;

class AdsController : public nf::SingleInstance<AdsController> {
 public:
  // ---- Configuration ----
  std::string _GdprPrefName = "PrivacyPolicy";  // must hold 1 before pause/resume handling runs
  nf::Handle<AdsConsentController> _consentController;
  bool TestAds = false;  // every request uses the network's test unit of its format
  std::string _Banner_Android_All = "ninefold-banner";
  std::string _Interstitial_Android_All = "ninefold-interstitial";
  std::string _Rewarded_Android_All = "ninefold-rewarded";
  Ads_Floor _Ads_Floor_Inter = Ads_Floor::ALL;
  Ads_Floor _Ads_Floor_banner = Ads_Floor::ALL;
  Ads_Floor _Ads_Floor_rewarded = Ads_Floor::ALL;

  static constexpr const char* kTestBannerUnit = "test-banner";
  static constexpr const char* kTestInterstitialUnit = "test-interstitial";
  static constexpr const char* kTestRewardedUnit = "test-rewarded";

  // SDK initialisation guard: none = may start, false = running, true = done.
  static inline std::optional<bool> _isInitialized;

  // ---- State ----
  bool PrivacyButtonFlag = false;  // written by the consent companion only
  std::shared_ptr<nf::BannerAd> bannerView;
  std::shared_ptr<nf::FullScreenAd> interstitialAd;
  std::shared_ptr<nf::FullScreenAd> rewardedAd;

  // ---- Events (raised on the main loop, one frame after the network's callback) ----
  static inline nf::Signal<AdType> OnAdRequested;
  static inline nf::Signal<> OnAdsInitializeStart;
  static inline nf::Signal<> OnAdsInitializeEnd;
  static inline nf::Signal<AdType> OnAdLoadedEvent;
  static inline nf::Signal<AdType> OnAdFailedToLoadEvent;
  static inline nf::Signal<AdType> OnAdOpeningEvent;
  static inline nf::Signal<AdType> OnAdFailedToShowEvent;
  static inline nf::Signal<AdType> OnAdClosedEvent;

  bool AdsBlockerDetected = false;
  bool VideoRequested = false;
  bool IsInitialized = false;
  int InterRefreshCountDown = 60;  // minutes given to each newly loaded interstitial
  int VideoRefreshCountDown = 60;  // minutes given to each newly loaded rewarded video
  bool RewardedShow = false;
  std::optional<nf::AdError> _loadAdError_rewarded, _loadAdError_interstitial, _loadAdError_banner;
  bool isPauseCalled = false;
  bool mIsPaused = false;
  bool isInternetFlag = false;
  int InterRefreshCountDown_Local = 0;
  int VideoRefreshCountDown_Local = 0;

  static constexpr double kExpiryTick = 60;         // seconds of running time
  static constexpr double kNetworkCheckDelay = 3;   // after a return to the app

  // ---- Operations ----
  void InitAds();
  void OpenPrivacyOptions();
  void LoadAds();
  void PrintStatus(const std::string& msg);

  void RequestBannerAd();
  std::string SelectAdsFloor_BannerAds() const;
  std::string SelectAdsFloor_InterstitialAds() const;
  std::string SelectAdsFloor_RewardedAds() const;
  void ChangeStatusOfBannerAd(bool status);
  void DestroyBannerAd();

  void RequestAndLoadInterstitialAd();
  bool isInterstitalLoaded() const;
  bool ShowInterstitialAd();
  void RefreshOnInterstitialExpire();
  void DestroyInterstitialAd();

  void RequestAndLoadRewardedAd();
  // True when a video was put on screen: its outcome follows as OnAdVideoCompleted or
  // OnAdVideoFailed of the rewarded listener.
  bool ShowRewardedAd(AdPlacement mPlacement);
  bool isRewardedAdAvailable() const;
  void RefreshVideoOnExpire();

  static bool isInternetAvailable();
  void CallFromPause(bool IsPaused);
  void OnAppPauseResumeHandle(bool pause);
  bool expiryRoutineRunning() const { return isRoutineRunning(expiry_); }

  // Clears the class-wide state (a new app start in tests).
  static void ResetForTests();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  HookClaim<void()> initAdsHook_, privacyOptionsHook_;
  HookClaim<bool()> privacyFlagHook_;
  HookClaim<bool(AdPlacement)> showRewardedHook_;
  HookClaim<bool()> interstitialAvailableHook_, showInterstitialHook_, interstitialShowingHook_;
  friend class AdsConsentController;
  void InitializeAdsConsent();
  void InitializeAdsSdk();
  nf::Routine TimerForAdExpireCheck();
  nf::Routine InternetConnectionCheck();
  // The network's main-loop executor: actions queued here run in the next Update.
  void queue(std::function<void()> action);
  void raiseLater(nf::Signal<AdType>& event, AdType type);
  void blockerCheck(const nf::AdError& e);
  void registerEvents(nf::FullScreenAd& ad, AdType type, const std::string& label);
  AdsConsentController* consent() const;

  std::vector<std::function<void()>> queued_;
  std::shared_ptr<nf::FullScreenAd> rewardedOnScreen_;  // kept alive until it closed
  nf::RoutineId expiry_, netCheck_;
  nf::ScopedConnection appPaused_;
};

}  // namespace ninefold
