// The app-open ad: load with a bounded wait, show, and hand back to the loading scene.
#include "game/Controllers/Ads/AppOpenAd.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "game/Controllers/Ads/AdTypes.h"
#include "game/Hooks/AppServices.h"

namespace ninefold {

// Runs the app-open ad step of a launch, from request to hand-back. The loading scene reaches
// LoadAd through the hook claimed here; it starts the network request and the WaitOver timer
// together, and the first to answer decides. A loaded ad is shown, and its closed or failedToShow
// event ends the step; a failed load or a wait that runs out ends it directly. These endings meet
// in LoadMainSceneFromAppOpen, where handedOver_ lets one call per load through. Network callbacks
// hold a handle, not a bare pointer, since they may fire after this object is gone.
void AppOpenAd::Awake() {
  if (!claimInstance()) return;
  registerCall("WaitOver", [this] { WaitOver(); });
  nf::Handle<AppOpenAd> self(this);
  loadHook_.claim(AppServices::LoadAppOpenAd, [self] {
    AppOpenAd* a = self.get();
    return a && a->LoadAd();
  });
}

void AppOpenAd::OnDestroy() {
  // A duplicate that failed to claim the instance in Awake leaves before touching the hook or an
  // ad.
  if (Instance() != this) return;
  loadHook_.release();
  if (_appOpenAd) _appOpenAd->destroy();
  _appOpenAd.reset();
  retired_.reset();
}

// The move leaves _appOpenAd null, so IsAdAvailable turns false at once. The slot holds one ad:
// retiring another lets go of the earlier one, and OnDestroy lets go of the last.
void AppOpenAd::retire() {
  // Kept until the next load: the ad is forgotten from inside its own callback, which must not
  // be the moment it is freed.
  retired_ = std::move(_appOpenAd);
}

double AppOpenAd::LoadWaitSeconds() {
  int m = prefInt(RemotePrefs::openads_wait_multiplier.key, kDefaultWaitMultiplier);
  // A stored 3 gives 1.5 s; a stored 0 or -2 falls back to 8 and gives 4 s, so the wait is never
  // zero or negative.
  if (m <= 0) m = kDefaultWaitMultiplier;
  return m * 0.5;
}

void AppOpenAd::LogLoadingEvent(const std::string& mEvent) {
  nf::Log::error("Ads <><> App open " + mEvent);
  if (nf::AnalyticsService* a = nf::Services::current().analytics) a->logEvent(mEvent);
}

bool AppOpenAd::LoadAd() {
  nf::AdService* ads = nf::Services::current().ads;
  if (!ads) return false;
  // Each load takes its own number and its callback keeps a copy. If a second load raises
  // generation_ from 1 to 2, the answer still carrying 1 is dropped below.
  const int gen = ++generation_;
  loading_ = true;
  // Starts out true, so a hand-over before the first load does nothing; clearing it here arms the
  // single hand-over of this load.
  handedOver_ = false;
  LogLoadingEvent("app_open_request");
  // Stops the timer of an earlier load, which would otherwise cut this one's wait short.
  cancelInvoke("WaitOver");
  invoke("WaitOver", LoadWaitSeconds());
  nf::Handle<AppOpenAd> self(this);
  ads->load(nf::AdFormat::AppOpen, AD_UNIT_ID,
            [self, gen](std::shared_ptr<nf::FullScreenAd> ad, std::optional<nf::AdError> error) {
              AppOpenAd* a = self.get();
              // The number still matches when the wait ran out on this same load, so handedOver_
              // is tested too; without it a late ad would open after the launch had moved on.
              if (!a || gen != a->generation_ || a->handedOver_) {
                if (ad) {
                  nf::Log::write("Ads <><> App open ad arrived after the launch went on; dropped");
                  ad->destroy();
                }
                return;
              }
              a->loading_ = false;
              a->cancelInvoke("WaitOver");
              if (!ad || error) {
                a->LogLoadingEvent("app_open_fail");
                if (error)
                  nf::Log::error("app open ad failed to load an ad with error : " + plainOutsideText(error->message));
                if (ad) ad->destroy();
                a->LoadMainSceneFromAppOpen();
                return;
              }
              a->_appOpenAd = ad;
              a->LogLoadingEvent("app_open_loaded");
              a->ShowAdIfAvailable();
              a->RegisterEventHandlers(*ad);
            });
  return true;
}

void AppOpenAd::WaitOver() {
  // Does nothing once the load has been answered or handed over, as both clear loading_.
  if (!loading_) return;
  loading_ = false;
  nf::Log::write("Ads <><> App open ad did not load within " + std::to_string(LoadWaitSeconds()) +
                 " s; the launch goes on");
  LoadMainSceneFromAppOpen();
}

void AppOpenAd::ShowAdIfAvailable() {
  if (IsAdAvailable())
    ShowAppOpenAd();
  else
    LoadMainSceneFromAppOpen();
}

void AppOpenAd::ShowAppOpenAd() {
  if (!IsAdAvailable()) {
    nf::Log::error("App open ad is not ready yet.");
    LoadMainSceneFromAppOpen();
    return;
  }
  LogLoadingEvent("app_open_show");
  nf::Log::write("Showing app open ad.");
  _appOpenAd->show();
}

void AppOpenAd::RegisterEventHandlers(nf::FullScreenAd& ad) {
  nf::Handle<AppOpenAd> self(this);
  ad.events.paid = [self](const nf::AdPaidValue& v) {
    AppOpenAd* a = self.get();
    if (!a) return;
    nf::Log::write("App open ad paid " + std::to_string(v.micros) + " " + plainOutsideText(v.currency, 8) + ".");
    a->LogLoadingEvent("app_open_paid");
  };
  ad.events.impression = [self] {
    AppOpenAd* a = self.get();
    if (!a) return;
    nf::Log::write("App open ad recorded an impression.");
    a->LogLoadingEvent("app_open_impression");
  };
  ad.events.clicked = [] { nf::Log::write("App open ad was clicked."); };
  ad.events.opened = [self] {
    AppOpenAd* a = self.get();
    if (!a) return;
    nf::Log::write("App open ad full screen content opened.");
    a->LogLoadingEvent("app_open_present");
  };
  // Closed and failedToShow are the two ends of a shown ad, and both must hand over or the launch
  // would stay waiting, since the timer was cancelled when the ad loaded.
  ad.events.closed = [self] {
    AppOpenAd* a = self.get();
    if (!a) return;
    nf::Log::write("App open ad full screen content closed.");
    a->LogLoadingEvent("app_open_close");
    a->LoadMainSceneFromAppOpen();
    a->retire();
  };
  ad.events.failedToShow = [self](const nf::AdError& e) {
    AppOpenAd* a = self.get();
    if (!a) return;
    nf::Log::error("App open ad failed to open full screen content with error : " + plainOutsideText(e.message));
    a->LogLoadingEvent("app_open_failedtoshow");
    a->LoadMainSceneFromAppOpen();
    a->retire();
  };
}

void AppOpenAd::LoadMainSceneFromAppOpen() {
  if (handedOver_) return;
  // Set before the hook is called, so a call that comes back in from the loading scene returns at
  // the check above instead of handing over twice.
  handedOver_ = true;
  loading_ = false;
  cancelInvoke("WaitOver");
  if (AppServices::AppOpenAdOver) AppServices::AppOpenAdOver();
}

}  // namespace ninefold
