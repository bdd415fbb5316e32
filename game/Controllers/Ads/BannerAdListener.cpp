// Banner loads, shows and retries, the network's start-up events, and screen-view reporting.
#include "game/Controllers/Ads/BannerAdListener.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Services.h"
#include "game/Controllers/Ads/AdsController.h"
#include "game/Controllers/RemoteConfigHandler.h"
#include "game/Hooks/AppServices.h"
#include "game/Hooks/RemoteValues.h"

namespace ninefold {


// Turns the ad controller's class-wide events into banner actions and analytics events, and
// reports screen views. A loaded banner is shown and clears the failure count; a failed one
// schedules a retry through the call registered here, which asks the controller again and so leads
// back to one of these two events. The ad signals carry every ad type, so their handlers drop
// whatever is not a banner. Screen changes take a separate path: they update curruntScreen and
// restart a delayed report.
void BannerAdListener::Awake() {
  if (!claimInstance()) return;
  registerCall("RequestBannerAd", [] {
    if (AdsController* c = AdsController::Instance()) c->RequestBannerAd();
  });
}

void BannerAdListener::OnEnable() {
  // Only the claimed instance subscribes; a duplicate would log each event twice and count each
  // failure twice.
  if (Instance() != this) return;
  nf::Handle<BannerAdListener> self(this);
  // Wraps a member function so that the signal holds a handle: an event raised after this listener
  // is gone finds null and is ignored.
  auto to = [self](void (BannerAdListener::*fn)(AdType)) {
    return [self, fn](AdType t) {
      if (BannerAdListener* l = self.get()) (l->*fn)(t);
    };
  };
  initStart_ = AdsController::OnAdsInitializeStart.connect([self] {
    if (BannerAdListener* l = self.get()) l->OnAdsInitializeStart();
  });
  initEnd_ = AdsController::OnAdsInitializeEnd.connect([self] {
    if (BannerAdListener* l = self.get()) l->OnAdsInitializeEnd();
  });
  requested_ = AdsController::OnAdRequested.connect(to(&BannerAdListener::OnAdRequested));
  loaded_ = AdsController::OnAdLoadedEvent.connect(to(&BannerAdListener::OnAdLoaded));
  failed_ = AdsController::OnAdFailedToLoadEvent.connect(to(&BannerAdListener::OnAdFailedToLoaded));
  opening_ = AdsController::OnAdOpeningEvent.connect(to(&BannerAdListener::OnAdOpening));
  screens_ = AppServices::OnScreenStatusChanged.connect([self](bool isSpawn, const std::string& name) {
    if (BannerAdListener* l = self.get()) l->HandleOnScreenStatusChangedEvent(isSpawn, name);
  });
}

void BannerAdListener::OnDisable() {
  for (nf::ScopedConnection* c : {&initStart_, &initEnd_, &requested_, &loaded_, &failed_, &opening_, &screens_})
    c->disconnect();
}

void BannerAdListener::OnAdsInitializeStart() { RemoteConfigHandler::LogEvent("ads_init_start"); }

void BannerAdListener::OnAdsInitializeEnd() {
  RemoteConfigHandler* h = RemoteConfigHandler::Instance();
  // With no remote config handler the controller keeps the expiry minutes it already has, 60
  // unless something changed them.
  if (!h) return;
  h->AnalyticsEvent("ads_init_done");
  if (AdsController* c = AdsController::Instance()) {
    // Both formats share one remote value, in minutes. It is set when initialisation ends and
    // counts for ads loaded from then on.
    c->InterRefreshCountDown = remoteValues().ads_expire_time;
    c->VideoRefreshCountDown = remoteValues().ads_expire_time;
  }
}

void BannerAdListener::OnAdRequested(AdType t) {
  if (t != AdType::BannerAd) return;
  // Marks that the next load answers a request of the controller. OnAdLoaded uses it up, so a
  // further load with no request before it is logged as a refresh.
  requestFlag = true;
  RemoteConfigHandler::LogEvent("ads_banner_request");
}

void BannerAdListener::OnAdLoaded(AdType t) {
  if (t != AdType::BannerAd) return;
  FailCount = 0;
  ShowBannerAd();
  if (requestFlag) {
    RemoteConfigHandler::LogEvent("ads_banner_loaded");
    requestFlag = false;
  } else {
    RemoteConfigHandler::LogEvent("ads_banner_refresh");
  }
}

void BannerAdListener::OnAdFailedToLoaded(AdType t) {
  if (t != AdType::BannerAd) return;
  if (nf::Node* bg = BannerBG.get()) bg->setActive(false);
  ++FailCount;
  // Only the first three failures in a row retry: the first reads kRetryDelays[0], the third
  // kRetryDelays[2]. A fourth schedules nothing, and the range check also keeps the index inside
  // the table. A successful load sets FailCount back to 0 and gives three new retries.
  if (FailCount >= 1 && FailCount <= 3) invoke("RequestBannerAd", kRetryDelays[FailCount - 1]);
  AdsController* c = AdsController::Instance();
  RemoteConfigHandler* h = RemoteConfigHandler::Instance();
  // The signal carries only the ad type, so the details are read from the controller's stored
  // error, which may be empty.
  if (c && h && c->_loadAdError_banner) {
    const nf::AdError& e = *c->_loadAdError_banner;
    h->AdsFailEventWithParam("Banner", e.domain, e.code, e.message);
  }
}

void BannerAdListener::OnAdOpening(AdType t) {
  if (t != AdType::BannerAd) return;
  RemoteConfigHandler::LogEvent("ads_banner_open");
}

void BannerAdListener::ShowBannerAd() {
  if (nf::Node* bg = BannerBG.get()) bg->setActive(true);
  if (AdsController* c = AdsController::Instance()) c->ChangeStatusOfBannerAd(true);
}

void BannerAdListener::HandleOnScreenStatusChangedEvent(bool isSpawn, const std::string& screenName) {
  localScreenName = screenName;
  localIsSpawn = isSpawn;
  // An unnamed change keeps the current screen and leaves a report already waiting untouched.
  if (screenName.empty()) return;
  if (isSpawn) {
    curruntScreen = screenName;
  } else if (AppServices::TopScreenName) {
    const std::string top = AppServices::TopScreenName();
    if (!top.empty()) curruntScreen = top;
  }
  // Restarting the wait merges quick changes: if one screen opens and another follows before
  // kScreenViewDelay has passed, only the second is reported.
  stopRoutine(screenLog_);
  screenLog_ = startRoutine(LogScreenEvents());
  localScreenName.clear();
}

nf::Routine BannerAdListener::LogScreenEvents() {
  co_await nf::Wait::seconds(kScreenViewDelay);
  // The name is read after the wait, not when the routine starts, and serves as both arguments of
  // the screen view.
  if (nf::AnalyticsService* a = nf::Services::current().analytics) a->logScreenView(curruntScreen, curruntScreen);
  nf::Log::write("Ads <><> screen view " + curruntScreen);
}

}  // namespace ninefold
