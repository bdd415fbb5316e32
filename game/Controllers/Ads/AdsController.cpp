// The ad controller: consent and start-up, the three formats' loads and shows, the age check,
// and the network recovery after a return to the app.
#include "game/Controllers/Ads/AdsController.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/ConsentService.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "game/Controllers/Ads/AdsConsentController.h"
#include "game/Controllers/Ads/InterstitalAdListener.h"
#include "game/Controllers/Ads/RewardedAdListener.h"
#include "game/Hooks/AppServices.h"

namespace ninefold {


namespace {
// Starts the ad network once consent allows it, then loads, shows and renews a banner, an
// interstitial and a rewarded video. InitAds leads through consent to InitializeAdsSdk, whose
// success calls LoadAds; requests made before that are turned away. Ad callbacks hold a Handle
// rather than `this`, and pass most events through queue, so that subscribers run from Update and
// not inside the ad's own callback. The two countdowns are set by a load, cleared by a show and
// counted down by one routine, which replaces ads that grow too old.
nf::AdService* adService() { return nf::Services::current().ads; }

// What the controller keeps of an outside error: plain, bounded texts.
nf::AdError cleaned(const nf::AdError& e) { return {plainOutsideText(e.domain), e.code, plainOutsideText(e.message)}; }

std::string paidLine(const std::string& what, const nf::AdPaidValue& v) {
  return what + " (currency: " + plainOutsideText(v.currency, 8) + ", value: " + std::to_string(v.micros);
}
}  // namespace

// ---- Lifecycle ----

void AdsController::Awake() {
  // A second controller stops here, so it claims no hook; the other lifecycle methods compare
  // Instance() for the same reason.
  if (!claimInstance()) return;
  // LoadAds invokes this call by name, so the two strings must stay equal.
  registerCall("RequestAndLoadRewardedAd", [this] { RequestAndLoadRewardedAd(); });
  nf::Handle<AdsController> self(this);
  // The hooks may be called at any time, so they go through the handle; those that return a value
  // answer false once the controller is gone.
  initAdsHook_.claim(AppServices::InitAds, [self] {
    if (AdsController* c = self.get()) c->InitAds();
  });
  privacyFlagHook_.claim(AppServices::PrivacyButtonFlag, [self] {
    AdsController* c = self.get();
    return c && c->PrivacyButtonFlag;
  });
  privacyOptionsHook_.claim(AppServices::OpenPrivacyOptions, [self] {
    if (AdsController* c = self.get()) c->OpenPrivacyOptions();
  });
  showRewardedHook_.claim(SessionAds::showRewarded, [self](AdPlacement p) {
    AdsController* c = self.get();
    return c && c->ShowRewardedAd(p);
  });
  interstitialAvailableHook_.claim(SessionAds::interstitialAvailable, [] {
    InterstitalAdListener* l = InterstitalAdListener::Instance();
    return l && l->IsAdAvailable();
  });
  showInterstitialHook_.claim(SessionAds::showInterstitial, [self] {
    AdsController* c = self.get();
    return c && c->ShowInterstitialAd();
  });
  interstitialShowingHook_.claim(SessionAds::interstitialShowing, [] {
    InterstitalAdListener* l = InterstitalAdListener::Instance();
    return l && l->AdShowing;
  });
}

void AdsController::OnEnable() {
  if (Instance() != this || !world()) return;
  nf::Handle<AdsController> self(this);
  appPaused_ = world()->appPaused.connect([self](bool paused) {
    AdsController* c = self.get();
    if (!c) return;
    // isPauseCalled lets through changes only: pause, pause, resume gives one call with true and
    // one with false. A resume without a pause before it is ignored.
    if (paused && !c->isPauseCalled) {
      c->isPauseCalled = true;
      c->CallFromPause(true);
    } else if (!paused && c->isPauseCalled) {
      c->isPauseCalled = false;
      c->CallFromPause(false);
    }
  });
}

void AdsController::OnDisable() { appPaused_.disconnect(); }

void AdsController::Start() {
  if (Instance() != this) return;
  // Until this preference is 1 nothing starts here, and InitAds has to come through the hook
  // claimed in Awake.
  if (prefInt("PrivacyPolicy", 0) == 1) InitAds();
}

void AdsController::Update() {
  if (queued_.empty()) return;
  // The list is moved out before it runs, since an action may queue another. That one lands in the
  // emptied queue_ and runs in the next Update, and the loop's vector is not changed under it.
  std::vector<std::function<void()>> now = std::move(queued_);
  queued_.clear();
  for (auto& action : now) action();
}

void AdsController::OnDestroy() {
  // A duplicate that is destroyed must not release the hooks or ads of the real instance.
  if (Instance() != this) return;
  initAdsHook_.release();
  privacyFlagHook_.release();
  privacyOptionsHook_.release();
  showRewardedHook_.release();
  interstitialAvailableHook_.release();
  showInterstitialHook_.release();
  interstitialShowingHook_.release();
  DestroyBannerAd();
  DestroyInterstitialAd();
  if (rewardedAd) rewardedAd->destroy();
  if (rewardedOnScreen_) rewardedOnScreen_->destroy();
  rewardedAd.reset();
  rewardedOnScreen_.reset();
}

void AdsController::ResetForTests() { _isInitialized.reset(); }

void AdsController::queue(std::function<void()> action) { queued_.push_back(std::move(action)); }

void AdsController::raiseLater(nf::Signal<AdType>& event, AdType type) {
  // Keeps a reference to the signal, so the signal must outlive the queued action.
  queue([&event, type] { event.raise(type); });
}

AdsConsentController* AdsController::consent() const {
  if (AdsConsentController* c = _consentController.get()) return c;
  // Falls back to the component on the same node when the cached handle is empty.
  return node() ? node()->getComponent<AdsConsentController>() : nullptr;
}

void AdsController::PrintStatus(const std::string& msg) { nf::Log::error("ADS <><> " + msg); }

bool AdsController::isInternetAvailable() {
  nf::Network* n = nf::Services::current().network;
  // No network service counts as offline, which holds back initialisation and requests alike.
  if (!n) return false;
  const nf::Reachability r = n->reachability();
  return r == nf::Reachability::CarrierData || r == nf::Reachability::LocalArea;
}

// ---- Initialisation ----

void AdsController::InitAds() {
  if (!isInternetAvailable()) return;
  if (OnAdsInitializeStart.subscriberCount() > 0) OnAdsInitializeStart.raise();
  AdsConsentController* cc = consent();
  // Consent kept from earlier starts the network at once, and the gathering below still runs to
  // refresh it. Both paths may reach InitializeAdsSdk, whose guard lets only the first through.
  if (cc && cc->CanRequestAds()) InitializeAdsSdk();
  // With no consent component, or after a failed information update, there is nothing to gather
  // and the network is started directly.
  if (!cc || cc->mConsentError) {
    InitializeAdsSdk();
    return;
  }
  InitializeAdsConsent();
}

void AdsController::InitializeAdsConsent() {
  AdsConsentController* cc = consent();
  if (!cc) return;
  nf::Log::write("ADS <><> Gathering consent before the ad network starts.");
  nf::Handle<AdsController> self(this);
  cc->GatherConsent([self](std::optional<std::string> error) {
    AdsController* c = self.get();
    if (!c) return;
    if (error) {
      nf::Log::error("Failed to gather consent with error: " + *error);
      // CanRequestAds may hold below as well; the second call then returns at the guard.
      c->InitializeAdsSdk();
    } else if (nf::ConsentService* s = nf::Services::current().consent) {
      nf::Log::write(std::string("ADS <><> Consent status: ") + nf::consentStatusName(s->status()));
    }
    AdsConsentController* cc2 = c->consent();
    if (cc2 && cc2->CanRequestAds()) c->InitializeAdsSdk();
  });
}

void AdsController::InitializeAdsSdk() {
  // Three states: empty means not started, false means an answer is pending, true means done. Only
  // empty goes on, so overlapping starts reach the service once.
  if (_isInitialized.has_value()) return;
  nf::AdService* ads = adService();
  if (!ads) {
    nf::Log::error("ADS <><> no ad network on this device");
    return;
  }
  // Set before initialize, because the service may answer inside the call.
  _isInitialized = false;
  nf::Log::write("ADS <><> Initializing the ad network.");
  nf::Handle<AdsController> self(this);
  ads->initialize([self](bool ok) {
    AdsController* c = self.get();
    if (!ok || !c) {
      nf::Log::error("ADS <><> Ad network initialization failed.");
      // Back to empty, so that a later InitAds can try again.
      _isInitialized.reset();
      return;
    }
    nf::Log::write("ADS <><> Ad network initialization completed.");
    _isInitialized = true;
    c->IsInitialized = true;
    if (OnAdsInitializeEnd.subscriberCount() > 0) OnAdsInitializeEnd.raise();
    // Comes after IsInitialized is set, because the request methods refuse to work without it.
    c->LoadAds();
  });
}

// Requests the banner now, has the interstitial checked after 2 seconds and the video requested
// after 3, so the loads do not start together. It runs after initialisation and again after a
// network recovery.
void AdsController::LoadAds() {
  RequestBannerAd();
  if (InterstitalAdListener* l = InterstitalAdListener::Instance()) l->invoke("CheckAndLoadInterstitalAds", 2);
  invoke("RequestAndLoadRewardedAd", 3);
  // A network recovery loads again; the age check already running keeps counting alone, so no
  // countdown runs twice as fast.
  if (!isRoutineRunning(expiry_)) expiry_ = startRoutine(TimerForAdExpireCheck());
}

// ---- Units ----

std::string AdsController::SelectAdsFloor_BannerAds() const { return _Banner_Android_All; }
std::string AdsController::SelectAdsFloor_InterstitialAds() const { return _Interstitial_Android_All; }
std::string AdsController::SelectAdsFloor_RewardedAds() const { return _Rewarded_Android_All; }

void AdsController::blockerCheck(const nf::AdError& e) {
  // Once set, the flag turns away requests for all three formats and ends the age check.
  if (e.message.find("JavascriptEngine") != std::string::npos) AdsBlockerDetected = true;
}

// ---- Banner ----

void AdsController::RequestBannerAd() {
  if (!isInternetAvailable() || !IsInitialized || AdsBlockerDetected) return;
  nf::AdService* ads = adService();
  if (!ads) return;
  PrintStatus("Requesting Banner ad.");
  const std::string unit = TestAds ? std::string(kTestBannerUnit) : SelectAdsFloor_BannerAds();
  // The old banner is destroyed before its pointer is overwritten, so two never share the screen.
  DestroyBannerAd();

  float widthPx = 0;
  if (nf::Device* d = nf::Services::current().device) {
    // The safe area keeps the banner clear of cutouts; a zero width means it is not known, and the
    // full screen width is used.
    widthPx = d->safeAreaPx().w > 0 ? d->safeAreaPx().w : d->screenSizePx().x;
  } else if (world()) {
    widthPx = world()->screen().safeArea.w > 0 ? world()->screen().safeArea.w : world()->screen().size.x;
  }
  // A scale of zero or less is replaced by 1 to keep the division valid.
  const float scale = ads->deviceScale() > 0 ? ads->deviceScale() : 1;
  // The banner is sized in density-independent units: 1080 pixels at scale 3 give 360, and at
  // 2.625 they give 411, the fraction being dropped.
  const int widthDp = static_cast<int>(widthPx / scale);

  bannerView = ads->createBanner(unit, nf::BannerPosition::Bottom, widthDp);
  if (!bannerView) return;
  nf::Handle<AdsController> self(this);
  // All callbacks are attached before load() at the end, so an answer that comes at once is not
  // missed.
  bannerView->loaded = [self] {
    AdsController* c = self.get();
    if (!c) return;
    c->PrintStatus("Banner ad loaded.");
    c->raiseLater(OnAdLoadedEvent, AdType::BannerAd);
  };
  bannerView->failedToLoad = [self](const nf::AdError& e) {
    AdsController* c = self.get();
    if (!c) return;
    c->PrintStatus("Banner ad failed to load with error: " + plainOutsideText(e.message));
    // Copied, because the reference need not live until the queued action runs in Update.
    nf::AdError raw = e;
    c->queue([self, raw] {
      AdsController* cc = self.get();
      if (!cc) return;
      cc->_loadAdError_banner = cleaned(raw);
      // Gets the raw error: the cleaned message is cut at the text limit and could lose the word
      // searched for. The error is stored before the event is raised, so subscribers can read it.
      cc->blockerCheck(raw);
      OnAdFailedToLoadEvent.raise(AdType::BannerAd);
    });
  };
  bannerView->events.opened = [self] {
    if (AdsController* c = self.get()) {
      c->PrintStatus("Banner ad opening.");
      c->raiseLater(OnAdOpeningEvent, AdType::BannerAd);
    }
  };
  bannerView->events.closed = [self] {
    if (AdsController* c = self.get()) {
      c->PrintStatus("Banner ad closed.");
      c->raiseLater(OnAdClosedEvent, AdType::BannerAd);
    }
  };
  bannerView->events.paid = [self](const nf::AdPaidValue& v) {
    if (AdsController* c = self.get()) c->PrintStatus(paidLine("Banner ad received a paid event.", v));
  };
  _loadAdError_banner.reset();
  if (OnAdRequested.subscriberCount() > 0) OnAdRequested.raise(AdType::BannerAd);
  bannerView->load();
}

void AdsController::ChangeStatusOfBannerAd(bool status) {
  if (!bannerView) return;
  if (status)
    bannerView->show();
  else
    bannerView->hide();
}

void AdsController::DestroyBannerAd() {
  if (bannerView) bannerView->destroy();
  bannerView.reset();
}

// ---- Full-screen ad events ----

void AdsController::registerEvents(nf::FullScreenAd& ad, AdType type, const std::string& label) {
  nf::Handle<AdsController> self(this);
  // Weak, because the ad owns these callbacks: a shared pointer inside them would keep the ad
  // alive through itself.
  std::weak_ptr<nf::FullScreenAd> weak;
  // Needs rewardedAd to be assigned already, as the load callback does before calling here. For an
  // interstitial `weak` stays empty and leftScreen does nothing.
  if (type == AdType::RewardedAd && rewardedAd.get() == &ad) weak = rewardedAd;
  // The ad may stop being on screen: the controller forgets it then (it can show only once).
  auto leftScreen = [self, weak] {
    AdsController* c = self.get();
    auto a = weak.lock();
    // Only the ad that is on screen may clear the slot; a late close from an older one leaves it
    // alone.
    if (!c || !a || c->rewardedOnScreen_ != a) return;
    // Released on the next frame: this runs inside the ad's own callback.
    c->queue([gone = std::move(c->rewardedOnScreen_)] {});
    c->rewardedOnScreen_.reset();
  };
  ad.events.opened = [self, type, label] {
    if (AdsController* c = self.get()) {
      c->PrintStatus(label + " ad opening.");
      c->raiseLater(OnAdOpeningEvent, type);
    }
  };
  ad.events.closed = [self, type, label, leftScreen] {
    if (AdsController* c = self.get()) {
      c->PrintStatus(label + " ad closed.");
      c->raiseLater(OnAdClosedEvent, type);
      leftScreen();
    }
  };
  ad.events.impression = [self, label] {
    if (AdsController* c = self.get()) c->PrintStatus(label + " ad recorded an impression.");
  };
  ad.events.clicked = [self, label] {
    if (AdsController* c = self.get()) c->PrintStatus(label + " ad recorded a click.");
  };
  ad.events.failedToShow = [self, type, label, leftScreen](const nf::AdError& e) {
    if (AdsController* c = self.get()) {
      c->PrintStatus(label + " ad failed to show with error: " + plainOutsideText(e.message));
      c->raiseLater(OnAdFailedToShowEvent, type);
      leftScreen();
    }
  };
  ad.events.paid = [self, label](const nf::AdPaidValue& v) {
    if (AdsController* c = self.get()) c->PrintStatus(paidLine(label + " ad received a paid event.", v));
  };
}

// ---- Interstitial ----

void AdsController::RequestAndLoadInterstitialAd() {
  if (!isInternetAvailable() || !IsInitialized || AdsBlockerDetected) return;
  // An interstitial that can still be shown is kept, so repeated requests cost nothing.
  if (interstitialAd && interstitialAd->canShow()) return;
  nf::AdService* ads = adService();
  if (!ads) return;
  PrintStatus("Requesting Interstitial ad.");
  const std::string unit = TestAds ? std::string(kTestInterstitialUnit) : SelectAdsFloor_InterstitialAds();
  DestroyInterstitialAd();
  _loadAdError_interstitial.reset();
  if (OnAdRequested.subscriberCount() > 0) OnAdRequested.raise(AdType::InterstitialAd);
  nf::Handle<AdsController> self(this);
  ads->load(nf::AdFormat::Interstitial, unit,
            [self](std::shared_ptr<nf::FullScreenAd> ad, std::optional<nf::AdError> error) {
              AdsController* c = self.get();
              if (!c) {
                // Nobody is left to hold the ad, so it is destroyed here instead of being left
                // loaded.
                if (ad) ad->destroy();
                return;
              }
              if (error) {
                c->PrintStatus("Interstitial ad failed to load with error: " + plainOutsideText(error->message));
                c->_loadAdError_interstitial = cleaned(*error);
                c->blockerCheck(*error);
                c->raiseLater(OnAdFailedToLoadEvent, AdType::InterstitialAd);
                if (ad) ad->destroy();
                return;
              }
              if (!ad) {
                c->PrintStatus("Interstitial ad failed to load.");
                // Neither an ad nor an error came, so the stored error is cleared and subscribers
                // do not read one from an earlier attempt.
                c->_loadAdError_interstitial.reset();
                c->raiseLater(OnAdFailedToLoadEvent, AdType::InterstitialAd);
                return;
              }
              c->PrintStatus("Interstitial ad loaded.");
              // Two requests in flight (a retry and a recovery) must not leak the first answer.
              if (c->interstitialAd && c->interstitialAd != ad) c->interstitialAd->destroy();
              c->interstitialAd = ad;
              // Restarts the age count for the new ad; TimerForAdExpireCheck takes it down from
              // here.
              c->InterRefreshCountDown_Local = c->InterRefreshCountDown;
              c->raiseLater(OnAdLoadedEvent, AdType::InterstitialAd);
              c->registerEvents(*ad, AdType::InterstitialAd, "Interstitial");
            });
}

bool AdsController::isInterstitalLoaded() const { return interstitialAd && interstitialAd->canShow(); }

bool AdsController::ShowInterstitialAd() {
  if (!interstitialAd || !interstitialAd->canShow()) {
    PrintStatus("Interstitial ad is not ready yet.");
    return false;
  }
  // Zero means not counting, so the age check cannot destroy the interstitial while it is on
  // screen.
  InterRefreshCountDown_Local = 0;
  if (InterstitalAdListener* l = InterstitalAdListener::Instance()) l->OnShowInterstitalAds();
  interstitialAd->show();
  return true;
}

// Destroying first matters: RequestAndLoadInterstitialAd returns early while the old ad can still
// be shown.
void AdsController::RefreshOnInterstitialExpire() {
  DestroyInterstitialAd();
  RequestAndLoadInterstitialAd();
}

void AdsController::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->destroy();
  interstitialAd.reset();
}

// ---- Rewarded video ----

void AdsController::RequestAndLoadRewardedAd() {
  // VideoRequested allows one rewarded load at a time; unlike the interstitial, a second request
  // is dropped while the first is pending.
  if (VideoRequested || AdsBlockerDetected || !isInternetAvailable() || !IsInitialized) return;
  nf::AdService* ads = adService();
  if (!ads) return;
  PrintStatus("Requesting Rewarded ad.");
  const std::string unit = TestAds ? std::string(kTestRewardedUnit) : SelectAdsFloor_RewardedAds();
  _loadAdError_rewarded.reset();
  if (OnAdRequested.subscriberCount() > 0) OnAdRequested.raise(AdType::RewardedAd);
  // Set before load, because the callback clears it and may run inside the call; setting it
  // afterwards would block every later request.
  VideoRequested = true;
  nf::Handle<AdsController> self(this);
  ads->load(nf::AdFormat::Rewarded, unit, [self](std::shared_ptr<nf::FullScreenAd> ad, std::optional<nf::AdError> error) {
    AdsController* c = self.get();
    if (!c) {
      if (ad) ad->destroy();
      return;
    }
    // Cleared before the outcome is looked at, so a failed load can be retried.
    c->VideoRequested = false;
    if (error) {
      c->PrintStatus("Rewarded ad failed to load with error: " + plainOutsideText(error->message));
      c->_loadAdError_rewarded = cleaned(*error);
      c->blockerCheck(*error);
      c->raiseLater(OnAdFailedToLoadEvent, AdType::RewardedAd);
      if (ad) ad->destroy();
      return;
    }
    if (!ad) {
      c->PrintStatus("Rewarded ad failed to load.");
      c->_loadAdError_rewarded.reset();
      c->raiseLater(OnAdFailedToLoadEvent, AdType::RewardedAd);
      return;
    }
    c->PrintStatus("Rewarded ad loaded.");
    // The video it replaces is destroyed, unless it is the one on screen: that one still owes
    // the player its close (and the reward with it).
    if (c->rewardedAd && c->rewardedAd != ad && c->rewardedAd != c->rewardedOnScreen_) c->rewardedAd->destroy();
    c->rewardedAd = ad;
    c->VideoRefreshCountDown_Local = c->VideoRefreshCountDown;
    c->raiseLater(OnAdLoadedEvent, AdType::RewardedAd);
    c->registerEvents(*ad, AdType::RewardedAd, "Rewarded");
  });
}

// Returns whether a show was started, not whether a reward was earned. The placement is stored
// even when no video is ready.
bool AdsController::ShowRewardedAd(AdPlacement mPlacement) {
  RewardedAdListener* l = RewardedAdListener::Instance();
  if (l) l->currentAd = mPlacement;
  if (isInternetAvailable() && rewardedAd && rewardedAd->canShow()) {
    if (l) {
      l->OnRewardedAdShow();
      // Cleared before the show and set by the reward callback below, so a reward from the
      // previous video cannot count for this one.
      l->iswatchedAdSuccesfully = false;
    }
    // A second reference, so the video stays alive until it closes even if a new load replaces
    // rewardedAd meanwhile. leftScreen lets go of it.
    rewardedOnScreen_ = rewardedAd;
    // Like a shown interstitial, a video on screen is no longer replaced by age (that would
    // destroy it before its close pays the player).
    VideoRefreshCountDown_Local = 0;
    nf::Handle<AdsController> self(this);
    rewardedAd->show([self](int64_t amount) {
      if (AdsController* c = self.get()) c->PrintStatus("Rewarded Video granded a reward: " + std::to_string(amount));
      // Goes to the listener directly, so the reward is recorded even if the controller has gone.
      if (RewardedAdListener* rl = RewardedAdListener::Instance()) rl->iswatchedAdSuccesfully = true;
    });
    return true;
  }
  PrintStatus("Rewarded ad is not ready yet.");
  return false;
}

bool AdsController::isRewardedAdAvailable() const {
  return isInternetAvailable() && rewardedAd && rewardedAd->canShow();
}

void AdsController::RefreshVideoOnExpire() {
  // A video on screen is not destroyed, just dropped from rewardedAd; rewardedOnScreen_ still
  // holds it.
  if (rewardedAd && rewardedAd != rewardedOnScreen_) rewardedAd->destroy();
  rewardedAd.reset();
  RequestAndLoadRewardedAd();
}

// ---- Age check ----

nf::Routine AdsController::TimerForAdExpireCheck() {
  for (;;) {
    if (AdsBlockerDetected) co_return;
    if (InterRefreshCountDown_Local > 0) {
      --InterRefreshCountDown_Local;
      if (InterRefreshCountDown_Local == 0) RefreshOnInterstitialExpire();
    }
    if (VideoRefreshCountDown_Local > 0) {
      --VideoRefreshCountDown_Local;
      if (VideoRefreshCountDown_Local == 0) RefreshVideoOnExpire();
    }
    co_await nf::Wait::seconds(kExpiryTick);
  }
}

// ---- Pause, resume and network recovery ----

void AdsController::CallFromPause(bool IsPaused) {
  if (prefInt(_GdprPrefName, 0) == 1) OnAppPauseResumeHandle(IsPaused);
}

void AdsController::OnAppPauseResumeHandle(bool pause) {
  mIsPaused = pause;
  // Only the latest change counts: a quick pause and resume leaves one check running, not two that
  // both reload.
  stopRoutine(netCheck_);
  netCheck_ = startRoutine(InternetConnectionCheck());
}

nf::Routine AdsController::InternetConnectionCheck() {
  if (mIsPaused && !isInternetAvailable()) {
    // Remembers that the app was left while offline. Without this flag a return does not reload,
    // so ordinary switches between apps cause no requests.
    isInternetFlag = true;
    co_return;
  }
  // Gives the connection time to come back after a resume; mIsPaused is read again afterwards
  // because it may have changed during the wait.
  co_await nf::Wait::seconds(kNetworkCheckDelay);
  if (!mIsPaused && isInternetAvailable() && isInternetFlag) {
    // Cleared only when recovery happens. If the app is still offline at this point, the flag
    // stays set for the next resume.
    isInternetFlag = false;
    if (IsInitialized)
      LoadAds();
    else
      InitAds();
  }
}

// ---- Privacy options ----

void AdsController::OpenPrivacyOptions() {
  AdsConsentController* cc = consent();
  // Shared by the form's answer and by the missing-component case, so both failures are logged and
  // shown alike. The hook is tested first because it may be unset.
  auto done = [](std::optional<std::string> error) {
    if (!error) {
      nf::Log::write("ADS <><> Privacy form opened successfully.");
      return;
    }
    nf::Log::error("Failed to show consent privacy form with error: " + *error);
    if (AppServices::ShowConsentError) AppServices::ShowConsentError(*error);
  };
  if (!cc) {
    done(std::string("The privacy options are not available."));
    return;
  }
  cc->ShowPrivacyOptionsForm(done);
}

}  // namespace ninefold
