// The remote configuration and analytics start-up, the fetch, and the analytics helpers.
#include "game/Controllers/RemoteConfigHandler.h"

#include "engine/core/Log.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "game/Controllers/Ads/AdTypes.h"

namespace ninefold {

namespace {
// Brings up analytics and remote configuration, then turns one activated fetch into stored
// preferences and in-memory values. Control runs from Start or the init hook through a delayed
// dependency check to the fetch, its completion, activation and finally apply. The service
// callbacks may arrive after the handler is gone, so they hold a handle and resolve it again
// before touching the object. The static guard _isInitialized keeps a second start from running
// beside the first. Services are looked up at each use and tested for null, so a device without
// them skips the work.
nf::RemoteConfigService* remote() { return nf::Services::current().remoteConfig; }
nf::AnalyticsService* analytics() { return nf::Services::current().analytics; }

// Whole seconds are enough here: 1500 ms becomes 1 s by integer division. Zero and negative times
// read as "never".
std::string fetchTimeText(int64_t ms) {
  if (ms <= 0) return "never";
  return nf::LocalDateTime::fromSeconds(ms / 1000).toIso() + " UTC";
}
}  // namespace

void RemoteConfigHandler::Awake() {
  // An instance that fails to claim the slot registers no call and takes no hook, which is why
  // OnDestroy has nothing to release for it.
  if (!claimInstance()) return;
  registerCall("CheckServiceDependencies", [this] { CheckServiceDependencies(); });
  // The seams through which screens that do not know this class reach it.
  nf::Handle<RemoteConfigHandler> self(this);
  analyticsHook_.claim(AppServices::AnalyticsEvent, [self](const std::string& name) {
    if (RemoteConfigHandler* h = self.get()) h->AnalyticsEvent(name);
  });
  initRemoteHook_.claim(AppServices::InitRemoteServices, [self] {
    if (RemoteConfigHandler* h = self.get()) h->InitRemoteServices();
  });
  // Hands out a copy of the values in force, or default-built ones once the handler is gone.
  valuesHook_.claim(RemoteValueHook::current, [self] {
    RemoteConfigHandler* h = self.get();
    return h ? h->values_ : RemoteValues{};
  });
}

void RemoteConfigHandler::OnDestroy() {
  if (Instance() != this) return;
  analyticsHook_.release();
  initRemoteHook_.release();
  valuesHook_.release();
}

void RemoteConfigHandler::Start() {
  // The default 0 counts as not accepted; start-up then waits until someone calls the
  // InitRemoteServices hook.
  if (prefInt("PrivacyPolicy", 0) == 1) InitRemoteServices();
}

// Runs by name after 0.5 s, so the string must match the one registered in Awake. Repeated
// requests are harmless because the guard is tested when the delayed call runs.
void RemoteConfigHandler::InitRemoteServices() { invoke("CheckServiceDependencies", kStartDelay); }

void RemoteConfigHandler::CheckServiceDependencies() {
  // Both false (checking) and true (running) count as a value, so either state turns a new start
  // away.
  if (_isInitialized.has_value()) return;
  nf::RemoteConfigService* rc = remote();
  if (!rc) {
    nf::Log::error("RemoteConfig <><> no remote configuration service on this device");
    return;
  }
  // Set before the asynchronous check, so a call arriving while the answer is pending stops at the
  // guard.
  _isInitialized = false;
  nf::Handle<RemoteConfigHandler> self(this);
  rc->checkDependencies([self](bool available, std::string status) {
    RemoteConfigHandler* h = self.get();
    if (!h) {
      // The guard is static and outlives this object; left at false it would block a later handler
      // from starting.
      _isInitialized.reset();
      return;
    }
    if (available) {
      h->InitializeRemoteServices();
    } else {
      // Back to "not started", so a later InitRemoteServices can try again.
      _isInitialized.reset();
      nf::Log::error("RemoteConfig <><> Could not resolve all dependencies: " + plainOutsideText(status));
    }
  });
}

void RemoteConfigHandler::InitializeRemoteServices() {
  // Marked running before the fetch, so a failed fetch does not reopen the start-up path.
  _isInitialized = true;
  if (nf::AnalyticsService* a = analytics()) a->setCollectionEnabled(true);
  FetchDataAsync();
}

void RemoteConfigHandler::FetchDataAsync() {
  nf::RemoteConfigService* rc = remote();
  if (!rc) return;
  DebugLog("<><> Fetching data...");
  nf::Handle<RemoteConfigHandler> self(this);
  rc->fetch(kCacheExpirationSeconds, [self](nf::TaskOutcome outcome) {
    if (RemoteConfigHandler* h = self.get()) h->FetchComplete(outcome);
  });
}

void RemoteConfigHandler::FetchComplete(nf::TaskOutcome fetchTask) {
  // This outcome is only logged. Whether values are applied depends on the service's own last
  // status below.
  switch (fetchTask) {
    case nf::TaskOutcome::Canceled: DebugLog("<><> Fetch canceled."); break;
    case nf::TaskOutcome::Faulted: DebugLog("<><> Fetch encountered an error."); break;
    case nf::TaskOutcome::Completed: DebugLog("<><> Fetch completed successfully!"); break;
  }
  nf::RemoteConfigService* rc = remote();
  if (!rc) return;
  const nf::FetchInfo info = rc->info();
  switch (info.lastStatus) {
    case nf::FetchStatus::Success: {
      nf::Handle<RemoteConfigHandler> self(this);
      // Fetched values are read only after activation has answered; the flag it passes is not
      // consulted.
      rc->activate([self](bool) {
        RemoteConfigHandler* h = self.get();
        nf::RemoteConfigService* r = remote();
        if (!h || !r) return;
        h->DebugLog("Remote data loaded and ready (last fetch time " + fetchTimeText(r->info().lastFetchTimeMs) +
                    ").");
        h->InitRemoteData();
      });
      break;
    }
    case nf::FetchStatus::Failure:
      if (info.failureReason == nf::FetchFailureReason::Throttled)
        DebugLog("<><> Fetch throttled until " + fetchTimeText(info.throttledUntilMs));
      else
        DebugLog("<><> Fetch failed for unknown reason");
      break;
    case nf::FetchStatus::Pending: DebugLog("<><> Latest Fetch call still pending."); break;
    case nf::FetchStatus::NoFetchYet: DebugLog("<><> Fetch failed for unknown reason"); break;
  }
}

// The wait multiplier travels beside RemoteValues because apply only stores it as a preference,
// and the values hook does not serve it.
RemoteConfigHandler::Values RemoteConfigHandler::readValues(const nf::RemoteConfigService& rc) {
  Values v{};
  v.waitMultiplier = saturateToInt32(rc.getLong(RemoteKeys::openads_wait_multiplier));
  v.remote.IsReviewEnable = rc.getBool(RemoteKeys::IsReviewEnable);
  v.remote.IsLevelUpEnableNew = rc.getBool(RemoteKeys::IsLevelUpEnableNew);
  v.remote.IsSecondAdIdAvailable = rc.getBool(RemoteKeys::IsSecondAdIdAvailable);
  v.remote.ads_expire_time = saturateToInt32(rc.getLong(RemoteKeys::ads_expire_time));
  v.remote.ads_inter_cap_sec = saturateToInt32(rc.getLong(RemoteKeys::ads_inter_cap_sec));
  v.remote.app_open_ads_new = saturateToInt32(rc.getLong(RemoteKeys::app_open_ads_new));
  return v;
}

void RemoteConfigHandler::InitRemoteData() {
  nf::RemoteConfigService* rc = remote();
  if (!rc) return;
  apply(readValues(*rc));
}

// app_open_ads_new goes two ways: into values_ for readers of the hook, and into a preference
// under the key app_open_ads.
void RemoteConfigHandler::apply(const Values& v) {
  setPrefInt(RemotePrefs::openads_wait_multiplier.key, v.waitMultiplier);
  values_ = v.remote;
  setPrefInt(RemotePrefs::app_open_ads.key, v.remote.app_open_ads_new);
}

void RemoteConfigHandler::AnalyticsEvent(const std::string& mEvent) {
  if (nf::AnalyticsService* a = analytics()) a->logEvent(mEvent);
}

void RemoteConfigHandler::AdsFailEventWithParam(const std::string& mType, const std::string& mDomain, int mCode,
                                                const std::string& mMessage) {
  if (mType.empty() || mDomain.empty() || mMessage.empty()) return;
  const char* event = nullptr;
  // The match is case-sensitive: "banner" leaves event null and nothing is logged.
  if (mType == "Banner")
    event = "BannerFailToLoad2024";
  else if (mType == "Interstitial")
    event = "InterFailToLoad2024";
  else if (mType == "Video")
    event = "VideoFailToLoad2024";
  if (!event) return;
  nf::AnalyticsService* a = analytics();
  if (!a) return;
  // Code and message share one parameter: code 3 with the message "No fill" gives "3_No fill".
  a->logEvent(event, {{"Domain2024", plainOutsideText(mDomain)},
                      {"Massage2024", std::to_string(mCode) + "_" + plainOutsideText(mMessage)}});
}

void RemoteConfigHandler::DebugLog(const std::string& s) { nf::Log::write("RemoteConfig " + s); }

}  // namespace ninefold
